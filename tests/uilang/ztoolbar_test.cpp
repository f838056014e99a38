/*
 * Covers the toolbar model. Parse reads a backtick- and semicolon-separated description into a
 * flat list of buttons. Their rectangles come from the button size, column count and spacing
 * style, which the helper sets before parsing. Buttons are then found by identifier, index or
 * point, changed through Check, Enable and SetState, and clicked. A click updates toggle and radio
 * state first, then hands the identifier to the command handler if one is set, or else reports to
 * the owner.
 */
#include "uilang/ztoolbar.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "uilang/zmainwintexts.h"
#include "uilang_test_support.h"

namespace {

// A column count of 0 lays the buttons out in one row.
ZToolBar Parsed(const char* text, int columns = 0) {
    ZToolBar bar;
    bar.SetButtonSize(28, 28);
    bar.SetColumns(columns);
    bar.Parse(text);
    return bar;
}

// Returns a static default button when the identifier is missing, so field checks still have an
// object to read.
const ZToolButton& Button(const ZToolBar& bar, uint16_t id) {
    const int index = bar.FindButton(id);
    EXPECT_GE(index, 0) << id;
    static const ZToolButton none;
    return index < 0 ? none : bar.Buttons()[size_t(index)];
}

}  // namespace

TEST(ToolBar, MagnificationButtonIsANarrowRadioButtonOnSheetTwo) {
    const ZToolBar bar = Parsed(kMainToolBarEnglish);
    const ZToolButton& x1 = Button(bar, 801);
    EXPECT_EQ(x1.label, "x1");
    EXPECT_EQ(x1.tooltip, "View size x1");
    // The width field overrides the 28-pixel button width, but the height stays at the full 28.
    EXPECT_EQ(x1.width, 14);
    EXPECT_EQ(x1.rect.Width(), 14);
    EXPECT_EQ(x1.rect.Height(), 28);
    EXPECT_EQ(x1.flags, uint16_t(kToolVisible | kToolEnabled | kToolHasPicture | kToolRadio));
    EXPECT_EQ(x1.group, 800);
    EXPECT_EQ(x1.pictureSheet, 2);
    EXPECT_EQ(x1.pictureRow, 8);
    EXPECT_EQ(x1.pictureColumn, 1);
    EXPECT_EQ(Button(bar, 806).pictureRow, 11);
    EXPECT_EQ(Button(bar, 806).width, 18);
}

TEST(ToolBar, MarkIsAToggleAndNewAPushButton) {
    const ZToolBar bar = Parsed(kMainToolBarEnglish);
    EXPECT_EQ(Button(bar, 307).flags, uint16_t(kToolVisible | kToolEnabled | kToolHasPicture | kToolToggle));
    const ZToolButton& create = Button(bar, 101);
    EXPECT_EQ(create.flags, uint16_t(kToolVisible | kToolEnabled | kToolHasPicture));
    EXPECT_EQ(create.pictureColumn, 0);
    EXPECT_EQ(create.pictureRow, 1);
    EXPECT_EQ(create.pictureSheet, 1);
    EXPECT_EQ(create.tooltip, "New chart");
    // The count includes the separators, which are buttons of their own.
    EXPECT_EQ(bar.Buttons().size(), 23u);
}

TEST(ToolBar, RowLayoutWithHalfSeparators) {
    const ZToolBar bar = Parsed(kMainToolBarEnglish);
    const auto& b = bar.Buttons();
    // New, "/", Open, Save, "/", Cut: 28-pixel buttons two apart, half-width separators.
    EXPECT_EQ(b[0].rect, ZRect::FromSize(1, 0, 28, 28));
    EXPECT_EQ(b[1].rect, ZRect::FromSize(31, 0, 14, 14));
    EXPECT_TRUE(b[1].IsSeparator());
    EXPECT_EQ(b[2].rect, ZRect::FromSize(47, 0, 28, 28));
    EXPECT_EQ(b[3].rect, ZRect::FromSize(77, 0, 28, 28));
    EXPECT_EQ(b[4].rect, ZRect::FromSize(107, 0, 14, 14));
    EXPECT_EQ(b[5].rect, ZRect::FromSize(123, 0, 28, 28));
    // "-" is a separator of full width.
    EXPECT_EQ(b[11].label, "-");
    EXPECT_EQ(b[11].rect.Width(), 28);
}

