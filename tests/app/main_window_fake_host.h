/*
 * FakeHost answers every ZMainWindowHost call from public fields and records each call in them, so
 * tests set answers, file names and flags beforehand and inspect the fields afterwards.
 * MainWindowFixture sets the language and the application paths, and Start then builds the main
 * window logic over the host and the data file. Cell, Click and ImageAt address chart cells as 2 x
 * 2 bitmap pixels.
 */
#pragma once
// The platform double of the main window's logic tests: records messages, titles and child states,
// answers dialogs and message boxes from a script.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/zmainwindowlogic.h"
#include "dialogs/zchartinfotext.h"
#include "dialogs/zexport.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/zform.h"

namespace main_window_test {

// SetUp stops the test when this palette data file is absent.
const std::string kDataFile = std::string(CROSSLOOM_BINARY_DIR) + "/ZTK7301.DAT";

// Plays the user in a dialog; by default presses OK.
class ScriptRunner : public ZDialogRunner {
public:
    int RunModal(ZDialogBox& dialog) override {
        // Runs are counted whether or not a script is set.
        ++runs;
        if (script) {
            // The script decides the buttons, and whatever result it leaves is returned.
            script(dialog);
        } else {
            dialog.UserPressRowButton(kMsgResultOk);
        }
        return dialog.Result();
    }
    std::function<void(ZDialogBox&)> script;
    int runs = 0;
};

class FakeHost : public ZMainWindowHost {
public:
    int ShowMessage(const std::string& text, const std::string& caption, int kind) override {
        messages.push_back({text, caption, kind});
        // Scripted answers are used oldest first. Once they run out, a kind whose low four bits
        // are kMsgOk gets OK, and every other kind gets Yes.
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (kind & 0xF) == kMsgOk ? kMsgResultOk : kMsgResultYes;
    }
    void OpenDocument(const std::string& verb, const std::string& file) override { opened.push_back(verb + " " + file); }
    void SetWindowTitle(const std::string& text) override { title = text; }
    void SetWaitCursor(bool) override {}
    void SplashProgress(int percent) override { progress.push_back(percent); }
    void CloseWindow() override { ++closeRequests; }
    ZDialogRunner& Dialogs() override { return runner; }
    bool AskOpenFileName(const std::string&, const std::string& filter, std::string& chosen) override {
        lastFilter = filter;
        chosen = openAnswer;
        // An empty answer acts as a cancelled dialog.
        return !chosen.empty();
    }
    bool AskSaveFileName(const std::string&, const std::string&, const std::string& defaultName,
                         std::string& chosen) override {
        lastDefaultName = defaultName;
        chosen = saveAnswer;
        return !chosen.empty();
    }
    bool AskOpenPictureFile(const std::string&, const std::string&, const std::string&, int& filterIndex,
                            std::string& chosen) override {
        // The picture dialog always reports the first filter.
        filterIndex = 1;
        chosen = pictureAnswer;
        return !chosen.empty();
    }
    ZExportHost& ExportHost() override { return exportHost; }
    void ShowAbout(const std::string& text) override { about = text; }
    void ShowTextWindow(const std::string& title, const std::string& text) override {
        textWindows.push_back(title + "|" + text);
    }
    std::vector<std::string> textWindows;
    void ShowChartInfo(const ZChartInfoText& text) override { chartInfo = text.Plain(); }
    bool ClipboardHasChartFormat() override { return !clipboard.empty(); }
    void SetChartClipboard(const std::vector<uint8_t>& block) override { clipboard = block; }
    std::vector<uint8_t> ChartClipboard() override { return clipboard; }
    std::vector<uint8_t> clipboard;
    void ShowChild(uint16_t control, bool show) override { shown[control] = show; }
    void SelectPage(uint16_t control, int page) override { pages[control] = page; }
    void SelectListRow(uint16_t control, int row) override { rows[control] = row; }
    void EnableChild(uint16_t control, bool on) override { enabled[control] = on; }
    void FocusChild(uint16_t control) override { focused = control; }
    void SetPalettePaneWidth(int width) override { paneWidth = width; }
    void SetCommentPaneHeight(int height) override { commentHeight = height; }
    // The sizes are fixed, so layout results do not depend on the display.
    int ClientWidth() const override { return 800; }
    int ChartAreaHeight() const override { return 400; }
    void SetPaletteEnlarged(bool on) override { enlarged = on; }
    std::string CommentText() const override { return comment; }
    void SetCommentText(const std::string& text) override { comment = text; }
    void SetCommentReadOnly(bool on) override { commentReadOnly = on; }
    void CommentEdit(uint16_t command) override { commentEdits.push_back(command); }
    bool CommentCanEdit(uint16_t) const override { return true; }
    void SetStatusText(const std::string& text) override { status = text; }
    void SetProgress(const std::string&, int) override {}
    void SetColourTotal(const std::string& text) override { colourTotal = text; }
    bool StartNewInstance(const std::vector<std::string>& arguments) override {
        newInstances.push_back(arguments);
        // The arguments are recorded even when the start is set to fail.
        return newInstanceStarts;
    }
    bool NewWindowKeyHeld() const override { return newWindowKey; }
    std::vector<std::vector<std::string>> newInstances;
    bool newInstanceStarts = true, newWindowKey = false;

