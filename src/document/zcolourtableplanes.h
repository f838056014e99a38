#pragma once
// Direct access to the quarters of the chart's planes for the colour table operations, which
// visit every quarter of the picture: row pointers instead of per-pixel look-ups. An attribute
// plane that is absent (or not 8 bits of the picture's size) reads as 0 and ignores writes.
#include <cstdint>

#include "lib/zcolour.h"
#include "lib/zrect.h"
#include "document/zplaneset.h"

class ZQuarterAccess {
public:
    explicit ZQuarterAccess(ZPlaneSet& planes)
        : planes_(planes),
          valid_(planes.HasPixels() && planes.Image().BitsPerPixel() == 24),
          attr1_(valid_ && Matches(planes.Attr1())),
          attr2_(valid_ && Matches(planes.Attr2())) {}

    // The picture is a 24-bit image plane with pixels; nothing is visited otherwise.
    bool Valid() const { return valid_; }
    bool HasAttr1() const { return attr1_; }
    int32_t Width() const { return valid_ ? planes_.Width() : 0; }
    int32_t Height() const { return valid_ ? planes_.Height() : 0; }

    // One quarter: its colour bytes and its two attribute values.
    struct Quarter {
        uint8_t* rgb;  // blue, green, red
        uint8_t& attr1;
        uint8_t& attr2;
        ZColour Colour() const { return ZRgb(rgb[2], rgb[1], rgb[0]); }
        void SetColour(ZColour c) const {
            rgb[0] = uint8_t(ZBlue(c));
            rgb[1] = uint8_t(ZGreen(c));
            rgb[2] = uint8_t(ZRed(c));
        }
    };

    // Visits every quarter row by row (y outer) or column by column (x outer); f(x, y, quarter).
    template <class F>
    void ForEachByRows(F&& f) {
        for (int32_t y = 0; y < Height(); ++y) {
            Rows rows = RowsAt(y);
            for (int32_t x = 0; x < Width(); ++x) Visit(rows, x, y, f);
        }
    }
    template <class F>
    void ForEachByColumns(F&& f) {
        for (int32_t x = 0; x < Width(); ++x)
            for (int32_t y = 0; y < Height(); ++y) {
                Rows rows = RowsAt(y);
                Visit(rows, x, y, f);
            }
    }

private:
    struct Rows {
        uint8_t* image;
        uint8_t* attr1;
        uint8_t* attr2;
    };
    bool Matches(const ZDIB& plane) const {
        return plane.HasPixels() && plane.BitsPerPixel() == 8 && plane.Width() == planes_.Width() &&
               plane.Height() == planes_.Height();
    }
    Rows RowsAt(int32_t y) {
        return Rows{planes_.Image().Row(y), attr1_ ? planes_.Attr1().Row(y) : nullptr,
                    attr2_ ? planes_.Attr2().Row(y) : nullptr};
    }
    template <class F>
    void Visit(const Rows& rows, int32_t x, int32_t y, F& f) {
        uint8_t none1 = 0, none2 = 0;
        Quarter q{rows.image + 3 * size_t(x), rows.attr1 ? rows.attr1[x] : none1,
                  rows.attr2 ? rows.attr2[x] : none2};
        f(x, y, q);
    }

    ZPlaneSet& planes_;
    bool valid_;
    bool attr1_;
    bool attr2_;
};

// A rectangle grown point by point; empty until the first point.
struct ZGrowingRect {
    ZRect rect;
    bool empty = true;
    void Add(int32_t x, int32_t y) {
        if (empty) {
            rect = ZRect{x, y, x, y};
            empty = false;
            return;
        }
        if (x < rect.left) rect.left = x;
        if (x > rect.right) rect.right = x;
        if (y < rect.top) rect.top = y;
        if (y > rect.bottom) rect.bottom = y;
    }
    // The rectangle, or the single top-left pixel when nothing was added (an undo step must
    // still be recorded for the label that names it).
    ZRect OrFirstPixel() const { return empty ? ZRect{0, 0, 0, 0} : rect; }
};
