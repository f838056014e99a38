#pragma once
// ZViewGeometry: where the picture lies in the view's window and how window pixels and bitmap
// pixels map onto each other. Pure arithmetic over the view's scales, cell unit, scroll position
// (in cells), window size, ruler thickness and bead offset mode.
//
// Drawing places bitmap pixel b (counted from the first visible one) at window offset
// trunc(b x scale); the mapping from the window back to the bitmap is the exact inverse of that,
// so the cell under the mouse is always the cell drawn under it, also at fractional scales.
#include <cstdint>

#include "lib/zdrawsurface.h"
#include "lib/zrect.h"

// How a window point maps to the bitmap.
struct ZMapOptions {
    bool freePixel = false;   // no snapping to cells (quarter mode of the tools)
    bool backStitch = false;  // back-stitch units, snapped to the point grid
    bool nearest = false;     // round to the nearest grid point instead of the one below
};

class ZViewGeometry {
public:
    static constexpr int32_t kRulerThickness = 20;

    // --- settings -----------------------------------------------------------------------------
    double scaleX = 1.0, scaleY = 1.0;  // screen pixels per bitmap pixel, never below 1
    int32_t unit = 1;                   // bitmap pixels per cell
    double fine = 1.0;                  // bitmap pixels per back-stitch unit
    double snapX = 1.0, snapY = 1.0;    // point-grid steps in back-stitch units
    int32_t scrollX = 0, scrollY = 0;   // first visible column and row, in cells
    int32_t clientWidth = 0, clientHeight = 0;
    int32_t ruler = 0;                            // 0, or kRulerThickness with rulers on
    bool centre = false;                          // centre a picture smaller than the window
    int32_t pictureWidth = 0, pictureHeight = 0;  // bitmap pixels
    int32_t beadMode = 0;                         // 0 square; 1 columns shifted; 2 rows shifted
    int32_t beadParity = 0;

    // --- derived ------------------------------------------------------------------------------
    int32_t CellsX() const { return unit > 0 ? pictureWidth / unit : 0; }
    int32_t CellsY() const { return unit > 0 ? pictureHeight / unit : 0; }
    // Window area beside the rulers.
    int32_t AvailableWidth() const { return clientWidth > ruler ? clientWidth - ruler : 0; }
    int32_t AvailableHeight() const { return clientHeight > ruler ? clientHeight - ruler : 0; }
    // Window position of the top-left of the picture's first visible cell.
    int32_t OriginX() const;
    int32_t OriginY() const;
    // Whole cells that fit beside the rulers (the scroll bars' page), at least 1.
    int32_t PageCellsX() const;
    int32_t PageCellsY() const;
    int32_t MaxScrollX() const;
    int32_t MaxScrollY() const;
    // Keeps the scroll position inside 0..max.
    void ClampScroll();

    // Window offset (from the origin) of the left / top edge of a bitmap pixel column / row.
    int32_t OffsetX(int32_t bitmapX) const;
    int32_t OffsetY(int32_t bitmapY) const;
    int32_t WindowX(int32_t bitmapX) const { return OriginX() + OffsetX(bitmapX); }
    int32_t WindowY(int32_t bitmapY) const { return OriginY() + OffsetY(bitmapY); }
    // The window rectangle a bitmap rectangle covers (inclusive), before clipping to the window.
    ZRect BitmapToWindow(const ZRect& bitmap) const;

    // The bitmap pixel (snapped to cells unless free) under a window point; not clamped: points
    // left of or above the picture give negative cells, beyond it too large ones.
    ZPoint WindowToBitmap(int32_t wx, int32_t wy, const ZMapOptions& options = {}) const;
    // The back-stitch grid point under a window point, in back-stitch units.
    ZPointF WindowToBackStitch(int32_t wx, int32_t wy, bool nearest) const;
    // Whether a column (bead mode 1) or row (bead mode 2) of this cell index is a shifted one.
    bool IsShiftedLine(int32_t cellIndex) const;

    // Cells at least partly visible in the window, clamped to the picture; empty (right < left)
    // when nothing is visible.
    ZRect VisibleCells() const;
    // The same in bitmap pixels.
    ZRect VisiblePixels() const;
};

// Integer division and remainder rounding toward minus infinity.
constexpr int32_t FloorDiv(int32_t a, int32_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
constexpr int32_t FloorMod(int32_t a, int32_t b) {
    return a - FloorDiv(a, b) * b;
}
