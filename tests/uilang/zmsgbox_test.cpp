/*
 * Checks the message-box helper. ButtonsFor maps a box kind and a language to buttons, each with a
 * result code, a word and a formatted label. EnterResult, EscapeResult and MoveFocus give the
 * keyboard answers from the kind and focus alone, and AccentColour picks a colour from the error
 * or warning flag. A ZMsgBox built from kind, message, caption and language lays itself out
 * against a text measure. It splits the message into text lines and rules and places the buttons
 * beneath them.
 */
#include "uilang/zmsgbox.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"

TEST(MsgBox, ButtonsOfEachKind) {
    struct Case {
        int kind;
        int language;
        std::vector<int> results;
        std::vector<std::string> words;
    };
    // Kinds 0 to 3 give OK, OK/Cancel, Yes/No and Yes/No/Cancel. The results are 1 for OK, 2 for
    // Cancel, 3 for Yes and 4 for No, and the error and warning flags leave the buttons as they
    // are.
    const Case cases[] = {
        {0, kLangEnglish, {1}, {"OK"}},
        {1, kLangEnglish, {1, 2}, {"OK", " Cancel"}},
        {2, kLangEnglish, {3, 4}, {"Yes", " No"}},
        {3, kLangEnglish, {3, 4, 2}, {"Yes", "No", "Cancel"}},
        {1 | kMsgFlagError, kLangJapanese, {1, 2}, {"OK", " キャンセル"}},
        {2 | kMsgFlagWarning, kLangJapanese, {3, 4}, {"はい", " いいえ"}},
        {3, kLangJapanese, {3, 4, 2}, {"はい", " いいえ", " キャンセル"}},
    };
    for (const Case& c : cases) {
        const auto buttons = ZMsgBox::ButtonsFor(c.kind, c.language);
        std::vector<int> results;
        std::vector<std::string> words;
        for (const auto& b : buttons) {
            results.push_back(b.result);
            words.push_back(b.word);
        }
        EXPECT_EQ(results, c.results) << c.kind;
        EXPECT_EQ(words, c.words) << c.kind;
    }
}

TEST(MsgBox, ButtonLabelsCarryColourAndGlyph) {
    const auto buttons = ZMsgBox::ButtonsFor(kMsgYesNoCancel, kLangEnglish);
    // The first two buttons of a three-button box get four runs: a command, a glyph, a
    // one-character run, and the word with a leading space.
    const auto first = buttons[0].label.Runs();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].kind, kZStrKindCommand);
    EXPECT_EQ(first[0].bytes, "C02");
    EXPECT_EQ(first[1].kind, kZStrKindGlyph);
    EXPECT_EQ(first[1].Code(0), 0x2070u);
    EXPECT_EQ(first[2].bytes, "0");
    EXPECT_EQ(first[3].bytes, " Yes");
    const auto second = buttons[1].label.Runs();
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].bytes, "C09");
    EXPECT_EQ(second[1].Code(0), 0x206Fu);
    EXPECT_EQ(second[3].bytes, " No");
    // The third button carries its word only.
    EXPECT_TRUE(buttons[2].label.IsPlain());
    EXPECT_EQ(buttons[2].label.Bytes(), "Cancel");
}

TEST(MsgBox, EnterAndEscape) {
    struct Case {
        int kind;
        int focused;  // -1: no button has the focus
        int enter;
        int escape;
    };
    // Enter answers with the focused button's result, or with the first button's when nothing has
    // focus. Escape answers 2 for every kind except Yes/No, where it gives 0.
    const Case cases[] = {
        {0, -1, 1, 2},
        {0, 0, 1, 2},  // Escape answers 2 without a Cancel button
        {1, -1, 1, 2},
        {1, 1, 2, 2},  //
        {2, -1, 3, 0},
        {2, 1, 4, 0},  // Escape does nothing in Yes/No
        {3, -1, 3, 2},
        {3, 1, 4, 2},
        {3, 2, 2, 2},  //
        {2 | kMsgFlagError, -1, 3, 0},
        {0 | kMsgFlagWarning, -1, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZMsgBox::EnterResult(c.kind, c.focused), c.enter) << c.kind << "/" << c.focused;
        EXPECT_EQ(ZMsgBox::EscapeResult(c.kind), c.escape) << c.kind;
    }
}

TEST(MsgBox, ArrowsMoveBetweenButtons) {
    // Focus wraps around the buttons, and a lone OK button keeps it.
    EXPECT_EQ(ZMsgBox::MoveFocus(kMsgOk, 0, +1), 0);
    EXPECT_EQ(ZMsgBox::MoveFocus(kMsgYesNo, 0, +1), 1);
    EXPECT_EQ(ZMsgBox::MoveFocus(kMsgYesNo, 1, +1), 0);
    EXPECT_EQ(ZMsgBox::MoveFocus(kMsgYesNoCancel, 0, -1), 2);
}

TEST(MsgBox, AccentColours) {
    EXPECT_EQ(ZMsgBox::AccentColour(kMsgOk | kMsgFlagError), ZRgb(128, 0, 0));
    EXPECT_EQ(ZMsgBox::AccentColour(kMsgYesNo | kMsgFlagWarning), ZRgb(128, 128, 0));
    EXPECT_EQ(ZMsgBox::AccentColour(kMsgYesNo), ZRgb(0, 0, 128));
}

TEST(MsgBox, MiddleDashLineIsARule) {
    // Only a line that is exactly "-" becomes a rule. The short lines leave the box at its minimum
    // width, and the button goes below the last line, inside the box.
    ZMsgBox box(kMsgOk, "First line\n-\nThird line", "Caption", kLangEnglish);
    ZUiFixedTextMeasure measure(7, 16);
    const ZMsgBoxLayout layout = box.Layout(measure);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_FALSE(layout.lines[0].rule);
    EXPECT_TRUE(layout.lines[1].rule);
    EXPECT_FALSE(layout.lines[2].rule);
    EXPECT_EQ(layout.lines[1].rect.top, layout.lines[0].rect.bottom + 1);
    EXPECT_EQ(layout.width, kMsgBoxMinWidth);
    ASSERT_EQ(layout.buttons.size(), 1u);
    EXPECT_GT(layout.buttons[0].top, layout.lines[2].rect.bottom);
    EXPECT_LT(layout.buttons[0].bottom, layout.height);
    EXPECT_EQ(box.Title(), "Caption");
    // " - " or "--" are text, not rules.
    EXPECT_FALSE(ZMsgBox::SplitLines(" - ")[0].rule);
}

TEST(MsgBox, LongLinesWidenTheBox) {
    ZMsgBox box(kMsgYesNoCancel | kMsgFlagError, std::string(100, 'x'), "", kLangEnglish);
    ZUiFixedTextMeasure measure(7, 16);
    const ZMsgBoxLayout layout = box.Layout(measure);
    // 100 characters at 7 pixels each give 700, plus a margin on each side.
    EXPECT_EQ(layout.width, 700 + 2 * ZMsgBox::kMargin);
    ASSERT_EQ(layout.buttons.size(), 3u);
    EXPECT_EQ(layout.buttons[0].left - 0, layout.width - 1 - layout.buttons[2].right);  // centred
    // ButtonKind drops the error flag and keeps the kind.
    EXPECT_EQ(box.ButtonKind(), kMsgYesNoCancel);
}