    struct Message {
        std::string text, caption;
        int kind;
    };
    std::vector<Message> messages;
    std::deque<int> answers;
    std::vector<std::string> opened;
    std::string title, about, chartInfo, status, colourTotal, comment, lastFilter, lastDefaultName;
    std::string openAnswer, saveAnswer, pictureAnswer;
    std::vector<int> progress;
    std::vector<uint16_t> commentEdits;
    std::map<uint16_t, bool> shown, enabled;
    std::map<uint16_t, int> pages, rows;
    uint16_t focused = 0;
    int paneWidth = 0, commentHeight = 0, closeRequests = 0;
    bool enlarged = false, commentReadOnly = false;
    ScriptRunner runner;

    // The export's windows: the save dialog answers `path`; the view is painted by its cells.
    struct ExportWindows : ZExportHost {
        // The export's messages go through the owner, so they land in messages and use up the same
        // scripted answers. Its dialogs share the owner's runner.
        explicit ExportWindows(FakeHost& owner) : owner(owner) {}
        int ShowMessage(const std::string& text, const std::string& caption, int kind) override {
            return owner.ShowMessage(text, caption, kind);
        }
        ZDialogRunner& Dialogs() override { return owner.runner; }
        bool AskExportFileName(const ZExportFileRequest&, std::string& chosen, int& filterIndex) override {
            chosen = path;
            // An empty path cancels the export; otherwise the first filter is reported.
            filterIndex = 0;
            return !chosen.empty();
        }
        // Painting the view picture always fails in this double.
        bool RenderViewPicture(ZPictureView&, ZDIB&) override { return false; }
        FakeHost& owner;
        std::string path;
    } exportHost{*this};
};

// A main window's logic over a host double of type Host, in English, with the program, settings
// and documents in a scratch folder; Environment() may add to the folders.
template <class Host>
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Because this is an ASSERT, a missing data file ends the test before any paths are set.
        ASSERT_TRUE(std::filesystem::exists(kDataFile)) << kDataFile;
        ResetLanguageForTests();
        SetLanguage(kLangEnglish);
        // Environment is virtual, so fixtures derived from this one can add folders before the
        // paths are built.
        InitAppPaths("Threadhall/Crossloom LE", Environment());
    }
    void TearDown() override {
        // The logic is destroyed before the paths are freed.
        win.reset();
        FreeAppPaths();
        ResetLanguageForTests();
    }
    virtual ZAppPathEnvironment Environment() {
        return ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"), dir.file("docs")};
    }
    ZMainWindowLogic& Start() {
        win = std::make_unique<ZMainWindowLogic>(host);
        // A failed Create is reported but the test continues, and the view still gets its client
        // size.
        EXPECT_TRUE(win->Create(kDataFile));
        win->View().SetClientSize(800, 600);
        return *win;
    }
    // File > New with the dialog's proposals (a 20 x 20 chart on fresh settings).
    void NewChart() {
        win->RunCommand(cmd::kNew);
        ASSERT_TRUE(win->Chart().ChartPresent());
    }
    // The window point of the centre of a cell.
    ZMouse Cell(int column, int row) const {
        // Cell c covers bitmap columns c*2 to c*2+2. For column 3, row 1 the rectangle is 6,2 to
        // 8,4, and the window centre of that rectangle is pressed with the left button.
        const ZRect r = win->View().BitmapToWindow(ZRect{column * 2, row * 2, column * 2 + 2, row * 2 + 2});
        return ZMouse{(r.left + r.right) / 2, (r.top + r.bottom) / 2, kButtonLeft, 0};
    }
    void Click(int column, int row) {
        // This is called before the view sees the press, in the same order as the window's own
        // handling; the press and release use one point.
        win->BeforeChartMouseDown();
        win->View().MouseDown(Cell(column, row));
        win->View().MouseUp(Cell(column, row));
    }
    // A cell's colour is read from its top-left bitmap pixel.
    ZColour ImageAt(int column, int row) const { return win->Chart().Planes().Image().GetRaw(column * 2, row * 2); }

    testsupport::ScratchDir dir;
    Host host;
    std::unique_ptr<ZMainWindowLogic> win;
};

}  // namespace main_window_test
