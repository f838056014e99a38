/*
 * Draws the raster tools' figures (lines, frames, ellipses, brush stamps) as horizontal pixel runs
 * handed to a ZRunSink, and parses the dash and brush texts that drive them. Figures work in cells
 * of unit x unit pixels: a cell position is turned into runs by PutCell, FillRectRuns or the
 * ellipse row spans, and the sink decides what a run means. ZPlaneRunWriter clips each run and
 * writes the value triple into the three planes, growing a bounding rectangle, while ZRunCollector
 * only stores the runs. FloodFillPlane stands apart: it changes one plane directly with a seed
 * stack instead of going through a sink.
 */
#include "edit/ztoolprims.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ZDashPattern ParseDashPattern(std::string_view text) {
    // An empty text keeps the struct defaults: eight bits, all on.
    if (text.empty()) return ZDashPattern{};
    // Text past 32 characters is ignored because the pattern must fit in 32 bits; any character
    // other than '1' leaves its bit off, so "1100" gives bits 0b0011 with length 4, and On(5)
    // reads bit 5 % 4 = 1, which is on.
    ZDashPattern pattern{0, int32_t(std::min<size_t>(text.size(), 32))};
    for (int32_t i = 0; i < pattern.length; ++i)
        if (text[size_t(i)] == '1') pattern.bits |= 1u << i;
    return pattern;
}

ZBrushSpec ParseBrushItem(std::string_view item) {
    ZBrushSpec brush;
    if (item.empty()) return brush;
    // The first character picks the shape; 'R' and any unknown letter fall to the square.
    switch (item[0]) {
        case 'E':
            brush.shape = kBrushEllipse;
            break;
        case '/':
            brush.shape = kBrushSlash;
            break;
        case '\\':
            brush.shape = kBrushBackslash;
            break;
        case '-':
            brush.shape = kBrushHorizontal;
            break;
        case '|':
            brush.shape = kBrushVertical;
            break;
        default:
            brush.shape = kBrushSquare;
            break;
    }
    int32_t size = 0;
    // Reads at most three digits after the letter and stops at the first non-digit, so "E3x" gives
    // 3 and "/07" gives 7, later clamped to 4.
    for (size_t i = 1; i < item.size() && i < 4; ++i) {
        if (item[i] < '0' || item[i] > '9') break;
        size = size * 10 + (item[i] - '0');
    }
    // A missing size reads as 0 and is raised to 1, so "E" alone becomes a square of size 1.
    brush.size = std::clamp(size, 1, 4);
    // A one-cell brush has no shape to show, so it is stored as the square, which keeps
    // equal-looking brushes equal under operator==.
    if (brush.size == 1) brush.shape = kBrushSquare;
    return brush;
}

// --- plane writer ------------------------------------------------------------------------------

void ZPlaneRunWriter::Run(int32_t y, int32_t x0, int32_t x1) {
    WriteRun(y, x0, x1);
    // Only the half-cross kind gets partners; the clip in the loop keeps x in the picture, and
    // WriteRun drops partner rows outside it.
    if (value_.kind != kPartialHalf) return;
    // Quarter (x, y) of a two-by-two cell has its diagonal partner at (x ^ 1, y ^ 1).
    for (int32_t x = std::max(x0, 0); x <= x1 && x < planes_.Width(); ++x) WriteRun(y ^ 1, x ^ 1, x ^ 1);
}

