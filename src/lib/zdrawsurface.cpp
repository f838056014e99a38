#include "lib/zdrawsurface.h"

#include <algorithm>
#include <cmath>

namespace {

using Wide = __int128;

// An ellipse in doubled coordinates, so that every quantity is an integer: pixel x has the
// doubled offset 2x - sumX from the centre, row y the offset 2y - sumY; a2 and b2 are the doubled
// radii. A pixel belongs to the ellipse when its centre lies inside (on the ellipse too unless
// strict). Exact integer arithmetic keeps both halves of every row mirror images.
struct DoubledEllipse {
    int64_t sumX, sumY, a2, b2;
    bool strict;

    bool Inside(int64_t k, int64_t dy) const {
        const Wide lhs = Wide(k) * k * b2 * b2 + Wide(dy) * dy * a2 * a2;
        const Wide rhs = Wide(a2) * a2 * b2 * b2;
        return strict ? lhs < rhs : lhs <= rhs;
    }

    // The pixels of row y inside the ellipse; false when there are none.
    bool Row(int32_t y, int32_t& x1, int32_t& x2) const {
        if (a2 <= 0 || b2 <= 0) return false;
        const int64_t dy = 2 * int64_t(y) - sumY;
        // Not even the pixel nearest the centre line is inside.
        if (!Inside(sumX & 1, dy)) return false;
        // Largest doubled offset k with the parity of sumX that is inside.
        const double rest = double(a2) * a2 * (1.0 - double(dy) * dy / (double(b2) * b2));
        int64_t k = rest > 0 ? int64_t(std::sqrt(rest)) + 2 : 2;
        if (((k - sumX) & 1) != 0) ++k;
        while (k >= 0 && !Inside(k, dy)) k -= 2;
        if (k < 0) return false;
        while (Inside(k + 2, dy)) k += 2;
        x1 = int32_t((sumX - k) / 2);
        x2 = int32_t((sumX + k) / 2);
        return x1 <= x2;
    }
};

void AddSpan(std::vector<ZSpan>& spans, int32_t y, int32_t x1, int32_t x2) {
    if (x1 <= x2) spans.push_back(ZSpan{y, x1, x2});
}

// The row minus the hole [h1, h2]: up to two spans.
void AddRowMinusHole(std::vector<ZSpan>& spans, int32_t y, int32_t x1, int32_t x2, int32_t h1, int32_t h2) {
    if (h1 > h2) {
        AddSpan(spans, y, x1, x2);
        return;
    }
    AddSpan(spans, y, x1, std::min(x2, h1 - 1));
    AddSpan(spans, y, std::max(x1, h2 + 1), x2);
}

}  // namespace

void ComputeEllipseSpans(const ZRect& rect, int32_t penWidth, bool withInterior, std::vector<ZSpan>& interior,
                         std::vector<ZSpan>& outline) {
    interior.clear();
    outline.clear();
    const int32_t l = std::min(rect.left, rect.right), r = std::max(rect.left, rect.right);
    const int32_t t = std::min(rect.top, rect.bottom), b = std::max(rect.top, rect.bottom);
    const int64_t sumX = int64_t(l) + r, sumY = int64_t(t) + b;
    // The ellipse filling the rectangle's pixels, and the one through its edge pixels' centres.
    const int64_t fillA = int64_t(r) - l + 1, fillB = int64_t(b) - t + 1;
    const int64_t pathA = int64_t(r) - l, pathB = int64_t(b) - t;
    const bool wide = penWidth > 1;

    if (withInterior) {
        const DoubledEllipse inner{sumX, sumY, wide ? pathA : fillA, wide ? pathB : fillB, false};
        for (int32_t y = t; y <= b; ++y) {
            int32_t x1, x2;
            if (inner.Row(y, x1, x2)) AddSpan(interior, y, x1, x2);
        }
    }
    if (penWidth < 0) return;

    if (!wide) {
        // The border of the filled ellipse: pixels with a neighbour above, below, left or right
        // outside it.
        const DoubledEllipse fill{sumX, sumY, fillA, fillB, false};
        auto span = [&](int32_t y, int32_t& x1, int32_t& x2) {
            return y >= t && y <= b && fill.Row(y, x1, x2);
        };
        for (int32_t y = t; y <= b; ++y) {
            int32_t x1, x2;
            if (!span(y, x1, x2)) continue;
            int32_t h1 = x1 + 1, h2 = x2 - 1;
            int32_t a1, a2, b1, b2;
            if (span(y - 1, a1, a2) && span(y + 1, b1, b2)) {
                h1 = std::max({h1, a1, b1});
                h2 = std::min({h2, a2, b2});
            } else {
                h2 = h1 - 1;
            }
            AddRowMinusHole(outline, y, x1, x2, h1, h2);
        }
        return;
    }

    // A band of the pen's width centred on the path: inside the outer ellipse, not strictly
    // inside the inner one (doubled radii grow and shrink by the width).
    const DoubledEllipse outer{sumX, sumY, pathA + penWidth, pathB + penWidth, true};
    const DoubledEllipse hole{sumX, sumY, pathA - penWidth, pathB - penWidth, true};
    const int32_t reach = (penWidth + 1) / 2;
    for (int32_t y = t - reach; y <= b + reach; ++y) {
        int32_t x1, x2;
        if (!outer.Row(y, x1, x2)) continue;
        int32_t h1 = 0, h2 = -1;
        if (!hole.Row(y, h1, h2)) h2 = h1 - 1;
        AddRowMinusHole(outline, y, x1, x2, h1, h2);
    }
}
