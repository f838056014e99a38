/*
 * Turns a form text into a ZFormLayout in one pass over its tokens, keeping a pen position (x, y)
 * and a tab stop. Directives move the pen, open and close radio groups or set dialog settings;
 * control keywords become ZFormControl entries placed at the pen, sized by a given or measured
 * width, after which the pen advances by that width and a gap. After the pass the body is shifted
 * right when a control starts left of kFormMinLeft, and the client size is made to hold both the
 * body and the button row. ZFormEntryInvalid then judges each field's entry against its type and
 * range.
 */
#include "uilang/zformlayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct KeywordKind {
    std::string_view keyword;
    ZFormControlKind kind;
};

// No keyword names a spin field; EDIT becomes one when its spec starts with S (see ApplyEditSpec).
constexpr KeywordKind kControlKeywords[] = {
    {"LABEL", ZFormControlKind::kLabel},       {"TEXT", ZFormControlKind::kText},
    {"HEADER", ZFormControlKind::kHeader},     {"BUTTON", ZFormControlKind::kButton},
    {"CHECKBOX", ZFormControlKind::kCheckBox}, {"RADIOBUTTON", ZFormControlKind::kRadioButton},
    {"EDIT", ZFormControlKind::kEdit},         {"SCBAR", ZFormControlKind::kScrollBar},
};

