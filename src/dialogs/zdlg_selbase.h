#pragma once
// What the four choosing dialogs (colour, cloth colour, mark, line pattern) share: OK stays
// disabled until the user has made a choice the dialog can hand back; areas of the form that
// host a list, a palette or a line of styled text; the "Color Selected: " status line.
#include <string>
#include <string_view>

#include "lib/zcolour.h"
#include "lib/zrect.h"
#include "lib/zstr.h"
#include "uilang/zdialogbox.h"

class ZSelDialogBase : public ZDialogBox {
public:
    // True when OK may close the dialog: the user has chosen something that can be handed back.
    virtual bool CanConfirm() const = 0;

protected:
    // OK closes only with a choice.
    bool OnOk() override { return CanConfirm(); }
    // Tells the window that the choice changed, so that it enables or disables OK.
    void ChoiceChanged();
};

// Composes a form text line by line and keeps the vertical position of the flow layout, so that
// areas hosting windows the form language has no keyword for can be reserved and located.
class ZSelFormBuilder {
public:
    // Starts the form: button set OK and Cancel, the title, the body.
    explicit ZSelFormBuilder(std::string_view title);

    // Tokens placed on the current line (each ends with ";").
    void Add(std::string_view tokens);
    // A static text on the current line.
    void AddText(std::string_view text);
    // Ends the current line.
    void NewLine();
    // Reserves an area of the size at the left edge of the current line, with the usual right
    // margin, and moves on to the first line below it. Returns the area in dialog coordinates.
    ZRect Reserve(int32_t width, int32_t height);
    // The vertical position of the current line.
    int32_t Y() const { return y_; }

    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int32_t y_;
};

// Height of a reserved line of styled text (legend, status line).
inline constexpr int32_t kSelTextLineHeight = 24;
// Built-in glyphs of the colour legends and the status line.
inline constexpr uint32_t kSelGlyphUsed = 0x2071;     // drawn in blue: colours the chart uses
inline constexpr uint32_t kSelGlyphChanged = 0x2074;  // drawn in red: the colour to be changed
inline constexpr uint32_t kSelGlyphSwatch = 0x2024;   // the chosen colour

// Appends the glyph drawn in the colour; the text after it is black again.
void AppendColouredGlyph(ZStr& text, uint32_t glyph, ZColour colour);
// "Color Selected: " and the swatch glyph in the colour, a blank and the text (UTF-8). Without a
// choice, the words alone.
ZStr SelectedColourStatus(bool chosen, ZColour colour, std::string_view text);
