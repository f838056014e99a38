/*
 * Tests how the editor starts up, each time in a scratch folder whose bin, cfg and docs folders
 * stand in for the program's paths. The fixture resets the language before and after each test and
 * frees the app paths afterwards, so a language or path chosen by one test does not reach the
 * next. Without the data file, startup reports one message, asks to quit with exit code 0 and
 * never shows the window. With the data file copied in, the main window is placed and titled, its
 * geometry is stored on close and restored by the next start, and an old settings file beside the
 * executable is taken over.
 */
#include "app/qt/zeditorapp.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "app/qt/zqtmainwindow.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "test_paths.h"

namespace {

// Records each message's text and caption in order and answers OK, so startup goes on without a
// dialog and tests can check that exactly one message was shown.
struct RecordingPlatform : ZPlatform {
    std::vector<std::pair<std::string, std::string>> messages;
    int ShowMessage(const std::string& text, const std::string& caption, int) override {
        messages.emplace_back(text, caption);
        return kMsgResultOk;
    }
};

class AppStartup : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLanguageForTests();
        std::filesystem::create_directories(dir.file("bin"));
        // The executable path points into bin, which must exist, because MakeDataFile copies the
        // data file there.
        env = ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"), dir.file("docs")};
    }
    void TearDown() override {
        FreeAppPaths();
        ResetLanguageForTests();
    }
    void MakeDataFile() {
        // Tests that skip this call go down the missing-data-file path shown in the first two
        // tests.
        std::filesystem::copy_file(std::string(CROSSLOOM_BINARY_DIR) + "/ZTK7301.DAT", dir.file("bin/ZTK7301.DAT"));
    }

    testsupport::ScratchDir dir;
    ZAppPathEnvironment env;
    RecordingPlatform platform;
};

TEST_F(AppStartup, MissingDataFileShowsTheMessageAndEndsWithExitCodeZero) {
    ZEditorApp app(platform);
    app.SetPathEnvironment(env);
    app.Startup({"crossloom", "-Leng"}, false);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].first, "ZTK7301.DAT not found.\n[" + dir.file("bin/ZTK7301.DAT") + "]");
    EXPECT_EQ(platform.messages[0].second, "Initialization");
    // Startup ends itself here: it asks to quit with code 0 and leaves the window hidden.
    EXPECT_TRUE(app.MainWindow()->QuitRequested());
    EXPECT_EQ(app.MainWindow()->ExitCode(), 0);
    EXPECT_FALSE(app.MainWindow()->isVisible());
}

TEST_F(AppStartup, JapaneseArgumentGivesTheJapaneseMessage) {
    ZEditorApp app(platform);
    app.SetPathEnvironment(env);
    app.Startup({"crossloom", "-L:jpn"}, false);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].second, "初期化処理");
    EXPECT_EQ(GetLanguage(), kLangJapanese);
}

TEST_F(AppStartup, MainWindowOpensTitledAndSavesItsPlacementOnClose) {
    MakeDataFile();
    {
        ZEditorApp app(platform);
        app.SetPathEnvironment(env);
        app.Startup({"crossloom", "-Leng", "chart.sth"}, true);
        // The chart named on the command line is opened at once; this one does not exist.
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].first.rfind("The file doesn't exist.", 0), 0u);
        ZQtMainWindow* win = app.MainWindow();
        ASSERT_FALSE(win->QuitRequested());
        EXPECT_EQ(win->windowTitle(), QStringLiteral("Crossloom LE"));
        // The first start: two thirds of the screen's work area (at least the window's minimum),
        // centred, wholly on the screen with room for the title bar above.
        const QRect area = win->screen()->availableGeometry();
        const QRect placed = win->geometry();
        EXPECT_GE(placed.width(), area.width() * 2 / 3);
        EXPECT_GE(placed.height(), (area.height() - 30) * 2 / 3);
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                           << placed.height();
        EXPECT_GE(placed.top(), area.top() + 30);
        EXPECT_LE(std::abs((placed.left() - area.left()) - (area.right() - placed.right())), 1);
        EXPECT_EQ(app.FileArgument(), "chart.sth");
        // This geometry is what closing the window writes to the settings, which is checked below
        // as x 40 and width 700.
        win->setGeometry(40, 50, 700, 560);
        win->close();
    }
    std::string value;
    ReadSetting("[WindowPos]", "MainWindow_x", "", value);
    EXPECT_EQ(value, "40");
    ReadSetting("[WindowPos]", "MainWindow_w", "", value);
    EXPECT_EQ(value, "700");
    ReadSetting("[WindowPos]", "MainWindow_s", "", value);
    EXPECT_EQ(value, "0");

    // The next start restores the stored placement.
    ZEditorApp again(platform);
    again.SetPathEnvironment(env);
    again.Startup({"crossloom"}, false);
    EXPECT_EQ(again.MainWindow()->width(), 700);
    EXPECT_EQ(again.MainWindow()->height(), 560);
    EXPECT_EQ(again.MainWindow()->geometry().x(), 40);
}

TEST_F(AppStartup, LegacySettingsAreMigratedAtStart) {
    MakeDataFile();
    // The settings file is written beside the scratch executable; after startup it is gone, but
    // its key a=1 can still be read through the settings.
    testsupport::WriteFileBytes(dir.file("bin/crossloom.ini"),
                                {'[', 'D', 'e', 'f', 'a', 'u', 'l', 't', ']', '\n', 'a', '=', '1', '\n'});
    ZEditorApp app(platform);
    app.SetPathEnvironment(env);
    app.Startup({"crossloom"}, false);
    EXPECT_FALSE(std::filesystem::exists(dir.file("bin/crossloom.ini")));
    EXPECT_EQ(ReadSettingInt("[Default]", "a", 0), 1);
}

}  // namespace
