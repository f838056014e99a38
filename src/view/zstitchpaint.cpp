/*
 * Translates the view's geometry and paint context into the chart renderer's placement and target.
 */
#include "view/zstitchpaint.h"

ZChartPlacement ViewPlacement(const ZViewGeometry& g) {
    ZChartPlacement placement;
    placement.originX = g.OriginX();
    placement.originY = g.OriginY();
    // Scroll counts cells, so it is scaled by unit: scrollX 3 with unit 8 gives bitmap x 24.
    placement.firstX = g.scrollX * g.unit;
    placement.firstY = g.scrollY * g.unit;
    placement.scaleX = g.scaleX;
    placement.scaleY = g.scaleY;
    placement.fine = g.fine;
    placement.grid = ZBeadGrid{g.beadMode, g.beadParity, g.unit};
    return placement;
}

ZRenderTarget ViewTarget(const ZPaintContext& context) {
    return ZRenderTarget{context.buffer, context.surface, context.pictureClip};
}
