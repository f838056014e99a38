/*
 * Turns the chart's planes into what the cell painter takes. It picks the display mode from the
 * view settings and scale, and it picks the texture set. It reads one cell's four quarters
 * (colour, colour index, kind) from the image plane and the two attribute planes. It also builds a
 * window of the picture with a floating area laid over it. Quarter q of a cell always lies at
 * pixel (q & 1, q >> 1) from the cell's first pixel.
 */
#include "render/zchartcells.h"

#include <algorithm>
#include <cstring>

#include "palette/ztexturegen.h"

ZCellDisplayMode ChooseDisplayMode(bool realView, bool showMarks, int magnification, double scaleX,
                                   double scaleY) {
    // Magnification 1 never gives the real view. Marks need more than 2 target pixels per bitmap
    // pixel on both axes, so a scale of exactly 2.0 falls through to plain.
    if (realView && magnification > 1) return kDisplayRealView;
    if (showMarks && scaleX > 2.0 && scaleY > 2.0) return kDisplayMarks;
    return kDisplayPlain;
}

int TextureSetFor(bool beadTextures, int clothKind) {
    if (beadTextures) return kTextureSetBeads;
    // Only cloth kind 1 selects Aida; every other value gives linen.
    return clothKind == 1 ? kTextureSetAida : kTextureSetLinen;
}

ZCellValues ReadCellValues(const ZPlaneSet& planes, int32_t column, int32_t row, int32_t offsetX,
                           int32_t offsetY) {
    ZCellValues values;
    values.column = column;
    values.row = row;
    const ZDIB& image = planes.Image();
    const ZDIB& attr1 = planes.Attr1();
    const ZDIB& attr2 = planes.Attr2();
    // x0, y0 is the top-left quarter's pixel. The cell also reads x0 + 1 and y0 + 1, so the fast
    // path needs both of them inside the image.
    const int32_t x0 = column * kCellUnit + offsetX;
    const int32_t y0 = row * kCellUnit + offsetY;
    // The chart's own planes (24, 8 and 8 bits) are read straight from their rows; anything else,
    // and reads beyond the edge, through the bitmap's clamping reads.
    const bool inside = x0 >= 0 && y0 >= 0 && x0 + 1 < image.Width() && y0 + 1 < image.Height();
    if (inside && image.BitsPerPixel() == 24 && attr1.BitsPerPixel() == 8 && attr2.BitsPerPixel() == 8 &&
        attr1.Width() == image.Width() && attr1.Height() == image.Height() &&
        attr2.Width() == image.Width() && attr2.Height() == image.Height()) {
        for (int dy = 0; dy < 2; ++dy) {
            const uint8_t* pixel = image.Row(y0 + dy) + size_t(x0) * 3;
            const uint8_t* index = attr1.Row(y0 + dy) + x0;
            const uint8_t* kind = attr2.Row(y0 + dy) + x0;
            for (int dx = 0; dx < 2; ++dx) {
                ZQuarter& quarter = values.quarters[dy * 2 + dx];
                // The 24-bit rows hold blue, green, red for each pixel, so byte 2 is red and byte
                // 0 is blue. Index dy * 2 + dx gives the TL, TR, BL, BR order.
                quarter.colour = ZRgb(pixel[3 * dx + 2], pixel[3 * dx + 1], pixel[3 * dx]);
                quarter.colourIndex = index[dx];
                quarter.kind = kind[dx];
            }
        }
        return values;
    }
    for (int q = 0; q < 4; ++q) {
        const int32_t x = x0 + (q & 1);
        const int32_t y = y0 + (q >> 1);
        ZQuarter& quarter = values.quarters[q];
        quarter.colour = image.GetColour(x, y);
        // A missing attribute plane reads as 0 for every quarter.
        quarter.colourIndex = attr1.HasPixels() ? uint8_t(attr1.GetRaw(x, y)) : 0;
        quarter.kind = attr2.HasPixels() ? uint8_t(attr2.GetRaw(x, y)) : 0;
    }
    return values;
}

