#pragma once
// The bead procedure table of the chart printout: every chart row walked from left to right as
// runs of neighbouring cells of one colour, split into lines of a fixed number of fields.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZPlaneSet;

// Colour-table indexes with a mark; any other index (0 for an empty cell) shows a blank.
inline constexpr int kBeadMarkIndexFirst = 1;
inline constexpr int kBeadMarkIndexLast = 227;

struct ZBeadField {
    int colourIndex = 0;
    std::string mark;  // " " for empty cells and indexes without a mark
    int run = 0;       // neighbouring cells of that index
    bool operator==(const ZBeadField&) const = default;
};

struct ZBeadLine {
    int rowFromTop = 0, rowFromBottom = 0;  // 1-based
    bool firstOfRow = true;                 // continuation lines leave the label cell empty
    std::vector<ZBeadField> fields;
    bool operator==(const ZBeadLine&) const = default;
};

// The colour-table index of cell (column, row) of a chart `columns` by `rows` cells.
using ZBeadCellIndex = std::function<int(int32_t column, int32_t row)>;
// The mark character of a colour-table index in 1..227.
using ZBeadMarkText = std::function<std::string(int colourIndex)>;

// Builds the lines: rows from the top (or from the bottom when `bottomUp`), each cut after
// `columns` fields (at least 1); an empty chart has none.
std::vector<ZBeadLine> BuildBeadProcedure(int32_t chartColumns, int32_t chartRows, const ZBeadCellIndex& cellIndex,
                                          const ZBeadMarkText& markText, int columns, bool bottomUp);

// The cell index of a chart's planes: the top-left quarter's colour index.
ZBeadCellIndex PlaneBeadCellIndex(const ZPlaneSet& planes);

// The text of a line: "%4d / %4d" + "\n", then every field as mark + "%3d" + "\n".
std::string BeadLineText(const ZBeadLine& line);
// The row label "  12 /    3".
std::string BeadRowLabel(int rowFromTop, int rowFromBottom);
