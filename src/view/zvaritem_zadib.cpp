/*
 * Builds undo items that copy a rectangle of the planes, or all of them, and reports their memory
 * size.
 */
#include "view/zvaritem_zadib.h"

#include <optional>

#include "view/zplaneops.h"

std::unique_ptr<ZVarItem_ZADIB> ZVarItem_ZADIB::Capture(const ZPlaneSet& planes, const ZRect& rect,
                                                        bool partial, int32_t beadOffsetParity) {
    // A whole-picture capture ignores rect and uses the inclusive bounds from 0,0 to
    // Width-1,Height-1. Either rectangle must clip onto the planes.
    const std::optional<ZRect> area =
        partial ? ClipToPlanes(planes, rect)
                : ClipToPlanes(planes, ZRect{0, 0, planes.Width() - 1, planes.Height() - 1});
    if (!area) return nullptr;
    std::unique_ptr<ZVarItem_ZADIB> item(new ZVarItem_ZADIB());
    // On a failed copy, returning frees the half-built item.
    if (!CopyPlanesRect(planes, *area, item->planes_)) return nullptr;
    item->rect_ = *area;
    item->partial_ = partial;
    item->parity_ = beadOffsetParity;
    return item;
}

size_t ZVarItem_ZADIB::ByteSize() const {
    // The size counts the object itself plus the copied plane data.
    return sizeof(*this) + PlaneBytes(planes_);
}
