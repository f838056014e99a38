#pragma once
// Changing the chart's size: new planes of another size that keep every stitch at its place
// relative to the content (rows and columns added or removed at any side), and the data margins
// that tell how far the stitched area lies from each edge. ZChartView::ResizeChart applies the change
// to the view as one undoable step.
#include <cstdint>

#include "lib/zcolour.h"
#include "document/zplaneset.h"

class ZShapeSet;

// New planes of newWidth x newHeight pixels: the image plane filled with `fill`, the attribute
// planes with 0, then the old planes' overlapping part copied so that the old top-left pixel lands
// at (offsetX, offsetY). False when the size is not positive or memory runs out (`out` is then
// empty).
bool ResizePlanes(const ZPlaneSet& planes, int32_t newWidth, int32_t newHeight, int32_t offsetX,
                  int32_t offsetY, ZColour fill, ZPlaneSet& out);

// How many empty columns (left, right) and rows (top, bottom), in cells, lie between the chart's
// data and its edges. A pixel of the image plane holds data when it differs from the background
// colour; every shape's box widens the data area. `any` is false when there is no data at all
// (all margins 0). A shape outside the picture gives a negative margin.
struct ZDataMargins {
    bool any = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// `fine` converts back-stitch units to pixels (0.01), `cellUnit` pixels to cells.
ZDataMargins FindDataMargins(const ZPlaneSet& planes, ZColour background, const ZShapeSet* shapes, double fine,
                             int32_t cellUnit);
