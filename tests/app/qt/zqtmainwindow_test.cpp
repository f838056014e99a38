// The main window as a user meets it, on the offscreen platform: built with every child, a chart
// made, drawn on, saved and opened again, and pictures of the window in both languages.
#include "app/qt/zqtmainwindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <filesystem>

#include "app/qt/zmyapp.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "test_paths.h"
#include "uilang/zform.h"
#include "view/qt/zstitchwidget.h"

namespace {

struct RecordingPlatform : ZPlatform {
    std::vector<std::string> messages;
    int ShowMessage(const std::string& text, const std::string&, int) override {
        messages.push_back(text);
        return kMsgResultOk;
    }
};

// Presses OK in every form dialog.
struct OkRunner : ZDialogRunner {
    int RunModal(ZDialogBox& dialog) override {
        dialog.UserPressRowButton(kMsgResultOk);
        return dialog.Result();
    }
};

class MainWindowQt : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLanguageForTests();
        std::filesystem::create_directories(dir.file("bin"));
        std::filesystem::copy_file(std::string(CROSSLOOM_BINARY_DIR) + "/ZTK7301.DAT", dir.file("bin/ZTK7301.DAT"));
        env = ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"), dir.file("docs")};
    }
    void TearDown() override {
        FreeAppPaths();
        ResetLanguageForTests();
    }
    std::unique_ptr<ZMyApp> StartApp(const std::vector<std::string>& arguments) {
        auto app = std::make_unique<ZMyApp>(platform);
        app->SetPathEnvironment(env);
        app->Startup(arguments, false);
        return app;
    }
    // Draws a short stroke and a half cross through the chart view's own event path.
    static void Draw(ZQtMainWindow& window) {
        ZMyWin& logic = window.Logic();
        ZChartView& view = logic.View();
        auto cell = [&](int c, int r) {
            const ZRect w = view.BitmapToWindow(ZRect{c * 2, r * 2, c * 2 + 2, r * 2 + 2});
            return ZMouse{(w.left + w.right) / 2, (w.top + w.bottom) / 2, kButtonLeft, 0};
        };
        logic.SearchTextChanged("321");  // a red
        for (int c = 2; c < 8; ++c) {
            logic.BeforeChartMouseDown();
            view.MouseDown(cell(c, 3));
            view.MouseUp(cell(c, 3));
        }
        logic.SearchTextChanged("310");  // black
        for (int r = 4; r < 9; ++r) {
            logic.BeforeChartMouseDown();
            view.MouseDown(cell(9, r));
            view.MouseUp(cell(9, r));
        }
        logic.StitchKindBar().Click(size_t(logic.StitchKindBar().FindButton(652)));
        logic.BeforeChartMouseDown();
        view.MouseDown(cell(4, 6));
        view.MouseUp(cell(4, 6));
    }

    testsupport::ScratchDir dir;
    ZAppPathEnvironment env;
    RecordingPlatform platform;
    OkRunner runner;
};

TEST_F(MainWindowQt, UserMakesDrawsSavesAndReopensAChart) {
    const std::string path = dir.file("garden.sth");
    {
        auto app = StartApp({"crossloom", "-Leng"});
        ZQtMainWindow& window = *app->MainWindow();
        ASSERT_FALSE(window.QuitRequested());
        EXPECT_TRUE(platform.messages.empty());
        window.SetDialogRunner(&runner);
        window.resize(1000, 700);
        window.Logic().RunCommand(cmd::kNew);
        ASSERT_TRUE(window.Chart().ChartPresent());
        Draw(window);
        EXPECT_TRUE(window.Chart().Modified());
        EXPECT_EQ(window.Logic().Colours().Count(), 2);
        window.CommentEditor()->setPlainText(QStringLiteral("Garden path"));
        ASSERT_TRUE(window.Logic().SaveDocument(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        const QImage shot = window.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        shot.save(QString::fromStdString(testsupport::OutputPath("main_window_en.png")));
        // The Other Stitch page and the colour list.
        window.Logic().ChangeTab(2);
        auto* paletteTabs = qobject_cast<QTabWidget*>(window.Child(ctl::kPaletteTab));
        ASSERT_NE(paletteTabs, nullptr);
        paletteTabs->setCurrentIndex(1);
        EXPECT_TRUE(window.Child(ctl::kBackStitchTools)->isVisibleTo(&window));
        EXPECT_FALSE(window.Child(ctl::kStitchTools)->isVisibleTo(&window));
        window.grab().toImage().save(QString::fromStdString(testsupport::OutputPath("main_window_en_page2.png")));
        window.Logic().ChangeTab(3);
        EXPECT_TRUE(window.CommentEditor()->isVisibleTo(&window));
        window.grab().toImage().save(QString::fromStdString(testsupport::OutputPath("main_window_en_page3.png")));
        window.close();
    }
    // From the command line: the same chart, not modified, title with the path.
    auto app = StartApp({"crossloom", "-Leng", path});
    ZQtMainWindow& window = *app->MainWindow();
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_TRUE(window.Chart().ChartPresent());
    EXPECT_EQ(window.windowTitle(), QString::fromStdString("Crossloom LE : " + path));
    EXPECT_EQ(window.CommentEditor()->toPlainText(), QStringLiteral("Garden path"));
    EXPECT_FALSE(window.Chart().Modified());
    const ZPlaneSet& planes = window.Chart().Planes();
    EXPECT_NE(planes.Image().GetRaw(2 * 2, 3 * 2), window.Chart().ClothColour());
    EXPECT_EQ(window.Logic().Colours().Count(), 2);
    int halfCrossQuarters = 0;  // the half cross kept its kind
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) halfCrossQuarters += planes.Attr2().GetRaw(4 * 2 + dx, 6 * 2 + dy) == 4u;
    }
    EXPECT_GT(halfCrossQuarters, 0);
    window.close();
}

