#pragma once
// The palette tables kept as text in the source tree (data/palettes/*.csv), from which the palette
// data file is generated. A header line names the columns; "code", "r", "g" and "b" are required,
// "name" and "exclude" are optional, in any order; other columns are ignored. One thread per row.
// Fields may be quoted ("..." with "" for a quote). Empty lines are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "lib/zcolour.h"

struct ZPaletteThread {
    std::string code;
    ZColour colour = 0;
    std::string name;
    bool excluded = false;  // "exclude" column: kept out of picture conversion
    bool operator==(const ZPaletteThread&) const = default;
};

// The threads in table order. False with a message naming the line for: a missing required
// column, a row with too few fields, a colour value that is not an integer 0 .. 255, an empty or
// duplicate code, a code that cannot stand in a code text (holding "|", or starting with "#"),
// or an "exclude" value other than empty, 0, 1, yes, no, true, false.
bool ReadPaletteCsv(std::string_view text, std::vector<ZPaletteThread>& threads, std::string& error);
