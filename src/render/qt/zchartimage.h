#pragma once
// The chart renderer on Qt: a back buffer seen as a QImage without copying, and the renderer run
// with a Qt drawing surface over the buffer's own pixels (texts and figures).
#include <QImage>

#include "render/zchartrenderer.h"

// The back buffer as a QImage (Format_RGB32) sharing its memory: valid until the next resize.
QImage BackBufferImage(ZBackBuffer& buffer);

// Draws the chart's cells into the whole buffer with ZChartRenderer::Draw. False when the buffer
// is empty.
bool DrawChartImage(ZChartRenderer& renderer, ZBackBuffer& buffer, const ZChartRenderSource& source,
                    const ZChartPlacement& placement, const ZRect& cells, const ZChartRenderOptions& options);
