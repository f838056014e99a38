#pragma once
// The chart view's side of the chart renderer: what the view's paint needs beyond its own flags
// (mark table, textures, bead textures, cloth kind), and the translation of the view's geometry and
// paint context into the renderer's placement and target. The drawing itself is ZChartRenderer's.
#include <cstdint>

#include "render/zchartrenderer.h"
#include "view/zpictureview.h"

class ZMarkTable;

// Where the view's geometry puts the chart: the first visible cell at the picture's origin.
ZChartPlacement ViewPlacement(const ZViewGeometry& geometry);
// The back buffer, surface and picture clip of one paint.
ZRenderTarget ViewTarget(const ZPaintContext& context);

class ZStitchPaint {
public:
    void SetMarkTable(const ZMarkTable* marks) { marks_ = marks; }
    // The texture picture ("RIMG", 8 bits); null draws the real view in plain colours.
    void SetTextures(const ZDIB* textures) { textures_ = textures; }
    void SetBeadTextures(bool on) { beadTextures_ = on; }
    bool BeadTextures() const { return beadTextures_; }
    void SetClothKind(int clothKind) { clothKind_ = clothKind; }

    // The chart as the view shows it, for the renderer.
    ZChartRenderSource Source(const ZPlaneSet& planes, const ZShapeSet* shapes, ZColour sheet,
                              const ZViewGeometry& geometry) const;
    ZChartRenderOptions Options(int magnification, bool showMarks, bool realView) const;

private:
    const ZMarkTable* marks_ = nullptr;
    const ZDIB* textures_ = nullptr;
    bool beadTextures_ = false;
    int clothKind_ = 0;
};
