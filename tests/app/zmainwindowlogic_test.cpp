// The main window's logic driven as a user would, through a recording platform double: command
// states, routing, key chords, magnification, real view, files, Clear All and the panes.
#include "app/zmainwindowlogic.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>

#include "dialogs/zchartinfotext.h"
#include "dialogs/zchartsize.h"
#include "codecs/zpicture.h"
#include "dialogs/zexport.h"
#include "dialogs/zexportdialog.h"
#include "dialogs/zthreadcolourdialog.h"
#include "dialogs/zmarkdialog.h"
#include "lib/zapppath.h"
#include "lib/zcmdline.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "main_window_fake_host.h"
#include "test_paths.h"
#include "uilang/zform.h"

namespace {

using namespace main_window_test;

// Fixture for every test below: each test calls Start before it touches win, the host double
// records what the window asks of the platform (titles, messages, pages, clipboard, new
// processes), and dir gives file paths for saves and opens.
class MainWindowLogic : public MainWindowFixture<FakeHost> {
protected:
    // Turns the menu's disabled flag into an enabled answer, so a command the menu does not
    // disable counts as enabled.
    bool MenuEnabled(uint16_t id) const { return !win->Menu().IsDisabled(id); }
};

TEST_F(MainWindowLogic, StartsInTheNoChartStateWithTheRightCommandsAvailable) {
    // Start alone leaves no chart open, so every check below describes the empty window the user
    // first sees.
    Start();
    EXPECT_EQ(host.title, "Crossloom LE");
    // The progress reports are checked only at their ends: the first report is 10 and the last is
    // 100, whatever lies between.
    EXPECT_EQ(host.progress.front(), 10);
    EXPECT_EQ(host.progress.back(), 100);
    EXPECT_TRUE(win->EditingOff());
    // Commands that need a chart must all be greyed out, including Close, Preview and Chart Info,
    // which work on a read-only chart once one is open.
    for (uint16_t id : {cmd::kSave, cmd::kSaveAs, cmd::kExport, cmd::kClearAll, cmd::kChangeSize, cmd::kSheetColour,
                        cmd::kClose, cmd::kPreview, cmd::kChartInfo}) {
        EXPECT_FALSE(MenuEnabled(id)) << id;
    }
    for (uint16_t id : {cmd::kNew, cmd::kOpen, cmd::kReadMe, cmd::kVersion, cmd::kExit}) EXPECT_TRUE(MenuEnabled(id)) << id;
    // Walks every stitch tool id from kToolSelect to kToolPick in turn; QueryState answers 0 for a
    // tool the bar has disabled.
    for (uint16_t id = cmd::kToolSelect; id <= cmd::kToolPick; ++id) {
        EXPECT_EQ(win->StitchTools().QueryState(kToolOpEnable, id), 0) << id;
    }
    // The drag tool is the exception: it stays enabled without a chart, so the user can still pick
    // the hand.
    EXPECT_EQ(win->StitchTools().QueryState(kToolOpEnable, cmd::kToolDrag), 1);
    EXPECT_EQ(win->BackStitchTools().QueryState(kToolOpEnable, cmd::kToolVLine), 0);
    EXPECT_TRUE(win->BackStitchTools().IsChecked(cmd::kStamp));
    EXPECT_TRUE(host.commentReadOnly);
    // Save by key chord reaches the command and does nothing without a chart.
    EXPECT_TRUE(win->OnKey('S', kModCtrl));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MainWindowLogic, NewChartIsEditableWithPencilAndVLine) {
    Start();
    // NewChart runs the new-chart dialog through the host's runner, so runs must rise to exactly
    // 1, and the default chart is 20 by 20.
    NewChart();
    EXPECT_EQ(host.runner.runs, 1);
    EXPECT_EQ(win->Chart().Width(), 20);
    EXPECT_EQ(win->Chart().Height(), 20);
    EXPECT_FALSE(win->EditingOff());
    for (uint16_t id : {cmd::kSave, cmd::kSaveAs, cmd::kClearAll, cmd::kSheetColour, cmd::kClose, cmd::kChartInfo}) {
        EXPECT_TRUE(MenuEnabled(id)) << id;
    }
    // A new chart selects the pencil for stitches and the V-line for back stitches, unlike an
    // opened chart, which starts with the drag tool.
    EXPECT_EQ(win->CurrentStitchTool(), cmd::kToolPencil);
    EXPECT_EQ(win->CurrentBackStitchTool(), cmd::kToolVLine);
    EXPECT_EQ(win->View().Tool(), kToolPencil);
    EXPECT_TRUE(win->StitchTools().IsChecked(cmd::kToolPencil));
    EXPECT_FALSE(host.commentReadOnly);
    EXPECT_EQ(host.title, "Crossloom LE");
}

TEST_F(MainWindowLogic, CancelledNewChartChangesNothing) {
    Start();
    // The scripted dialog presses Cancel, so RunCommand must leave the window as empty as it found
    // it.
    host.runner.script = [](ZDialogBox& dialog) { dialog.UserPressRowButton(kMsgResultCancel); };
    win->RunCommand(cmd::kNew);
    EXPECT_FALSE(win->Chart().ChartPresent());
    EXPECT_TRUE(win->EditingOff());
}

TEST_F(MainWindowLogic, StoredMagnificationChoosesTheStartItem) {
    struct Case {
        const char* stored;
        int magnification;
        // Holds the number of the View menu item expected to be checked; the other items in
        // 801..806 must be unchecked.
        int checked;  // 0: no View item checked
    };
    // Worked cases: "14" is used as stored but checks no item; "5" falls back to 4 with 803
    // checked; "8" keeps 8 with 805 checked; an empty value falls back to 4 with 803 checked.
    for (const Case& c : {Case{"14", 14, 0}, Case{"5", 4, 803}, Case{"8", 8, 805}, Case{"", 4, 803}}) {
        WriteSetting("[Default]", "NormalView_Mag", c.stored);
        Start();
        EXPECT_EQ(win->Magnification(), c.magnification) << c.stored;
        for (uint16_t id = 801; id <= 806; ++id) {
            // A menu item counts as checked only when QueryState returns 1, and exactly the
            // expected id may be checked.
            EXPECT_EQ(win->Menu().QueryState(1, kMenuOpRadioCheck, id) == 1, id == c.checked) << c.stored << " " << id;
        }
        // Destroying the window makes the next Start build a fresh one that reads the newly
        // written setting.
        win.reset();
    }
}

TEST_F(MainWindowLogic, MagnificationCommandStoresAndScalesTheView) {
    Start();
    // Sent through RouteMenuCommand, item 805 gives magnification 8, sets the view's scale to 8.0,
    // moves the toolbar's radio check off 803, and stores 8 in the settings.
    win->RouteMenuCommand(805);
    EXPECT_EQ(win->Magnification(), 8);
    EXPECT_EQ(win->View().ScaleX(), 8.0);
    EXPECT_TRUE(win->MainToolBar().IsChecked(805));
    EXPECT_FALSE(win->MainToolBar().IsChecked(803));
    EXPECT_EQ(ReadSettingInt("[Default]", "NormalView_Mag", 0), 8);
}

TEST_F(MainWindowLogic, RealViewRemembersTheMeshItFound) {
    Start();
    NewChart();
    // The mesh starts checked on a new chart, which is the state real view has to remember and
    // later bring back.
    ASSERT_TRUE(win->Menu().IsChecked(cmd::kMesh));
    win->RunCommand(cmd::kRealView);
    EXPECT_TRUE(win->RealViewOn());
    EXPECT_TRUE(win->View().RealView());
    EXPECT_FALSE(win->View().ShowMesh());
    // Toggling the mesh while real view is on changes only the menu check; the view keeps the mesh
    // hidden.
    win->RunCommand(cmd::kMesh);  // toggled while in real view
    EXPECT_FALSE(win->Menu().IsChecked(cmd::kMesh));
    // Leaving real view restores the mesh state found on entry, so the check turned off during
    // real view is turned back on in both the menu and the toolbar.
    win->RunCommand(cmd::kRealView);
    EXPECT_FALSE(win->View().RealView());
    EXPECT_TRUE(win->View().ShowMesh());
    EXPECT_TRUE(win->Menu().IsChecked(cmd::kMesh));
    EXPECT_TRUE(win->MainToolBar().IsChecked(cmd::kMesh));
}

TEST_F(MainWindowLogic, CentreMarkIsStored) {
    Start();
    win->RunCommand(cmd::kCentreMark);
    EXPECT_TRUE(win->Menu().IsChecked(cmd::kCentreMark));
    EXPECT_TRUE(win->View().ShowCentreMark());
    // Each toggle is written at once to the Default section, so the setting follows the menu
    // without a restart.
    EXPECT_TRUE(ReadSettingSwitch("[Default]", "CenterMark"));
    win->RunCommand(cmd::kCentreMark);
    EXPECT_FALSE(ReadSettingSwitch("[Default]", "CenterMark"));
}

TEST_F(MainWindowLogic, ToolSelectorChoosesToolAndOptionPage) {
    Start();
    NewChart();
    struct Case {
        uint16_t id;
        int32_t tool;
        int page;
    };
    // Each row pairs a command with the view tool it selects and the option page shown; fill maps
    // to flood fill and select to range select, and lines, brushes and erasers share pages.
    for (const Case& c : {Case{cmd::kToolLine, kToolLine, 2}, Case{cmd::kToolBrush, kToolBrush, 3},
                          Case{cmd::kToolPencil, kToolPencil, 4}, Case{cmd::kToolFill, kToolFloodFill, 1},
                          Case{cmd::kToolEraser, kToolEraser, 3}, Case{cmd::kToolSelect, kToolRangeSelect, 1}}) {
        win->RunCommand(c.id);
        EXPECT_EQ(win->View().Tool(), c.tool) << c.id;
        EXPECT_EQ(win->OptionPage(), c.page) << c.id;
        // The host must be told the same page the window reports, or the option tab shown would
        // not match the tool.
        EXPECT_EQ(host.pages[ctl::kToolOptionTab], c.page) << c.id;
        EXPECT_TRUE(win->StitchTools().IsChecked(c.id)) << c.id;
    }
    // Tab 2 is the back-stitch tab: it switches the view to back-stitch lines and swaps which tool
    // bar the host shows.
    win->ChangeTab(2);
    EXPECT_EQ(win->View().Tool(), kToolBackStitchLine);
    EXPECT_EQ(host.pages[ctl::kBackStitchOptionTab], 2);
    EXPECT_FALSE(host.shown[ctl::kStitchTools]);
    EXPECT_TRUE(host.shown[ctl::kBackStitchTools]);
}

TEST_F(MainWindowLogic, PencilDrawsTheCurrentColourAndUndoTakesItBack) {
    Start();
    NewChart();
    // The current colour is read before the click, so the check after the click compares against
    // the same colour the pencil used.
    const ZColour colour = win->Current().Colour();
    ASSERT_TRUE(win->Current().IsSet());
    Click(3, 4);
    EXPECT_EQ(ImageAt(3, 4), colour);
    // The colour went into the colour table on the way, and the palette marks its cell as used.
    EXPECT_EQ(win->Colours().Count(), 1);
    const ZPaletteCell cell = win->PaletteWindow().Selected();
    ASSERT_TRUE(cell.IsValid());
    // The palette cell selected for the current colour is marked as used once its colour is drawn,
    // and cleared again when the draw is undone.
    EXPECT_EQ(win->Palette().CellFlag(cell.x, cell.y), kCellFlagUsed);
    EXPECT_TRUE(MenuEnabled(cmd::kUndo));
    std::string undoText;
    win->Menu().QueryState(1, kMenuOpText, cmd::kUndo, &undoText);
    EXPECT_EQ(undoText, "Undo Draw");  // words, not the history's key
    EXPECT_TRUE(win->Chart().Modified());
    win->RunCommand(cmd::kUndo);
    // Undo restores the cloth colour at the cell and also removes the colour-table entry, because
    // the table addition and the stroke form one undo step.
    EXPECT_EQ(ImageAt(3, 4), win->Chart().ClothColour());
    EXPECT_EQ(win->Colours().Count(), 0);  // the addition was part of the same step
    EXPECT_EQ(win->Palette().CellFlag(cell.x, cell.y), kCellFlagNone);
    win->RunCommand(cmd::kRedo);
    EXPECT_EQ(ImageAt(3, 4), colour);
}

TEST_F(MainWindowLogic, UndoBackToTheNewChartLeavesItUnmodified) {
    Start();
    NewChart();
    EXPECT_FALSE(win->Chart().Modified());
    Click(3, 4);  // the colour's first use and the stroke: one step
    EXPECT_TRUE(win->Chart().Modified());
    // Three history entries follow a single click, yet one undo brings the chart back to its
    // unmodified state, so the colour addition and the stroke undo together.
    EXPECT_EQ(win->Chart().History().Count(), 3);
    win->RunCommand(cmd::kUndo);
    EXPECT_FALSE(win->Chart().Modified());
    EXPECT_FALSE(win->View().Modified());
    // With nothing left to undo, the menu item is disabled and its text returns to plain "Undo",
    // without a step name.
    EXPECT_FALSE(MenuEnabled(cmd::kUndo));
    std::string undoText;
    win->Menu().QueryState(1, kMenuOpText, cmd::kUndo, &undoText);
    EXPECT_EQ(undoText, "Undo");
    win->RunCommand(cmd::kRedo);
    EXPECT_TRUE(win->Chart().Modified());
    win->Menu().QueryState(1, kMenuOpText, cmd::kUndo, &undoText);
    EXPECT_EQ(undoText, "Undo Draw");
}

TEST_F(MainWindowLogic, UndoPastASaveMakesTheChartModifiedAndRedoMakesItCleanAgain) {
    Start();
    NewChart();
    Click(1, 1);
    Click(2, 2);
    // The host's save dialog answers with this path, so the first Save goes through Save As to a
    // real file.
    host.saveAnswer = dir.file("undo");
    win->RunCommand(cmd::kSave);
    ASSERT_FALSE(win->Chart().Modified());
    win->RunCommand(cmd::kUndo);
    // Undoing past the saved state marks the chart modified, and redoing back to it makes it
    // unmodified again.
    EXPECT_TRUE(win->Chart().Modified());
    EXPECT_EQ(ImageAt(2, 2), win->Chart().ClothColour());
    win->RunCommand(cmd::kRedo);
    EXPECT_FALSE(win->Chart().Modified());
    // A new stroke after an undo past the save: the saved state can no longer come back.
    win->RunCommand(cmd::kUndo);
    // The new stroke replaces the redo branch that held the saved state, so the following undo
    // cannot reach a clean chart.
    Click(5, 5);
    win->RunCommand(cmd::kUndo);
    EXPECT_TRUE(win->Chart().Modified());
}

TEST_F(MainWindowLogic, AnEditedCommentKeepsTheChartModifiedWhateverTheHistory) {
    Start();
    NewChart();
    Click(1, 1);
    // Marks the comment as edited; the undo that follows must not clear that mark.
    win->CommentChanged();
    win->RunCommand(cmd::kUndo);
    EXPECT_TRUE(win->Chart().CommentModified());
    EXPECT_TRUE(win->Chart().Modified());
}

TEST_F(MainWindowLogic, EditCommandsOnTheCommentPageGoToTheEditorButKeyChordsToTheChart) {
    Start();
    NewChart();
    Click(2, 2);
    win->ChangeTab(3);
    // Tab 3 is the comment page: it gives focus to the comment editor and disables Clear All,
    // which works only on the chart.
    EXPECT_EQ(host.focused, ctl::kCommentEditor);
    EXPECT_TRUE(host.shown[ctl::kCommentEditor]);
    EXPECT_FALSE(MenuEnabled(cmd::kClearAll));
    win->RouteMenuCommand(cmd::kUndo);
    // A menu Undo on the comment page goes to the editor, as recorded in commentEdits, so the
    // chart's stroke at (2,2) stays.
    EXPECT_EQ(host.commentEdits, std::vector<uint16_t>{cmd::kUndo});
    EXPECT_NE(ImageAt(2, 2), win->Chart().ClothColour());
    // Key chords still reach the chart on the comment page: Ctrl+Z undoes the stroke, Ctrl+Shift+Y
    // redoes it, and Alt+Backspace undoes it again.
    EXPECT_TRUE(win->OnKey('Z', kModCtrl));
    EXPECT_EQ(ImageAt(2, 2), win->Chart().ClothColour());
    EXPECT_TRUE(win->OnKey('Y', kModCtrl | kModShift));  // other modifiers with Ctrl do not matter
    EXPECT_NE(ImageAt(2, 2), win->Chart().ClothColour());
    EXPECT_TRUE(win->OnKey(ZMainWindowLogic::kKeyBackspace, kModAlt));
    EXPECT_EQ(ImageAt(2, 2), win->Chart().ClothColour());
    win->ChangeTab(1);
    EXPECT_TRUE(MenuEnabled(cmd::kClearAll));
    // Ctrl+Q has no binding, so OnKey returns false and leaves the key to the host.
    EXPECT_FALSE(win->OnKey('Q', kModCtrl));
}

TEST_F(MainWindowLogic, ClearAllAsksAndIsOneUndoStep) {
    Start();
    NewChart();
    Click(1, 1);
    const ZColour drawn = ImageAt(1, 1);
    // The host answers the confirmation with No, so the chart must keep the stroke; the answer
    // with Yes then clears it.
    host.answers = {kMsgResultNo};
    win->RunCommand(cmd::kClearAll);
    EXPECT_EQ(host.messages.back().text, "Are you sure to clear the entire chart?");
    EXPECT_EQ(host.messages.back().caption, "Confirmation of clearing the entire chart");
    EXPECT_EQ(ImageAt(1, 1), drawn);
    host.answers = {kMsgResultYes};
    win->RunCommand(cmd::kClearAll);
    EXPECT_EQ(ImageAt(1, 1), win->Chart().ClothColour());
    // One undo brings back the whole cleared drawing, so Clear All is a single history step.
    win->RunCommand(cmd::kUndo);
    EXPECT_EQ(ImageAt(1, 1), drawn);
}

TEST_F(MainWindowLogic, SaveCloseAndReopenGiveTheSameChart) {
    Start();
    NewChart();
    Click(5, 6);
    Click(7, 8);
    host.comment = "A rose\nfor Anna";
    const std::string path = dir.file("rose.sth");
    // The dialog answers without an extension, and the file is expected at path, which has .sth
    // added.
    host.saveAnswer = dir.file("rose");  // the extension is added
    win->RunCommand(cmd::kSave);       // no file name yet: Save As
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(host.title, "Crossloom LE : " + path);
    EXPECT_EQ(host.status, "Saved.");  // the English interface shows English
    EXPECT_FALSE(win->Chart().Modified());
    ZDIB saved;
    // Keeps a copy of the saved image, so the reopened image can be compared with it raw pixel by
    // raw pixel.
    ASSERT_TRUE(saved.CopyFrom(win->Chart().Planes().Image()));

    win->RunCommand(cmd::kClose);
    EXPECT_FALSE(win->Chart().ChartPresent());
    EXPECT_EQ(host.title, "Crossloom LE");
    EXPECT_TRUE(win->EditingOff());

    host.openAnswer = path;
    win->RunCommand(cmd::kOpen);
    ASSERT_TRUE(win->Chart().ChartPresent());
    EXPECT_EQ(host.title, "Crossloom LE : " + path);
    // An opened chart starts both tool bars on the drag tool rather than the pencil and V-line of
    // a new chart.
    EXPECT_EQ(win->CurrentStitchTool(), cmd::kToolDrag);
    EXPECT_EQ(win->CurrentBackStitchTool(), cmd::kToolDrag);
    EXPECT_EQ(host.comment, "A rose\nfor Anna");
    EXPECT_EQ(win->Colours().Count(), 1);
    const ZDIB& loaded = win->Chart().Planes().Image();
    ASSERT_EQ(loaded.Width(), saved.Width());
    for (int32_t y = 0; y < saved.Height(); ++y) {
        for (int32_t x = 0; x < saved.Width(); ++x) ASSERT_EQ(loaded.GetRaw(x, y), saved.GetRaw(x, y)) << x << "," << y;
    }
    // Two clicks in the same colour give one colour and two stitches in the total shown by the
    // host.
    EXPECT_EQ(host.colourTotal, " Total 1 Color / 2 Count");
}

TEST_F(MainWindowLogic, SaveChangesPromptAnswers) {
    Start();
    NewChart();
    Click(1, 1);
    host.answers = {kMsgResultCancel};
    // QueryClose returns true when the close must not go ahead: here Cancel on the save-changes
    // prompt.
    EXPECT_TRUE(win->QueryClose());
    EXPECT_EQ(host.messages.back().caption, "File Save");
    host.answers = {kMsgResultNo};
    // No discards the changes, so the close may go ahead and QueryClose returns false.
    EXPECT_FALSE(win->QueryClose());
    // Yes saves; a cancelled save dialog cancels the close.
    host.answers = {kMsgResultYes};
    host.saveAnswer.clear();
    // Yes with an empty save answer means the save dialog was cancelled, which also cancels the
    // close.
    EXPECT_TRUE(win->QueryClose());
    host.answers = {kMsgResultYes};
    host.saveAnswer = dir.file("kept.sth");
    // Yes with a file name saves it and lets the close go ahead; the file then exists on disk.
    EXPECT_FALSE(win->QueryClose());
    EXPECT_TRUE(std::filesystem::exists(dir.file("kept.sth")));
    // Cancel on New keeps the chart.
    Click(2, 2);
    host.answers = {kMsgResultCancel};
    const int runs = host.runner.runs;
    win->RunCommand(cmd::kNew);
    // Cancel on the save prompt before New stops the command before the new-chart dialog, so the
    // runner's count stays the same.
    EXPECT_EQ(host.runner.runs, runs);
}

TEST_F(MainWindowLogic, FailedOpenShowsTheMessageAndKeepsTheChart) {
    Start();
    NewChart();
    // The file does not exist; OpenFile reports it under the Open File caption and keeps the chart
    // already loaded.
    win->OpenFile(dir.file("missing.sth"));
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().caption, "Open File");
    EXPECT_NE(host.messages.back().text.find("The file doesn't exist."), std::string::npos);
    EXPECT_TRUE(win->Chart().ChartPresent());
}

