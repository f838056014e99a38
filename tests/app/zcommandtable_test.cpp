// The command table: its rules and lookup, and the main window's table read against the menus,
// toolbars and pop-up menus it serves.
#include "app/zcommandtable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/zmainwindowlogic.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "main_window_fake_host.h"
#include "test_paths.h"
#include "uilang/zmainwintexts.h"

namespace {

using namespace main_window_test;

// ---- the table on its own ------------------------------------------------------------------------

TEST(CommandRule, HoldsInTheChartStatesItNames) {
    // Each case pairs a chart state with the expected answer of four rules. As the case names read
    // the four flags, they are: a chart is present, it may be edited, printing is allowed, a
    // preview is open. For the read-only row {true, false, true, false}, kEditable fails on the
    // second flag, while kPrintable holds because the third flag is set and the fourth is clear.
    struct Case {
        const char* name;
        ZCommandState state;
        bool always, chart, editable, printable;
    };
    // The second row sets the editable and printing flags without a chart, and every chart rule
    // still fails, so those flags count only when the first flag is set. The last two rows show
    // that either an open preview or printing not allowed turns kPrintable off while kEditable
    // still holds.
    const Case cases[] = {
        {"no chart", {false, false, false, false}, true, false, false, false},
        {"no chart, stale flags", {false, true, true, false}, true, false, false, false},
        {"read-only chart", {true, false, true, false}, true, true, false, true},
        {"editable chart", {true, true, true, false}, true, true, true, true},
        {"editable, preview open", {true, true, true, true}, true, true, true, false},
        {"editable, printing not allowed", {true, true, false, false}, true, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZCommandAllowed(ZCommandRule::kAlways, c.state), c.always) << c.name;
        EXPECT_EQ(ZCommandAllowed(ZCommandRule::kChart, c.state), c.chart) << c.name;
        EXPECT_EQ(ZCommandAllowed(ZCommandRule::kEditable, c.state), c.editable) << c.name;
        EXPECT_EQ(ZCommandAllowed(ZCommandRule::kPrintable, c.state), c.printable) << c.name;
        // kLive passes in every state, as kAlways does: the table leaves the real test of such a
        // command to the window.
        EXPECT_TRUE(ZCommandAllowed(ZCommandRule::kLive, c.state)) << c.name;
    }
}

// The first rule given to Add decides Enabled and the second decides Run. Identifier 10 is enabled
// on a read-only chart by kLive but refused there by kEditable.
TEST(CommandTable, RunsTheHandlerOnlyWhenTheRunRuleHolds) {
    ZCommandTable table;
    std::vector<uint16_t> ran;
    table.Add(10, ZCommandRule::kLive, ZCommandRule::kEditable, [&ran](uint16_t id) { ran.push_back(id); });
    // The range entry covers 20 to 25 inclusive with the rules left as they are. Its handler
    // receives the identifier that was actually run, so it logs 21 and 25 and not 20.
    ZCommand range;
    range.first = 20;
    range.last = 25;
    range.handler = [&ran](uint16_t id) { ran.push_back(id); };
    table.Add(range);
    // A later entry for an identifier already taken never hides the first one.
    table.Add(21, ZCommandRule::kAlways, ZCommandRule::kAlways, [&ran](uint16_t) { ran.push_back(999); });

    // Brace order as in the rule test: a chart present, editable, printing allowed, no preview.
    const ZCommandState readOnly{true, false, true, false}, editable{true, true, true, false};
    EXPECT_FALSE(table.Run(10, readOnly));
    EXPECT_TRUE(table.Run(10, editable));
    EXPECT_TRUE(table.Run(21, readOnly));
    EXPECT_TRUE(table.Run(25, readOnly));
    // 26 and 19 lie just outside the range 20 to 25. Run returns false for them and calls no
    // handler.
    EXPECT_FALSE(table.Run(26, editable));  // no entry
    EXPECT_FALSE(table.Run(19, editable));
    // No 999 appears in the log, so identifier 21 was answered by the range entry added before the
    // single entry.
    EXPECT_EQ(ran, (std::vector<uint16_t>{10, 21, 25}));
    EXPECT_TRUE(table.Enabled(10, readOnly));  // live: judged by the window elsewhere
    EXPECT_FALSE(table.Enabled(26, editable));
    // Find returns the entry that covers the identifier, not one keyed by it: 23 falls inside the
    // range, whose first is 20.
    ASSERT_NE(table.Find(23), nullptr);
    EXPECT_EQ(table.Find(23)->first, 20);
}

// ---- the main window's table ---------------------------------------------------------------------

// Every choosable item (not a marker, separator, caption or pull-down) of every menu of a set.
std::set<uint16_t> CommandItems(const char* description) {
    // A menu description may hold several menus. Items from all of them go into one set, so
    // duplicates across menus count once.
    ZMenu menu;
    menu.Parse(description);
    std::set<uint16_t> ids;
    for (const ZMenuList& list : menu.Menus()) {
        for (const ZMenuItemData& item : list) {
            // Markers, separators, captions and entries that open a submenu cannot be chosen as
            // commands, so they need no table entry.
            if (item.Has(kMenuMarker) || item.IsSeparator() || item.Has(kMenuCaption) || item.submenu != 0) continue;
            ids.insert(item.identifier);
        }
    }
    return ids;
}

std::set<uint16_t> ButtonItems(ZToolBar& bar) {
    std::set<uint16_t> ids;
    // Identifiers from 1 to 999 are probed one by one. A button counts only when both the enable
    // query and the show query give a non-negative answer, so a bar that does not know an
    // identifier adds nothing for it.
    for (uint16_t id = 1; id < 1000; ++id) {
        if (bar.QueryState(kToolOpEnable, id) >= 0 && bar.QueryState(kToolOpShow, id) >= 0) ids.insert(id);
    }
    return ids;
}

// SetUp fixes the language to English and points the program, settings and documents paths into a
// scratch folder before the window is built. TearDown frees the window first, while those paths
// and the language are still in place, and only then undoes them.
class MainWindowCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kDataFile)) << kDataFile;
        ResetLanguageForTests();
        SetLanguage(kLangEnglish);
        InitAppPaths("Threadhall/Crossloom LE", ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"),
                                                                    dir.file("docs")});
        win = std::make_unique<ZMainWindowLogic>(host);
        // Creating the window must succeed from the data file whose existence SetUp has just
        // asserted.
        ASSERT_TRUE(win->Create(kDataFile));
        win->View().SetClientSize(800, 600);
    }
    void TearDown() override {
        win.reset();
        FreeAppPaths();
        ResetLanguageForTests();
    }
    void NewChart() {
        win->RunCommand(cmd::kNew);
        ASSERT_TRUE(win->Chart().ChartPresent());
    }
    // A chart whose flags never allow editing, saved and opened again.
    void ReadOnlyChart() {
        // The chart is saved and opened again, so read-only is judged on a loaded file: EditingOff
        // is asserted only after OpenFile. Clearing the save answer and the messages afterwards
        // means later checks see only what the test itself causes.
        NewChart();
        const std::string path = dir.file("locked.sth");
        win->Chart().Info().settings.chartFlags = 0x0002;
        host.saveAnswer = path;
        win->RunCommand(cmd::kSaveAs);
        win->RunCommand(cmd::kClose);
        ASSERT_TRUE(win->OpenFile(path));
        ASSERT_TRUE(win->EditingOff());
        host.saveAnswer.clear();
        host.messages.clear();
    }

    testsupport::ScratchDir dir;
    FakeHost host;
    std::unique_ptr<ZMainWindowLogic> win;
};

