/*
 * Paints one chart cell in one of two display modes: DrawCell runs the steps of the chosen mode.
 * Real view draws a shaded texture tile, then partial stitches as thread lines; marks mode draws
 * the partial stitches, then the cell's mark. Tiles are built once per thread colour, stitched
 * flag and cloth variant, and SetStyle empties their cache when the sheet, texture image or slot
 * changes. Once SetPixels has given direct access to the target's pixel words, textures are copied
 * straight into them and marks of plain cells are replayed from sprites read back after the first
 * drawing. Otherwise everything goes through the surface.
 */
#include "render/zcellpainter.h"

#include <algorithm>

#include "lib/zglyph.h"
#include "palette/zmarktable.h"
#include "document/zthreadline.h"

namespace {

// Both caches are cleared whole when they reach these sizes; single entries are never evicted.
constexpr size_t kMaxCachedTiles = 1024;
constexpr size_t kMaxCachedMarks = 4096;

// The same conversion as ZBackBuffer::Word: a colour becomes an opaque pixel word with red and
// blue swapped.
uint32_t Word(ZColour c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

ZPointF AsF(ZPoint p) {
    return ZPointF{double(p.x), double(p.y)};
}

}  // namespace

// Needs a non-zero colour index in quarter 0 and no partial kind in any quarter; the other
// quarters' colours are not compared.
bool ZCellValues::IsFullCross() const {
    if (quarters[0].colourIndex == 0) return false;
    for (const ZQuarter& q : quarters)
        if (q.kind != kPartialNone) return false;
    return true;
}

// Quarter 0 must have a colour and no partial kind, and all four quarters must share its colour.
// The other quarters' kinds are not checked here.
bool ZCellValues::ShowsMark() const {
    if (quarters[0].colourIndex == 0 || quarters[0].kind != kPartialNone) return false;
    for (const ZQuarter& q : quarters)
        if (q.colour != quarters[0].colour) return false;
    return true;
}

ZMarkPlacement PlaceMark(const ZRect& cell) {
    const int32_t width = cell.right - cell.left + 1;
    const int32_t height = cell.bottom - cell.top + 1;
    // The box is the cell less 4 pixels when a side exceeds 10, else less 2, and at least 1: a
    // 12-pixel cell gives 8, an 8-pixel cell gives 6.
    const int32_t boxW = std::max(1, width - (width > 10 ? 4 : 2));
    const int32_t boxH = std::max(1, height - (height > 10 ? 4 : 2));
    ZMarkPlacement p;
    p.glyphBox = ZRect::FromSize(cell.left + 2, cell.top + 2, boxW, boxH);
    p.textX = cell.left + 3;
    // A 12-pixel-tall cell gives boxH 8, textBottom at top + 7 and a font height of 6.
    p.textBottom = cell.top + boxH - 1;
    p.fontHeight = std::max(1, boxH - 2);
    return p;
}

// Bit 0 of the quarter number picks the right half and bit 1 the bottom half, so 0 is top-left and
// 3 is bottom-right. Cell 0..9 gives centre 5, left half 0..4 and right half 5..9; cell 0..8 gives
// centre 4, left half 0..3 and right half 4..8.
ZQuarterGeometry QuarterGeometry(const ZRect& cell, int quarter) {
    const int32_t L = cell.left, T = cell.top, R = cell.right, B = cell.bottom;
    const int32_t cx = L + (R - L + 1) / 2;
    const int32_t cy = T + (B - T + 1) / 2;
    const bool right = (quarter & 1) != 0;
    const bool bottom = (quarter & 2) != 0;
    ZQuarterGeometry g;
    g.rect = ZRect{right ? cx : L, bottom ? cy : T, right ? R : cx - 1, bottom ? B : cy - 1};
    g.corner = ZPoint{right ? R : L, bottom ? B : T};
    g.centre = ZPoint{cx, cy};
    return g;
}

ZColour ShadeColour(ZColour colour, uint8_t texel) {
    // Each channel is scaled by k / 256 with k = texel + 30, capped at 255 so k never reaches 256.
    // Texel 98 gives k 128 and halves the colour; texel 0 gives 30 / 256.
    const uint32_t k = texel >= 226 ? 255 : uint32_t(texel) + 30;
    auto channel = [k](uint32_t c) { return std::min<uint32_t>(c * k / 256, 255); };
    return ZRgb(channel(ZRed(colour)), channel(ZGreen(colour)), channel(ZBlue(colour)));
}

void ZCellPainter::SetStyle(const ZCellStyle& style) {
    // Tiles depend only on the sheet, the texture image and the slot, so changing the mode or the
    // marks keeps them.
    const bool tilesStay = style.sheet == style_.sheet && style.textures == style_.textures &&
                           style.slot.x == style_.slot.x && style.slot.y == style_.slot.y &&
                           style.slot.size == style_.slot.size;
    if (!tilesStay) DropTiles();
    style_ = style;
}

void ZCellPainter::SetPixels(const ZCellPixels* pixels) {
    // A null pointer or null data switches back to drawing through the surface. The struct is
    // copied, but the memory its data points to must stay valid while drawing.
    hasPixels_ = pixels != nullptr && pixels->data != nullptr;
    if (hasPixels_) pixels_ = *pixels;
}

void ZCellPainter::DropTiles() {
    tiles_.clear();
}

ZCellPainter::Tile& ZCellPainter::ShadedTile(ZColour thread, bool stitched, int variant) {
    // The thread colour goes above bit 8, bit 1 marks stitched and bit 0 the cloth variant.
    // Unstitched tiles drop the colour, so plain cloth needs only two entries; thread 0x123456,
    // stitched, variant 1 gives 0x12345603.
    const uint64_t key =
        (uint64_t(stitched ? thread : 0) << 8) | (stitched ? 2u : 0u) | uint64_t(variant & 1);
    auto found = tiles_.find(key);
    if (found != tiles_.end()) return found->second;
    // The whole cache is cleared before the new entry is added, so a tile reference must not be
    // kept across calls.
    if (tiles_.size() >= kMaxCachedTiles) tiles_.clear();

    Tile& tile = tiles_[key];
    const ZTextureSlot& slot = style_.slot;
    // A slot size of 0 still makes a 1x1 tile, filled flat because `textured` requires slot.size >
    // 0.
    const int32_t s = std::max(slot.size, 1);
    tile.words.resize(size_t(s) * size_t(s));
    const ZDIB* image = style_.textures;
    const bool textured = image != nullptr && image->HasPixels() && slot.size > 0;
    const int32_t clothX = TextureTileX(slot, variant != 0 ? kTextureClothB : kTextureClothA);
    const int32_t stitchX = TextureTileX(slot, kTextureStitch);
    for (int32_t y = 0; y < s; ++y) {
        for (int32_t x = 0; x < s; ++x) {
            ZColour colour;
            if (!textured) {
                colour = stitched ? thread : style_.sheet;
            } else {
                // The stitch texture's red channel is its intensity. Texels inside
                // kTextureThreadMin..kTextureThreadMax are thread; all others let the cloth
                // texture show.
                const uint8_t stitch = stitched ? uint8_t(ZRed(image->GetColour(stitchX + x, slot.y + y))) : 0;
                if (stitched && stitch >= kTextureThreadMin && stitch <= kTextureThreadMax) {
                    colour = ShadeColour(thread, stitch);
                } else {
                    colour =
                        ShadeColour(style_.sheet, uint8_t(ZRed(image->GetColour(clothX + x, slot.y + y))));
                }
            }
            tile.words[size_t(y) * size_t(s) + size_t(x)] = Word(colour);
        }
    }
    return tile;
}

void ZCellPainter::DrawTexture(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values) {
    const bool stitched = values.IsFullCross();
    // Cloth variant B where column and row have the same parity: a checkerboard.
    const int variant = ((values.column & 1) == (values.row & 1)) ? 1 : 0;
    Tile& tile = ShadedTile(values.quarters[0].colour, stitched, variant);
    const int32_t s = std::max(style_.slot.size, 1);
    const int32_t width = cell.right - cell.left + 1;
    const int32_t height = cell.bottom - cell.top + 1;
    if (width <= 0 || height <= 0) return;

    if (hasPixels_) {
        const ZRect& clip = pixels_.clip;
        const int32_t x0 = std::max(cell.left, clip.left), x1 = std::min(cell.right, clip.right);
        const int32_t y0 = std::max(cell.top, clip.top), y1 = std::min(cell.bottom, clip.bottom);
        // The map of tile columns is rebuilt only when the cell width or tile size changes, so a
        // run of equal cells reuses it. Width 10 with s 16 maps cell column 5 to tile column 8.
        if (columnMapWidth_ != width || columnMapSize_ != s) {
            columnMap_.resize(size_t(width));
            for (int32_t x = 0; x < width; ++x) columnMap_[size_t(x)] = x * s / width;
            columnMapWidth_ = width;
            columnMapSize_ = s;
        }
        // Shifted back by cell.left so the map can be indexed with absolute x; this holds only for
        // x inside the cell, which the clamping to x0..x1 ensures.
        const int32_t* map = columnMap_.data() - cell.left;
        for (int32_t y = y0; y <= y1; ++y) {
            // The tile row scales the same way: (y - top) * s / height.
            const uint32_t* source = tile.words.data() + size_t((y - cell.top) * s / height) * size_t(s);
            uint32_t* out = pixels_.data + size_t(y) * size_t(pixels_.pitch);
            for (int32_t x = x0; x <= x1; ++x) out[x] = source[map[x]];
        }
        return;
    }
    // Without pixel access the tile gets a 24-bit DIB, built once from its words with red and blue
    // swapped back. The surface then stretches the DIB over the cell.
    if (!tile.dib.HasPixels()) {
        if (!tile.dib.Create(s, s, 24)) return;
        for (int32_t y = 0; y < s; ++y)
            for (int32_t x = 0; x < s; ++x) {
                const uint32_t w = tile.words[size_t(y) * size_t(s) + size_t(x)];
                tile.dib.SetRaw(x, y, ((w >> 16) & 0xFF) | (w & 0xFF00) | ((w & 0xFF) << 16));
            }
    }
    surface.DrawDIB(tile.dib, ZRect{0, 0, s - 1, s - 1}, cell);
}

void ZCellPainter::DrawPartialStitches(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values) {
    bool any = false;
    for (const ZQuarter& q : values.quarters)
        any = any || (q.kind >= kPartialPetite && q.kind <= kPartialHalf);
    // Returns before the pen and brush are saved when no quarter has a kind in the petite..half
    // range.
    if (!any) return;
    const bool real = style_.mode == kDisplayRealView;
    ZPenBrushSaver saver(surface);
    for (int q = 0; q < 4; ++q) {
        const ZQuarter& quarter = values.quarters[q];
        if (quarter.kind < kPartialPetite || quarter.kind > kPartialHalf) continue;
        const ZQuarterGeometry g = QuarterGeometry(cell, q);
        const ZPointF centre = AsF(g.centre);
        const ZPointF corner = AsF(g.corner);
        switch (quarter.kind) {
            case kPartialPetite:
                // A petite stitch is drawn only in real view, as two thread lines crossing its
                // quarter's rectangle; marks mode draws nothing for it.
                if (real) {
                    const ZRect& r = g.rect;
                    DrawThreadLine(surface, quarter.colour, ZPointF{double(r.left), double(r.top)},
                                   ZPointF{double(r.right), double(r.bottom)});
                    DrawThreadLine(surface, quarter.colour, ZPointF{double(r.right), double(r.top)},
                                   ZPointF{double(r.left), double(r.bottom)});
                }
                break;
            case kPartialQuarter:
            case kPartialHalf:
                if (real) {
                    DrawThreadLine(surface, quarter.colour, corner, centre);
                } else {
                    // Marks mode first clears the quarter to the sheet colour, then draws a
                    // 2-pixel line toward the corner.
                    surface.FillRect(g.rect, style_.sheet);
                    surface.SetPen(ZPen{quarter.colour, 2, ZPenStyle::kSolid});
                    // The quarter stitch stops one pixel short of the centre.
                    const int32_t sx = g.corner.x < g.centre.x ? -1 : 1;
                    const int32_t sy = g.corner.y < g.centre.y ? -1 : 1;
                    const ZPoint from =
                        quarter.kind == kPartialQuarter ? ZPoint{g.centre.x + sx, g.centre.y + sy} : g.centre;
                    surface.Line(from.x, from.y, g.corner.x, g.corner.y);
                }
                break;
            case kPartialThreeQuarter: {
                const int32_t L = cell.left, T = cell.top, R = cell.right, B = cell.bottom;
                // The two corners beside K: the long leg runs between them.
                const ZPoint besideX{g.corner.x == L ? R : L, g.corner.y};
                const ZPoint besideY{g.corner.x, g.corner.y == T ? B : T};
                if (real) {
                    DrawThreadLine(surface, quarter.colour, corner, centre);
                    DrawThreadLine(surface, quarter.colour, AsF(besideX), centre);
                    DrawThreadLine(surface, quarter.colour, AsF(besideY), centre);
                } else {
                    surface.SetPen(ZPen{quarter.colour, 1, ZPenStyle::kSolid});
                    surface.SetBrush(ZBrush::Solid(quarter.colour));
                    const ZPoint triangle[3] = {besideX, g.corner, besideY};
                    surface.Polygon(triangle, 3);
                }
                break;
            }
            default:
                break;
        }
    }
}

void ZCellPainter::DrawMarkFigure(ZDrawSurface& surface, const ZRect& cell, uint32_t code, uint8_t kind) {
    // The mark kind decides how the code becomes a figure: a glyph index in the glyph box, one
    // byte in the Symbol font, a low byte as one UTF-16 unit, or otherwise a whole code point.
    const ZMarkPlacement place = PlaceMark(cell);
    ZFont font;
    font.height = place.fontHeight;
    const int align = kTextLeft | kTextBottom;
    switch (kind) {
        case kMarkKindGlyph:
            DrawGlyph(surface, place.glyphBox, uint16_t(code));
            break;
        case kMarkKindSymbol: {
            font.face = "Symbol";
            const char byte = char(code & 0xFF);
            surface.DrawText(place.textX, place.textBottom, std::string_view(&byte, 1), font, align);
            break;
        }
        case kMarkKindText: {
            // Marks are Latin characters (the sequence's section sign is 0xA7): drawn as such
            // whatever the system's code page, so a chart shows the same marks everywhere.
            const char16_t unit = char16_t(code & 0xFF);
            surface.DrawTextUtf16(place.textX, place.textBottom, std::u16string_view(&unit, 1), font, align);
            break;
        }
        default: {
            char16_t units[2];
            size_t count = 1;
            // Codes above 0xFFFF become a surrogate pair: 0x1F600 gives v 0xF600, hence 0xD83D and
            // 0xDE00. Codes beyond 0x10FFFF keep only their low 16 bits.
            if (code > 0xFFFF && code <= 0x10FFFF) {
                const uint32_t v = code - 0x10000;
                units[0] = char16_t(0xD800 + (v >> 10));
                units[1] = char16_t(0xDC00 + (v & 0x3FF));
                count = 2;
            } else {
                units[0] = char16_t(code & 0xFFFF);
            }
            surface.DrawTextUtf16(place.textX, place.textBottom, std::u16string_view(units, count), font,
                                  align);
            break;
        }
    }
}

bool ZCellPainter::DrawMarkSprite(ZDrawSurface& surface, const ZRect& cell, uint32_t code, uint8_t kind,
                                  ZColour cellColour, ZColour ink) {
    const int32_t width = cell.right - cell.left + 1;
    const int32_t height = cell.bottom - cell.top + 1;
    const ZRect& clip = pixels_.clip;
    // The whole cell must lie inside the pixel clip and each side must be under 4096. The key
    // packs width and height into 12 bits each, and ink offsets are stored in 16 bits.
    if (width <= 0 || height <= 0 || width >= 4096 || height >= 4096 || cell.left < clip.left ||
        cell.top < clip.top || cell.right > clip.right || cell.bottom > clip.bottom)
        return false;
    const MarkKey key{
        (uint64_t(code) << 32) | (uint64_t(kind) << 24) | (uint64_t(width) << 12) | uint64_t(height),
        cellColour};
    const auto found = sprites_.find(key);
    if (found != sprites_.end()) {
        // A cached sprite writes only its ink pixels at their offsets and leaves the cell's other
        // pixels as they are.
        for (const MarkInk& ink : found->second.ink)
            pixels_.data[size_t(cell.top + ink.y) * size_t(pixels_.pitch) + size_t(cell.left + ink.x)] =
                ink.word;
        return true;
    }
    // The first cell must show nothing but its colour, or its pixels would not fit the others.
    const uint32_t plain = Word(cellColour);
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* row = pixels_.data + size_t(cell.top + y) * size_t(pixels_.pitch) + cell.left;
        for (int32_t x = 0; x < width; ++x)
            if (row[x] != plain) return false;
    }
    // The sprite cache is likewise cleared whole when full.
    if (sprites_.size() >= kMaxCachedMarks) sprites_.clear();

