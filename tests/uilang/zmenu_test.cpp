/*
 * Exercises the menu model from its text form through to its runtime behaviour. Parse turns a
 * backtick- and semicolon-separated description into numbered menu lists. FindMenu, FindMenuIndex
 * and FindItem look those lists and their items up by menu number and identifier. State changes go
 * through SetState and QueryState or the Enable and Check shortcuts, and keyboard moves go through
 * NextChoosable, FindMnemonic and NeighbourBarItem. Menu-mode events reach an owner or a command
 * handler, which must be installed before the menu is used. Most cases parse the shipped English
 * or Japanese main-menu texts, so their expected numbers follow those texts; small inline strings
 * reach the edge cases.
 */
#include "uilang/zmenu.h"

#include <gtest/gtest.h>

#include "uilang/zmainwintexts.h"
#include "uilang_test_support.h"

namespace {

// Gives each test a fresh model; tests judge the parse only by the menus and items it leaves
// behind.
ZMenu Parsed(const char* text) {
    ZMenu menu;
    menu.Parse(text);
    return menu;
}

// The number is the menu where the search starts, and the search reaches that menu's submenus:
// tests pass 1, the menu bar, to find New, which sits in menu 2. When the item is absent, the
// failure is recorded and a static default item is returned, so the caller's field checks still
// have an object to read.
const ZMenuItemData& Item(const ZMenu& menu, uint16_t number, uint16_t id) {
    const ZMenuItemData* item = menu.FindItem(number, id);
    EXPECT_NE(item, nullptr) << id;
    static const ZMenuItemData none;
    return item ? *item : none;
}

}  // namespace

TEST(Menu, NewItemReadsEveryField) {
    const ZMenu menu = Parsed(kMainMenuEnglish);
    const ZMenuItemData& item = Item(menu, 1, 101);
    EXPECT_EQ(item.text, "New...");
    EXPECT_EQ(item.mnemonic, U'N');
    // underlineAt is the byte offset of the mnemonic in text, here the 'N' at 0.
    EXPECT_EQ(item.underlineAt, 0u);
    EXPECT_EQ(item.accelText, "Ctrl+N");
    EXPECT_EQ(item.identifier, 101);
    EXPECT_EQ(item.submenu, 0);
    EXPECT_EQ(item.helpText, "Create new chart");
    EXPECT_EQ(item.flags, 0u);
    EXPECT_EQ(item.height, kMenuItemHeight);
    EXPECT_EQ(item.width, 6 * 7);  // measured "New..." with the default fixed metrics
    // MnemonicText puts the '&' back in front of the mnemonic, at underlineAt.
    EXPECT_EQ(item.MnemonicText(), "&New...");
}

TEST(Menu, MenuBarItemsOpenTheirMenus) {
    const ZMenu menu = Parsed(kMainMenuEnglish);
    ASSERT_EQ(menu.Menus().size(), 8u);
    const ZMenuList* bar = menu.FindMenu(1);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->size(), 9u);  // header, seven menus, end marker
    // The list opens with a hidden marker item and closes with another, so the seven bar menus sit
    // at indices 1 to 7.
    EXPECT_EQ((*bar)[0].flags, uint32_t(kMenuMarker | kMenuHidden));
    EXPECT_EQ((*bar)[1].text, "File");
    EXPECT_EQ((*bar)[1].identifier, 100);
    // The identifier and the submenu number are separate values: File answers to 100 and opens
    // menu number 2.
    EXPECT_EQ((*bar)[1].submenu, 2);
    EXPECT_EQ((*bar)[5].text, "Format");
    // The mnemonic keeps the case of the letter as it is written in the word.
    EXPECT_EQ((*bar)[5].mnemonic, U'm');
    EXPECT_EQ((*bar)[8].flags, uint32_t(kMenuMarker | kMenuHidden));
    // Menus are found by their number, not their position: menu 8 is the seventh.
    EXPECT_EQ(menu.FindMenuIndex(8), 6);
    // A number that no menu carries gives null rather than a neighbouring menu.
    EXPECT_EQ(menu.FindMenu(7), nullptr);
}