bool MergeFloatingCells(const ZPlaneSet& picture, const ZRect& windowIn, const ZPlaneSet& area,
                        const ZDIB& mask, ZPoint areaTopLeft, ZFloatingCells& out) {
    if (!picture.HasPixels()) return false;
    // The window is clamped to the picture first. For example, -3, -3 to 10, 10 on an 8 x 8
    // picture becomes 0, 0 to 7, 7, giving w = h = 8 and origin 0, 0.
    const ZRect window{std::max(windowIn.left, 0), std::max(windowIn.top, 0),
                       std::min(windowIn.right, picture.Width() - 1),
                       std::min(windowIn.bottom, picture.Height() - 1)};
    if (window.right < window.left || window.bottom < window.top) return false;
    const int32_t w = window.right - window.left + 1;
    const int32_t h = window.bottom - window.top + 1;
    ZPlaneSet& cells = out.cells;
    // Planes from a previous call are kept when they have this size, a 24-bit image and both
    // attribute planes. Otherwise they are made anew, and a failed Create fails the whole merge.
    if (cells.Width() != w || cells.Height() != h || cells.Image().BitsPerPixel() != 24 ||
        !cells.Attr1().HasPixels() || !cells.Attr2().HasPixels()) {
        if (!cells.Create(w, h, 0)) return false;
    }
    out.origin = ZPoint{window.left, window.top};

    // The picture's window: whole rows of bytes where the formats agree (the chart's own planes),
    // pixel by pixel otherwise.
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& from = picture.PlaneAt(plane);
        ZDIB& to = cells.PlaneAt(plane);
        if (!from.HasPixels()) {
            // A plane the picture lacks is zeroed, so values from a previous window are not left
            // in it.
            to.Fill(0);
            continue;
        }
        const int32_t bits = from.BitsPerPixel();
        // Whole rows are copied when both planes have the same depth in whole bytes. Otherwise
        // pixels are converted one by one: the image through colours, the attribute planes through
        // raw values.
        if (bits == to.BitsPerPixel() && bits % 8 == 0) {
            const size_t bytes = size_t(w) * size_t(bits / 8);
            for (int32_t y = 0; y < h; ++y)
                std::memcpy(to.Row(y), from.Row(window.top + y) + size_t(window.left) * size_t(bits / 8),
                            bytes);
            continue;
        }
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                to.SetRaw(x, y,
                          plane == ZPlaneSet::kImage ? from.GetColour(window.left + x, window.top + y)
                                                     : from.GetRaw(window.left + x, window.top + y));
    }

    // The area's unmasked pixels inside the window, written as putting the area down writes them.
    if (!area.HasPixels()) return true;
    const bool masked = mask.HasPixels();
    // x0..x1 and y0..y1 are the area's rectangle cut to the window, in picture pixels. ax, ay
    // below are the same pixel counted from the area's top-left, which is where the mask is read.
    const int32_t x0 = std::max(window.left, areaTopLeft.x), y0 = std::max(window.top, areaTopLeft.y);
    const int32_t x1 = std::min(window.right, areaTopLeft.x + area.Width() - 1);
    const int32_t y1 = std::min(window.bottom, areaTopLeft.y + area.Height() - 1);
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& from = area.PlaneAt(plane);
        ZDIB& to = cells.PlaneAt(plane);
        if (!from.HasPixels()) continue;
        const bool raw = from.BitsPerPixel() == to.BitsPerPixel();
        for (int32_t y = y0; y <= y1; ++y) {
            const int32_t ay = y - areaTopLeft.y;
            for (int32_t x = x0; x <= x1; ++x) {
                const int32_t ax = x - areaTopLeft.x;
                // A nonzero mask value keeps the picture's pixel. Without a mask, every pixel of
                // the area is written.
                if (masked && mask.GetRaw(ax, ay) != 0) continue;
                to.SetRaw(x - window.left, y - window.top, raw ? from.GetRaw(ax, ay) : from.GetColour(ax, ay));
            }
        }
    }
    return true;
}
