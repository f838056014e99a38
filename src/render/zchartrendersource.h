#pragma once
// The renderer's reading of a chart: every output that draws a whole chart (batch pictures, the
// printed pages, the finished picture) takes its render source from here, so they all read the
// same parts of the chart the same way.
#include "render/zchartrenderer.h"

class ZChart;

// The chart's planes, shapes, thread table (marks and colours), cloth colour and kind, and the
// bead grid of its settings. `beadTextures` is the viewer's choice, not the chart's: whether the
// real view shows bead charts with bead textures. The source points into the chart, which must
// outlive it.
ZChartRenderSource RenderSourceFor(const ZChart& chart, bool beadTextures = false);