TEST(Menu, SeparatorsCaptionsAndFlagWords) {
    const ZMenu menu = Parsed(kMainMenuEnglish);
    const ZMenuList& file = *menu.FindMenu(2);
    // A caption item keeps its visible caption in accelText, and "$" stands as its text.
    EXPECT_EQ(file[1].flags, uint32_t(kMenuCaption | kMenuNotSelectable));
    EXPECT_EQ(file[1].accelText, "Input/Output of chart");
    EXPECT_EQ(file[1].text, "$");
    const ZMenuItemData& slash = file[5];  // after the caption, New, Open and Open in New Window
    EXPECT_EQ(slash.text, "/");
    // The "/" separator is 8 high and 7 wide, while "-" below is 8 wide with the full style.
    EXPECT_EQ(slash.height, 8);
    EXPECT_EQ(slash.width, 7);
    EXPECT_EQ(slash.separatorStyle, kMenuSeparatorFromText);
    EXPECT_EQ(slash.flags, uint32_t(kMenuNotSelectable));
    const ZMenuItemData& dash = Item(menu, 1, 22050);
    EXPECT_EQ(dash.width, 8);
    EXPECT_EQ(dash.separatorStyle, kMenuSeparatorFull);

    // Flag words in the text map onto single bits or pairs, such as a check item that starts
    // checked.
    EXPECT_EQ(Item(menu, 1, 801).flags, uint32_t(kMenuRadioItem));
    EXPECT_EQ(Item(menu, 1, 306).flags, uint32_t(kMenuCheckItem | kMenuChecked));
    EXPECT_EQ(Item(menu, 1, 308).flags, uint32_t(kMenuCheckItem));
    EXPECT_EQ(Item(menu, 1, 201).flags, uint32_t(kMenuDisabled));
    EXPECT_EQ(Item(menu, 1, 109).accelText, "Ctrl+P");
}

// The English menu shows no bracketed accelerator letters: the mnemonic is underlined in the word.
TEST(Menu, CropItemUnderlinesTheLetterInTheWord) {
    const ZMenu menu = Parsed(kMainMenuEnglish);
    const ZMenuItemData& item = Item(menu, 1, 413);
    EXPECT_EQ(item.text, "Crop to selection");
    EXPECT_EQ(item.mnemonic, U'l');
    // In "Crop to selection" the 'l' of "selection" is byte 10: C0 r1 o2 p3, space 4, t5 o6, space
    // 7, s8 e9 l10.
    EXPECT_EQ(item.underlineAt, 10u);
    // Captions are left out because their text is only the "$" stand and their words live in
    // accelText.
    for (const auto& list : menu.Menus())
        for (const ZMenuItemData& entry : list)
            if (!entry.Has(kMenuCaption)) EXPECT_EQ(entry.text.find('('), std::string::npos) << entry.text;
}

TEST(Menu, JapaneseDisabledItemKeepsItsHelpText) {
    const ZMenu menu = Parsed(kMainMenuJapanese);
    const ZMenuItemData& item = Item(menu, 1, 602);
    // The Japanese text keeps its bracketed "(S)" in the visible text, and the letter inside the
    // brackets becomes the mnemonic.
    EXPECT_EQ(item.text, "サイズ変更(S)...");
    EXPECT_EQ(item.mnemonic, U'S');
    EXPECT_EQ(item.flags, uint32_t(kMenuDisabled));
    EXPECT_EQ(item.submenu, 0);
    EXPECT_EQ(item.helpText, "図案のサイズを変更します");
    EXPECT_EQ(Item(menu, 1, 601).helpText, "図案の情報");
    EXPECT_EQ(Item(menu, 1, 306).mnemonic, U'm');
}

TEST(Menu, RecentFilePlaceCanBeShownAndHidden) {
    ZMenu menu = Parsed(kMainMenuEnglish);
    // The recent-files place carries its caption words in accelText, like the File caption.
    EXPECT_EQ(Item(menu, 1, 22051).accelText, "Recently Used Files");
    // Hiding and re-showing works the same on the "-" separator and on the caption; QueryState
    // answers 1 for shown and 0 for hidden.
    for (uint16_t id : {uint16_t(22050), uint16_t(22051)}) {
        EXPECT_EQ(menu.QueryState(1, kMenuOpShow, id), 1);
        EXPECT_TRUE(menu.SetState(1, kMenuOpShow, id, false));
        EXPECT_EQ(menu.QueryState(1, kMenuOpShow, id), 0);
        EXPECT_TRUE(menu.SetState(1, kMenuOpShow, id, true));
        EXPECT_EQ(menu.QueryState(1, kMenuOpShow, id), 1);
    }
}