TEST_F(MainWindowLogic, ReadOnlyChartCanBeViewedAndClosedOnly) {
    Start();
    NewChart();
    const std::string path = dir.file("locked.sth");
    win->Chart().Info().settings.chartFlags = 0x0002;  // bits 0..3 other than 1: never editable
    host.saveAnswer = path;
    // The chart is saved with the flag set and reopened below, so the read-only state comes from
    // the file, not from the window.
    win->RunCommand(cmd::kSaveAs);
    ASSERT_TRUE(std::filesystem::exists(path));
    win->RunCommand(cmd::kClose);
    ASSERT_TRUE(win->OpenFile(path));
    EXPECT_TRUE(win->EditingOff());
    EXPECT_TRUE(MenuEnabled(cmd::kClose));
    EXPECT_TRUE(MenuEnabled(cmd::kChartInfo));
    for (uint16_t id : {cmd::kSave, cmd::kSaveAs, cmd::kExport, cmd::kClearAll, cmd::kChangeSize, cmd::kSheetColour}) {
        EXPECT_FALSE(MenuEnabled(id)) << id;
    }
    // The pencil is disabled as well, and the comment editor is read-only, so nothing in the chart
    // can be changed.
    EXPECT_EQ(win->StitchTools().QueryState(kToolOpEnable, cmd::kToolPencil), 0);
    EXPECT_TRUE(host.commentReadOnly);
    win->RunCommand(cmd::kChartInfo);
    // Chart Info still opens on a read-only chart, and its text includes a Password line.
    EXPECT_NE(host.chartInfo.find("Password:"), std::string::npos);
    EXPECT_FALSE(win->QueryClose());  // nothing to save in a read-only chart
}

