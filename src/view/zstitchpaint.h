#pragma once
// The picture view's side of the chart renderer: the translation of the view's geometry and paint
// context into the renderer's placement and target. The drawing itself is ZChartRenderer's.
#include <cstdint>

#include "render/zchartrenderer.h"
#include "view/zpictureview.h"

// Where the view's geometry puts the chart: the first visible cell at the picture's origin.
ZChartPlacement ViewPlacement(const ZViewGeometry& geometry);
// The back buffer, surface and picture clip of one paint.
ZRenderTarget ViewTarget(const ZPaintContext& context);
