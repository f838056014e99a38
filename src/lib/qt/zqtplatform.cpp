/*
 * Shows a modal Qt message box and maps its answer onto the platform's result codes. The flag bits
 * of kind choose the icon, with error taking precedence over warning. The low byte of kind chooses
 * the button set, and any value it does not name gives OK alone.
 */
#include "lib/qt/zqtplatform.h"

#include <QMessageBox>
#include <QString>

int ZQtPlatform::ShowMessage(const std::string& text, const std::string& caption, int kind) {
    QMessageBox box(parent_);
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(caption));
    if (kind & kMsgFlagError) {
        box.setIcon(QMessageBox::Critical);
    } else if (kind & kMsgFlagWarning) {
        box.setIcon(QMessageBox::Warning);
    }
    switch (kind & 0xFF) {
        case kMsgOkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case kMsgYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
        case kMsgYesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    // On the question boxes, Escape returns the escape button chosen above, so it reads as Cancel
    // or No; every other answer, OK included, counts as kMsgResultOk.
    switch (box.exec()) {
        case QMessageBox::Cancel: return kMsgResultCancel;
        case QMessageBox::Yes: return kMsgResultYes;
        case QMessageBox::No: return kMsgResultNo;
        default: return kMsgResultOk;
    }
}