TEST(ToolBar, ColumnsWrapIntoRows) {
    const ZToolBar bar = Parsed(kStitchToolsEnglish, 2);
    ASSERT_EQ(bar.Buttons().size(), 12u);
    // With two columns the third button starts a new row at y=28, with no vertical gap. The
    // twelfth button is on the sixth row at 5×28=140, so the extent is 6×28=168.
    EXPECT_EQ(Button(bar, 110).rect, ZRect::FromSize(1, 0, 28, 28));
    EXPECT_EQ(Button(bar, 121).rect, ZRect::FromSize(31, 0, 28, 28));
    EXPECT_EQ(Button(bar, 120).rect, ZRect::FromSize(1, 28, 28, 28));
    EXPECT_EQ(Button(bar, 119).rect, ZRect::FromSize(31, 140, 28, 28));
    EXPECT_EQ(bar.ExtentHeight(), 168);
    EXPECT_EQ(Button(bar, 121).tooltip, "");
    EXPECT_EQ(Button(bar, 121).pictureRow, 25);
}

TEST(ToolBar, SpacingStyleWidensEveryFourthGap) {
    ZToolBar bar;
    bar.SetButtonSize(10, 10);
    bar.SetSpacingStyle(true);
    bar.Parse("a`1;b`2;c`3;d`4;e`5;@<;f`6");
    const auto& b = bar.Buttons();
    // Buttons 10 wide with 2-pixel gaps put the fourth at 1+3×12=37. The gap after the fourth is 7
    // instead of 2, so the fifth is at 1+40+6+7=54.
    EXPECT_EQ(b[3].rect.left, 1 + 3 * 12);
    EXPECT_EQ(b[4].rect.left, 1 + 4 * 10 + 3 * 2 + 7);
    EXPECT_EQ(b[5].rect.left, 1);  // "@<" restarts the layout position
}

TEST(ToolBar, FieldVariants) {
    // The bare backtick token and ">" add no button, so six remain; ">" moves the buttons after it
    // to page 2.
    ZToolBar bar = Parsed("A`-`5`1,2,3,4`tip;B`2`0``t2`g!7;C`3```c`p;D`4```d`gx;>;E`5;`;F`6``2,3`f`zz");
    const auto& b = bar.Buttons();
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[0].label, "");  // identifier "-": disabled, label cleared
    EXPECT_EQ(b[0].flags, uint16_t(kToolVisible | kToolHasPicture));
    EXPECT_EQ(b[0].pictureRow, 0);  // four values: no picture position
    EXPECT_EQ(b[0].width, 5);
    EXPECT_EQ(b[1].width, 0);  // below 1: the default width
    EXPECT_EQ(b[1].rect.Width(), 28);
    EXPECT_EQ(b[1].flags, uint16_t(kToolVisible | kToolEnabled | kToolRadio | kToolRadioLocked));
    // A group written "g!7" gives group 7 and the locked radio flag. "gx" in the next button
    // yields group 0.
    EXPECT_EQ(b[1].group, 7);
    EXPECT_EQ(b[2].flags, uint16_t(kToolVisible | kToolEnabled | kToolPlain | kToolSeparator));
    EXPECT_EQ(b[3].group, 0);
    EXPECT_EQ(b[4].page, 2);
    EXPECT_EQ(bar.PageCount(), 2);
    EXPECT_EQ(b[5].pictureColumn, 3);
    EXPECT_EQ(b[5].pictureRow, 3);
    EXPECT_EQ(b[5].flags, uint16_t(kToolVisible | kToolEnabled | kToolHasPicture));  // unknown kind: push
}

