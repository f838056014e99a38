#pragma once
// The engine behind Demagnify and Enlarge: every target pixel becomes the component average of
// a box of source pixels. The two filters differ only in how the boxes are laid out along each
// axis and in how a 1-bit source is read.
//
// The work is one pass over the target rows: the source rows of a target row's box are added
// column by column into an accumulator row (a loop the compiler vectorises), then each target
// pixel sums its columns of the accumulator. Nothing is allocated per pixel.
#include <cstdint>

#include "imaging/zimagefilter.h"

// One box along an axis, in source positions counted from the source rectangle's edge. A box
// with first > last is empty and leaves its target pixel unchanged. A box may reach past the
// far edge; those positions read the edge pixel again.
struct ZBoxSpan {
    int32_t first = 0;
    int32_t last = -1;
};

enum class ZBoxLayout {
    kTiled,           // boxes tile the source without gaps; ends are limited to the last pixel
    kTiledUnlimited,  // the same boxes, but the last one may reach past the edge
    kOverlapping,     // [trunc(i × f), trunc((i + 1) × f)]: neighbours share their border pixel
};

// Box number `index` of an axis of `sourceSize` pixels scaled by `scale` (source ÷ target).
ZBoxSpan BoxSpanAt(ZBoxLayout layout, int32_t index, double scale, int32_t sourceSize);

struct ZBoxAverageJob {
    ZBoxLayout layout = ZBoxLayout::kTiled;
    // A 1-bit source gives 255 for a set bit and 0 for a clear one on every component,
    // whatever its colour table says.
    bool oneBitAsGrey = false;
    // Progress c × 100 ÷ th is reported for target rows c that are multiples of the step,
    // before or after the row's work.
    int32_t progressStep = 20;
    bool progressAfterRow = false;
};

// Averages the source rectangle into the target rectangle (both may lie partly outside their
// bitmaps: reads clamp, writes outside are dropped). Returns one of the ZImageFilter error
// values; kErrorNone on success. Source and target must be different bitmaps.
int32_t RunBoxAverage(ZImageFilter& filter, const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                      const ZRect& targetRect, const ZBoxAverageJob& job);
