/*
 * Creates, releases and copies the three planes as one unit, so a failure in any plane leaves the
 * whole set released rather than half made.
 */
#include "document/zplaneset.h"

bool ZPlaneSet::Create(int32_t pixelWidth, int32_t pixelHeight, ZColour clothColour) {
    Release();
    // Both sizes zero is the no-chart state and succeeds; any other non-positive size fails.
    if (pixelWidth <= 0 || pixelHeight <= 0) return pixelWidth == 0 && pixelHeight == 0;
    if (!planes_[kImage].Create(pixelWidth, pixelHeight, 24) || !planes_[kAttr1].Create(pixelWidth, pixelHeight, 8) ||
        !planes_[kAttr2].Create(pixelWidth, pixelHeight, 8)) {
        Release();
        return false;
    }
    planes_[kImage].Fill(clothColour);
    planes_[kAttr1].Fill(0);
    planes_[kAttr2].Fill(0);
    return true;
}

void ZPlaneSet::Release() {
    for (ZDIB& plane : planes_) plane.Release();
}

bool ZPlaneSet::CopyFrom(const ZPlaneSet& other) {
    for (int i = 0; i < kPlaneCount; ++i) {
        // A plane absent in the source is released here too, so the copy mirrors which planes
        // exist.
        if (!other.planes_[i].HasPixels()) {
            planes_[i].Release();
            continue;
        }
        if (!planes_[i].CopyFrom(other.planes_[i])) {
            Release();
            return false;
        }
    }
    return true;
}
