/*
 * Starts the editor inside the window library and gives the program its table of entry points.
 * ZEditorMain checks the running Qt, sets up paths, the desktop name and the icon, then runs
 * ZEditorApp's start-up and the message loop inside an inner scope, and reports a negative exit
 * code afterwards. crossloom_window_part hands out one static ZWindowPart, built once, that holds
 * ZEditorMain and AddBatchDrawing.
 */
#include "app/qt/zmain.h"

#include <QApplication>
#include <QIcon>
#include <QtGlobal>

#include "app/qt/zbatchrender.h"
#include "app/qt/zeditorapp.h"
#include "app/qt/zqtmainwindow.h"
#include "app/zstartup.h"
#include "app/qt/zqtplatform.h"
#include "lib/zapppath.h"
#include "lib/zcmdline.h"
#include "lib/zerrorlog.h"
#include "lib/zlanguage.h"
#include "lib/zsignalthread.h"

namespace {

// The running Qt must be at least the one the program was built with (major.minor).
bool PlatformRecentEnough(unsigned& runningVersion) {
    // A missing or non-numeric part reads as 0. Example: "6.5.3" gives (6 << 16) | (5 << 8) | 3 =
    // 394499; built with 6.4 the floor is 394240, so the check passes. The build's patch level
    // never counts.
    const QString running = QString::fromLatin1(qVersion());
    const QStringList parts = running.split(QLatin1Char('.'));
    const unsigned major = parts.value(0).toUInt(), minor = parts.value(1).toUInt(), patch = parts.value(2).toUInt();
    runningVersion = (major << 16) | (minor << 8) | patch;
    return runningVersion >= ((unsigned(QT_VERSION_MAJOR) << 16) | (unsigned(QT_VERSION_MINOR) << 8));
}

// The application icon: the theme's (installed by the package) or the one beside the program.
QIcon ProgramIcon() {
    const QString beside = QString::fromStdString(GetAppPath(kAppPathProgramFolder)) + QStringLiteral("crossloom.png");
    return QIcon::fromTheme(QStringLiteral("crossloom"), QIcon(beside));
}

}  // namespace

int ZEditorMain(int argc, char** argv) {
    QApplication application(argc, argv);
    ZQtPlatform platform;

    std::vector<std::string> arguments(argv, argv + argc);
    unsigned runningVersion = 0;
    if (!PlatformRecentEnough(runningVersion)) {
        const int language = LanguageFromArguments(arguments);
        // A non-zero language from the arguments is used, otherwise GetLanguage(); the settings
        // are not read yet at this point.
        const zapp::Message m = zapp::PlatformTooOldMessage(language ? language : GetLanguage(), runningVersion);
        platform.ShowMessage(m.text, m.caption, kMsgOk | kMsgFlagError);
        return -3;
    }

    // The paths come before ProgramIcon, which reads the program folder from them;
    // ZEditorApp::Startup sets them up again with the product folder.
    InitAppPaths("");
    // The desktop matches the windows to crossloom.desktop (its name, icon and task-bar group).
    QGuiApplication::setDesktopFileName(QStringLiteral("crossloom"));
    QApplication::setWindowIcon(ProgramIcon());
    ZSignalReceiverThread signalThread;
    signalThread.StartIfControlled();

    int exitCode = 0;
    {
        // The inner scope destroys the application object and its window before the exit code is
        // reported and the paths are freed.
        ZEditorApp app(platform);
        app.Startup(arguments);
        signalThread.StartupFinished();
        ZQtMainWindow* window = app.MainWindow();
        platform.SetParent(window);
        // A window that asked to quit while it was being built never enters the message loop; its
        // own exit code is returned instead.
        if (window->QuitRequested()) {
            exitCode = window->ExitCode();
        } else {
            exitCode = application.exec();
        }
    }

    if (exitCode < 0) {
        LogError(exitCode, "zmain", 0);
        LogError(0, "zmain", 0);
        const zapp::Message m = zapp::SeriousErrorMessage(GetLanguage(), exitCode);
        platform.ShowMessage(m.text, m.caption, kMsgOk | kMsgFlagError);
    }
    FreeAppPaths();
    return exitCode;
}

const ZWindowPart* crossloom_window_part(int interface) {
    static const ZWindowPart part = [] {
        ZWindowPart p;
        p.interface = kWindowPartInterface;
        p.runEditor = ZEditorMain;
        p.addBatchDrawing = AddBatchDrawing;
        return p;
    }();
    // Any other interface number gets null, so a caller built for a different table never reads
    // this one.
    return interface == kWindowPartInterface ? &part : nullptr;
}
