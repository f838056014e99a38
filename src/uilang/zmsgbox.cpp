/*
 * Builds a message box from a kind, a text, a caption and a language. The low byte of the kind
 * picks the button set, and its error and warning bits pick the accent colour. Button labels can
 * start with a coloured glyph. The static helpers answer Enter, Escape and focus movement from the
 * kind alone, using the English buttons. Layout turns the measured text lines and the buttons into
 * rectangles.
 */
#include "uilang/zmsgbox.h"

#include <algorithm>

#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "lib/zstrunicode.h"

namespace {

// With a colour command, the label is that command, a glyph, the "0" command and a space, followed
// by the word. Without one, the label is only the word.
ZMsgBoxButton MakeButton(int result, std::string word, const char* colourCommand, uint32_t glyph) {
    ZMsgBoxButton button;
    button.result = result;
    button.word = std::move(word);
    if (colourCommand) {
        button.label.AppendCommand(colourCommand);
        button.label.AppendChar(kZStrKindGlyph, glyph);
        button.label.AppendCommand("0");
        button.label.AppendText(" ");
    }
    button.label.Append(ZStrFromUtf8(button.word));
    return button;
}

}  // namespace

ZMsgBox::ZMsgBox(int kind, std::string text, std::string caption, int language)
    : kind_(kind), text_(std::move(text)), buttons_(ButtonsFor(kind, language)) {
    SetTitle(std::move(caption));
}

int ZMsgBox::ButtonKindOf(int kind) {
    const int low = kind & 0xFF;
    // Only the low 8 bits count. A value outside the known range, for example 0xFF, falls back to
    // a single OK button.
    return low >= kMsgOk && low <= kMsgYesNoCancel ? low : kMsgOk;
}

// The order of the buttons is the order of focus and of results: index 0 is what Enter gives when
// no valid button has focus. The Cancel of Yes/No/Cancel has no glyph.
std::vector<ZMsgBoxButton> ZMsgBox::ButtonsFor(int kind, int language) {
    const bool ja = language == kLangJapanese;
    std::vector<ZMsgBoxButton> b;
    switch (ButtonKindOf(kind)) {
        case kMsgOkCancel:
            b.push_back(MakeButton(kMsgResultOk, "OK", "C02", kMsgBoxFirstGlyph));
            b.push_back(
                MakeButton(kMsgResultCancel, ja ? " キャンセル" : " Cancel", "C09", kMsgBoxSecondGlyph));
            break;
        case kMsgYesNo:
            b.push_back(MakeButton(kMsgResultYes, ja ? "はい" : "Yes", "C02", kMsgBoxFirstGlyph));
            b.push_back(MakeButton(kMsgResultNo, ja ? " いいえ" : " No", "C09", kMsgBoxSecondGlyph));
            break;
        case kMsgYesNoCancel:
            b.push_back(MakeButton(kMsgResultYes, ja ? "はい" : "Yes", "C02", kMsgBoxFirstGlyph));
            b.push_back(MakeButton(kMsgResultNo, ja ? " いいえ" : "No", "C09", kMsgBoxSecondGlyph));
            b.push_back(MakeButton(kMsgResultCancel, ja ? " キャンセル" : "Cancel", nullptr, 0));
            break;
        default:
            b.push_back(MakeButton(kMsgResultOk, "OK", "C02", kMsgBoxFirstGlyph));
            break;
    }
    return b;
}

ZColour ZMsgBox::AccentColour(int kind) {
    // The error bit is tested first, so it wins when both bits are set.
    if (kind & kMsgFlagError) return ZRgb(128, 0, 0);
    if (kind & kMsgFlagWarning) return ZRgb(128, 128, 0);
    return ZRgb(0, 0, 128);
}

std::vector<ZMsgBoxLine> ZMsgBox::SplitLines(std::string_view text) {
    std::vector<ZMsgBoxLine> lines;
    for (std::string_view part : ZUiSplit(text, '\n')) {
        ZMsgBoxLine line;
        line.text.assign(part);
        // A line that is exactly "-" becomes a rule instead of text.
        line.rule = part == "-";
        lines.push_back(std::move(line));
    }
    return lines;
}

int ZMsgBox::EnterResult(int kind, int focused) {
    // The English buttons are enough here, since the results are the same in both languages; a
    // focus that is negative or out of range gives the first button.
    const std::vector<ZMsgBoxButton> buttons = ButtonsFor(kind, kLangEnglish);
    if (focused >= 0 && size_t(focused) < buttons.size()) return buttons[size_t(focused)].result;
    return buttons.front().result;
}

int ZMsgBox::EscapeResult(int kind) {
    // A Yes/No box has no cancel button, so Escape answers 0; all other kinds, including OK only,
    // answer the cancel result.
    return ButtonKindOf(kind) == kMsgYesNo ? 0 : kMsgResultCancel;
}

int ZMsgBox::MoveFocus(int kind, int focused, int direction) {
    const int count = int(ButtonsFor(kind, kLangEnglish).size());
    // With fewer than two buttons, the focus is returned unchanged, even -1.
    if (count < 2) return focused;
    const int from = focused < 0 ? 0 : focused;
    // Wraps in both directions. For example, with 3 buttons, focus 0 and direction -1, the new
    // focus is 2.
    return ((from + direction) % count + count) % count;
}

ZMsgBoxLayout ZMsgBox::Layout(ZUiTextMeasure& measure) const {
    ZMsgBoxLayout layout;
    layout.lines = SplitLines(text_);
    const int lineHeight = std::max(1, measure.LineHeight(ZUiFontRole::kMessage));
    int widest = 0;
    for (const ZMsgBoxLine& line : layout.lines) {
        // Rule lines are left out of the width, but each still gets a line rectangle below.
        if (!line.rule) widest = std::max(widest, measure.TextWidth(line.text, ZUiFontRole::kMessage));
    }
    const int count = int(buttons_.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    // The width is the largest of the minimum width, the widest text line plus the margins, and
    // the button row plus the margins.
    layout.width = std::max({kMsgBoxMinWidth, widest + 2 * kMargin, rowWidth + 2 * kMargin});
    int y = kAccentBand + kMargin;
    for (ZMsgBoxLine& line : layout.lines) {
        line.rect = ZRect::FromSize(kMargin, y, layout.width - 2 * kMargin, lineHeight);
        y += lineHeight;
    }
    y += kMargin / 2;
    // Each button sits vertically centred in its row, and the row is centred horizontally under
    // the text.
    const int buttonTop = y + (kButtonRowHeight - kButtonHeight) / 2;
    int x = (layout.width - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        layout.buttons.push_back(ZRect::FromSize(x, buttonTop, kButtonWidth, kButtonHeight));
        x += kButtonWidth + kButtonGap;
    }
    layout.height = y + kButtonRowHeight;
    return layout;
}