// Both languages' main menus and pop-up menus are read, as well as the three toolbars, so an
// identifier that appears in only one of them is still checked.
TEST_F(MainWindowCommands, EveryMenuToolbarAndPopupCommandHasAnEntry) {
    std::set<uint16_t> ids;
    for (const char* text : {kMainMenuEnglish, kMainMenuJapanese, kChartViewPopupEnglish, kChartViewPopupJapanese,
                             kColourListPopupEnglish, kColourListPopupJapanese}) {
        const std::set<uint16_t> more = CommandItems(text);
        ids.insert(more.begin(), more.end());
    }
    for (ZToolBar* bar : {&win->MainToolBar(), &win->StitchTools(), &win->BackStitchTools()}) {
        const std::set<uint16_t> more = ButtonItems(*bar);
        ids.insert(more.begin(), more.end());
    }
    // More than 60 identifiers must be found, so a parse or probe that finds nothing cannot pass
    // the loop below without checking anything.
    ASSERT_GT(ids.size(), 60u);
    for (uint16_t id : ids) EXPECT_TRUE(win->Commands().Contains(id)) << id;
    // The key chords too.
    for (uint16_t id : {cmd::kNew, cmd::kOpen, cmd::kPreview, cmd::kSave, cmd::kRedo, cmd::kUndo, cmd::kExit}) {
        EXPECT_TRUE(win->Commands().Contains(id)) << id;
    }
}

