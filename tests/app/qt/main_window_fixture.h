#pragma once
// What the tests that start the whole editor share: a platform that records its messages, a dialog
// runner that presses OK, a fixture that starts the application in a scratch folder with the
// build's palette data file, and a few stitches drawn through the chart view's own event path.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/zeditorapp.h"
#include "app/qt/zqtmainwindow.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "test_paths.h"
#include "uilang/zform.h"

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

class MainWindowFixture : public ::testing::Test {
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
    std::unique_ptr<ZEditorApp> StartApp(const std::vector<std::string>& arguments) {
        auto app = std::make_unique<ZEditorApp>(platform);
        app->SetPathEnvironment(env);
        app->Startup(arguments, false);
        return app;
    }
    // A red row (cells 2..7 of row 3) and a black column (rows 4..8 of column 9) of full
    // crosses, each a press and release of the pencil in the chart view.
    static void DrawRedRowAndBlackColumn(ZQtMainWindow& window) {
        ZMainWindowLogic& logic = window.Logic();
        logic.SearchTextChanged("321");  // a red
        for (int c = 2; c < 8; ++c) ClickCell(window, c, 3);
        logic.SearchTextChanged("310");  // black
        for (int r = 4; r < 9; ++r) ClickCell(window, 9, r);
    }
    // A press and release in the middle of a cell, after the window's own press handling.
    static void ClickCell(ZQtMainWindow& window, int column, int row) {
        ZMainWindowLogic& logic = window.Logic();
        ZChartView& view = logic.View();
        const ZRect w = view.BitmapToWindow(ZRect{column * 2, row * 2, column * 2 + 2, row * 2 + 2});
        const ZMouse mouse{(w.left + w.right) / 2, (w.top + w.bottom) / 2, kButtonLeft, 0};
        logic.BeforeChartMouseDown();
        view.MouseDown(mouse);
        view.MouseUp(mouse);
    }

    testsupport::ScratchDir dir;
    ZAppPathEnvironment env;
    RecordingPlatform platform;
    OkRunner runner;
};