TEST_F(MainWindowLogic, ReadMeVersionAndExit) {
    Start();
    // Without the file: a message says so (never silence).
    win->RunCommand(cmd::kReadMe);
    // The missing read-me gives exactly one message, and that message names the full path looked
    // for under the application's bin folder.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(dir.file("bin/readme_e.txt")), std::string::npos);
    EXPECT_TRUE(host.textWindows.empty());
    // With it: the editor's own window shows it, whatever the desktop has registered.
    std::filesystem::create_directories(dir.file("bin"));
    testsupport::WriteFileBytes(dir.file("bin/readme_e.txt"), {'H', 'e', 'l', 'l', 'o'});
    win->RunCommand(cmd::kReadMe);
    ASSERT_EQ(host.textWindows.size(), 1u);
    // The host records a text window as its caption and its text joined by a bar; opened stays
    // empty, so the file was not passed to the desktop.
    EXPECT_EQ(host.textWindows[0], "Read me|Hello");
    EXPECT_TRUE(host.opened.empty());
    win->RunCommand(cmd::kVersion);
    EXPECT_NE(host.about.find("Crossloom LE"), std::string::npos);
    win->RunCommand(cmd::kExit);
    // Exit and Alt+F4 each ask the host to close the window once; they do not close it themselves.
    EXPECT_EQ(host.closeRequests, 1);
    EXPECT_TRUE(win->OnKey(ZMainWindowLogic::kKeyF4, kModAlt));
    EXPECT_EQ(host.closeRequests, 2);
}

