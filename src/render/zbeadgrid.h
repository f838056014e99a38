#pragma once
// ZBeadGrid: the cell layout of a chart. Square charts (mode 0) put every cell on the grid; bead
// charts shift every other column half a cell down (mode 1) or every other row half a cell right
// (mode 2); the shifted lines are those whose cell index mod 2 differs from the parity. The planes
// keep a shifted cell half a cell (unit / 2 bitmap pixels) further down (right) as well, so reading
// and drawing a cell both ask the grid where it lies.
#include <cstdint>

#include "lib/zdrawsurface.h"
#include "lib/zrect.h"

struct ZBeadGrid {
    int32_t mode = 0;
    int32_t parity = 0;
    int32_t unit = 2;

    // The grid of a chart's settings: modes other than 1 and 2 are square, the parity is a bit.
    static ZBeadGrid Of(int32_t mode, int32_t parity, int32_t unit) {
        return ZBeadGrid{(mode == 1 || mode == 2) ? mode : 0, parity & 1, unit};
    }

    bool ShiftsColumns() const { return mode == 1; }
    bool ShiftsRows() const { return mode == 2; }
    // Whether column or row `index` (a cell index) is one of the shifted lines.
    bool IsShiftedLine(int32_t index) const { return ((index % 2) + 2) % 2 != parity; }
    // Whether the cell lies off the square grid: in a shifted column (mode 1) or row (mode 2).
    bool IsShiftedCell(int32_t column, int32_t row) const {
        return (mode == 1 && IsShiftedLine(column)) || (mode == 2 && IsShiftedLine(row));
    }
    // Where the planes keep the cell, relative to its square place: (0, unit / 2) for a cell of a
    // shifted column, (unit / 2, 0) for one of a shifted row, else (0, 0). Bitmap pixels.
    ZPoint PlaneOffset(int32_t column, int32_t row) const {
        if (mode == 1 && IsShiftedLine(column)) return ZPoint{0, unit / 2};
        if (mode == 2 && IsShiftedLine(row)) return ZPoint{unit / 2, 0};
        return ZPoint{0, 0};
    }
    // The drawn rectangle of a cell whose square place is `square` (inclusive edges): moved down
    // (mode 1) or right (mode 2) by half its own height (width) when the cell is shifted.
    ZRect CellRect(int32_t column, int32_t row, const ZRect& square) const {
        ZRect r = square;
        if (mode == 1 && IsShiftedLine(column)) {
            const int32_t half = (square.bottom - square.top + 1) / 2;
            r.top += half, r.bottom += half;
        } else if (mode == 2 && IsShiftedLine(row)) {
            const int32_t half = (square.right - square.left + 1) / 2;
            r.left += half, r.right += half;
        }
        return r;
    }
};