bool ControlKindOf(std::string_view keyword, ZFormControlKind& kind) {
    for (const KeywordKind& k : kControlKeywords) {
        // Matching is exact and case-sensitive; an unknown keyword answers false and the token is
        // skipped.
        if (k.keyword == keyword) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

// Gap after a control: 5 after static texts at x, 10 after everything else.
int GapAfter(ZFormControlKind kind) {
    return kind == ZFormControlKind::kText || kind == ZFormControlKind::kHeader ? 5 : 10;
}

double ClampedReal(std::string_view field) {
    const double v = ZUiReal(field);
    // Infinity and NaN read as 0, so the range checks below compare ordered numbers.
    return std::isfinite(v) ? v : 0.0;
}

// The fields of an "EDIT" control: "kind,type,value,min,max".
void ApplyEditSpec(std::string_view params, ZFormControl& control) {
    const auto parts = ZUiList(params);
    const std::string_view kind = parts[0];
    const std::string_view type = parts.size() > 1 ? parts[1] : std::string_view();
    if (kind == "S") {
        control.kind = ZFormControlKind::kSpin;
        control.entryType = type == "R" ? ZFormEntryType::kReal : ZFormEntryType::kInteger;
        control.value = parts.size() > 2 ? ClampedReal(parts[2]) : 0;
        control.minimum = parts.size() > 3 ? ClampedReal(parts[3]) : 0;
        control.maximum = parts.size() > 4 ? ClampedReal(parts[4]) : 0;
        if (control.entryType == ZFormEntryType::kInteger) {
            // Integer fields truncate toward zero, e.g. value 3.7, minimum -2.5 and maximum 9.9
            // become 3, -2 and 9; this comes before the range repair below.
            control.value = std::trunc(control.value);
            control.minimum = std::trunc(control.minimum);
            control.maximum = std::trunc(control.maximum);
        }
        // A reversed range collapses to its minimum, e.g. 5 to 2 becomes 5 to 5; the value is not
        // clamped, so a start value outside the range leaves OK disabled after Parse.
        if (control.maximum < control.minimum) control.maximum = control.minimum;
        char buffer[64];
        if (control.entryType == ZFormEntryType::kInteger) {
            std::snprintf(buffer, sizeof buffer, "%.0f", control.value);
        } else {
            std::snprintf(buffer, sizeof buffer, "%.15g", control.value);
        }
        // This replaces the spec text assigned from field 1, so the field shows its start value,
        // e.g. 0.1 as "0.1" with %.15g.
        control.text = buffer;
    } else {
        control.kind = ZFormControlKind::kEdit;
        control.entryType = type == "I"   ? ZFormEntryType::kInteger
                            : type == "R" ? ZFormEntryType::kReal
                                          : ZFormEntryType::kFree;
        // The spec text is cleared so a plain field starts empty.
        control.text.clear();
    }
}

}  // namespace

// Each height is centred in the 24-pixel band: a button (24) starts at the line's y, an edit field
// (22) 1 pixel below, a scroll bar (18) 3 pixels, texts and headers (20) 2 pixels.
int ZFormControlHeight(ZFormControlKind kind) {
    switch (kind) {
        case ZFormControlKind::kButton:
            return 24;
        case ZFormControlKind::kEdit:
        case ZFormControlKind::kSpin:
            return 22;
        case ZFormControlKind::kScrollBar:
            return 18;
        case ZFormControlKind::kHeader:
            return 20;
        default:
            return 20;
    }
}

int ZFormAddedWidth(ZFormControlKind kind) {
    switch (kind) {
        case ZFormControlKind::kLabel:
        case ZFormControlKind::kButton:
        case ZFormControlKind::kScrollBar:
            return 20;
        case ZFormControlKind::kCheckBox:
        case ZFormControlKind::kRadioButton:
            return 30;
        case ZFormControlKind::kEdit:
        case ZFormControlKind::kSpin:
            return 10;
        default:
            return 0;
    }
}

int ZFormButtonRowWidth(int buttonSet) {
    // Any set other than OK-only counts two buttons: OK only gives 96 + 2*10 = 116, OK/Cancel 2*96
    // + 3*10 = 222.
    const int count = buttonSet == kFormButtonsOk ? 1 : 2;
    return count * kFormButtonWidth + (count + 1) * kFormButtonGap;
}

ZFormLayout ReadFormText(std::string_view form, ZUiTextMeasure& measure) {
    ZFormLayout layout;
    int x = kFormStartX, y = kFormStartY, tabStop = kFormStartTabStop;
    int openGroup = -1;  // index into layout.groups

    ZUiTokenReader reader(form);
    std::string_view token;
    while (reader.Next(token)) {
        const auto fields = ZUiFields(token);
        const std::string_view keyword = fields[0];
        // An empty keyword ends the reading; tokens after it are ignored.
        if (keyword.empty()) break;
        auto position = [&fields](size_t n) { return n < fields.size() ? fields[n] : std::string_view(); };
        const std::string_view p1 = position(1);

        ZFormControlKind kind;
        // "<" returns to the left start on the same line, while @BODY also returns to the first
        // line.
        if (keyword == "<") {
            x = kFormStartX;
        } else if (keyword == "@BODY") {
            x = kFormStartX;
            y = kFormStartY;
        } else if (keyword == "@BR") {
            y += kFormLineStep;
            x = kFormStartX;
        } else if (keyword == "@BR2") {
            y += kFormLineStep2;
            x = kFormStartX;
        } else if (keyword == "{") {
            // A new group starts even when one is still open; the earlier group keeps the members
            // it already has.
            ZFormRadioGroup group;
            group.number = ZUiId(p1);
            layout.groups.push_back(group);
            openGroup = int(layout.groups.size()) - 1;
        } else if (keyword == "}") {
            if (openGroup >= 0) {
                // With a chosen identifier only the member with it is checked and every other
                // member cleared; a "}" with no open group does nothing.
                if (!p1.empty()) {
                    const uint16_t chosen = ZUiId(p1);
                    for (size_t member : layout.groups[size_t(openGroup)].members) {
                        layout.controls[member].checked = layout.controls[member].id == chosen;
                    }
                }
                openGroup = -1;
            }
        } else if (keyword == "@SETTAB") {
            // The tab stop serves later TAB, COL, labels and right-aligned controls; it does not
            // move the pen.
            tabStop = ZUiNumber(p1);
        } else if (keyword == "TAB") {
            x = tabStop;
        } else if (keyword == "COL") {
            x = tabStop + 10;
        } else if (keyword == "@TYPE") {
            layout.buttonSet = p1 == "OK" ? kFormButtonsOk : kFormButtonsOkCancel;
        } else if (keyword == "@TABORDER") {
            layout.tabOrder.clear();
            for (std::string_view id : ZUiList(p1)) layout.tabOrder.push_back(ZUiId(id));
        } else if (keyword == "@TITLE") {
            layout.title.assign(p1);
        } else if (keyword == "@FIRST") {
            // @FIRST counts as given even when it names no control; FirstFocusControl then answers
            // 0.
            layout.hasFirstFocus = true;
            layout.firstFocus = ZUiId(p1);
        } else if (keyword == "-") {
            // A count of 3 moves the pen 30 pixels right; a negative count moves it left.
            x += 10 * ZUiNumber(p1);
        } else if (ControlKindOf(keyword, kind)) {
            // Labels are always right-aligned to the tab stop; other controls only when field 4 is
            // R.
            const bool rightAligned = kind == ZFormControlKind::kLabel || position(4) == "R";
            if (kind == ZFormControlKind::kLabel && p1.empty()) {
                // A label without text makes no control and only sets the pen to the tab stop plus
                // 10, the same place COL gives.
                x = tabStop + GapAfter(kind);
            } else {
                ZFormControl control;
                control.kind = kind;
                control.id = ZUiId(position(2));
                control.text.assign(p1);
                control.rightAligned = rightAligned;
                if (kind == ZFormControlKind::kHeader) {
                    // The command run "b+u+H014" of styled text: bold, underlined, 14 pixels.
                    control.bold = control.underline = true;
                    control.fontHeight = 14;
                    x = kFormHeaderX;
                } else if (kind == ZFormControlKind::kText && !position(2).empty()) {
                    control.hasTextColour = true;
                    control.textColour = ZUiHexRgb(position(2));
                } else if (kind == ZFormControlKind::kEdit) {
                    ApplyEditSpec(p1, control);
                } else if (kind == ZFormControlKind::kScrollBar) {
                    const auto range = ZUiList(p1);
                    // The range reads as whole numbers min,max,value; e.g. 0,100,150 keeps the
                    // range and clamps the value to 100.
                    control.minimum = ZUiNumber(range[0]);
                    control.maximum = range.size() > 1 ? ZUiNumber(range[1]) : 0;
                    control.value = range.size() > 2 ? ZUiNumber(range[2]) : 0;
                    if (control.maximum < control.minimum) control.maximum = control.minimum;
                    control.value = std::clamp(control.value, control.minimum, control.maximum);
                }
                // Zero, a negative or an unreadable field 3 falls back to the text width measured
                // in the header or dialog font.
                int width = ZUiNumber(position(3));
                if (width <= 0) {
                    width = measure.TextWidth(
                        p1, kind == ZFormControlKind::kHeader ? ZUiFontRole::kHeader : ZUiFontRole::kDialog);
                }
                // The width is bounded before the kind's extra is added, e.g. a label measured 60
                // wide becomes 80.
                width = std::clamp(width, 0, 1 << 20) + ZFormAddedWidth(kind);
                if (rightAligned) x = tabStop;
                const int height = ZFormControlHeight(control.kind);
                const int top = y + (kFormLineBand - height) / 2;
                // A right-aligned control ends at the tab stop: tab stop 120 and width 80 give
                // left 40 and right 120; a width of 0 still gets 1 pixel.
                control.rect = ZRect::FromSize(rightAligned ? x - width : x, top, std::max(width, 1), height);
                if (kind == ZFormControlKind::kRadioButton && openGroup >= 0) {
                    control.group = layout.groups[size_t(openGroup)].number;
                    // The recorded index is the one the control gets when pushed next; a radio
                    // button outside a group keeps group 0.
                    layout.groups[size_t(openGroup)].members.push_back(layout.controls.size());
                }
                layout.controls.push_back(std::move(control));
                // Right-aligned controls leave the pen at the tab stop plus the gap, e.g. 130
                // after a label at tab stop 120.
                x += (rightAligned ? 0 : width) + GapAfter(kind);
            }
        }
        // Tracked after every token, so pen moves by directives also widen the body.
        layout.widestX = std::max(layout.widestX, x);
    }
    layout.bodyBottom = y;
    // A label wider than its tab stop (a long translation, a large font) would start left of the
    // dialog and be cut off: the whole body moves right instead.
    int leftmost = kFormMinLeft;
    for (const ZFormControl& c : layout.controls) leftmost = std::min(leftmost, c.rect.left);
    // Only lefts below kFormMinLeft cause a shift, e.g. a label 150 wide at tab stop 120 starts at
    // -30 and moves the body 34 pixels right.
    if (leftmost < kFormMinLeft) {
        const int shift = kFormMinLeft - leftmost;
        for (ZFormControl& c : layout.controls) {
            c.rect.left += shift;
            c.rect.right += shift;
        }
        layout.widestX += shift;
    }
    // The button row must fit even when the body is narrower than its buttons.
    layout.clientWidth = std::max(layout.widestX + 1, ZFormButtonRowWidth(layout.buttonSet));
    // E.g. a body that never breaks a line ends at y 55, giving 55 + 44 + 1 = 100.
    layout.clientHeight = y + kFormButtonRowHeight + 1;
    return layout;
}

bool ZFormEntryInvalid(const ZFormControl& control) {
    // Disabled fields and non-fields never block OK; a hidden but enabled field still does.
    if (!control.IsField() || !control.enabled) return false;
    if (control.entryType == ZFormEntryType::kFree) return false;
    double value = 0;
    if (control.entryType == ZFormEntryType::kInteger) {
        int64_t whole = 0;
        if (!ZUiParseWholeInt(control.text, whole)) return true;
        value = double(whole);
    } else {
        bool ok = false;
        value = ZUiReal(control.text, &ok);
        if (!ok || !std::isfinite(value)) return true;
    }
    // Only spin fields check their range, e.g. 11 in a spin field of 1 to 10 is invalid, while a
    // plain integer field accepts any whole number.
    if (control.kind == ZFormControlKind::kSpin) return value < control.minimum || value > control.maximum;
    return false;
}