TEST_F(MainWindowLogic, PanesKeepTheirLimits) {
    Start();
    // The pane opens showing whole palette columns (at least the old 215): some column ends
    // exactly where the pane's frame begins.
    EXPECT_GE(host.paneWidth, 215);
    EXPECT_EQ(host.paneWidth, win->PalettePaneWidth());
    const ZPaletteWindow& palette = win->PaletteWindow();
    bool whole = false;
    for (int32_t c = 0; c < palette.Palette().Width(); ++c)
        whole = whole || palette.CellLayout(c, 0).cell.right + 1 + 32 == host.paneWidth;
    EXPECT_TRUE(whole) << host.paneWidth;
    // Drags outside the limits are clamped: 50 becomes 100 and 790 becomes 700.
    win->DragPalettePane(50);
    EXPECT_EQ(win->PalettePaneWidth(), 100);
    win->DragPalettePane(790);
    EXPECT_EQ(win->PalettePaneWidth(), 700);
    win->DragPalettePane(300);
    win->ToggleFold();
    // Folding narrows the shown pane to 99 wide; unfolding restores the 300 set by the last drag.
    EXPECT_EQ(host.paneWidth, 99);
    win->ToggleFold();
    EXPECT_EQ(host.paneWidth, 300);
    // The comment pane clamps the same way: 10 becomes 47 and 1000 becomes 365.
    win->DragCommentPane(10);
    EXPECT_EQ(win->CommentPaneHeight(), 47);
    win->DragCommentPane(1000);
    EXPECT_EQ(win->CommentPaneHeight(), 365);
}

