#pragma once
// Drawing of one chart cell beyond the colour blocks of its quarters: the real view's textures,
// the partial stitches and the mark. It depends only on its arguments (the cell's values, its
// rectangle on the surface, the display mode, the sheet colour, the mark table and the texture
// tiles), so the chart view, the exported picture and the printed page draw cells alike at any
// size and origin.
//
// A painter keeps what is worth keeping between cells and paints: texture tiles shaded for each
// colour in use. When the caller also hands over the pixels the surface draws into, texture
// cells are written into them directly instead of going through the surface.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "document/zcell.h"
#include "lib/zdib.h"
#include "lib/zdrawsurface.h"
#include "palette/ztexturegen.h"

class ZMarkTable;

enum ZCellDisplayMode : int {
    kDisplayPlain = 0,     // only the quarters' colour blocks (drawn by the caller)
    kDisplayMarks = 1,     // partial stitches as figures, full crosses with their marks
    kDisplayRealView = 2,  // cloth and stitches from the texture tiles, partial stitches as threads
};

// Quarter order: top-left, top-right, bottom-left, bottom-right (dx + 2 dy).
enum ZQuarterPosition : int { kQuarterTL = 0, kQuarterTR = 1, kQuarterBL = 2, kQuarterBR = 3 };

struct ZCellValues {
    ZQuarter quarters[4];
    // Cell indexes from the chart's top-left: the cloth variants alternate as a checkerboard.
    int32_t column = 0;
    int32_t row = 0;

    // Attribute plane 1 of the top-left quarter set and no quarter with a partial kind.
    bool IsFullCross() const;
    // A full cross whose four quarters hold one colour: it shows its mark.
    bool ShowsMark() const;
};

// What stays the same for every cell of one paint.
struct ZCellStyle {
    ZCellDisplayMode mode = kDisplayPlain;
    ZColour sheet = 0xFFFFFF;
    const ZMarkTable* marks = nullptr;  // null: no marks are drawn
    // The cells' colours are not filled in (a printout without Fill): marks are drawn in black
    // on the paper instead of in the colour that stands out from the cell's colour.
    bool marksOnPaper = false;
    // The greyscale texture picture ("RIMG") and the tiles of the current size and set in it.
    // Without a picture the real view shows plain cloth and stitch colours.
    const ZDIB* textures = nullptr;
    ZTextureSlot slot;
};

// The pixels a surface draws into: 0xFFRRGGBB words (the back buffer's layout), rows top-down.
// Only pixels inside the clip are written.
struct ZCellPixels {
    uint32_t* data = nullptr;
    int32_t pitch = 0;  // words per row
    ZRect clip;
};

// Mark placement in a cell of the given size: the box is the cell less 4 pixels (cells above 10
// pixels) or 2, at least 1, placed 2 pixels into the cell; text is drawn at height box - 2, 3 pixels
// from the cell's left, with its bottom at the cell's top + box height - 1.
struct ZMarkPlacement {
    ZRect glyphBox;
    int32_t textX = 0;
    int32_t textBottom = 0;
    int32_t fontHeight = 0;
};
ZMarkPlacement PlaceMark(const ZRect& cell);

// The quarter's rectangle inside the cell and the corner of the cell that lies in it.
struct ZQuarterGeometry {
    ZRect rect;
    ZPoint corner;  // K
    ZPoint centre;  // of the cell: cx = L + width / 2, cy = T + height / 2
};
ZQuarterGeometry QuarterGeometry(const ZRect& cell, int quarter);

// Shading of a texel: colour x (t + 30) / 256 per channel, the full colour from 226 up.
ZColour ShadeColour(ZColour colour, uint8_t texel);

class ZCellPainter {
public:
    ZCellPainter() = default;
    ZCellPainter(const ZCellPainter&) = delete;
    ZCellPainter& operator=(const ZCellPainter&) = delete;

    // Shaded tiles are kept while the sheet colour, the texture picture and the tile slot stay.
    void SetStyle(const ZCellStyle& style);
    const ZCellStyle& Style() const { return style_; }
    // The pixels the surface draws into, or null. They must be the surface's own pixels, drawn
    // immediately, for the direct writes to mix with what the surface draws.
    void SetPixels(const ZCellPixels* pixels);

    // Draws the cell into its rectangle (inclusive edges) in the style's display mode.
    void DrawCell(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values);

    // The steps of DrawCell, for callers that draw them in passes.
    void DrawTexture(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values);
    void DrawPartialStitches(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values);
    void DrawMark(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values);

    // Number of shaded tiles and mark sprites held (for tests of the caches).
    size_t CachedTiles() const { return tiles_.size(); }
    size_t CachedMarks() const { return sprites_.size(); }

private:
    struct Tile {
        std::vector<uint32_t> words;  // size x size, 0xFFRRGGBB
        ZDIB dib;                     // made on first use by a surface without pixels
    };
    Tile& ShadedTile(ZColour thread, bool stitched, int variant);
    void DropTiles();

    // The pixels of a mark drawn on a cell of one size and colour, taken from the first such cell;
    // later cells of that mark, size and colour get the same pixels written instead of drawing text
    // and figures again.
    struct MarkInk {
        uint16_t x, y;
        uint32_t word;
    };
    struct MarkSprite {
        std::vector<MarkInk> ink;
    };
    struct MarkKey {
        uint64_t mark;  // code, kind, width, height
        ZColour cell;
        bool operator==(const MarkKey&) const = default;
    };
    struct MarkKeyHash {
        size_t operator()(const MarkKey& k) const { return std::hash<uint64_t>()(k.mark * 31 + k.cell); }
    };
    void DrawMarkFigure(ZDrawSurface& surface, const ZRect& cell, uint32_t code, uint8_t kind);
    // Draws a mark on a plain cell through its sprite, taking the sprite first when needed;
    // false when the cell does not allow it (not wholly inside the pixels).
    bool DrawMarkSprite(ZDrawSurface& surface, const ZRect& cell, uint32_t code, uint8_t kind,
                        ZColour cellColour, ZColour ink);

    ZCellStyle style_;
    bool hasPixels_ = false;
    ZCellPixels pixels_;
    std::unordered_map<uint64_t, Tile> tiles_;
    std::unordered_map<MarkKey, MarkSprite, MarkKeyHash> sprites_;
    std::vector<int32_t> columnMap_;  // texture column of each cell column, for one cell width
    int32_t columnMapWidth_ = -1;
    int32_t columnMapSize_ = -1;
};

// Draws one cell with a painter of its own (no kept tiles): for single cells and tests.
void DrawStitchCell(ZDrawSurface& surface, const ZRect& cell, const ZCellValues& values,
                    const ZCellStyle& style);
