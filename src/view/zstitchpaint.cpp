#include "view/zstitchpaint.h"

#include <algorithm>
#include <cstring>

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

bool MergeFloatingCells(const ZPlaneSet& picture, const ZRect& windowIn, const ZPlaneSet& area,
                        const ZDIB& mask, ZPoint areaTopLeft, ZFloatingCells& out) {
    if (!picture.HasPixels()) return false;
    const ZRect window{std::max(windowIn.left, 0), std::max(windowIn.top, 0),
                       std::min(windowIn.right, picture.Width() - 1),
                       std::min(windowIn.bottom, picture.Height() - 1)};
    if (window.right < window.left || window.bottom < window.top) return false;
    const int32_t w = window.right - window.left + 1;
    const int32_t h = window.bottom - window.top + 1;
    ZPlaneSet& cells = out.cells;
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
            to.Fill(0);
            continue;
        }
        const int32_t bits = from.BitsPerPixel();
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
                          plane == ZPlaneSet::kImage ? from.GetColor(window.left + x, window.top + y)
                                                     : from.GetRaw(window.left + x, window.top + y));
    }

    // The area's unmasked pixels inside the window, written as putting the area down writes them.
    if (!area.HasPixels()) return true;
    const bool masked = mask.HasPixels();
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
                if (masked && mask.GetRaw(ax, ay) != 0) continue;
                to.SetRaw(x - window.left, y - window.top, raw ? from.GetRaw(ax, ay) : from.GetColor(ax, ay));
            }
        }
    }
    return true;
}

void ZStitchPaint::PaintCells(ZPaintContext& context, const ZPlaneSet& planes, const ZRect& cellsIn,
                              int magnification, ZColor sheet, bool showMarks, bool realView, ZPoint origin) {
    const ZViewGeometry& g = context.geometry;
    const ZCellDisplayMode mode = ChooseDisplayMode(realView, showMarks, magnification, g.scaleX, g.scaleY);
    if (mode == kDisplayPlain || context.surface == nullptr || !planes.HasPixels()) return;
    const int32_t unit = g.unit > 0 ? g.unit : kCellUnit;
    const ZRect cells{std::max(cellsIn.left, origin.x), std::max(cellsIn.top, origin.y),
                      std::min(cellsIn.right, origin.x + planes.Width() / unit - 1),
                      std::min(cellsIn.bottom, origin.y + planes.Height() / unit - 1)};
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
            ZCellValues values = ReadCellValues(planes, c - origin.x, r - origin.y, offsetX, offsetY);
            values.column = c;
            values.row = r;
            painter_.DrawCell(surface, rect, values);
        }
    }
    painter_.SetPixels(nullptr);
}

void ZStitchPaint::PaintFloatingArea(ZPaintContext& context, const ZPlaneSet& picture, const ZPlaneSet& area,
                                     const ZDIB& mask, ZPoint areaTopLeft, int magnification, ZColor sheet,
                                     bool showMarks, bool realView) {
    const ZViewGeometry& g = context.geometry;
    if (!area.HasPixels() || !picture.HasPixels()) return;
    const int32_t unit = g.unit > 0 ? g.unit : kCellUnit;
    const ZRect visible = context.visiblePixels;
    const ZRect pixels{std::max(areaTopLeft.x, visible.left), std::max(areaTopLeft.y, visible.top),
                       std::min(areaTopLeft.x + area.Width() - 1, visible.right),
                       std::min(areaTopLeft.y + area.Height() - 1, visible.bottom)};
    if (pixels.right < pixels.left || pixels.bottom < pixels.top) return;
    const ZRect windowArea = g.BitmapToWindow(pixels);
    const ZRect clip{std::max(windowArea.left, context.pictureClip.left),
                     std::max(windowArea.top, context.pictureClip.top),
                     std::min(windowArea.right, context.pictureClip.right),
                     std::min(windowArea.bottom, context.pictureClip.bottom)};
    if (clip.right < clip.left || clip.bottom < clip.top) return;

    // Without decorations the area's own unmasked pixels are all there is to paint; with them,
    // every cell is drawn from the picture with the area laid over it.
    const bool decorate =
        context.surface != nullptr &&
        ChooseDisplayMode(realView, showMarks, magnification, g.scaleX, g.scaleY) != kDisplayPlain;
    // Cells drawn: those under the area and one more around them, whose figures and (in bead
    // charts) half-cell shifted drawing may reach into it. Cells read: one more again, so that the
    // shifted reads of the drawn cells find the picture's own pixels.
    const ZRect cells{FloorDiv(pixels.left, unit) - 1, FloorDiv(pixels.top, unit) - 1,
                      FloorDiv(pixels.right, unit) + 1, FloorDiv(pixels.bottom, unit) + 1};
    const ZRect window{(cells.left - 1) * unit, (cells.top - 1) * unit, (cells.right + 2) * unit - 1,
                       (cells.bottom + 2) * unit - 1};
    if (decorate && !MergeFloatingCells(picture, window, area, mask, areaTopLeft, floating_)) return;
    const ZPlaneSet& merged = floating_.cells;
    const ZDIB& image = decorate ? merged.Image() : area.Image();
    const ZPoint origin = decorate ? floating_.origin : areaTopLeft;
    const bool skipMasked = !decorate && mask.HasPixels();

    // The quarters' colour blocks inside the area, as the picture's own blocks are painted. A
    // skipped (masked) pixel keeps the picture's block, which is the same in every window row of
    // its bitmap row, so whole window rows can still be copied down.
    ZBackBuffer& buffer = context.buffer;
    for (int32_t by = pixels.top; by <= pixels.bottom; ++by) {
        const int32_t y0 = std::max(g.WindowY(by), clip.top);
        const int32_t y1 = std::min(g.WindowY(by + 1) - 1, clip.bottom);
        if (y0 > y1) continue;
        uint32_t* row = buffer.Row(y0);
        for (int32_t bx = pixels.left; bx <= pixels.right; ++bx) {
            if (skipMasked && mask.GetRaw(bx - areaTopLeft.x, by - areaTopLeft.y) != 0) continue;
            const int32_t x0 = std::max(g.WindowX(bx), clip.left);
            const int32_t x1 = std::min(g.WindowX(bx + 1) - 1, clip.right);
            const uint32_t word = ZBackBuffer::Word(image.GetColor(bx - origin.x, by - origin.y));
            for (int32_t x = x0; x <= x1; ++x) row[x] = word;
        }
        const size_t bytes = size_t(clip.right - clip.left + 1) * sizeof(uint32_t);
        for (int32_t y = y0 + 1; y <= y1; ++y) std::memcpy(buffer.Row(y) + clip.left, row + clip.left, bytes);
    }

    if (!decorate) return;
    ZPaintContext local{buffer, context.surface, g, cells, pixels, clip};
    context.surface->SetClip(clip);
    PaintCells(local, merged, cells, magnification, sheet, showMarks, realView,
               ZPoint{floating_.origin.x / unit, floating_.origin.y / unit});
    context.surface->SetClip(context.pictureClip);
}