TEST_F(MainWindowLogic, SelectedBackStitchPopupRecoloursAndPicksItsColour) {
    Start();
    NewChart();
    // Searching for a thread sets the current colour, which the new back-stitch line must take.
    win->SearchTextChanged("321");
    const ZColour red = win->Current().Colour();
    win->ChangeTab(2);  // V-Line
    ZChartView& view = win->View();
    // Both ends are given in bitmap units and turned into window coordinates, so the drag runs
    // from (4,4) to (12,4) on the chart.
    const ZRect a = view.BitmapToWindow(ZRect{4, 4, 6, 6});
    const ZRect b = view.BitmapToWindow(ZRect{12, 4, 14, 6});
    // Called before each press on the chart, in the same order the window would use before passing
    // a press to the view.
    win->BeforeChartMouseDown();
    view.MouseDown(ZMouse{a.left, a.top, kButtonLeft, 0});
    view.MouseMove(ZMouse{b.left, b.top, kButtonLeft, 0});
    view.MouseUp(ZMouse{b.left, b.top, kButtonLeft, 0});
    ASSERT_EQ(view.Shapes().Count(), 1u);
    EXPECT_EQ(view.Shapes().At(0).penColour, red);
    // Halfway between the two ends lies on the line, so a click there with the line-select tool
    // hits the shape.
    const int32_t midX = (a.left + b.left) / 2, midY = a.top;
    // Not selected yet: the menu with Paste only.
    win->RunCommand(cmd::kToolLineSelect);
    // Menu 3 is the pop-up shown while no line is selected; once the line is selected, menu 4 is
    // shown.
    EXPECT_EQ(win->ChartPopupMenu(midX, midY), 3);
    view.MouseDown(ZMouse{midX, midY, kButtonLeft, 0});
    view.MouseUp(ZMouse{midX, midY, kButtonLeft, 0});
    ASSERT_EQ(view.Shapes().SelectedCount(), 1u);
    ASSERT_EQ(win->ChartPopupMenu(midX, midY), 4);
    EXPECT_FALSE(win->ViewPopups().QueryState(4, kMenuOpEnable, cmd::kLineChangeColour) == 1);  // 1 = disabled

    // Select the Color: the line's colour becomes current.
    win->SearchTextChanged("310");
    ASSERT_NE(win->Current().Colour(), red);
    // With another colour current, Select the Color takes the line's colour back as the current
    // colour.
    win->ChartPopupChosen(4, cmd::kLineSelectColour);
    EXPECT_EQ(win->Current().Colour(), red);

    // Change Color: the dialog's choice recolours the line and joins the colour table, one step.
    host.runner.script = [](ZDialogBox& dialog) {
        // The cast throws std::bad_cast if the runner shows another dialog, so the test fails
        // rather than scripting the wrong dialog.
        auto& choose = dynamic_cast<ZThreadColourDialog&>(dialog);
        choose.Search("939");
        dialog.UserPressRowButton(kMsgResultOk);
    };
    // The row count before the change lets the check below prove that exactly one row was added,
    // and that undo removes it.
    const int rows = win->Colours().Count();
    win->ChartPopupChosen(4, cmd::kLineChangeColour);
    const ZColour navy = view.Shapes().At(0).penColour;
    EXPECT_NE(navy, red);
    EXPECT_EQ(win->Colours().Count(), rows + 1);
    EXPECT_GE(win->Colours().FindRow(navy), 0);
    // One undo reverts both the line's colour and the new table row, so they form a single step.
    win->RunCommand(cmd::kUndo);
    EXPECT_EQ(view.Shapes().At(0).penColour, red);
    EXPECT_EQ(win->Colours().Count(), rows);
}

TEST_F(MainWindowLogic, ColourListCommandsChangeMarkAndDelete) {
    Start();
    NewChart();
    Click(1, 1);
    ASSERT_EQ(win->Colours().Count(), 1);
    win->Colours().Select(0);
    const ZMark before = win->Colours().Row(0).mark;
    host.runner.script = [](ZDialogBox& dialog) {
        // Choosing row 2 in the mark dialog has to give a mark that differs from the one assigned
        // on the first use.
        dynamic_cast<ZMarkDialog&>(dialog).UserSelectRow(2);
        dialog.UserPressRowButton(kMsgResultOk);
    };
    win->ColourListCommand(cmd::kChangeMark);
    EXPECT_FALSE(win->Colours().Row(0).mark == before);
    // Deleting the colour also removes its stitches from the chart; one undo brings back both the
    // row and the stitch.
    win->ColourListCommand(cmd::kDeleteColour);
    EXPECT_EQ(win->Colours().Count(), 0);
    EXPECT_EQ(ImageAt(1, 1), win->Chart().ClothColour());
    win->RunCommand(cmd::kUndo);
    EXPECT_EQ(win->Colours().Count(), 1);
    EXPECT_NE(ImageAt(1, 1), win->Chart().ClothColour());
}

TEST_F(MainWindowLogic, CopyPasteAndTransformsGoThroughTheClipboardAndTheView) {
    Start();
    NewChart();
    win->SearchTextChanged("321");
    Click(1, 1);
    Click(2, 1);
    // Select cells (1,1)..(2,1) with the range tool.
    win->RunCommand(cmd::kToolSelect);
    ZChartView& view = win->View();
    view.MouseDown(Cell(1, 1));
    view.MouseMove(Cell(2, 1));
    view.MouseUp(Cell(2, 1));
    ASSERT_TRUE(view.HasAreaSelection());
    // An area selection enables Copy and the transforms, while Paste stays disabled until
    // something has been copied.
    EXPECT_TRUE(MenuEnabled(cmd::kCopy));
    EXPECT_TRUE(MenuEnabled(cmd::kFlipVertical));
    EXPECT_FALSE(MenuEnabled(cmd::kPaste));
    // The right click over the area opens menu 2, elsewhere menu 1.
    const ZMouse inside = Cell(1, 1), outside = Cell(10, 10);
    // The pop-up depends on where the right click lands: menu 2 inside the selected area, menu 1
    // anywhere else.
    EXPECT_EQ(win->ChartPopupMenu(inside.x, inside.y), 2);
    EXPECT_EQ(win->ChartPopupMenu(outside.x, outside.y), 1);

    win->RouteMenuCommand(cmd::kCopy);
    ASSERT_FALSE(host.clipboard.empty());
    // The std::string stops at the first zero byte, so only the leading text of the clipboard data
    // is compared.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(host.clipboard.data())), "ZTKLB_CF_7301");
    EXPECT_TRUE(MenuEnabled(cmd::kPaste));

    // Paste from the pop-up menu 1 at cell (10, 10): the area floats there until put down.
    ASSERT_EQ(win->ChartPopupMenu(outside.x, outside.y), 1);
    // Pasting from menu 1 places the floating area at the last right-click position, here cell
    // (10,10).
    win->ChartPopupChosen(1, cmd::kPaste);
    ASSERT_TRUE(view.HasFloatingArea());
    view.PutDownFloating();
    EXPECT_EQ(ImageAt(10, 10), ImageAt(1, 1));
    EXPECT_EQ(ImageAt(11, 10), ImageAt(1, 1));
    // The pasted stitches use a colour already in the table, so no second row is added.
    EXPECT_EQ(win->Colours().Count(), 1);  // the pasted thread is already in the table

    // Rotating the selected 2 x 1 cells gives 1 x 2 cells at the same top-left.
    view.MouseDown(Cell(1, 1));
    view.MouseMove(Cell(2, 1));
    view.MouseUp(Cell(2, 1));
    win->RouteMenuCommand(cmd::kRotateRight);
    ASSERT_TRUE(view.HasFloatingArea());
    EXPECT_EQ(view.SelectionRect().Width(), 2);
    // Selection sizes are in bitmap units, two per cell, so the turned area of one by two cells
    // measures 2 by 4.
    EXPECT_EQ(view.SelectionRect().Height(), 4);
    // Undo with the turned area still floating: it is put down, then the turn is undone whole.
    win->RunCommand(cmd::kUndo);
    EXPECT_FALSE(view.HasFloatingArea());
    EXPECT_NE(ImageAt(2, 1), win->Chart().ClothColour());
    EXPECT_EQ(ImageAt(1, 2), win->Chart().ClothColour());
}

