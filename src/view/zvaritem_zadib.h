#pragma once
// ZVarItem_ZADIB: an uncompressed copy of a rectangle of all three planes. A partial item goes
// back into the same rectangle; a whole-picture item replaces the planes, size included (crop,
// clear all, resize).
#include <memory>

#include "lib/zrect.h"
#include "view/zplaneset.h"
#include "view/zvaritem.h"

class ZVarItem_ZADIB final : public ZVarItem {
public:
    // A copy of the rectangle (partial) or of the whole picture (not partial; the rectangle is
    // then the whole picture). Null when the rectangle lies outside the planes or the copy cannot
    // be allocated: the change then goes unrecorded.
    static std::unique_ptr<ZVarItem_ZADIB> Capture(const ZPlaneSet& planes, const ZRect& rect, bool partial,
                                                   int32_t beadOffsetParity);

    int Type() const override { return kVarItemPlanes; }
    size_t ByteSize() const override;

    const ZPlaneSet& Planes() const { return planes_; }
    const ZRect& Rect() const { return rect_; }
    bool Partial() const { return partial_; }
    int32_t Layer() const { return layer_; }
    int32_t BeadOffsetParity() const { return parity_; }

private:
    ZVarItem_ZADIB() = default;

    ZPlaneSet planes_;
    ZRect rect_;
    bool partial_ = true;
    int32_t layer_ = 0;  // the chart view has one plane set
    int32_t parity_ = 0;
};
