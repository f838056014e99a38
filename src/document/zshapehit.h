#pragma once
// Where shapes lie in the view's window: the mapping of back-stitch units to window pixels, the
// distance from a window point to a shape, the hit test of the line tools and the selection
// handles of selected shapes.
#include <cstdint>
#include <vector>

#include "document/zshapeset.h"

// Back-stitch units to window pixels: window = unit x scale + offset, per axis. The chart view's
// scale is fine factor x view scale; the offset holds the picture origin and the scroll position.
struct ZShapeTransform {
    double scaleX = 1, scaleY = 1;
    double offsetX = 0, offsetY = 0;
    ZPointF ToWindow(ZPointF p) const { return ZPointF{p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    ZPointF ToUnits(ZPointF w) const {
        return ZPointF{scaleX != 0 ? (w.x - offsetX) / scaleX : 0,
                       scaleY != 0 ? (w.y - offsetY) / scaleY : 0};
    }
};

// Window-pixel tolerances of the line tools.
constexpr double kHitTolerance = 4.0;
constexpr double kSelectedHoverTolerance = 8.0;
constexpr double kHitBoxMargin = 2.0;

// The shape's box in window pixels.
ZBoxF WindowBox(const ZShape& shape, const ZShapeTransform& transform);
// Distance in window pixels from the point to what the shape draws: its segment, its outline,
// or 0 inside a filled part.
double ShapeDistance(const ZShape& shape, const ZShapeTransform& transform, ZPointF window);
// The nearest shape whose window box, widened by 2 pixels, holds the point and which lies within
// the tolerance; -1 when none. `distance` gets its distance.
int32_t HitTestShapes(const ZShapeSet& set, const ZShapeTransform& transform, ZPointF window,
                      double tolerance = kHitTolerance, double* distance = nullptr);

// A grab point of a selected shape: a line's start or end, or a figure box's corner or edge
// middle. (hx, hy) are its place on the box: 0, 0.5 or 1 across it.
enum class ZHandleKind : uint8_t { kLineStart, kLineEnd, kBox };
struct ZShapeHandle {
    int32_t shape = -1;  // position in the set
    ZHandleKind kind = ZHandleKind::kBox;
    double hx = 0, hy = 0;
    ZPointF at;  // back-stitch units
};
// Handles of every selected shape, in set order.
std::vector<ZShapeHandle> SelectionHandles(const ZShapeSet& set);
// The handle within the tolerance of the point (nearest first); -1 when none.
int32_t HitHandle(const std::vector<ZShapeHandle>& handles, const ZShapeTransform& transform, ZPointF window,
                  double tolerance = kHitTolerance);
// Whether a line of the set starts or ends at the point; the key of the first such shape, else 0.
int32_t ShapeEndingAt(const ZShapeSet& set, ZPointF point, int32_t skipPosition = -1);