void ZPlaneRunWriter::WriteRun(int32_t y, int32_t x0, int32_t x1) {
    const int32_t width = planes_.Width(), height = planes_.Height();
    // A run wholly outside the picture writes nothing and leaves bounds_ unchanged.
    if (y < 0 || y >= height || x1 < 0 || x0 >= width) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width - 1);
    // The order must match the planes' order in ZPlaneSet: colour, colour index, kind.
    const uint32_t values[ZPlaneSet::kPlaneCount] = {value_.colour, value_.colourIndex, value_.kind};
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        ZDIB& dib = planes_.PlaneAt(plane);
        // A plane that is missing or of another size is skipped, so the three planes can be
        // written only partly without indexing out of range.
        if (!dib.HasPixels() || dib.Width() != width || dib.Height() != height) continue;
        uint8_t* row = dib.Row(y);
        const uint32_t v = values[plane];
        if (dib.BitsPerPixel() == 8) {
            // Eight-bit planes take the low byte of the value, so a whole run is one memset.
            std::memset(row + x0, int(v & 0xFF), size_t(x1 - x0 + 1));
        } else if (dib.BitsPerPixel() == 24) {
            // Twenty-four-bit rows store blue, green, red, three bytes per pixel.
            for (uint8_t* p = row + 3 * size_t(x0); p <= row + 3 * size_t(x1); p += 3) {
                p[0] = uint8_t(ZBlue(v));
                p[1] = uint8_t(ZGreen(v));
                p[2] = uint8_t(ZRed(v));
            }
        } else {
            for (int32_t x = x0; x <= x1; ++x) dib.SetRaw(x, y, v);
        }
    }
    // right < left marks the empty rectangle; the first written run replaces it, and later runs
    // only widen it.
    if (bounds_.right < bounds_.left) {
        bounds_ = ZRect{x0, y, x1, y};
    } else {
        bounds_.left = std::min(bounds_.left, x0);
        bounds_.right = std::max(bounds_.right, x1);
        bounds_.top = std::min(bounds_.top, y);
        bounds_.bottom = std::max(bounds_.bottom, y);
    }
}

bool ZRunCollector::Covers(int32_t x, int32_t y) const {
    // A linear scan over every stored span, adequate for preview-sized figures.
    for (const Span& s : spans)
        if (s.y == y && x >= s.x0 && x <= s.x1) return true;
    return false;
}

// --- figures -----------------------------------------------------------------------------------

void PutCell(ZRunSink& sink, int32_t x, int32_t y, int32_t unit) {
    // Each of the unit rows gets one run of unit pixels starting at x.
    for (int32_t dy = 0; dy < unit; ++dy) sink.Run(y + dy, x, x + unit - 1);
}

void FillRectRuns(ZRunSink& sink, const ZRect& rect) {
    // Corners may come in any order, so they are sorted before the rows are emitted.
    const int32_t left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    const int32_t top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
    for (int32_t y = top; y <= bottom; ++y) sink.Run(y, left, right);
}

void PatternLine(ZRunSink& sink, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t unit,
                 const ZDashPattern& pattern) {
    // i counts cells along the line from the first end, so the dash pattern starts at (x0, y0).
    ForEachLineCell(x0, y0, x1, y1, unit, [&](int32_t x, int32_t y, int32_t i) {
        if (pattern.On(i)) PutCell(sink, x, y, unit);
    });
}

void PatternFrame(ZRunSink& sink, const ZRect& cells, int32_t unit, const ZDashPattern& pattern) {
    const int32_t l = std::min(cells.left, cells.right), r = std::max(cells.left, cells.right);
    const int32_t t = std::min(cells.top, cells.bottom), b = std::max(cells.top, cells.bottom);
    // Each side restarts the pattern at index 0, and each corner cell is visited by the two sides
    // that meet there.
    PatternLine(sink, l, t, r, t, unit, pattern);
    PatternLine(sink, r, t, r, b, unit, pattern);
    PatternLine(sink, r, b, l, b, unit, pattern);
    PatternLine(sink, l, b, l, t, unit, pattern);
}

