/*
 * Maps between bitmap pixels and window pixels for a scaled, scrolled chart view. Bitmap positions
 * are offset from the first visible pixel, scaled with truncation, and placed at an origin beside
 * the rulers. WindowToBitmap and WindowToBackStitch invert that, add the scroll back, and snap to
 * cells, bead-shifted cells or the back-stitch grid. Every result is recomputed from the public
 * fields on each call.
 */
#include "edit/zviewgeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The pixel index b with trunc(b * scale) <= d < trunc((b + 1) * scale): the inverse of drawing.
int32_t InverseOffset(int32_t d, double scale) {
    // Negative offsets just take the floor, e.g. d = -1 at scale 2.5 gives -1.
    if (d < 0) return int32_t(std::floor(double(d) / scale));
    // This guess can be one off because drawing truncates. At scale 1.5 and d = 4 the guess is 2,
    // and trunc(3 × 1.5) = 4 moves it to 3.
    int32_t b = int32_t(std::floor(double(d) / scale));
    while (int64_t(double(b + 1) * scale) <= d) ++b;
    while (b > 0 && int64_t(double(b) * scale) > d) --b;
    return b;
}

int32_t PageCells(int32_t available, double scale, int32_t unit) {
    // A unit below 1 counts as 1; 500 pixels at scale 3 with unit 2 fit 83 cells.
    const double cell = scale * std::max(unit, 1);
    return std::max(1, int32_t(double(available) / cell));
}

}  // namespace

int32_t ZViewGeometry::OriginX() const {
    const int32_t pictureScreen = int32_t(double(pictureWidth) * scaleX);
    // Compares the whole picture's screen width: 100 pixels at scale 2 in 400 available pixels
    // start at ruler + 100.
    if (centre && pictureScreen < AvailableWidth()) return ruler + (AvailableWidth() - pictureScreen) / 2;
    return ruler;
}

int32_t ZViewGeometry::OriginY() const {
    const int32_t pictureScreen = int32_t(double(pictureHeight) * scaleY);
    if (centre && pictureScreen < AvailableHeight()) return ruler + (AvailableHeight() - pictureScreen) / 2;
    return ruler;
}

int32_t ZViewGeometry::PageCellsX() const {
    return PageCells(AvailableWidth(), scaleX, unit);
}
int32_t ZViewGeometry::PageCellsY() const {
    return PageCells(AvailableHeight(), scaleY, unit);
}
int32_t ZViewGeometry::MaxScrollX() const {
    return std::max(0, CellsX() - PageCellsX());
}
int32_t ZViewGeometry::MaxScrollY() const {
    return std::max(0, CellsY() - PageCellsY());
}

void ZViewGeometry::ClampScroll() {
    scrollX = std::clamp(scrollX, 0, MaxScrollX());
    scrollY = std::clamp(scrollY, 0, MaxScrollY());
}

int32_t ZViewGeometry::OffsetX(int32_t bitmapX) const {
    // Truncation here is the forward rule that InverseOffset undoes.
    return int32_t(double(bitmapX - scrollX * unit) * scaleX);
}

int32_t ZViewGeometry::OffsetY(int32_t bitmapY) const {
    return int32_t(double(bitmapY - scrollY * unit) * scaleY);
}

ZRect ZViewGeometry::BitmapToWindow(const ZRect& bitmap) const {
    const int32_t x0 = std::min(bitmap.left, bitmap.right);
    const int32_t x1 = std::max(bitmap.left, bitmap.right);
    const int32_t y0 = std::min(bitmap.top, bitmap.bottom);
    const int32_t y1 = std::max(bitmap.top, bitmap.bottom);
    // The far edge ends just before the next pixel's start, so adjacent rectangles meet without
    // overlap.
    return ZRect{WindowX(x0), WindowY(y0), WindowX(x1 + 1) - 1, WindowY(y1 + 1) - 1};
}

