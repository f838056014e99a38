/*
 * Keeps the current drawing colour in step with the palette window, the colour list and the mark
 * table. FromPalette, FromColourList and Search each take a colour from one source and look its
 * index and line pattern up in the mark table. They then pass all four values to Set, which stores
 * them and pushes them to the current colour window and chart view when those are attached.
 * EnsureInTable either reuses the colour list row of the stored colour or adds a thread through
 * AddThreadNow, which prefers an installed add function over the table's own AddThread.
 */
#include "view/zcurrentcolour.h"

#include "palette/zcurrentcolourwindow.h"
#include "palette/zmarktable.h"
#include "view/zpalettewindow.h"
#include "view/zcolourtableops.h"
#include "view/zchartview.h"

ZCurrentColour::ZCurrentColour(ZPaletteWindow& palette, ZMarkTable& marks, ZColourList& list)
    : palette_(palette), marks_(marks), list_(list) {}

void ZCurrentColour::SetColourTableOps(ZColourTableOps* ops) {
    if (ops == nullptr) {
        add_ = nullptr;
        return;
    }
    // The lambda holds the raw pointer, so the ops object must outlive this model or be detached
    // by passing null.
    add_ = [ops](ZColour colour, const std::string& code, bool joinNextStep) {
        return ops->AddThread(colour, code, joinNextStep);
    };
}

void ZCurrentColour::Set(int index, ZColour colour, const std::string& code, const ZLinePattern& pattern) {
    set_ = true;
    index_ = index;
    colour_ = colour;
    code_ = code;
    pattern_ = pattern;
    if (window_ != nullptr) window_->SetThread(colour, ZStr(code));
    // Colour indexes never exceed the mark table's 228 entries, so they fit the planes' byte.
    const uint8_t planeIndex =
        (index > 0 && index <= ZMarkTable::kMaxColourIndex) ? uint8_t(index) : 0;
    // An index outside 1..kMaxColourIndex, such as 0 for a colour not yet in the table, reaches
    // the view as plane index 0.
    if (view_ != nullptr) view_->SetThread(colour, planeIndex, pattern.type, pattern.a, pattern.b);
}

bool ZCurrentColour::FromPalette() {
    if (!palette_.HasSelection()) return false;
    const ZColour colour = palette_.SelectedColour();
    ZLinePattern pattern;
    const int index = marks_.Find(colour, &pattern);
    // A miss (index 0) ignores whatever Find left in pattern and uses the plain default line.
    Set(index, colour, palette_.SelectedCode(), index > 0 ? pattern : ZLinePattern{});
    return true;
}

bool ZCurrentColour::FromColourList() {
    const int row = list_.Selected();
    if (row < 0) return FromPalette();
    const ZColour colour = list_.Row(row).colour;
    std::string code;
    // On success SelectByColour also fills code from the palette cell; otherwise the row's thread
    // code is used.
    if (!palette_.SelectByColour(colour, true, &code)) code = list_.Row(row).threadCode;
    ZLinePattern pattern;
    const int index = marks_.Find(colour, &pattern);
    Set(index, colour, code, index > 0 ? pattern : ZLinePattern{});
    return true;
}

bool ZCurrentColour::Search(std::string_view text) {
    const bool found = palette_.Search(text);
    // The colour follows the palette even on a miss, because the palette then selects its first
    // coded cell; with no cell selected at all, the colour stays unchanged.
    FromPalette();
    return found;
}

int ZCurrentColour::EnsureInTable(bool joinNextStep) {
    // Nothing has been picked yet, so there is nothing to add; 0 tells the caller so.
    if (!set_) return 0;
    const int row = list_.FindRow(colour_);
    if (row >= 0) {
        list_.Select(row);
        // The row may have come since the colour was picked: take its index and pattern.
        ZLinePattern pattern;
        const int index = marks_.Find(colour_, &pattern);
        if (index != index_ || (index > 0 && !(pattern == pattern_)))
            Set(index, colour_, code_, index > 0 ? pattern : ZLinePattern{});
        return index_;
    }
    // The thread takes the palette's code for its colour; a colour the palette's selection does
    // not show keeps the code it was picked with.
    const std::string code =
        palette_.HasSelection() && palette_.SelectedColour() == colour_ ? palette_.SelectedCode() : code_;
    // A full table gives index 0, and Set below then stores 0 with the default pattern.
    const int index = AddThreadNow(colour_, code, joinNextStep);
    ZLinePattern pattern;
    if (index > 0) marks_.Find(colour_, &pattern);
    Set(index, colour_, code, pattern);
    return index_;
}

int ZCurrentColour::AddThreadNow(ZColour colour, const std::string& code, bool joinNextStep) {
    // Whichever of SetColourTableOps or SetAddThread ran last decides this function.
    if (add_) return add_(colour, code, joinNextStep);
    // The copy keeps the stored undo_ free of this call's joinNextStep.
    ZColourTableUndo undo = undo_;
    undo.joinNextStep = joinNextStep;
    return AddThread(marks_, list_, colour, code, true, undo);
}
