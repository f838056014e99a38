/*
 * Builds a placeholder main window with a wait cursor while the palette data file is checked, an
 * empty centre pane, the application name as title and the saved position and size, moving the
 * splash to 50 and then 100. A missing data file shows an error and sets the quit flag with exit
 * code 0, but the constructor still finishes building.
 */
#include "app/qt/zmywin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "app/zstartup.h"
#include "lib/qt/zsplash.h"
#include "lib/qt/zwinplacement_qt.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"

ZMyWin::ZMyWin(ZPlatform& platform, ZSplash* splash) : platform_(platform) {
    InitStep(splash);
    if (splash) splash->SetProgress(50);
    // The child windows arrive with the editor; until then the chart area is an empty pane.
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    UpdateTitle();
    RestoreWindowPos(this, zapp::kMainWindowName);
    RestoreWindowSize(this, zapp::kMainWindowName);
    if (splash) splash->SetProgress(100);
}

void ZMyWin::InitStep(ZSplash* splash) {
    // The override cursor is restored on both paths before returning, so the error message never
    // appears under a busy cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setGeometry(zapp::kMainWindowDefaultX, zapp::kMainWindowDefaultY, zapp::kMainWindowDefaultWidth,
                zapp::kMainWindowDefaultHeight);
    chart_.SetFileName("");
    chart_.ClearModified();
    const std::string dataFile = zapp::DataFilePath();
    if (!zapp::DataFilePresent(dataFile)) {
        QApplication::restoreOverrideCursor();
        if (splash) splash->hide();  // the splash stays on top and would cover the message
        const zapp::Message message = zapp::DataFileMissingMessage(GetLanguage(), dataFile);
        platform_.ShowMessage(message.text, message.caption, kMsgOk | kMsgFlagError);
        quitRequested_ = true;
        exitCode_ = 0;
        return;
    }
    QApplication::restoreOverrideCursor();
}

void ZMyWin::UpdateTitle() { setWindowTitle(QString::fromUtf8(zapp::kAppName)); }

void ZMyWin::closeEvent(QCloseEvent* event) {
    // Position and size are saved under the same name the constructor restores them from.
    SaveWindowPos(this, zapp::kMainWindowName);
    SaveWindowSize(this, zapp::kMainWindowName);
    event->accept();
}