TEST(ToolBar, ClicksToggleRadioAndReport) {
    ZToolBar bar = Parsed(kMainToolBarEnglish);
    uilangtest::RecordingOwner owner;
    // 191 is the code the owner receives with each report.
    bar.SetOwner(&owner, 191);
    ASSERT_TRUE(bar.Check(803, true));
    // Clicking radio 805 releases 803, which is in the same group.
    EXPECT_TRUE(bar.Click(size_t(bar.FindButton(805))));
    EXPECT_FALSE(bar.IsChecked(803));
    EXPECT_TRUE(bar.IsChecked(805));
    EXPECT_EQ(bar.LastClicked(), 805);
    EXPECT_TRUE(bar.Click(size_t(bar.FindButton(307))));
    EXPECT_TRUE(bar.IsChecked(307));
    EXPECT_TRUE(bar.Click(size_t(bar.FindButton(307))));
    EXPECT_FALSE(bar.IsChecked(307));
    ASSERT_TRUE(bar.Enable(203, false));
    // Clicks on a disabled button, a separator or a hidden button return false and report nothing,
    // so only the three successful clicks reach the owner.
    EXPECT_FALSE(bar.Click(size_t(bar.FindButton(203))));
    EXPECT_FALSE(bar.Click(1));  // a separator
    EXPECT_TRUE(bar.SetState(kToolOpShow, 101, 0));
    EXPECT_FALSE(bar.Click(0));
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {{191, 1}, {191, 1}, {191, 1}};
    EXPECT_EQ(owner.calls, expected);
    EXPECT_EQ(bar.LastClicked(), 307);
}

// With a command handler a click hands the identifier straight to it, as a chosen menu item is;
// the owner hears nothing. Buttons that do not react call nothing.
TEST(ToolBar, ClicksHandTheCommandToTheHandler) {
    ZToolBar bar = Parsed(kMainToolBarEnglish);
    uilangtest::RecordingOwner owner;
    bar.SetOwner(&owner, 191);
    std::vector<uint16_t> commands;
    bar.SetCommandHandler([&commands, &bar](uint16_t id) {
        commands.push_back(id);
        // The button's new state is already there when the command runs.
        if (id == 805) {
            EXPECT_TRUE(bar.IsChecked(805));
        }
    });
    // 803 is checked first so that the click on 805 has a group member to release.
    ASSERT_TRUE(bar.Check(803, true));
    EXPECT_TRUE(bar.Click(size_t(bar.FindButton(805))));
    EXPECT_TRUE(bar.Click(size_t(bar.FindButton(307))));
    EXPECT_TRUE(bar.IsChecked(307));
    ASSERT_TRUE(bar.Enable(203, false));
    EXPECT_FALSE(bar.Click(size_t(bar.FindButton(203))));
    EXPECT_FALSE(bar.Click(1));  // a separator
    // Only the two clicks that reacted reach the handler, in click order.
    EXPECT_EQ(commands, (std::vector<uint16_t>{805, 307}));
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(bar.LastClicked(), 307);
}

// A command may rebuild the toolbar and set a new handler while its own is running.
TEST(ToolBar, HandlerMayReplaceItselfWhileRunning) {
    ZToolBar bar = Parsed(kMainToolBarEnglish);
    std::vector<std::string> calls;
    // The new handler set during a call is used from the next click on; the running one finishes
    // its own body.
    bar.SetCommandHandler([&](uint16_t id) {
        calls.push_back("first " + std::to_string(id));
        bar.SetCommandHandler([&calls](uint16_t next) { calls.push_back("second " + std::to_string(next)); });
        calls.push_back("first still runs");
    });
    EXPECT_TRUE(bar.Click(size_t(bar.FindButton(805))));
    EXPECT_TRUE(bar.Click(size_t(bar.FindButton(803))));
    EXPECT_EQ(calls, (std::vector<std::string>{"first 805", "first still runs", "second 803"}));
}

