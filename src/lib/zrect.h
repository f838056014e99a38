/*
 * Holds a rectangle as four inclusive edges. Width and Height take the absolute difference, so
 * reversed edges still measure, while Contains holds only for points between left..right and
 * top..bottom in that order.
 */
#pragma once
// A rectangle whose four edges are all inclusive: width = |right - left| + 1.
#include <cstdint>
#include <cstdlib>

struct ZRect {
    int32_t left = 0, top = 0, right = -1, bottom = -1;

    // FromSize(2, 3, 4, 5) gives right 5 and bottom 7, and Width() then returns 4.
    static constexpr ZRect FromSize(int32_t x, int32_t y, int32_t w, int32_t h) {
        return ZRect{x, y, x + w - 1, y + h - 1};
    }
    int32_t Width() const { return std::abs(right - left) + 1; }
    int32_t Height() const { return std::abs(bottom - top) + 1; }
    bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const ZRect&) const = default;
};
