#pragma once
// Drawing of the chart's shapes on a drawing surface: back stitches and cut lines in their line
// style (solid, dash pattern, the twelve decorated styles), specialty stitches and French knots
// through the figure builder, the real view's thread lines, the line tool's highlighted hit, the
// handles of selected shapes, the rubber band and the stamp.
#include <vector>

#include "lib/zdrawsurface.h"
#include "document/zshapehit.h"
#include "document/zshapeset.h"

struct ZShapePaintOptions {
    bool threadMode = false;   // real view: lines of thread shapes drawn as strands
    bool wideAutoPen = false;  // both view scales at least 2: automatic pens are 2 pixels wide
};

// The pen width a shape draws with, in pixels.
int32_t ShapePenWidth(const ZShape& shape, const ZShapePaintOptions& options);

void DrawShape(ZDrawSurface& surface, const ZShape& shape, const ZShapeTransform& transform,
               const ZShapePaintOptions& options);
// Every shape whose window box meets the area (window pixels), in list order.
void DrawShapeSet(ZDrawSurface& surface, const ZShapeSet& set, const ZShapeTransform& transform,
                  const ZShapePaintOptions& options, const ZRect& area);
// Small white-framed black squares on the handles of the selected shapes.
void DrawShapeHandles(ZDrawSurface& surface, const std::vector<ZShapeHandle>& handles,
                      const ZShapeTransform& transform);
// A shape being drawn, with a dotted box around it.
void DrawRubberBandShape(ZDrawSurface& surface, const ZShape& shape, const ZShapeTransform& transform,
                         const ZShapePaintOptions& options);
// The rubber band of a line selection (window pixels).
void DrawSelectionBand(ZDrawSurface& surface, const ZBoxF& band);

// A line of the dash pattern: steps as long as the pen width; step i is drawn when bit
// (i mod (lastBit + 1)) of the bits is on. Bits 0 draw a solid line.
void DrawDashPatternLine(ZDrawSurface& surface, ZPointF from, ZPointF to, int32_t penWidth, uint32_t bits,
                         int32_t lastBit);
// One of the decorated styles 1..12 (any other number draws the plain line) in the pen's colour.
void DrawDecoratedLine(ZDrawSurface& surface, ZPointF from, ZPointF to, ZColour colour, int32_t penWidth,
                       int32_t shapeWidth, int32_t style);