TEST(ToolBar, CheckReleasesTheGroupOnlyWithRadioReleaseStyle) {
    ZToolBar bar = Parsed(kStitchKindToolBar);
    // Radio release style is on after parsing: checking 652 unchecks 650.
    bar.Check(650, true);
    bar.Check(652, true);
    EXPECT_FALSE(bar.IsChecked(650));
    bar.SetRadioReleaseStyle(false);
    bar.Check(653, true);
    // With the style off, Check leaves the other buttons of the group checked.
    EXPECT_TRUE(bar.IsChecked(652));
    EXPECT_TRUE(bar.IsChecked(653));
}

TEST(ToolBar, StateQueries) {
    ZToolBar bar = Parsed(kBackStitchToolsEnglish);
    std::string label;
    // The label query writes the text through the pointer and returns 1.
    EXPECT_EQ(bar.QueryState(kToolOpLabel, 144, &label), 1);
    EXPECT_EQ(label, "Stamp");
    EXPECT_TRUE(bar.SetState(kToolOpLabel, 144, 0, "Stamp!"));
    bar.QueryState(kToolOpLabel, 144, &label);
    EXPECT_EQ(label, "Stamp!");
    EXPECT_EQ(bar.QueryState(kToolOpEnable, 142), 1);
    EXPECT_EQ(bar.QueryState(kToolOpShow, 142), 1);
    // An unknown identifier gives -1 from QueryState and false from SetState.
    EXPECT_EQ(bar.QueryState(kToolOpCheck, 999), -1);
    EXPECT_FALSE(bar.SetState(kToolOpCheck, 999, 1));
    EXPECT_EQ(Button(bar, 144).flags & kToolToggle, kToolToggle);
}

TEST(ToolBar, StitchKindPicturesSitInTheThirdColumn) {
    const ZToolBar bar = Parsed(kStitchKindToolBar);
    for (uint16_t id = 650; id <= 654; ++id) {
        EXPECT_EQ(Button(bar, id).pictureColumn, 3);
        // The rows run with the identifiers: 650 is row 1 and 654 is row 5.
        EXPECT_EQ(Button(bar, id).pictureRow, id - 649);
        EXPECT_EQ(Button(bar, id).pictureSheet, 1);
        EXPECT_EQ(Button(bar, id).group, 650);
    }
}

TEST(ToolBar, HitTestFindsVisibleButtons) {
    const ZToolBar bar = Parsed(kMainToolBarEnglish);
    EXPECT_EQ(bar.HitTest(1, 0), 0);
    // x 29 falls just past New, which starts at 1 and is 28 wide, and before the separator at 31.
    EXPECT_EQ(bar.HitTest(29, 5), -1);  // the gap
    EXPECT_EQ(bar.HitTest(50, 27), 2);
}

TEST(ToolBar, HugeNumbersAreClampedNotOverflowed) {
    // Widths and picture columns at the ends of the 32-bit range: the layout keeps every button in
    // order at the widest button size instead of wrapping around.
    ZToolBar bar = Parsed("A`1`2147483647`2147483647,3;B`2`99999999999;C`3`-2147483648`-2147483648,1");
    const auto& b = bar.Buttons();
    ASSERT_EQ(b.size(), 3u);
    // Widths are clamped to 1024 pixels.
    EXPECT_EQ(b[0].width, 1024);
    EXPECT_EQ(b[0].rect.Width(), 1024);
    EXPECT_EQ(b[0].pictureColumn, uint16_t(2u * 2147483647u - 1u));
    EXPECT_EQ(b[1].rect.left, b[0].rect.right + 3);  // gap of 2 after the first button
    EXPECT_EQ(b[1].rect.Width(), 1024);
    // A negative width falls back to 0, and so to the default 28.
    EXPECT_EQ(b[2].width, 0);
    EXPECT_EQ(b[2].rect.Width(), 28);
    EXPECT_EQ(b[2].pictureColumn, uint16_t(2u * uint32_t(INT32_MIN) - 1u));
    ZToolBar sized;
    // The button size is clamped too: width to 1024 and height to 1.
    sized.SetButtonSize(INT32_MAX, INT32_MIN);
    sized.Parse("a`1");
    EXPECT_EQ(sized.Buttons()[0].rect.Width(), 1024);
    EXPECT_EQ(sized.Buttons()[0].rect.Height(), 1);
}
