/*
 * Wraps a ZMsgBox model in a fixed-size Qt dialog. The constructor lays the model out with Qt font
 * metrics and places one push button per model button at the matching layout rectangle, and each
 * click ends the dialog with that button's result. Show runs the box modally. Keys and the
 * window's close button go through ZMsgBox's Enter, Escape and focus-move rules. paintEvent draws
 * everything else from the stored layout.
 */
#include "uilang/qt/zqtmsgbox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "lib/qt/zqtdrawsurface.h"
#include "lib/zlanguage.h"
#include "lib/zstrdraw.h"
#include "uilang/qt/zqttextmeasure.h"

namespace {

QColor ToQColor(ZColour c) {
    return QColor(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c)));
}

}  // namespace

// Keeps only the leading command and glyph runs and stops at the first other run. A label of
// colour command, glyph, then text gives an icon of the first two; a label that starts with text
// gives a null icon.
QIcon ZQtStyledLabelIcon(const ZStr& label, int side) {
    ZStr glyphPart;
    for (const ZStrRun& run : label.Runs()) {
        if (run.kind != kZStrKindCommand && run.kind != kZStrKindGlyph) break;
        glyphPart.AppendText(run.kind, run.bytes);
    }
    if (glyphPart.Empty()) return QIcon();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        ZQtDrawSurface surface(painter);
        DrawZStr(surface, 0, 0, glyphPart, "Arial", side);
    }
    return QIcon(QPixmap::fromImage(image));
}

ZQtMsgBox::ZQtMsgBox(int kind, const std::string& text, const std::string& caption, int language,
                     QWidget* parent)
    : QDialog(parent), model_(kind, text, caption, language) {
    setWindowTitle(QString::fromStdString(caption));
    ZQtTextMeasure measure;
    // paintEvent draws from the stored layout, and layout_.buttons[i] must exist for every model
    // button i.
    layout_ = model_.Layout(measure);
    setFixedSize(layout_.width, layout_.height);
    for (size_t i = 0; i < model_.Buttons().size(); ++i) {
        const ZMsgBoxButton& b = model_.Buttons()[i];
        auto* button = new QPushButton(QString::fromStdString(b.word), this);
        button->setIcon(ZQtStyledLabelIcon(b.label, 16));
        // Without auto-default a focused button does not take Enter itself, so the key reaches
        // keyPressEvent.
        button->setAutoDefault(false);
        const ZRect& r = layout_.buttons[i];
        button->setGeometry(r.left, r.top, r.Width(), r.Height());
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons_.push_back(button);
    }
}

int ZQtMsgBox::Show(QWidget* parent, int kind, const std::string& text, const std::string& caption) {
    ZQtMsgBox box(kind, text, caption, GetLanguage(), parent);
    const int result = box.exec();
    // A result of 0 or below, as from a plain reject, is answered as Enter with no button focused.
    return result > 0 ? result : ZMsgBox::EnterResult(kind, -1);
}

int ZQtMsgBox::FocusedButton() const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->hasFocus()) return int(i);
    }
    return -1;
}

void ZQtMsgBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // No button holds the focus at first: Enter then answers the first button.
    setFocusPolicy(Qt::StrongFocus);
    // FocusedButton then returns -1 until Left or Right moves the focus onto a button.
    setFocus(Qt::OtherFocusReason);
}

void ZQtMsgBox::keyPressEvent(QKeyEvent* event) {
    const int kind = model_.Kind();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            done(ZMsgBox::EnterResult(kind, FocusedButton()));
            return;
        case Qt::Key_Escape: {
            // A result of 0 means this kind has no Escape answer. Returning without the base
            // handler also keeps QDialog from rejecting on its own.
            const int result = ZMsgBox::EscapeResult(kind);
            if (result != 0) done(result);
            return;
        }
        case Qt::Key_Left:
        case Qt::Key_Right: {
            // Left passes -1 and Right +1. An index outside the button list leaves the focus where
            // it was.
            const int next = ZMsgBox::MoveFocus(kind, FocusedButton(), event->key() == Qt::Key_Left ? -1 : 1);
            if (next >= 0 && size_t(next) < buttons_.size())
                buttons_[size_t(next)]->setFocus(Qt::TabFocusReason);
            return;
        }
        default:
            QDialog::keyPressEvent(event);
    }
}

void ZQtMsgBox::closeEvent(QCloseEvent* event) {
    // The window's close button acts as Escape: a Yes/No box stays until answered.
    const int result = ZMsgBox::EscapeResult(model_.Kind());
    if (result == 0) {
        event->ignore();
        return;
    }
    // This result is what exec hands back to Show.
    setResult(result);
    event->accept();
}

void ZQtMsgBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), ZMsgBox::kAccentBand), ToQColor(model_.Accent()));
    painter.setFont(ZQtTextMeasure::FontFor(ZUiFontRole::kMessage));
    painter.setPen(palette().color(QPalette::WindowText));
    for (const ZMsgBoxLine& line : layout_.lines) {
        const QRect r(line.rect.left, line.rect.top, line.rect.Width(), line.rect.Height());
        if (line.rule) {
            painter.save();
            painter.setPen(QColor(160, 160, 160));
            // A rule sits at the vertical middle of its rectangle: top 40 and height 16 give y 48.
            // save and restore bring back the text pen.
            const int y = line.rect.top + line.rect.Height() / 2;
            painter.drawLine(r.left(), y, r.right(), y);
            painter.restore();
        } else {
            painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(line.text));
        }
    }
    // The divider sits 8 pixels above the first button. With no buttons it falls on y = height(),
    // the bottom edge.
    const int rowTop = layout_.buttons.empty() ? height() : layout_.buttons[0].top - 8;
    painter.setPen(QColor(210, 210, 214));
    painter.drawLine(0, rowTop, width(), rowTop);
}