TEST_F(MainWindowLogic, RecentFilesFollowSavesAndOpen) {
    Start();
    // QueryState returns 0 for the first recent-file item: with an empty list the entry is hidden.
    EXPECT_EQ(win->Menu().QueryState(1, kMenuOpShow, cmd::kRecentFirst), 0);  // an empty list shows nothing
    NewChart();
    Click(1, 1);
    host.saveAnswer = dir.file("first.sth");
    win->RunCommand(cmd::kSaveAs);
    std::string path;
    // A Save As puts the file at the top of the recent list and shows its menu entry.
    ASSERT_TRUE(win->RecentFiles().GetEntry(cmd::kRecentFirst, path));
    EXPECT_EQ(path, dir.file("first.sth"));
    EXPECT_EQ(win->Menu().QueryState(1, kMenuOpShow, cmd::kRecentFirst), 1);
    win->RunCommand(cmd::kClose);
    // Choosing the recent entry after Close reopens that file in this window.
    win->RouteMenuCommand(cmd::kRecentFirst);
    EXPECT_TRUE(win->Chart().ChartPresent());
    EXPECT_EQ(win->Chart().FileName(), dir.file("first.sth"));
    EXPECT_TRUE(MenuEnabled(cmd::kOptions));
}

TEST_F(MainWindowLogic, ExportWritesTheRawPictureOfTheChart) {
    Start();
    EXPECT_FALSE(MenuEnabled(cmd::kExport));
    EXPECT_TRUE(MenuEnabled(cmd::kImport));
    NewChart();
    ASSERT_TRUE(MenuEnabled(cmd::kExport));
    win->SearchTextChanged("321");
    Click(3, 2);
    host.exportHost.path = dir.file("rose.png");
    host.runner.script = [](ZDialogBox& dialog) {
        // The scripted export dialog picks the raw-image choice, so the PNG holds one pixel per
        // chart cell.
        dialog.UserSelectRadio(kExRawImage);
        dialog.UserPressRowButton(kMsgResultOk);
    };
    win->RunCommand(cmd::kExport);
    ZDIB picture;
    ASSERT_EQ(LoadPicture(dir.file("rose.png"), 0, picture), kPicOk);
    EXPECT_EQ(picture.Width(), 20);  // one pixel per cell
    // The pixel at (3,2) has the stitched colour and an untouched corner has the cloth colour, so
    // the picture matches cell for cell.
    EXPECT_EQ(picture.GetColour(3, 2), win->Current().Colour());
    EXPECT_EQ(picture.GetColour(0, 0), win->Chart().ClothColour());
}

TEST_F(MainWindowLogic, ImportCancelledInTheFileDialogChangesNothing) {
    Start();
    NewChart();
    Click(1, 1);
    // No declines saving the drawing; the empty open answer then cancels the picture dialog, so
    // the chart and its single colour stay.
    host.answers = {kMsgResultNo};  // do not save the drawing
    win->RunCommand(cmd::kImport);  // the picture dialog is cancelled (no answer)
    EXPECT_TRUE(win->Chart().ChartPresent());
    EXPECT_EQ(win->Colours().Count(), 1);
}

TEST_F(MainWindowLogic, ChangeSizeWidensTheChartAsOneUndoStep) {
    Start();
    NewChart();
    ASSERT_TRUE(MenuEnabled(cmd::kChangeSize));
    win->SearchTextChanged("321");
    Click(0, 0);
    host.runner.script = [](ZDialogBox& dialog) {
        // Five columns added on the left widen the chart from 20 to 25 and move the stitch at
        // (0,0) to (5,0).
        dialog.UserSetText(kRsLeft, "5");  // five new columns on the left
        dialog.UserPressRowButton(kMsgResultOk);
    };
    win->RunCommand(cmd::kChangeSize);
    EXPECT_EQ(win->Chart().Width(), 25);
    EXPECT_EQ(win->Chart().Height(), 20);
    EXPECT_EQ(ImageAt(5, 0), win->Current().Colour());  // the stitch moved with the anchor
    EXPECT_TRUE(win->Chart().Modified());
    // One undo restores the width and the stitch position together.
    win->RunCommand(cmd::kUndo);
    EXPECT_EQ(win->Chart().Width(), 20);
    EXPECT_EQ(ImageAt(0, 0), win->Current().Colour());
}

TEST_F(MainWindowLogic, FileFromArgumentsSkipsOptions) {
    // Arguments after the program name that begin with a dash, and empty ones, are skipped; the
    // first one left is the file, so "b.sth" is ignored.
    EXPECT_EQ(FileFromArguments({"crossloom", "-Leng", "", "a.sth", "b.sth"}), "a.sth");
    // Only an option follows the program name, so no file is found and the result is an empty
    // string.
    EXPECT_EQ(FileFromArguments({"crossloom", "-L:jpn"}), "");
}

}  // namespace

// ---- opening in a new window (command 108) -------------------------------------------------