namespace {

// The cell rectangle as a first cell and a count of cells per axis.
struct CellBox {
    int32_t c0, r0, w, h;
};
CellBox ToCellBox(const ZRect& cells, int32_t unit) {
    // FloorDivCells turns pixel coordinates into cell indexes; with unit 2, left 4 and right 9
    // give cells 2 to 4, so w is 3.
    const int32_t c0 = FloorDivCells(std::min(cells.left, cells.right), unit);
    const int32_t c1 = FloorDivCells(std::max(cells.left, cells.right), unit);
    const int32_t r0 = FloorDivCells(std::min(cells.top, cells.bottom), unit);
    const int32_t r1 = FloorDivCells(std::max(cells.top, cells.bottom), unit);
    return CellBox{c0, r0, c1 - c0 + 1, r1 - r0 + 1};
}

// The cells of row j (0-based within the box) inside the ellipse inscribed in the box. The
// ellipse runs through the cell centres with radii a quarter cell short of the box's half sizes,
// so that small ellipses lose their corners (a 3 x 3 ellipse is a plus) while large ones keep
// the width of the box. A row is never empty, so thin ellipses stay connected.
void EllipseRowSpan(const CellBox& box, int32_t j, int32_t& first, int32_t& last) {
    const double cx = (box.w - 1) / 2.0, cy = (box.h - 1) / 2.0;
    const double rx = box.w / 2.0 - 0.25, ry = box.h / 2.0 - 0.25;
    const double dy = (j - cy) / ry;
    const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    // Keeps a span end that falls exactly on a cell centre from being lost to floating-point
    // rounding.
    constexpr double kSlack = 1e-9;
    first = int32_t(std::ceil(cx - half - kSlack));
    last = int32_t(std::floor(cx + half + kSlack));
    // Rows near the top or bottom of a thin box can round to nothing: with w 2 and h 5, row 0 gets
    // half = 0.344, first = 1, last = 0, so the middle cell or two (here 0..1) are used instead.
    if (first > last) {
        first = (box.w - 1) / 2;
        last = box.w / 2;
    }
    first = std::max(first, 0);
    last = std::min(last, box.w - 1);
}

}  // namespace

void FillEllipse(ZRunSink& sink, const ZRect& cells, int32_t unit) {
    const CellBox box = ToCellBox(cells, unit);
    for (int32_t j = 0; j < box.h; ++j) {
        int32_t first, last;
        EllipseRowSpan(box, j, first, last);
        // Each cell row becomes unit pixel rows, each covering the cells first..last in full.
        const int32_t y = (box.r0 + j) * unit;
        for (int32_t dy = 0; dy < unit; ++dy)
            sink.Run(y + dy, (box.c0 + first) * unit, (box.c0 + last) * unit + unit - 1);
    }
}

void EllipseOutline(ZRunSink& sink, const ZRect& cells, int32_t unit, const ZDashPattern& pattern) {
    const CellBox box = ToCellBox(cells, unit);
    std::vector<int32_t> firsts(size_t(box.h)), lasts(size_t(box.h));
    for (int32_t j = 0; j < box.h; ++j) EllipseRowSpan(box, j, firsts[size_t(j)], lasts[size_t(j)]);
    // Outline cells: cells of the ellipse with a side not shared with a cell of the ellipse.
    struct Cell {
        int32_t c, r;
        double angle;
    };
    std::vector<Cell> outline;
    // The centre in cell units, measured to cell centres at k + 0.5 and j + 0.5.
    const double cx = box.w / 2.0, cy = box.h / 2.0;
    for (int32_t j = 0; j < box.h; ++j) {
        const size_t sj = size_t(j);
        const bool edgeRow = j == 0 || j == box.h - 1;
        // A cell is inner only when it lies inside both neighbouring rows' spans and is not an end
        // of its own row; the top and bottom rows use empty limits so all their cells count as
        // outline.
        const int32_t innerFirst = edgeRow ? INT32_MAX : std::max(firsts[sj - 1], firsts[sj + 1]);
        const int32_t innerLast = edgeRow ? INT32_MIN : std::min(lasts[sj - 1], lasts[sj + 1]);
        for (int32_t k = firsts[sj]; k <= lasts[sj]; ++k) {
            const bool inner = k > firsts[sj] && k < lasts[sj] && k >= innerFirst && k <= innerLast;
            if (inner) continue;
            // Clockwise from the top, so the pattern runs around the outline.
            const double angle = std::atan2(k + 0.5 - cx, -(j + 0.5 - cy));
            // atan2(x, -y) is zero straight up and grows toward the right, and is wrapped into
            // 0..2 pi so the sort starts at the top.
            outline.push_back(Cell{k, j, angle < 0 ? angle + 2 * M_PI : angle});
        }
    }
    // stable_sort keeps row order among cells of equal angle, so the result does not depend on the
    // sort's tie handling.
    std::stable_sort(outline.begin(), outline.end(),
                     [](const Cell& a, const Cell& b) { return a.angle < b.angle; });
    for (size_t i = 0; i < outline.size(); ++i)
        if (pattern.On(int64_t(i)))
            PutCell(sink, (box.c0 + outline[i].c) * unit, (box.r0 + outline[i].r) * unit, unit);
}

