#pragma once
// Reading a form text: the controls it names, placed by the flow layout, and the dialog settings
// its directives make (title, button set, tab order, first focus). Plain data; ZDialogBox keeps
// it and the platform dialog creates one widget per control at the computed rectangle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zrect.h"
#include "uilang/zuilex.h"

enum class ZFormControlKind : int {
    kLabel,   // static text, right-aligned to the tab stop
    kText,    // static text at x
    kHeader,  // static text at x = 10, bold, underlined, 14 pixels high
    kButton,  // push button
    kCheckBox,
    kRadioButton,  // member of the radio group open when it was read
    kEdit,         // one-line text field
    kSpin,         // spin field, integer or real
    kScrollBar,    // horizontal scroll bar
};

// What a text or spin field accepts.
enum class ZFormEntryType : int { kFree, kInteger, kReal };

enum ZFormButtonSet : int { kFormButtonsOk = 0, kFormButtonsOkCancel = 1 };

// Start values and steps of the flow layout.
constexpr int kFormStartX = 20;
constexpr int kFormStartY = 55;
constexpr int kFormStartTabStop = 120;
constexpr int kFormLineStep = 30;
constexpr int kFormLineStep2 = 26;
constexpr int kFormHeaderX = 10;
// The smallest left edge of a control; a body that would start further left is moved right.
constexpr int kFormMinLeft = 4;
// Height of the band each line's controls are centred in, and of the standard button row.
constexpr int kFormLineBand = 24;
constexpr int kFormButtonRowHeight = 44;
constexpr int kFormButtonWidth = 96;
constexpr int kFormButtonHeight = 26;
constexpr int kFormButtonGap = 10;

struct ZFormControl {
    ZFormControlKind kind = ZFormControlKind::kText;
    uint16_t id = 0;
    std::string text;  // UTF-8; for fields the current entry
    ZRect rect;
    bool rightAligned = false;
    uint16_t group = 0;  // radio group number of a radio button

    // Look of static texts.
    bool hasTextColour = false;
    ZColour textColour = 0;
    bool bold = false;
    bool underline = false;
    int fontHeight = 0;  // pixels; 0 for the dialog font

    // Fields: what they accept; spin fields and scroll bars: range and value.
    ZFormEntryType entryType = ZFormEntryType::kFree;
    double minimum = 0, maximum = 0, value = 0;

    // Live state.
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    std::string toolTip;  // UTF-8; shown when the pointer rests on the control (empty: none)

    bool IsField() const { return kind == ZFormControlKind::kEdit || kind == ZFormControlKind::kSpin; }
    bool IsStatic() const {
        return kind == ZFormControlKind::kLabel || kind == ZFormControlKind::kText ||
               kind == ZFormControlKind::kHeader;
    }
};

struct ZFormRadioGroup {
    uint16_t number = 0;
    std::vector<size_t> members;  // indexes into the control list
};

struct ZFormLayout {
    std::string title;
    int buttonSet = kFormButtonsOkCancel;
    std::vector<uint16_t> tabOrder;
    bool hasFirstFocus = false;
    uint16_t firstFocus = 0;

    std::vector<ZFormControl> controls;
    std::vector<ZFormRadioGroup> groups;

    int widestX = 0;
    int bodyBottom = kFormStartY;  // y after the last token
    int clientWidth = 0;
    int clientHeight = 0;
};

// Fixed heights of the control kinds; each is centred in the line band that starts at y.
int ZFormControlHeight(ZFormControlKind kind);
// The width a control adds to its text width (or given width).
int ZFormAddedWidth(ZFormControlKind kind);
// Width of the standard button row for the button set (buttons, gaps and margins).
int ZFormButtonRowWidth(int buttonSet);

// Reads a form text. Never fails: unknown keywords are skipped, numbers that do not parse
// read as 0.
ZFormLayout ReadFormText(std::string_view form, ZUiTextMeasure& measure);

// Whether a field holds an entry it cannot accept: text that is not a number of the field's type,
// a spin value outside its range. Other controls never hold one.
bool ZFormEntryInvalid(const ZFormControl& control);
