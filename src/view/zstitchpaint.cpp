#include "view/zstitchpaint.h"

ZChartPlacement ViewPlacement(const ZViewGeometry& g) {
    ZChartPlacement placement;
    placement.originX = g.OriginX();
    placement.originY = g.OriginY();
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

ZChartRenderSource ZStitchPaint::Source(const ZPlaneSet& planes, const ZShapeSet* shapes, ZColour sheet,
                                        const ZViewGeometry& geometry) const {
    ZChartRenderSource source;
    source.planes = &planes;
    source.shapes = shapes;
    source.marks = marks_;
    source.cloth = sheet;
    source.clothKind = clothKind_;
    source.beadTextures = beadTextures_;
    source.grid = ZBeadGrid{geometry.beadMode, geometry.beadParity, geometry.unit};
    return source;
}

ZChartRenderOptions ZStitchPaint::Options(int magnification, bool showMarks, bool realView) const {
    ZChartRenderOptions options;
    options.magnification = magnification;
    options.showMarks = showMarks;
    options.realView = realView;
    options.textures = textures_;
    return options;
}