TEST_F(MainWindowLogic, OpenInNewWindowStartsAProcessAndLeavesTheModifiedChart) {
    Start();
    NewChart();
    Click(1, 1);
    ASSERT_TRUE(win->Chart().Modified());
    EXPECT_TRUE(MenuEnabled(cmd::kOpenInNewWindow));
    host.openAnswer = dir.file("other chart.sth");
    // Recording the message count first lets the check below prove that no save-changes prompt
    // appeared.
    const size_t messages = host.messages.size();
    win->RunCommand(cmd::kOpenInNewWindow);
    // No save-changes prompt; the new process gets this run's language and the absolute path.
    EXPECT_EQ(host.messages.size(), messages);
    ASSERT_EQ(host.newInstances.size(), 1u);
    // The new process gets the language option of this run and the chosen path, which contains a
    // space, as one argument.
    EXPECT_EQ(host.newInstances[0], (std::vector<std::string>{"-Leng", dir.file("other chart.sth")}));
    EXPECT_TRUE(win->Chart().Modified());
    // This window keeps its modified, unnamed chart untouched.
    EXPECT_TRUE(win->Chart().FileName().empty());

    // Cancelled dialog: nothing starts. A process that cannot start is reported.
    host.openAnswer.clear();
    win->RunCommand(cmd::kOpenInNewWindow);
    EXPECT_EQ(host.newInstances.size(), 1u);
    host.openAnswer = dir.file("other chart.sth");
    // The host now fails to start a process, so the command reports it with a message instead of
    // starting nothing silently.
    host.newInstanceStarts = false;
    win->RunCommand(cmd::kOpenInNewWindow);
    ASSERT_EQ(host.messages.size(), messages + 1);
    EXPECT_EQ(host.messages.back().text, "A new window could not be opened.");
}

TEST_F(MainWindowLogic, ChartDroppedOnAModifiedChartGoesToANewWindow) {
    Start();
    NewChart();
    Click(1, 1);
    host.saveAnswer = dir.file("first.sth");
    win->RunCommand(cmd::kSaveAs);
    Click(2, 2);  // unsaved change
    // The chart has an unsaved change, so the dropped file opens in a new process and this window
    // keeps its file name and modified state.
    win->FilesDropped({dir.file("dropped.sth")});
    ASSERT_EQ(host.newInstances.size(), 1u);
    EXPECT_EQ(host.newInstances[0].back(), dir.file("dropped.sth"));
    EXPECT_EQ(win->Chart().FileName(), dir.file("first.sth"));
    EXPECT_TRUE(win->Chart().Modified());

    // Without a new window the save-changes prompt protects the change (Cancel keeps it).
    host.newInstanceStarts = false;
    host.answers = {kMsgResultCancel};
    // When no process can start, the drop falls back to opening here, behind the save prompt;
    // Cancel keeps the change.
    win->FilesDropped({dir.file("first.sth")});
    EXPECT_EQ(host.messages.back().caption, "File Save");
    EXPECT_TRUE(win->Chart().Modified());

    // An unmodified chart is replaced in this window, as before.
    host.newInstanceStarts = true;
    host.saveAnswer = dir.file("first.sth");
    host.answers = {kMsgResultYes};
    win->RunCommand(cmd::kSave);
    ASSERT_FALSE(win->Chart().Modified());
    const size_t started = host.newInstances.size();
    // With the chart saved, the drop replaces it in this window and starts no new process.
    win->FilesDropped({dir.file("first.sth")});
    EXPECT_EQ(host.newInstances.size(), started);
    EXPECT_EQ(win->Chart().FileName(), dir.file("first.sth"));
}

TEST_F(MainWindowLogic, RecentFileWithShiftOpensInANewWindow) {
    Start();
    NewChart();
    Click(1, 1);
    host.saveAnswer = dir.file("first.sth");
    win->RunCommand(cmd::kSaveAs);
    Click(2, 2);
    // The host reports the new-window key as held, so the recent entry goes to a new process
    // without a prompt.
    host.newWindowKey = true;
    const size_t messages = host.messages.size();
    win->RouteMenuCommand(cmd::kRecentFirst);
    ASSERT_EQ(host.newInstances.size(), 1u);
    EXPECT_EQ(host.newInstances[0].back(), dir.file("first.sth"));
    EXPECT_EQ(host.messages.size(), messages);  // no prompt
    EXPECT_TRUE(win->Chart().Modified());
    // Without Shift the entry opens here after the prompt (Cancel: nothing happens).
    host.newWindowKey = false;
    host.answers = {kMsgResultCancel};
    // With the key released, the entry would open here, so the save prompt comes first; Cancel
    // stops it and starts no process.
    win->RouteMenuCommand(cmd::kRecentFirst);
    EXPECT_EQ(host.newInstances.size(), 1u);
    EXPECT_EQ(host.messages.back().caption, "File Save");
}

TEST_F(MainWindowLogic, ChartTextsFromTheOtherLanguageAreReadInTheirCodePage) {
    Start();
    NewChart();
    Click(1, 1);
    // Title and comment as a Japanese system writes them: code page 932 bytes as ordinary text.
    const std::string sunflower = "\x82\xd0\x82\xdc\x82\xed\x82\xe8";  // "ひまわり"
    win->Chart().Info().title = sunflower;
    host.saveAnswer = dir.file("sun.sth");
    win->RunCommand(cmd::kSaveAs);
    win->RunCommand(cmd::kClose);
    host.openAnswer = dir.file("sun.sth");
    win->RunCommand(cmd::kOpen);
    ASSERT_TRUE(win->Chart().ChartPresent());
    // On reading, the chart records code page 932 for its texts, taken from the bytes stored in
    // the file.
    EXPECT_EQ(win->Chart().TextCodePage(), 932);
    EXPECT_EQ(win->Chart().Info().title, sunflower);  // the stored bytes stay
    host.saveAnswer.clear();
    win->RunCommand(cmd::kSaveAs);  // the proposed name is the title as read
    // The proposed file name is the title converted from its code page to the text the dialog
    // shows, while the stored bytes stay as they are.
    EXPECT_EQ(host.lastDefaultName, "ひまわり");
}

// The colour list's counts follow every change of the stitches without the recount button:
// drawing, paste, Clear All, undo.
TEST_F(MainWindowLogic, CountsStayCurrentAfterDrawingPasteAndClearAll) {
    Start();
    NewChart();
    win->SearchTextChanged("321");
    Click(1, 1);
    // Each draw updates the host's total at once: one stitch gives 1 Count, three stitches give 3
    // Count.
    EXPECT_EQ(host.colourTotal, " Total 1 Color / 1 Count");
    Click(2, 1);
    Click(3, 1);
    EXPECT_EQ(host.colourTotal, " Total 1 Color / 3 Count");

    win->RunCommand(cmd::kToolSelect);
    ZChartView& view = win->View();
    view.MouseDown(Cell(1, 1));
    view.MouseMove(Cell(3, 1));
    view.MouseUp(Cell(3, 1));
    win->RouteMenuCommand(cmd::kCopy);
    const ZMouse outside = Cell(10, 10);
    ASSERT_EQ(win->ChartPopupMenu(outside.x, outside.y), 1);
    win->ChartPopupChosen(1, cmd::kPaste);
    view.PutDownFloating();
    // Pasting the three copied stitches elsewhere doubles the count to 6 in the same colour.
    EXPECT_EQ(host.colourTotal, " Total 1 Color / 6 Count");

    host.answers = {kMsgResultYes};
    win->RunCommand(cmd::kClearAll);
    // Clear All empties both the colour and the stitch counts, and the undo below brings both
    // back.
    EXPECT_EQ(host.colourTotal, " Total 0 Color / 0 Count");
    win->RunCommand(cmd::kUndo);
    EXPECT_EQ(host.colourTotal, " Total 1 Color / 6 Count");
}

