#pragma once
// What the chart renderer reads of the cells: the display mode for a scale, the texture set, the
// four quarters of a cell as the planes hold them, and a window of the picture with a floating
// area laid over it.
#include <cstdint>

#include "render/zcellpainter.h"
#include "document/zplaneset.h"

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