ZRect BrushRect(int32_t x, int32_t y, const ZBrushSpec& brush, int32_t unit) {
    // With size 4 and unit 2 at x = 10, Before is 1 and After is 2, giving pixels 8 to 15: one
    // cell left of the mouse cell and two right of it.
    return ZRect{x - brush.Before() * unit, y - brush.Before() * unit, x + brush.After() * unit + unit - 1,
                 y + brush.After() * unit + unit - 1};
}

void BrushStamp(ZRunSink& sink, int32_t x, int32_t y, const ZBrushSpec& brush, int32_t unit) {
    const ZRect rect = BrushRect(x, y, brush, unit);
    const int32_t n = brush.size;
    // middle equals Before(), so the horizontal and vertical bars pass through the mouse cell.
    const int32_t middle = (n - 1) / 2;
    // Size 1 is drawn as the square even if a caller built the spec without ParseBrushItem.
    switch (n == 1 ? int32_t(kBrushSquare) : brush.shape) {
        case kBrushEllipse:
            FillEllipse(sink, rect, unit);
            break;
        case kBrushSlash:
            for (int32_t i = 0; i < n; ++i)
                PutCell(sink, rect.left + (n - 1 - i) * unit, rect.top + i * unit, unit);
            break;
        case kBrushBackslash:
            for (int32_t i = 0; i < n; ++i) PutCell(sink, rect.left + i * unit, rect.top + i * unit, unit);
            break;
        case kBrushHorizontal:
            FillRectRuns(sink, ZRect{rect.left, rect.top + middle * unit, rect.right,
                                     rect.top + middle * unit + unit - 1});
            break;
        case kBrushVertical:
            FillRectRuns(sink, ZRect{rect.left + middle * unit, rect.top,
                                     rect.left + middle * unit + unit - 1, rect.bottom});
            break;
        default:
            FillRectRuns(sink, rect);
            break;
    }
}

// --- flood fill --------------------------------------------------------------------------------

namespace {

// Direct access to one row's pixels for the depths the planes use; other depths go through the
// bitmap's own accessors.
struct PlanePixels {
    ZDIB& dib;
    int32_t bpp;
    uint32_t Get(const uint8_t* row, int32_t x, int32_t y) const {
        // Get and Set use the same layout per depth, so a value written reads back equal, which
        // the fill's comparisons with target rely on.
        if (bpp == 8) return row[x];
        if (bpp == 24) {
            const uint8_t* p = row + 3 * size_t(x);
            return ZRgb(p[2], p[1], p[0]);
        }
        return dib.GetRaw(x, y);
    }
    void Set(uint8_t* row, int32_t x, int32_t y, uint32_t v) const {
        if (bpp == 8) {
            row[x] = uint8_t(v);
        } else if (bpp == 24) {
            uint8_t* p = row + 3 * size_t(x);
            p[0] = uint8_t(ZBlue(v));
            p[1] = uint8_t(ZGreen(v));
            p[2] = uint8_t(ZRed(v));
        } else {
            dib.SetRaw(x, y, v);
        }
    }
};

// The fill compares raw values, so the new value is cut to the plane's bits; otherwise a value
// wider than the plane could be stored as the target itself and the filled pixels would still
// match.
uint32_t MaskForDepth(int32_t bpp) {
    switch (bpp) {
        case 1:
            return 0x1;
        case 4:
            return 0xF;
        case 8:
            return 0xFF;
        case 16:
            return 0xFFFF;
        case 24:
            return 0xFFFFFF;
        default:
            return 0xFFFFFFFF;
    }
}

}  // namespace

