#pragma once
// ZCurrentColour: the drawing colour the user picked in the palette window or in the colour list:
// its colour index in the mark table (0 while the colour is not in the colour table), the colour,
// its thread code and its line pattern. Setting it reaches the current colour window and the
// chart view (drawing colour of the raster tools, colour and dash pattern of new back stitches).
//
// The main window owns one, beside its palette window, mark table and colour list.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lib/zcolour.h"
#include "palette/zcolourlist.h"
#include "palette/zlinepattern.h"

class ZColourTableOps;
class ZPaletteWindow;
class ZMarkTable;
class ZChartView;
class ZCurrentColourWindow;

// Adds a thread of the colour and code to the colour table, recording the undo steps; with
// joinNextStep the last label is continued into the drawing step that follows. Returns the new
// colour index, 0 when the table is full.
using ZAddThreadFunction = std::function<int(ZColour colour, const std::string& code, bool joinNextStep)>;

class ZCurrentColour {
public:
    ZCurrentColour(ZPaletteWindow& palette, ZMarkTable& marks, ZColourList& list);

    // Where the current colour goes besides this model; either may be null.
    void SetView(ZChartView* view) { view_ = view; }
    void SetWindow(ZCurrentColourWindow* window) { window_ = window; }
    // How a thread is added: through the colour table operations (one undo step, recount), or
    // any function. Without either, the colour table's AddThread runs with the histories given
    // to SetUndo.
    void SetColourTableOps(ZColourTableOps* ops);
    void SetAddThread(ZAddThreadFunction add) { add_ = std::move(add); }
    void SetUndo(const ZColourTableUndo& undo) { undo_ = undo; }

    // True once a colour was set.
    bool IsSet() const { return set_; }
    int Index() const { return index_; }
    ZColour Colour() const { return colour_; }
    // What "LastColor_<palette>" stores when the chart is closed.
    const std::string& Code() const { return code_; }
    const ZLinePattern& Pattern() const { return pattern_; }

    // Stores the four values, shows colour and code in the current colour window and hands the
    // colour (and, for a dash pattern, its bits) to the chart view.
    void Set(int index, ZColour colour, const std::string& code, const ZLinePattern& pattern);
    // Colour and code of the palette's selected cell, index and line pattern from the mark table
    // (0 and the plain line when absent). False (nothing changed) when no cell is selected.
    bool FromPalette();
    // The selected row's colour: its palette cell is selected and scrolled into view and gives
    // the code. A colour the palette does not hold keeps the row's own code. With no row
    // selected, from the palette.
    bool FromColourList();
    // The search field's text: the palette looks it up (Search), then the colour follows the
    // palette. True when a cell's code equalled the text.
    bool Search(std::string_view text);

    // Before drawing (joinNextStep) and on the palette window's request 12: selects the colour
    // list row of the current colour; when there is none, adds the colour as a thread and makes
    // its new index current. Returns the current colour index afterwards (0 when nothing is set
    // or the table is full).
    int EnsureInTable(bool joinNextStep);

private:
    int AddThreadNow(ZColour colour, const std::string& code, bool joinNextStep);

    ZPaletteWindow& palette_;
    ZMarkTable& marks_;
    ZColourList& list_;
    ZChartView* view_ = nullptr;
    ZCurrentColourWindow* window_ = nullptr;
    ZAddThreadFunction add_;
    ZColourTableUndo undo_;

    bool set_ = false;
    int index_ = 0;
    ZColour colour_ = 0;
    std::string code_;
    ZLinePattern pattern_;
};