// A toolbar click runs its command through the window's one command path: the main toolbar's
// buttons as menu choices, the tool columns' and the stitch kinds' as rows of the command table.
TEST_F(MainWindowLogic, ToolbarClicksRunTheirCommands) {
    Start();
    NewChart();
    // Finds the button by command id and clicks it; Click returns false when the button is missing
    // or does nothing, so the ASSERTs fail on a disabled button.
    auto click = [](ZToolBar& bar, uint16_t id) {
        const int index = bar.FindButton(id);
        EXPECT_GE(index, 0) << id;
        return index >= 0 && bar.Click(size_t(index));
    };
    // The main toolbar's button 805 acts like the menu item: magnification 8 and the menu's radio
    // check on 805.
    ASSERT_TRUE(click(win->MainToolBar(), 805));
    EXPECT_EQ(win->Magnification(), 8);
    EXPECT_EQ(win->Menu().QueryState(1, kMenuOpRadioCheck, 805), 1);
    ASSERT_TRUE(win->Menu().IsChecked(cmd::kMesh));
    ASSERT_TRUE(click(win->MainToolBar(), cmd::kMesh));
    EXPECT_FALSE(win->Menu().IsChecked(cmd::kMesh));
    EXPECT_FALSE(win->View().ShowMesh());

    struct Case {
        uint16_t id;
        int32_t tool;
    };
    for (const Case& c : {Case{cmd::kToolLine, kToolLine}, Case{cmd::kToolFill, kToolFloodFill},
                          Case{cmd::kToolPencil, kToolPencil}}) {
        ASSERT_TRUE(click(win->StitchTools(), c.id));
        EXPECT_EQ(win->View().Tool(), c.tool) << c.id;
        EXPECT_EQ(win->CurrentStitchTool(), c.id);
    }
    struct Kind {
        uint16_t id;
        uint8_t kind;
    };
    // The stitch-kind buttons set the kind of the view's drawing triple, and each click moves the
    // check to the pressed button.
    for (const Kind& k : {Kind{kCmdStitchHalf, kPartialHalf}, Kind{kCmdStitchPetite, kPartialPetite},
                          Kind{cmd::kKindFull, kPartialNone}}) {
        ASSERT_TRUE(click(win->StitchKindBar(), k.id));
        EXPECT_EQ(win->View().DrawTriple().kind, k.kind) << k.id;
        EXPECT_TRUE(win->StitchKindBar().IsChecked(k.id));
    }

    win->ChangeTab(2);
    ASSERT_TRUE(click(win->BackStitchTools(), cmd::kToolLineSelect));
    EXPECT_EQ(win->View().Tool(), kToolLineSelect);
    EXPECT_EQ(win->CurrentBackStitchTool(), cmd::kToolLineSelect);
    ASSERT_TRUE(win->BackStitchTools().IsChecked(cmd::kStamp));
    // The stamp button is checked from the start, so clicking it turns stamp mode off in the
    // back-stitch tool.
    ASSERT_TRUE(click(win->BackStitchTools(), cmd::kStamp));
    EXPECT_FALSE(win->View().BackStitchTool().StampMode());
}

// Without a chart the drawing tools' buttons are disabled: a click on one does nothing, the hand
// still works.
TEST_F(MainWindowLogic, DisabledToolButtonsRunNothing) {
    Start();
    ZToolBar& tools = win->StitchTools();
    const int32_t before = win->View().Tool();
    // Without a chart the line button is disabled, so Click returns false and the view's tool
    // stays as it was.
    EXPECT_FALSE(tools.Click(size_t(tools.FindButton(cmd::kToolLine))));
    EXPECT_EQ(win->View().Tool(), before);
    EXPECT_TRUE(tools.Click(size_t(tools.FindButton(cmd::kToolDrag))));
    EXPECT_EQ(win->View().Tool(), kToolDrag);
}

// Partial stitches drawn through the window count one each, wherever they lie in the cell.
TEST_F(MainWindowLogic, PartialStitchesDrawnInEveryQuarterCountOneEach) {
    Start();
    NewChart();
    win->SearchTextChanged("321");
    // Selects quarter stitches before the twelve clicks, so each click places one partial stitch.
    win->StitchKindBar().Click(size_t(win->StitchKindBar().FindButton(kCmdStitchQuarter)));
    ZChartView& view = win->View();
    int drawn = 0;
    for (int c = 1; c <= 3; ++c) {
        for (int q = 0; q < 4; ++q) {
            // Bit 0 of q picks the left or right half and bit 1 the upper or lower half, giving
            // the four quarters in turn: for c=2, q=3 the point is (5,3).
            const ZRect w = view.BitmapToWindow(ZRect{2 * c + (q & 1), 2 + (q >> 1), 2 * c + (q & 1), 2 + (q >> 1)});
            const ZMouse at{(w.left + w.right) / 2, (w.top + w.bottom) / 2, kButtonLeft, 0};
            win->BeforeChartMouseDown();
            view.MouseDown(at);
            view.MouseUp(at);
            ++drawn;
        }
    }
    // Three cells with four quarters each give 12 clicks, and the total must count 12, one per
    // quarter.
    EXPECT_EQ(host.colourTotal, " Total 1 Color / " + std::to_string(drawn) + " Count");
}

// View > Count from Center switches the counting of the mesh and the rulers and is remembered.
TEST_F(MainWindowLogic, CountFromCentreIsAViewSwitchKeptInTheSettings) {
    Start();
    EXPECT_TRUE(win->Menu().IsChecked(cmd::kCountFromCentre));  // the default
    EXPECT_TRUE(win->View().CountFromCentre());
    win->RunCommand(cmd::kCountFromCentre);
    EXPECT_FALSE(win->Menu().IsChecked(cmd::kCountFromCentre));
    EXPECT_FALSE(win->View().CountFromCentre());
    // The default of 7 is a value the setting never takes, so a key left unwritten fails the check
    // instead of passing.
    EXPECT_EQ(ReadSettingInt("[Default]", "CountFromCenter", 7), 0);
    win.reset();
    // A fresh window reads the stored 0, so the switch starts off and toggling it writes 1.
    Start();
    EXPECT_FALSE(win->Menu().IsChecked(cmd::kCountFromCentre));
    EXPECT_FALSE(win->View().CountFromCentre());
    win->RunCommand(cmd::kCountFromCentre);
    EXPECT_EQ(ReadSettingInt("[Default]", "CountFromCenter", 7), 1);
}