    // The first cell: drawn by the surface, kept to the cell, then read back.
    const ZColour previousText = surface.TextColour();
    const ZBackMode previousMode = surface.BackMode();
    surface.SetTextColour(ink);
    surface.SetBackMode(ZBackMode::kTransparent);
    surface.SetClip(cell);
    DrawMarkFigure(surface, cell, code, kind);
    surface.SetClip(clip);
    surface.SetTextColour(previousText);
    surface.SetBackMode(previousMode);

    MarkSprite& sprite = sprites_[key];
    sprite.ink.clear();
    // Every pixel that differs from the plain cell colour is recorded with its alpha byte forced
    // to 0xFF, so a replay writes an opaque word.
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* row = pixels_.data + size_t(cell.top + y) * size_t(pixels_.pitch) + cell.left;
        for (int32_t x = 0; x < width; ++x)
            if (row[x] != plain)
                sprite.ink.push_back(MarkInk{uint16_t(x), uint16_t(y), row[x] | 0xFF000000u});
    }
    return true;
}

void ZCellPainter::DrawMark(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values) {
    if (style_.marks == nullptr || !values.ShowsMark()) return;
    const ZColour cellColour = values.quarters[0].colour;
    ZColour textColour = 0;
    const ZMark mark = style_.marks->MarkOf(values.quarters[0].colourIndex, cellColour, textColour);
    if (mark.code == 0 || mark.code == 0x20) return;  // a free entry or a space shows nothing
    // With marksOnPaper the ink becomes colour 0, whatever MarkOf set.
    if (style_.marksOnPaper) textColour = 0;
    // A cell of one colour throughout can take its mark from the kept pixels.
    bool plain = hasPixels_;
    for (const ZQuarter& q : values.quarters) plain = plain && q.kind == kPartialNone;
    if (plain && DrawMarkSprite(surface, cell, mark.code, mark.kind, cellColour, textColour)) return;
    const ZColour previousText = surface.TextColour();
    const ZBackMode previousMode = surface.BackMode();
    surface.SetTextColour(textColour);
    surface.SetBackMode(ZBackMode::kTransparent);
    DrawMarkFigure(surface, cell, mark.code, mark.kind);
    surface.SetTextColour(previousText);
    surface.SetBackMode(previousMode);
}

void ZCellPainter::DrawCell(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values) {
    // Real view draws the texture first so partial stitches lie on top; marks mode draws the mark
    // last. Any other mode draws nothing.
    switch (style_.mode) {
        case kDisplayRealView:
            DrawTexture(surface, cell, values);
            DrawPartialStitches(surface, cell, values);
            break;
        case kDisplayMarks:
            DrawPartialStitches(surface, cell, values);
            DrawMark(surface, cell, values);
            break;
        default:
            break;
    }
}

// A fresh painter for each call, so no tile or sprite is kept between cells, and without SetPixels
// all drawing goes through the surface.
void DrawStitchCell(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values,
                    const ZCellStyle& style) {
    ZCellPainter painter;
    painter.SetStyle(style);
    painter.DrawCell(surface, cell, values);
}