// The enabled states of the menu items and buttons with a chart rule, as the window shows them,
// against the table's rules: no chart, a read-only chart, an editable chart.
TEST_F(MainWindowCommands, EnableRulesFollowTheChartState) {
    struct Case {
        uint16_t id;
        bool none, readOnly, editable;
    };
    // Each row gives the expected enabled state without a chart, on a read-only chart and on an
    // editable one. kClose and kChartInfo need only a chart, the editing commands need an editable
    // chart, and kToolDrag stays enabled in all three states.
    const Case cases[] = {
        {cmd::kNew, true, true, true},          {cmd::kOpen, true, true, true},
        {cmd::kOpenInNewWindow, true, true, true}, {cmd::kImport, true, true, true},
        {cmd::kExit, true, true, true},         {cmd::kVersion, true, true, true},
        {cmd::kReadMe, true, true, true},       {cmd::kOptions, true, true, true},
        {cmd::kDithering, true, true, true},    {cmd::kMag1 + 2, true, true, true},
        {cmd::kMesh, true, true, true},         {cmd::kRealView, true, true, true},
        {cmd::kSave, false, false, true},       {cmd::kSaveAs, false, false, true},
        {cmd::kExport, false, false, true},     {cmd::kClearAll, false, false, true},
        {cmd::kChangeSize, false, false, true}, {cmd::kSheetColour, false, false, true},
        {cmd::kClose, false, true, true},       {cmd::kChartInfo, false, true, true},
        {cmd::kPreview, false, true, true},     {cmd::kToolPencil, false, false, true},
        {cmd::kToolSelect, false, false, true}, {cmd::kToolPick, false, false, true},
        {cmd::kToolDrag, true, true, true},     {cmd::kToolVLine, false, false, true},
        {cmd::kToolLineSelect, false, false, true}, {cmd::kStamp, false, false, true},
    };
    // What the window shows for the command: its menu item, or else its button.
    auto shown = [this](uint16_t id) {
        // The menu item decides when the menu knows the identifier. Otherwise the stitch and
        // backstitch toolbars are asked, where a state of 1 means enabled. An identifier that none
        // of them shows fails the test.
        if (win->Menu().QueryState(1, kMenuOpEnable, id) >= 0) return !win->Menu().IsDisabled(id);
        for (ZToolBar* bar : {&win->StitchTools(), &win->BackStitchTools()}) {
            const int state = bar->QueryState(kToolOpEnable, id);
            if (state >= 0) return state == 1;
        }
        ADD_FAILURE() << "no item shows " << id;
        return false;
    };
    // The member pointer picks the column for the current state, and both the window's display and
    // the table's own Enabled answer must match it.
    auto check = [&](const char* stateName, bool Case::*expected) {
        for (const Case& c : cases) {
            EXPECT_EQ(shown(c.id), c.*expected) << stateName << " " << c.id;
            EXPECT_EQ(win->Commands().Enabled(c.id, win->CommandState()), c.*expected) << stateName << " " << c.id;
        }
        // The toolbar's Save button goes with the menu item.
        EXPECT_EQ(win->MainToolBar().QueryState(kToolOpEnable, cmd::kSave) == 1, !win->Menu().IsDisabled(cmd::kSave))
            << stateName;
    };
    // The order matters: first no chart, then the read-only chart, which is closed before a new
    // editable chart is made for the last check.
    check("no chart", &Case::none);
    ReadOnlyChart();
    check("read-only", &Case::readOnly);
    win->RunCommand(cmd::kClose);
    NewChart();
    check("editable", &Case::editable);
}

