/*
 * Fills a render source from a chart: pointers into its planes, shapes and thread slots, its cloth
 * colour and kind, and a bead grid built from its bead offset settings.
 */
#include "render/zchartrendersource.h"

#include "document/zcell.h"
#include "document/zchart.h"

ZChartRenderSource RenderSourceFor(const ZChart& chart, bool beadTextures) {
    const ZChartSettings& settings = chart.Info().settings;
    ZChartRenderSource source;
    source.planes = &chart.Planes();
    source.shapes = &chart.Shapes();
    source.marks = &chart.Threads().Slots();
    source.cloth = chart.ClothColour();
    source.clothKind = settings.clothKind;
    source.beadTextures = beadTextures;
    source.grid = ZBeadGrid::Of(settings.beadOffsetMode, settings.beadOffsetParity, kCellUnit);
    return source;
}
