#pragma once
// ZMsgBox: the system's message box as plain logic: the buttons of each kind with their styled
// labels and results, the accent colour of the flags, the lines of the text with the rule line,
// the layout, and what Enter, Escape, Left and Right do. The Qt side shows it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zrect.h"
#include "lib/zstr.h"
#include "uilang/zdialogbase.h"
#include "uilang/zuilex.h"

// Built-in glyphs on the first two buttons.
constexpr uint32_t kMsgBoxFirstGlyph = 0x2070;
constexpr uint32_t kMsgBoxSecondGlyph = 0x206F;
// The narrowest box.
constexpr int kMsgBoxMinWidth = 340;

struct ZMsgBoxButton {
    int result = 0;
    std::string word;  // as written, UTF-8
    ZStr label;        // the styled label: colour, glyph, reset, a blank and the word
};

struct ZMsgBoxLine {
    std::string text;
    bool rule = false;  // a line that is exactly "-": drawn as a thin grey rule
    ZRect rect;
};

struct ZMsgBoxLayout {
    int width = 0, height = 0;
    std::vector<ZMsgBoxLine> lines;
    std::vector<ZRect> buttons;
};

class ZMsgBox : public ZDialogBase {
public:
    static constexpr int kMargin = 20;
    static constexpr int kAccentBand = 6;
    static constexpr int kButtonWidth = 96;
    static constexpr int kButtonHeight = 26;
    static constexpr int kButtonGap = 10;
    static constexpr int kButtonRowHeight = 46;

    // kind: 0 .. 3 in the low byte, optionally with 1024 (error) or 512 (warning).
    ZMsgBox(int kind, std::string text, std::string caption, int language);

    int Kind() const { return kind_; }
    int ButtonKind() const { return ButtonKindOf(kind_); }
    const std::string& Text() const { return text_; }
    const std::vector<ZMsgBoxButton>& Buttons() const { return buttons_; }
    ZColour Accent() const { return AccentColour(kind_); }

    static int ButtonKindOf(int kind);
    static std::vector<ZMsgBoxButton> ButtonsFor(int kind, int language);
    // RGB (128, 0, 0) for errors, (128, 128, 0) for warnings, (0, 0, 128) otherwise.
    static ZColour AccentColour(int kind);
    static std::vector<ZMsgBoxLine> SplitLines(std::string_view text);

    // The result Enter gives with the button at `focused` focused (-1: none has the focus).
    static int EnterResult(int kind, int focused);
    // The result Escape gives, 0 when Escape does nothing (Yes/No).
    static int EscapeResult(int kind);
    // The button that gets the focus after Left (-1) or Right (+1); unchanged with one button.
    static int MoveFocus(int kind, int focused, int direction);

    ZMsgBoxLayout Layout(ZUiTextMeasure& measure) const;

private:
    int kind_;
    std::string text_;
    std::vector<ZMsgBoxButton> buttons_;
};
