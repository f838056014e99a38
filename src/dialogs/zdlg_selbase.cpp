/*
 * Holds the pieces shared by the choosing dialogs: enabling OK from the current choice, building
 * form-language text while tracking the layout's vertical position, and composing the coloured
 * status line. ZSelFormBuilder advances y_ once for each "@BR;" it emits, and the rectangles
 * Reserve returns rest on that count.
 */
#include "dialogs/zdlg_selbase.h"

#include <cstdio>

#include "lib/zlanguage.h"
#include "lib/zstrunicode.h"
#include "uilang/zformlayout.h"

void ZSelDialogBase::ChoiceChanged() {
    // OK is enabled only when the base dialog allows it and a choice exists; before a view exists
    // nobody is told.
    if (View()) View()->OkEnabledChanged(OkEnabled() && CanConfirm());
}

ZSelFormBuilder::ZSelFormBuilder(std::string_view title) : y_(kFormStartY) {
    text_ = "@TYPE`OKCANCEL;@TITLE`";
    text_ += title;
    text_ += ";@BODY;";
}

void ZSelFormBuilder::Add(std::string_view tokens) {
    text_ += tokens;
}

void ZSelFormBuilder::AddText(std::string_view text) {
    text_ += "TEXT`";
    text_ += text;
    text_ += ";";
}

void ZSelFormBuilder::NewLine() {
    text_ += "@BR;";
    y_ += kFormLineStep;
}

ZRect ZSelFormBuilder::Reserve(int32_t width, int32_t height) {
    const ZRect area = ZRect::FromSize(kFormStartX, y_, width, height);
    // "-" moves x by ten pixels a unit: the area and a right margin as wide as the left one.
    char space[32];
    // The division rounds up, so the spacer is never narrower than the area plus its margin.
    std::snprintf(space, sizeof space, "-`%d;", (width + kFormStartX + 9) / 10);
    text_ += space;
    // Lines until the area and a small gap lie above the next line.
    const int32_t lines = (height + 6 + kFormLineStep - 1) / kFormLineStep;
    for (int32_t i = 0; i < lines; ++i) NewLine();
    return area;
}

void AppendColouredGlyph(ZStr& text, uint32_t glyph, ZColour colour) {
    char command[16];
    std::snprintf(command, sizeof command, "C#%02X%02X%02X", unsigned(ZRed(colour)), unsigned(ZGreen(colour)),
                  unsigned(ZBlue(colour)));
    text.AppendCommand(command);
    text.AppendChar(kZStrKindGlyph, glyph);
    // "C00" returns the following text to black.
    text.AppendCommand("C00");
}

ZStr SelectedColourStatus(bool chosen, ZColour colour, std::string_view text) {
    ZStr status = ZStrFromUtf8(Tr("選択した色: ", "Color Selected: "));
    // Without a choice the status is the label alone, with no swatch.
    if (!chosen) return status;
    AppendColouredGlyph(status, kSelGlyphSwatch, colour);
    status.Append(ZStrFromUtf8(" "));
    status.Append(ZStrFromUtf8(text));
    return status;
}
