#pragma once
// The chart view's cell decorations: once per paint it chooses the display mode (real view,
// marks or nothing), then draws every visible cell with the cell painter, reading the cells of a
// bead chart's shifted columns (or rows) where the planes hold them and drawing them there.
#include <cstdint>

#include "render/zcellpainter.h"
#include "view/zdbase.h"
#include "document/zplaneset.h"

class ZStitch_MarkTable;

// Real view when it is on and the magnification is above 1; otherwise marks when they are on and
// both view scales are above 2; otherwise nothing beyond the quarters' colour blocks.
ZCellDisplayMode ChooseDisplayMode(bool realView, bool showMarks, int magnification, double scaleX,
                                   double scaleY);
// The texture set: beads whenever bead textures are on, else Aida for Aida cloth, else linen.
int TextureSetFor(bool beadTextures, int clothKind);

// The four quarters of a cell as the planes hold them. offsetX / offsetY move the reading by
// bitmap pixels (the half-cell shift of bead charts); reads beyond the planes clamp to the edge.
ZCellValues ReadCellValues(const ZPlaneSet& planes, int32_t column, int32_t row, int32_t offsetX = 0,
                           int32_t offsetY = 0);

// A window of the picture with a floating area laid on it: `cells` holds the picture's pixels
// from `origin` on (a pixel position, whole cells), and the area's unmasked pixels where they fall
// inside that window, exactly as putting the area down at `areaTopLeft` would leave them.
struct ZFloatingCells {
    ZPlaneSet cells;
    ZPoint origin;
};
// Fills `out` with the pixels of `window` (clamped to the picture) and the floating area over
// them. Only the window is touched, however large the area or the picture. False when the window
// misses the picture or its planes cannot be made. Planes already of the right size are reused.
bool MergeFloatingCells(const ZPlaneSet& picture, const ZRect& window, const ZPlaneSet& area,
                        const ZDIB& mask, ZPoint areaTopLeft, ZFloatingCells& out);

class ZStitchPaint {
public:
    // What the view's paint needs beyond its own flags.
    void SetMarkTable(const ZStitch_MarkTable* marks) { marks_ = marks; }
    // The texture picture ("RIMG", 8 bits); null draws the real view in plain colours.
    void SetTextures(const ZDIB* textures) { textures_ = textures; }
    void SetBeadTextures(bool on) { beadTextures_ = on; }
    bool BeadTextures() const { return beadTextures_; }
    void SetClothKind(int clothKind) { clothKind_ = clothKind; }

    // Draws the decorations of the cells (clamped to the planes) of one paint of the chart view.
    // The planes hold the picture's cells from cell `origin` on (a window of the picture), so cell
    // (c, r) is read at (c - origin.x, r - origin.y) and drawn at its place in the picture.
    void PaintCells(ZPaintContext& context, const ZPlaneSet& planes, const ZRect& cells, int magnification,
                    ZColor sheet, bool showMarks, bool realView, ZPoint origin = ZPoint{0, 0});

    // Draws a floating area whose top-left lies at picture pixel `areaTopLeft` as its cells would
    // look once put down: the quarters' colour blocks and the decorations of every cell the area
    // touches, each drawn from the picture with the area's unmasked pixels laid over it. Masked
    // pixels show the picture underneath. Only the window pixels of the area are painted.
    void PaintFloatingArea(ZPaintContext& context, const ZPlaneSet& picture, const ZPlaneSet& area,
                           const ZDIB& mask, ZPoint areaTopLeft, int magnification, ZColor sheet,
                           bool showMarks, bool realView);

    ZCellPainter& Painter() { return painter_; }

private:
    const ZStitch_MarkTable* marks_ = nullptr;
    const ZDIB* textures_ = nullptr;
    bool beadTextures_ = false;
    int clothKind_ = 0;
    ZCellPainter painter_;
    ZFloatingCells floating_;  // kept between paints: a dragged area repaints often
};
