#pragma once
// ZEditorApp: the application object. Start-up runs its steps in order: the named lock, the
// application paths, settings migration, the interface language, the splash window and the main
// window. The program entry (zmain) runs it and then the message loop.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/zapppath.h"
#include "lib/znamedlock.h"

class ZQtMainWindow;
class ZPlatform;
class ZSplash;

class ZEditorApp {
public:
    explicit ZEditorApp(ZPlatform& platform);
    ~ZEditorApp();

    // Tests build the paths from their own folders instead of the system's.
    void SetPathEnvironment(const ZAppPathEnvironment& environment) { environment_ = environment; }
    // Shows the splash (unless switched off) and creates the main window.
    void Startup(const std::vector<std::string>& arguments, bool showSplash = true);

    ZQtMainWindow* MainWindow() { return window_.get(); }
    bool LockAlreadyExisted() const { return lock_.AlreadyExisted(); }
    // The chart file named on the command line, if any.
    const std::string& FileArgument() const { return fileArgument_; }

private:
    ZPlatform& platform_;
    std::optional<ZAppPathEnvironment> environment_;
    ZNamedLock lock_;
    std::unique_ptr<ZSplash> splash_;
    std::unique_ptr<ZQtMainWindow> window_;
    std::string fileArgument_;
};