bool ZViewGeometry::IsShiftedLine(int32_t cellIndex) const {
    return FloorMod(cellIndex, 2) != beadParity;
}

ZPoint ZViewGeometry::WindowToBitmap(int32_t wx, int32_t wy, const ZMapOptions& options) const {
    const int32_t dx = wx - OriginX();
    const int32_t dy = wy - OriginY();
    int32_t bx = InverseOffset(dx, scaleX);
    int32_t by = InverseOffset(dy, scaleY);
    if (options.nearest) {
        if (double(dx) - scaleX * bx > scaleX * 0.5) ++bx;
        if (double(dy) - scaleY * by > scaleY * 0.5) ++by;
    }
    // Offsets count from the first visible pixel, so the scroll is added after inverting.
    bx += scrollX * unit;
    by += scrollY * unit;
    if (options.freePixel || unit <= 1) return ZPoint{bx, by};

    // Cells of the shifted columns (rows) of a bead chart lie half a cell lower (further right):
    // a point is matched against that shifted grid and yields the pixel where the cell is kept.
    const int32_t half = unit / 2;
    int32_t x = FloorDiv(bx, unit) * unit;
    int32_t y = FloorDiv(by, unit) * unit;
    // With unit 4 in a shifted column, by = 5 gives FloorDiv(3, 4) × 4 + 2 = 2, the cell spanning
    // 2..5.
    if (beadMode == 1 && IsShiftedLine(x / unit)) y = FloorDiv(by - half, unit) * unit + half;
    if (beadMode == 2 && IsShiftedLine(y / unit)) x = FloorDiv(bx - half, unit) * unit + half;
    return ZPoint{x, y};
}

ZPointF ZViewGeometry::WindowToBackStitch(int32_t wx, int32_t wy, bool nearest) const {
    const double sx = scaleX * fine;
    const double sy = scaleY * fine;
    const int32_t dx = wx - OriginX();
    const int32_t dy = wy - OriginY();
    double bx = std::floor(double(dx) / sx);
    double by = std::floor(double(dy) / sy);
    if (nearest) {
        if (double(dx) - sx * bx > sx * 0.5) bx += 1;
        if (double(dy) - sy * by > sy * 0.5) by += 1;
    }
    bx += double(scrollX * unit) / fine;
    by += double(scrollY * unit) / fine;
    // Adding 0.4 rounds up only past 0.6 of a step: with snap 0.5, 1.3 gives 1.5 and 1.2 gives
    // 1.0.
    return ZPointF{std::floor(bx / snapX + 0.4) * snapX, std::floor(by / snapY + 0.4) * snapY};
}

ZRect ZViewGeometry::VisibleCells() const {
    const int32_t cellsX = CellsX();
    const int32_t cellsY = CellsY();
    if (cellsX <= 0 || cellsY <= 0 || AvailableWidth() <= 0 || AvailableHeight() <= 0)
        return ZRect{0, 0, -1, -1};
    const double cellW = scaleX * unit;
    const double cellH = scaleY * unit;
    // ceil counts a partly shown cell, plus one more; 100 pixels of 6-pixel cells span 18.
    const int32_t spanX = int32_t(std::ceil(double(AvailableWidth()) / cellW)) + 1;
    const int32_t spanY = int32_t(std::ceil(double(AvailableHeight()) / cellH)) + 1;
    const int32_t left = std::clamp(scrollX, 0, cellsX - 1);
    const int32_t top = std::clamp(scrollY, 0, cellsY - 1);
    return ZRect{left, top, std::min(cellsX - 1, left + spanX - 1), std::min(cellsY - 1, top + spanY - 1)};
}

ZRect ZViewGeometry::VisiblePixels() const {
    const ZRect cells = VisibleCells();
    if (cells.right < cells.left) return cells;
    // With unit 2, cells 3..5 give pixels 6..11.
    return ZRect{cells.left * unit, cells.top * unit, (cells.right + 1) * unit - 1,
                 (cells.bottom + 1) * unit - 1};
}
