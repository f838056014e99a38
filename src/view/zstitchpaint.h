#pragma once
// The chart view's cell decorations: once per paint it chooses the display mode (real view,
// marks or nothing), then draws every visible cell with the cell painter, reading the cells of a
// bead chart's shifted columns (or rows) where the planes hold them and drawing them there.
#include <cstdint>

#include "view/zcellpainter.h"
#include "view/zdbase.h"
#include "view/zplaneset.h"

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

class ZStitchPaint {
public:
    // What the view's paint needs beyond its own flags.
    void SetMarkTable(const ZStitch_MarkTable* marks) { marks_ = marks; }
    // The texture picture ("RIMG", 8 bits); null draws the real view in plain colours.
    void SetTextures(const ZDIB* textures) { textures_ = textures; }
    void SetBeadTextures(bool on) { beadTextures_ = on; }
    bool BeadTextures() const { return beadTextures_; }
    void SetClothKind(int clothKind) { clothKind_ = clothKind; }

    // Draws the decorations of the cells (clamped to the picture) of one paint of the chart view.
    void PaintCells(ZPaintContext& context, const ZPlaneSet& planes, const ZRect& cells, int magnification,
                    ZColor sheet, bool showMarks, bool realView);

    ZCellPainter& Painter() { return painter_; }

private:
    const ZStitch_MarkTable* marks_ = nullptr;
    const ZDIB* textures_ = nullptr;
    bool beadTextures_ = false;
    int clothKind_ = 0;
    ZCellPainter painter_;
};