TEST(Menu, StateOperationsAndQueries) {
    ZMenu menu = Parsed(kMainMenuEnglish);
    EXPECT_TRUE(menu.IsDisabled(201));
    EXPECT_TRUE(menu.Enable(201, true));
    EXPECT_FALSE(menu.IsDisabled(201));
    EXPECT_TRUE(menu.Check(306, false));
    EXPECT_FALSE(menu.IsChecked(306));
    // Radio-checking 803 leaves 801 as it was: the caller clears the others.
    EXPECT_TRUE(menu.SetState(1, kMenuOpRadioCheck, 801, true));
    EXPECT_TRUE(menu.SetState(1, kMenuOpRadioCheck, 803, true));
    EXPECT_EQ(menu.QueryState(1, kMenuOpRadioCheck, 801), 1);
    EXPECT_EQ(menu.QueryState(1, kMenuOpRadioCheck, 803), 1);

    // kMenuOpText stores the string verbatim: no '&' is interpreted, so the mnemonic is left at 0.
    EXPECT_TRUE(menu.SetState(1, kMenuOpText, 201, true, "Undo - IMG:Pencil"));
    std::string text;
    EXPECT_EQ(menu.QueryState(1, kMenuOpText, 201, &text), 1);
    EXPECT_EQ(text, "Undo - IMG:Pencil");
    EXPECT_EQ(Item(menu, 1, 201).mnemonic, 0u);
    // kMenuOpTextMnemonic strips the '&' and takes the following character as the mnemonic, here
    // '1'.
    EXPECT_TRUE(menu.SetState(1, kMenuOpTextMnemonic, 22061, true, "&1 chart.sth"));
    EXPECT_EQ(Item(menu, 1, 22061).text, "1 chart.sth");
    EXPECT_EQ(Item(menu, 1, 22061).mnemonic, U'1');
    EXPECT_TRUE(menu.SetState(1, kMenuOpHelp, 22061, true, "/home/a/chart.sth"));
    EXPECT_EQ(menu.QueryState(1, kMenuOpHelp, 22061, &text), 1);
    EXPECT_EQ(text, "/home/a/chart.sth");
}

TEST(Menu, MissingIdentifierChangesNothing) {
    ZMenu menu = Parsed(kMainMenuEnglish);
    // An unknown identifier makes every setter return false and every query return -1, so callers
    // can tell "absent" from "off".
    EXPECT_FALSE(menu.SetState(1, kMenuOpCheck, 12345, true));
    for (int op : {1, 2, 3, 4, 10, 11}) EXPECT_EQ(menu.QueryState(1, op, 12345), -1) << op;
    EXPECT_FALSE(menu.IsChecked(12345));
    EXPECT_FALSE(menu.IsDisabled(12345));
    EXPECT_EQ(menu.QueryState(77, kMenuOpCheck, 101), -1);  // no menu 77
}

TEST(Menu, ChartViewPopupMenuOneHoldsOnlyPaste) {
    const ZMenu menu = Parsed(kChartViewPopupEnglish);
    ASSERT_EQ(menu.Menus().size(), 4u);
    // Menu 1 of the popup holds the header and Paste, hence the size of 2.
    const ZMenuList& first = *menu.FindMenu(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].identifier, 205);
    EXPECT_EQ(first[1].text, "Paste");
    EXPECT_EQ(menu.FindMenu(4)->size(), 7u);
    EXPECT_NE(menu.FindItem(3, 215), nullptr);
    // A search that starts at menu 3 does not reach Paste in menu 1, so each popup is searched on
    // its own.
    EXPECT_EQ(menu.FindItem(3, 205), nullptr);
}

TEST(Menu, ParseStopsSilently) {
    struct Case {
        const char* text;
        size_t menus;
        size_t itemsInFirst;
    };
    // Parsing stops at the first bad token and keeps what it built up to it. Item counts include
    // the header item; no end marker is added when the text leaves out ">".
    const Case cases[] = {
        {"Foo`1;@<`1;Bar`2", 0, 0},  // a token before the first "@<"
        {"@<`1;A`1;;B`2", 1, 2},     // an empty token
        {"@<`1;A`1;@>;B`2", 1, 2},   // "@>"
        {"@<`1;A`1;`5;B`2", 1, 2},   // an empty text
        {"@<`1;A`1;B`2;", 1, 3},     // a trailing ";" closes the last token only
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const ZMenu menu = Parsed(c.text);
        ASSERT_EQ(menu.Menus().size(), c.menus) << c.text;
        // Item counts are only checked when at least one menu was built.
        if (c.menus) {
            EXPECT_EQ(menu.Menus()[0].size(), c.itemsInFirst) << c.text;
        }
    }
}

