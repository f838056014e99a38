#pragma once
// Building the blocks of one palette for the palette data file from its table: the grid layout,
// the colour image and the code text.
//
// Layout: the threads run in table (catalogue) order down columns of a fixed height, so that the
// palette window reads like a maker's shade card, one column after the other. The last column may
// be short; its remaining cells are white and have no code. A table shorter than one column
// becomes one column; an empty table becomes one cell without a code, so charts of that palette
// still open with their own thread codes.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zdib.h"
#include "palette/zpalettecsv.h"

inline constexpr int32_t kPaletteRowsPerColumn = 20;

struct ZPaletteLayout {
    int32_t width = 1;
    int32_t height = 1;
    bool operator==(const ZPaletteLayout&) const = default;
};

ZPaletteLayout ChoosePaletteLayout(size_t threadCount, int32_t rowsPerColumn = kPaletteRowsPerColumn);
// 24 bits, one pixel per cell in cell-number order (column by column); cells without a thread are
// white. False when the threads do not fit the layout or the bitmap cannot be made.
bool MakePaletteColourImage(const std::vector<ZPaletteThread>& threads, const ZPaletteLayout& layout,
                           ZDIB& image);
// The comment lines (each written as "# " + line), then one line per thread in table order, which
// is cell-number order: the code, and "|!" for a thread kept out of picture conversion. Lines end
// with CR LF.
std::string MakePaletteCodeText(const std::vector<ZPaletteThread>& threads,
                                const std::vector<std::string>& comments);