bool FloodFillPlane(ZDIB& plane, int32_t seedX, int32_t seedY, uint32_t value, ZRect& filled,
                    ZFloodFillStats* stats) {
    if (!plane.HasPixels()) return false;
    const int32_t w = plane.Width(), h = plane.Height();
    if (seedX < 0 || seedY < 0 || seedX >= w || seedY >= h) return false;
    const PlanePixels px{plane, plane.BitsPerPixel()};
    value &= MaskForDepth(px.bpp);
    const uint32_t target = px.Get(plane.Row(seedY), seedX, seedY);
    // Filling with the value already there would change nothing, so this counts as no fill and
    // leaves `filled` untouched.
    if (target == value) return false;

    // Pending seeds: the first pixel of every run of target pixels found above or below a filled
    // run. Each pixel is filled once, so the work and the seeds are bounded by the filled area.
    std::vector<ZPoint> seeds;
    seeds.push_back(ZPoint{seedX, seedY});
    filled = ZRect{seedX, seedY, seedX, seedY};
    // Stops the loop after w * h pixel writes, the most a plane can hold.
    const int64_t limit = int64_t(w) * h;
    int64_t count = 0;
    // Counts every seed popped, including stale ones skipped below.
    int64_t taken = 0;
    while (!seeds.empty() && count < limit) {
        const ZPoint seed = seeds.back();
        seeds.pop_back();
        ++taken;
        uint8_t* row = plane.Row(seed.y);
        // A seed whose pixel an earlier run already filled no longer holds target and is dropped.
        if (px.Get(row, seed.x, seed.y) != target) continue;
        int32_t left = seed.x;
        while (left > 0 && px.Get(row, left - 1, seed.y) == target) --left;
        uint8_t* above = seed.y > 0 ? plane.Row(seed.y - 1) : nullptr;
        uint8_t* below = seed.y + 1 < h ? plane.Row(seed.y + 1) : nullptr;
        bool inAbove = false, inBelow = false;
        int32_t x = left;
        for (; x < w && px.Get(row, x, seed.y) == target; ++x) {
            px.Set(row, x, seed.y, value);
            ++count;
            if (above != nullptr) {
                const bool t = px.Get(above, x, seed.y - 1) == target;
                // A seed is pushed only where a target run begins in the neighbour row: above-row
                // pixels T T x T under the run give two seeds, at the first and the fourth pixel.
                if (t && !inAbove) seeds.push_back(ZPoint{x, seed.y - 1});
                inAbove = t;
            }
            if (below != nullptr) {
                const bool t = px.Get(below, x, seed.y + 1) == target;
                if (t && !inBelow) seeds.push_back(ZPoint{x, seed.y + 1});
                inBelow = t;
            }
        }
        filled.left = std::min(filled.left, left);
        // x stops one past the run's last filled pixel.
        filled.right = std::max(filled.right, x - 1);
        filled.top = std::min(filled.top, seed.y);
        filled.bottom = std::max(filled.bottom, seed.y);
    }
    if (stats != nullptr) *stats = ZFloodFillStats{count, taken};
    return true;
}