TEST(Menu, PositionsFlagsAndPictures) {
    const ZMenu menu =
        Parsed("@<`1;A`5`!foo`help`3,4,2`ignored;B`6`!dis``h`7;C`7`!R`!close`!uv;D|x`8`9;{`9;}`10");
    const ZMenuItemData& a = Item(menu, 1, 5);
    EXPECT_EQ(a.submenu, 0);  // the unknown "!" word filled position 1
    EXPECT_EQ(a.helpText, "help");
    EXPECT_EQ(a.flags, uint32_t(kMenuHasPicture));
    EXPECT_EQ(a.pictureColumn, 3);
    EXPECT_EQ(a.pictureRow, 4);
    EXPECT_EQ(a.pictureSheet, 2);
    const ZMenuItemData& b = Item(menu, 1, 6);
    EXPECT_EQ(b.flags, uint32_t(kMenuDisabled | kMenuHasPicture));
    EXPECT_EQ(b.pictureColumn, 0);
    EXPECT_EQ(b.pictureRow, 7);
    EXPECT_EQ(b.pictureSheet, 1);
    // Several '!' flag words on one item combine their bits.
    EXPECT_EQ(Item(menu, 1, 7).flags, uint32_t(kMenuRightEdge | kMenuKeep | kMenuHidden));
    EXPECT_EQ(Item(menu, 1, 8).submenu, 9);
    EXPECT_EQ(Item(menu, 1, 8).accelText, "x");
    EXPECT_EQ(Item(menu, 1, 9).flags, uint32_t(kMenuGroupBegin | kMenuNotSelectable));
    const ZMenuItemData& end = Item(menu, 1, 10);
    EXPECT_EQ(end.flags, uint32_t(kMenuGroupEnd | kMenuNotSelectable));
    // A group end is 2 by 2 pixels.
    EXPECT_EQ(end.height, 2);
    EXPECT_EQ(end.width, 2);
}

TEST(Menu, MnemonicEdgeCases) {
    ZMenuItemData item;
    // The same item is reused across calls; each call sets text and mnemonic afresh, as "End&"
    // clears the 'A' left by the call before.
    ZMenuApplyMnemonic("Save &As", item);
    EXPECT_EQ(item.text, "Save As");
    EXPECT_EQ(item.mnemonic, U'A');
    ZMenuApplyMnemonic("End&", item);
    EXPECT_EQ(item.text, "End");
    EXPECT_EQ(item.mnemonic, 0u);
    // A multibyte character after '&' becomes the mnemonic as one code point.
    ZMenuApplyMnemonic("&あいう", item);
    EXPECT_EQ(item.mnemonic, U'あ');
    // "&&" stands for a literal '&' in the text.
    ZMenuApplyMnemonic("A&&B", item);
    EXPECT_EQ(item.text, "A&B");
    EXPECT_EQ(item.MnemonicText(), "A&&&B");
}

TEST(Menu, SubmenuCyclesDoNotHang) {
    // Menu 1 opens menu 2 and menu 2 opens menu 1. A search for a missing identifier must still
    // end and return false. A search from menu 2 finds 10 in menu 1 through the submenu link.
    ZMenu menu = Parsed("@<`1;A`10`2;>;@<`2;B`11`1;>;@>");
    EXPECT_FALSE(menu.SetState(1, kMenuOpEnable, 99, false));
    EXPECT_TRUE(menu.SetState(2, kMenuOpEnable, 10, false));
}

TEST(Menu, MarkersAreNotFoundAsItems) {
    const ZMenu menu = Parsed(kMainMenuEnglish);
    EXPECT_EQ(menu.FindItem(1, 2), nullptr);  // the header of menu 2 carries 2
}