// A key chord or a stale item reaches the dispatcher whatever the menu shows: commands that change
// the chart do nothing to a read-only chart and without a chart.
TEST_F(MainWindowCommands, RunRulesRefuseChangesToAChartThatMayNotBeEdited) {
    // Before each command, the run count of the dialog runner is noted and a marker name is set.
    // If any dialog ran, any message appeared or a save dialog was offered a default name, the
    // refusal was not silent.
    auto attempt = [this](const char* stateName) {
        for (uint16_t id : {cmd::kSave, cmd::kSaveAs, cmd::kExport, cmd::kClearAll, cmd::kChangeSize,
                            cmd::kSheetColour, cmd::kCut, cmd::kPaste, cmd::kCrop, cmd::kRotateRight,
                            cmd::kLineChangeColour}) {
            const int runs = host.runner.runs;
            host.lastDefaultName = "untouched";
            win->RunCommand(id);
            EXPECT_EQ(host.runner.runs, runs) << stateName << " " << id;
            EXPECT_TRUE(host.messages.empty()) << stateName << " " << id;
            EXPECT_EQ(host.lastDefaultName, "untouched") << stateName << " " << id;
        }
    };
    attempt("no chart");
    ReadOnlyChart();
    attempt("read-only");
    // Nothing the refused commands did may have marked the read-only chart as changed.
    EXPECT_FALSE(win->Chart().Modified());
    // Ctrl+S reaches Save, which refuses.
    EXPECT_TRUE(win->OnKey('S', kModCtrl));
    EXPECT_EQ(host.lastDefaultName, "untouched");
}

TEST_F(MainWindowCommands, CheckRulesSetTheMarksOfMenuAndToolbar) {
    // The six magnifications from kMag1 to kMag1 + 5 form one radio group. After choosing kMag1 +
    // 4, exactly that one is marked, in the menu and on the main toolbar alike.
    win->RunCommand(cmd::kMag1 + 4);
    for (uint16_t id = cmd::kMag1; id <= cmd::kMag1 + 5; ++id) {
        const bool on = id == cmd::kMag1 + 4;
        EXPECT_EQ(win->Menu().QueryState(1, kMenuOpRadioCheck, id) == 1, on) << id;
        EXPECT_EQ(win->MainToolBar().IsChecked(id), on) << id;
    }
    // Dithering is compared with its state before the command, whatever that was, so only the
    // toggle is tested.
    const bool dithering = win->Menu().IsChecked(cmd::kDithering);
    win->RunCommand(cmd::kDithering);
    EXPECT_EQ(win->Menu().IsChecked(cmd::kDithering), !dithering);
    // Real view is checked on and then off again, to show that the menu and the toolbar stay in
    // step both ways.
    win->RunCommand(cmd::kRealView);
    EXPECT_TRUE(win->Menu().IsChecked(cmd::kRealView));
    EXPECT_TRUE(win->MainToolBar().IsChecked(cmd::kRealView));
    win->RunCommand(cmd::kRealView);
    EXPECT_FALSE(win->Menu().IsChecked(cmd::kRealView));
    EXPECT_FALSE(win->MainToolBar().IsChecked(cmd::kRealView));
}

}  // namespace
