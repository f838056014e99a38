#include "view/zstitchpaint.h"

#include <algorithm>

#include "palette/ztexturegen.h"

ZCellDisplayMode ChooseDisplayMode(bool realView, bool showMarks, int magnification, double scaleX,
                                   double scaleY) {
    if (realView && magnification > 1) return kDisplayRealView;
    if (showMarks && scaleX > 2.0 && scaleY > 2.0) return kDisplayMarks;
    return kDisplayPlain;
}

int TextureSetFor(bool beadTextures, int clothKind) {
    if (beadTextures) return kTextureSetBeads;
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
        quarter.colour = image.GetColor(x, y);
        quarter.colourIndex = attr1.HasPixels() ? uint8_t(attr1.GetRaw(x, y)) : 0;
        quarter.kind = attr2.HasPixels() ? uint8_t(attr2.GetRaw(x, y)) : 0;
    }
    return values;
}

void ZStitchPaint::PaintCells(ZPaintContext& context, const ZPlaneSet& planes, const ZRect& cellsIn,
                              int magnification, ZColor sheet, bool showMarks, bool realView) {
    const ZViewGeometry& g = context.geometry;
    const ZCellDisplayMode mode = ChooseDisplayMode(realView, showMarks, magnification, g.scaleX, g.scaleY);
    if (mode == kDisplayPlain || context.surface == nullptr || !planes.HasPixels()) return;
    const int32_t unit = g.unit > 0 ? g.unit : kCellUnit;
    const ZRect cells{std::max(cellsIn.left, 0), std::max(cellsIn.top, 0),
                      std::min(cellsIn.right, planes.Width() / unit - 1),
                      std::min(cellsIn.bottom, planes.Height() / unit - 1)};
    if (cells.right < cells.left || cells.bottom < cells.top) return;

    ZCellStyle style;
    style.mode = mode;
    style.sheet = sheet;
    style.marks = marks_;
    if (mode == kDisplayRealView) {
        style.textures = textures_;
        if (!GetTextureSlot(magnification, TextureSetFor(beadTextures_, clothKind_), style.slot))
            style.slot = ZTextureSlot{};
    }
    painter_.SetStyle(style);
    const ZCellPixels pixels{context.buffer.Data(), context.buffer.Pitch(), context.pictureClip};
    painter_.SetPixels(context.buffer.Data() != nullptr ? &pixels : nullptr);

    ZDrawSurface& surface = *context.surface;
    for (int32_t r = cells.top; r <= cells.bottom; ++r) {
        const int32_t top = g.WindowY(r * unit);
        const int32_t bottom = g.WindowY((r + 1) * unit) - 1;
        const bool rowShifted = g.beadMode == 2 && g.IsShiftedLine(r);
        for (int32_t c = cells.left; c <= cells.right; ++c) {
            const int32_t left = g.WindowX(c * unit);
            const int32_t right = g.WindowX((c + 1) * unit) - 1;
            ZRect rect{left, top, right, bottom};
            int32_t offsetX = 0, offsetY = 0;
            // Bead charts: the planes hold a shifted column (row) half a cell lower (further
            // right); the cell is read there and drawn there.
            if (g.beadMode == 1 && g.IsShiftedLine(c)) {
                offsetY = unit / 2;
                const int32_t half = (bottom - top + 1) / 2;
                rect.top += half;
                rect.bottom += half;
            } else if (rowShifted) {
                offsetX = unit / 2;
                const int32_t half = (right - left + 1) / 2;
                rect.left += half;
                rect.right += half;
            }
            painter_.DrawCell(surface, rect, ReadCellValues(planes, c, r, offsetX, offsetY));
        }
    }
    painter_.SetPixels(nullptr);
}