TEST(Menu, MenuModeReportsToTheOwner) {
    ZMenu menu = Parsed(kMainMenuEnglish);
    uilangtest::RecordingOwner owner;
    menu.SetOwner(&owner);
    menu.BeginMenuMode();
    menu.BeginMenuMode();  // already in menu mode: no second report
    // The four reports below arrive in call order: entering menu mode, the hover, ending with 101,
    // and the close button.
    menu.HoverItem(101, "Create new chart");
    EXPECT_EQ(menu.HoverHelp(), "Create new chart");
    menu.EndMenuMode(101);
    menu.PressCloseButton();
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {
        {21002, 412}, {21002, 411}, {21002, 410}, {21002, 413}};
    EXPECT_EQ(owner.calls, expected);
    // EndMenuMode stores its argument as the chosen identifier.
    EXPECT_EQ(menu.ChosenId(), 101);
    EXPECT_FALSE(menu.InMenuMode());
}

TEST(Menu, ChoiceGoesStraightToTheCommandHandler) {
    ZMenu menu = Parsed(kMainMenuEnglish);
    uilangtest::RecordingOwner owner;
    menu.SetOwner(&owner);
    std::vector<uint16_t> commands;
    size_t reportsWhenRun = 0;
    bool inMenuModeWhenRun = true;
    // The handler records what it can see while it runs: the command, how many reports had been
    // made, and whether menu mode was still on.
    menu.SetCommandHandler([&](uint16_t id) {
        commands.push_back(id);
        reportsWhenRun = owner.calls.size();
        inMenuModeWhenRun = menu.InMenuMode();
    });
    menu.BeginMenuMode();  // a pull-down opens
    menu.HoverItem(806, "Magnification x10");
    menu.Choose(806);
    EXPECT_EQ(commands, std::vector<uint16_t>{806});
    EXPECT_FALSE(inMenuModeWhenRun);  // the menu is closed while the command runs
    EXPECT_EQ(reportsWhenRun, 2u);    // start and hover came first; no end report before the command
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {{21002, 412}, {21002, 411}, {21002, 410}};
    EXPECT_EQ(owner.calls, expected);
    EXPECT_EQ(menu.ChosenId(), 806);
    // A choice clears the hovered identifier.
    EXPECT_EQ(menu.HoverId(), 0);
    // A choice without a pull-down open (a menu-bar item) runs the same way.
    owner.calls.clear();
    menu.Choose(101);
    EXPECT_EQ(commands, (std::vector<uint16_t>{806, 101}));
    // The handler gets the choice without a pull-down open too: there is one report before the
    // command and one after it, and no hover report.
    EXPECT_EQ(owner.calls, (std::vector<std::pair<uint16_t, uint16_t>>{{21002, 412}, {21002, 410}}));
    EXPECT_FALSE(menu.InMenuMode());
}

TEST(Menu, ChoiceWithoutAHandlerEndsMenuModeWithIt) {
    ZMenu menu = Parsed(kMainMenuEnglish);
    uilangtest::RecordingOwner owner;
    menu.SetOwner(&owner);
    // Without a handler, Choose still stores the choice and makes the same two reports.
    menu.Choose(803);
    EXPECT_EQ(menu.ChosenId(), 803);
    EXPECT_EQ(owner.calls, (std::vector<std::pair<uint16_t, uint16_t>>{{21002, 412}, {21002, 410}}));
}

TEST(Menu, KeyboardMovesOverChoosableItemsOnly) {
    const ZMenu menu = Parsed(kMainMenuEnglish);
    const ZMenuList& edit = *menu.FindMenu(3);
    // Undo .. Paste are disabled: Down goes from nothing to Clear All, then Crop, then wraps.
    const int clearAll = ZMenu::NextChoosable(edit, -1, +1);
    ASSERT_GE(clearAll, 0);
    EXPECT_EQ(edit[size_t(clearAll)].identifier, 210);
    const int crop = ZMenu::NextChoosable(edit, clearAll, +1);
    EXPECT_EQ(edit[size_t(crop)].identifier, 413);
    EXPECT_EQ(ZMenu::NextChoosable(edit, crop, +1), clearAll);
    EXPECT_EQ(ZMenu::NextChoosable(edit, clearAll, -1), crop);
    // FindMnemonic returns an index into the list and skips disabled items, so a letter whose only
    // match is disabled gives -1.
    EXPECT_EQ(edit[size_t(ZMenu::FindMnemonic(edit, U'a'))].identifier, 210);
    EXPECT_EQ(ZMenu::FindMnemonic(edit, U'u'), -1);  // Undo is disabled
    const ZMenuList& file = *menu.FindMenu(2);
    EXPECT_EQ(file[size_t(ZMenu::NextChoosable(file, -1, +1))].identifier, 101);  // caption skipped
    const ZMenuList& bar = *menu.FindMenu(1);
    // NeighbourBarItem takes a bar index, skips the header and end markers, and wraps at both
    // ends.
    EXPECT_EQ(bar[size_t(menu.NeighbourBarItem(7, +1))].identifier, 100);  // Help -> File
    EXPECT_EQ(bar[size_t(menu.NeighbourBarItem(1, -1))].identifier, 900);
}