TEST_F(MainWindowQt, JapaneseWindowShowsJapaneseMenusAndTabs) {
    auto app = StartApp({"crossloom", "-L:jpn"});
    ZQtMainWindow& window = *app->MainWindow();
    ASSERT_FALSE(window.QuitRequested()) << (platform.messages.empty() ? "" : platform.messages[0]);
    window.SetDialogRunner(&runner);
    window.resize(1000, 700);
    window.Logic().RunCommand(cmd::kNew);
    Draw(window);
    const QList<QAction*> items = window.menuBar()->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.front()->text().startsWith(QStringLiteral("ファイル")));
    const QImage shot = window.grab().toImage();
    shot.save(QString::fromStdString(testsupport::OutputPath("main_window_ja.png")));
    window.close();
}

TEST_F(MainWindowQt, PaletteWindowEnlargesAndComesBack) {
    auto app = StartApp({"crossloom", "-Leng"});
    ZQtMainWindow& window = *app->MainWindow();
    window.resize(1000, 700);
    QWidget* palette = window.Child(ctl::kPalette);
    ASSERT_NE(palette, nullptr);
    QWidget* home = palette->parentWidget();
    window.Logic().OnChildNotify(ctl::kPalette, 1);
    EXPECT_TRUE(palette->isWindow());
    EXPECT_EQ(palette->width(), 800);
    EXPECT_EQ(palette->height(), 560);
    window.Logic().OnChildNotify(ctl::kPalette, 1);
    EXPECT_FALSE(palette->isWindow());
    EXPECT_EQ(palette->parentWidget(), home);
    window.close();
}

// The action of a menu item of the window's menu bar, found through the real pull-downs.
QAction* MenuAction(QWidget* menus, uint16_t id) {
    for (QAction* action : menus->actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = MenuAction(sub, id)) return found;
        } else if (!action->isSeparator() && action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

TEST_F(MainWindowQt, MenuItemsRunTheirCommandsWithTheirStatesFromTheRules) {
    auto app = StartApp({"crossloom", "-Leng"});
    ZQtMainWindow& window = *app->MainWindow();
    window.SetDialogRunner(&runner);
    window.resize(1000, 700);
    QMenuBar* bar = window.menuBar();
    auto item = [bar](uint16_t id) {
        QAction* action = MenuAction(bar, id);
        EXPECT_NE(action, nullptr) << id;
        return action;
    };
    ASSERT_NE(item(cmd::kMag1 + 4), nullptr);
    for (uint16_t id : {cmd::kSave, cmd::kClose, cmd::kPreview, cmd::kChartInfo}) EXPECT_FALSE(item(id)->isEnabled()) << id;

    // View > x8: the window's magnification, the radio marks of the menu and the toolbar.
    item(cmd::kMag1 + 4)->trigger();
    EXPECT_EQ(window.Logic().Magnification(), 8);
    EXPECT_TRUE(item(cmd::kMag1 + 4)->isChecked());
    EXPECT_FALSE(item(cmd::kMag1 + 2)->isChecked());
    EXPECT_TRUE(window.Logic().MainToolBar().IsChecked(cmd::kMag1 + 4));

    // File > New makes a chart; the chart commands come alive in the menus.
    item(cmd::kNew)->trigger();
    ASSERT_TRUE(window.Chart().ChartPresent());
    for (uint16_t id : {cmd::kSave, cmd::kSaveAs, cmd::kClose, cmd::kPreview, cmd::kChartInfo, cmd::kClearAll})
        EXPECT_TRUE(item(id)->isEnabled()) << id;
    EXPECT_FALSE(item(cmd::kUndo)->isEnabled());

    // Tool > Dithering switches and is marked by the window, not by Qt.
    const bool dithering = item(cmd::kDithering)->isChecked();
    item(cmd::kDithering)->trigger();
    EXPECT_EQ(item(cmd::kDithering)->isChecked(), !dithering);
    EXPECT_EQ(window.Logic().Menu().IsChecked(cmd::kDithering), !dithering);
    item(cmd::kDithering)->trigger();

    // File > Close on an unchanged chart closes it without a question.
    item(cmd::kClose)->trigger();
    EXPECT_FALSE(window.Chart().ChartPresent());
    EXPECT_TRUE(platform.messages.empty());
    for (uint16_t id : {cmd::kSave, cmd::kClose, cmd::kPreview}) EXPECT_FALSE(item(id)->isEnabled()) << id;
    window.close();
}

TEST_F(MainWindowQt, MissingSystemPictureEndsTheStart) {
    // A data file without the texture picture: the error is shown and the window never opens.
    std::filesystem::remove(dir.file("bin/ZTK7301.DAT"));
    testsupport::WriteFileBytes(dir.file("bin/ZTK7301.DAT"), {'x'});
    auto app = StartApp({"crossloom", "-Leng"});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].rfind("Failed to read a system image data.\nRC=", 0), 0u);
    EXPECT_TRUE(app->MainWindow()->QuitRequested());
}

}  // namespace
