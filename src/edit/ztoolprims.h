#pragma once
// Drawing primitives of the raster tools. Every figure is produced as horizontal runs of bitmap
// pixels handed to a ZRunSink: the plane writer puts a value triple into the three planes, the
// preview keeps the runs to show them, so a figure and its preview are always the same pixels.
//
// "Cells" here are unit x unit blocks of bitmap pixels: unit 2 for whole cells, unit 1 for single
// quarters. Cell coordinates given to the figures are bitmap pixels of a cell's top-left.
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/zcell.h"
#include "lib/zdrawsurface.h"
#include "lib/zrect.h"
#include "document/zplaneset.h"

// Integer division rounding toward minus infinity (cells left of the picture stay negative).
constexpr int32_t FloorDivCells(int32_t a, int32_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

class ZRunSink {
public:
    virtual ~ZRunSink() = default;
    // Pixels x0..x1 (inclusive, x0 <= x1) of row y.
    virtual void Run(int32_t y, int32_t x0, int32_t x1) = 0;
};

// A dash pattern of the raster line tools: bit i of `bits` is on when character i of the pattern text is "1".
struct ZDashPattern {
    uint32_t bits = 0xFF;
    int32_t length = 8;
    bool On(int64_t i) const { return length <= 0 || ((bits >> (i % length)) & 1u) != 0; }
};
// Up to 32 characters of "1" and "0"; an empty text gives the default of eight on-bits.
ZDashPattern ParseDashPattern(std::string_view text);

// Brush shapes of the brush list.
enum ZBrushShape : int32_t {
    kBrushSquare = 0,
    kBrushEllipse = 1,
    kBrushSlash = 2,      // top-right to bottom-left
    kBrushBackslash = 3,  // top-left to bottom-right
    kBrushHorizontal = 4,
    kBrushVertical = 5,
};
struct ZBrushSpec {
    int32_t shape = kBrushSquare;
    int32_t size = 1;
    bool operator==(const ZBrushSpec&) const = default;
    // Cells left of / above the mouse cell, and right of / below it.
    int32_t Before() const { return (size - 1) / 2; }
    int32_t After() const { return size - 1 - Before(); }
};
// A brush list item: a shape letter (R E / \ - |) and a three-digit size (clamped to 1..4). A
// size of 1 is always the square. Unknown letters give the square.
ZBrushSpec ParseBrushItem(std::string_view item);

// Writes a value triple into every pixel of the runs it receives (clipped to the planes) and
// keeps the bounding rectangle of what it wrote. A half cross is a whole diagonal: each quarter
// written with the half-cross kind also writes its diagonal partner in the same cell, so a point
// in the top-left or bottom-right quarter makes "\" and one in the other two makes "/".
class ZPlaneRunWriter final : public ZRunSink {
public:
    ZPlaneRunWriter(ZPlaneSet& planes, const ZQuarter& value) : planes_(planes), value_(value) {}
    void Run(int32_t y, int32_t x0, int32_t x1) override;
    bool Wrote() const { return bounds_.right >= bounds_.left; }
    const ZRect& Bounds() const { return bounds_; }

private:
    void WriteRun(int32_t y, int32_t x0, int32_t x1);

    ZPlaneSet& planes_;
    ZQuarter value_;
    ZRect bounds_;  // empty until something is written
};

// Collects runs (for previews).
class ZRunCollector final : public ZRunSink {
public:
    struct Span {
        int32_t y, x0, x1;
        bool operator==(const Span&) const = default;
    };
    void Run(int32_t y, int32_t x0, int32_t x1) override { spans.push_back(Span{y, x0, x1}); }
    bool Covers(int32_t x, int32_t y) const;
    std::vector<Span> spans;
};

// Calls f(x, y) with the top-left pixel of every cell on the line from the cell of (x0, y0) to
// the cell of (x1, y1): one cell at a time along the longer axis, Bresenham's error term
// (2 short - long, + 2 short a step, - 2 long when it turns non-negative) along the shorter one.
// f also gets the cell's number along the line, from 0.
template <class F>
void ForEachLineCell(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t unit, F&& f) {
    int32_t cx = FloorDivCells(x0, unit), cy = FloorDivCells(y0, unit);
    const int32_t ex = FloorDivCells(x1, unit), ey = FloorDivCells(y1, unit);
    const int32_t dx = ex >= cx ? ex - cx : cx - ex, dy = ey >= cy ? ey - cy : cy - ey;
    const int32_t sx = ex >= cx ? 1 : -1, sy = ey >= cy ? 1 : -1;
    const bool xLong = dx >= dy;
    const int32_t longLen = xLong ? dx : dy, shortLen = xLong ? dy : dx;
    int64_t error = 2 * int64_t(shortLen) - longLen;
    for (int32_t i = 0; i <= longLen; ++i) {
        f(cx * unit, cy * unit, i);
        if (error >= 0) {
            if (xLong)
                cy += sy;
            else
                cx += sx;
            error -= 2 * int64_t(longLen);
        }
        error += 2 * int64_t(shortLen);
        if (xLong)
            cx += sx;
        else
            cy += sy;
    }
}

// One cell (unit x unit pixels) at its top-left pixel.
void PutCell(ZRunSink& sink, int32_t x, int32_t y, int32_t unit);
// Every pixel of the rectangle (normalised).
void FillRectRuns(ZRunSink& sink, const ZRect& rect);
// The cells from (x0, y0) to (x1, y1), both cell top-lefts: one cell at a time along the longer
// axis, Bresenham's error term along the shorter; cell i is drawn when pattern bit i is on.
void PatternLine(ZRunSink& sink, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t unit,
                 const ZDashPattern& pattern);
// The four sides of the cell rectangle (cell top-lefts of two opposite corners) as pattern
// lines: top left to right, right top to bottom, bottom right to left, left bottom to top.
void PatternFrame(ZRunSink& sink, const ZRect& cells, int32_t unit, const ZDashPattern& pattern);
// The ellipse inscribed in the cell rectangle: filled with runs, or its outline with the pattern
// counted along the outline.
void FillEllipse(ZRunSink& sink, const ZRect& cells, int32_t unit);
void EllipseOutline(ZRunSink& sink, const ZRect& cells, int32_t unit, const ZDashPattern& pattern);
// One brush stamp whose mouse cell has its top-left at (x, y).
void BrushStamp(ZRunSink& sink, int32_t x, int32_t y, const ZBrushSpec& brush, int32_t unit);
// The stamp rectangle (bitmap pixels) of a brush at a mouse cell.
ZRect BrushRect(int32_t x, int32_t y, const ZBrushSpec& brush, int32_t unit);

// 4-connected scanline fill of one plane from the seed with the value (the raw plane value: a
// colour for 24-bit planes, a byte for 8-bit ones). Pixels join the region when they hold exactly
// the seed's value. Works iteratively in time linear in the filled area. Returns false and leaves
// the plane alone when the seed lies outside or already holds the value; otherwise `filled` is
// the bounding rectangle of the pixels it changed.
// `stats`, when given, gets the work done: pixels filled and seeds taken up.
struct ZFloodFillStats {
    int64_t filled = 0;
    int64_t seeds = 0;
};
bool FloodFillPlane(ZDIB& plane, int32_t seedX, int32_t seedY, uint32_t value, ZRect& filled,
                    ZFloodFillStats* stats = nullptr);