TEST(Menu, MenuBarLayoutSkipsHiddenAndStacksRightItems) {
    ZUiFixedTextMeasure measure(10, 16);
    ZMenu menu;
    menu.SetTextMeasure(&measure);
    menu.Parse("@<`1;&File`100`2;Hidden`101`!uv;&Edit`200`3;Right`300`!R;>;@>");
    // The second argument is added to each item's text width. With 10 pixels per character, File
    // spans 0 to 40+12=52, so Edit starts at 52. Right, 5×10+12=62 wide, is pushed to the
    // 400-pixel edge at 338. Hidden items and markers get -1.
    const std::vector<int> lefts = menu.LayoutMenuBar(400, 12);
    const std::vector<int> expected = {-1, 0, -1, 52, 400 - 62, -1};
    EXPECT_EQ(lefts, expected);
}

namespace {
// Stands in for a popup: it records which menu and position it was asked to show, and returns a
// preset identifier as if the user had picked it.
class ScriptedPopup : public ZMenuPopupRunner {
public:
    uint16_t RunPopup(const ZMenu&, uint16_t number, int x, int y) override {
        shown = number;
        at = {x, y};
        return answer;
    }
    uint16_t answer = 0, shown = 0;
    std::pair<int, int> at;
};
}  // namespace

TEST(Menu, PopupGoesThroughTheRunner) {
    ZMenu menu = Parsed(kChartViewPopupEnglish);
    EXPECT_EQ(menu.ShowPopup(2, 5, 6), 0);  // no runner
    ScriptedPopup runner;
    runner.answer = 401;
    menu.SetPopupRunner(&runner);
    // With a runner installed, its answer becomes the result and the chosen identifier.
    EXPECT_EQ(menu.ShowPopup(2, 5, 6), 401);
    EXPECT_EQ(runner.shown, 2);
    EXPECT_EQ(runner.at, std::make_pair(5, 6));
    EXPECT_EQ(menu.ChosenId(), 401);
    // An unknown menu number gives 0.
    EXPECT_EQ(menu.ShowPopup(9, 0, 0), 0);  // no menu 9
}

TEST(Menu, TextMayBeGivenBackFromTheItemItself) {
    ZMenu menu = Parsed("@<`1;A&&B file`5;>;@>");
    ASSERT_EQ(menu.FindItem(1, 5)->text, "A&B file");
    const std::string& own = menu.FindItem(1, 5)->text;
    // The new text is a reference to the very field that is being replaced. The setter still reads
    // "A&B file" correctly, drops the '&' and takes 'B' as the mnemonic.
    EXPECT_TRUE(menu.SetState(1, kMenuOpTextMnemonic, 5, true, own));
    EXPECT_EQ(menu.FindItem(1, 5)->text, "AB file");
    EXPECT_EQ(menu.FindItem(1, 5)->mnemonic, U'B');
    EXPECT_TRUE(menu.SetState(1, kMenuOpText, 5, true, menu.FindItem(1, 5)->text));
    EXPECT_EQ(menu.FindItem(1, 5)->text, "AB file");
}

// Every command of the main menu has a help text for the status bar, in both languages.
TEST(Menu, EveryCommandHasAHelpText) {
    for (const char* text : {kMainMenuEnglish, kMainMenuJapanese}) {
        const ZMenu menu = Parsed(text);
        // The loop starts at 1, so the first list, the menu bar, is not checked.
        for (size_t m = 1; m < menu.Menus().size(); ++m)
            for (const ZMenuItemData& item : menu.Menus()[m]) {
                // Skipped are items without an identifier, submenu openers, unselectable items,
                // markers, and the recent-file range 22050 to 22065. The range's help texts are
                // set at run time through kMenuOpHelp, as an earlier test does.
                if (item.identifier == 0 || item.submenu != 0 || item.Has(kMenuNotSelectable) ||
                    item.Has(kMenuMarker) || (item.identifier >= 22050 && item.identifier <= 22065))
                    continue;
                EXPECT_FALSE(item.helpText.empty()) << item.text;
            }
    }
}
