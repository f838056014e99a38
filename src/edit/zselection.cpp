/*
 * Supplies the plane arithmetic of a floating area. LiftArea copies a rectangle, builds its
 * one-bit mask from the transparent colour and the bead-grid edge strips, and zeroes the masked
 * image pixels. TransformArea flips or turns every plane and the mask alike, and PutDownArea
 * writes unmasked pixels back, clipped to the target planes. FillPlanesRect gives a rectangle one
 * value per plane, while PutDownLabel and TransformForCommand map modes and command numbers to
 * labels and transforms. The functions share no state; each works only on the planes and mask it
 * is given.
 */
#include "edit/zselection.h"

#include <algorithm>
#include <cstring>

#include "document/zplaneops.h"

const char* PutDownLabel(ZCarriedMode mode) {
    switch (mode) {
        case ZCarriedMode::kCopy:
            return kLabelAreaCopied;
        case ZCarriedMode::kMove:
            return kLabelAreaMoved;
        case ZCarriedMode::kPaste:
            return kLabelPasted;
        case ZCarriedMode::kNone:
            break;
    }
    return "";
}

bool BuildColourMask(const ZPlaneSet& area, ZColour transparent, ZDIB& mask) {
    // The mask is released first, so it is empty on every false return.
    mask.Release();
    if (!area.HasPixels()) return false;
    const int32_t w = area.Width(), h = area.Height();
    if (!mask.Create(w, h, 1)) return false;
    // Every pixel starts visible (0) before the transparent ones are set to 1.
    mask.Fill(0);
    const ZDIB& image = area.Image();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (image.GetColour(x, y) == transparent) mask.SetRaw(x, y, 1);
    return true;
}

void MaskBeadEdges(ZDIB& mask, const ZBeadGrid& grid, ZPoint topLeft) {
    // Only modes 1 and 2 have shifted columns or rows. A unit of 0 or less is refused before
    // FloorDiv uses it.
    if (!mask.HasPixels() || (grid.mode != 1 && grid.mode != 2) || grid.unit <= 0) return;
    const int32_t w = mask.Width(), h = mask.Height();
    // A column or row is shifted when its cell number's parity differs from grid.parity. FloorMod
    // keeps that parity 0 or 1 for negative cells too: with unit 8 and parity 0, pixels 8 to 15
    // lie in cell 1 and are shifted.
    auto shifted = [&](int32_t pixel) { return FloorMod(FloorDiv(pixel, grid.unit), 2) != grid.parity; };
    if (grid.mode == 1) {
        // Shifted columns hold their beads half a cell lower: the area's top edge cuts the bead
        // above it, and its bottom edge cuts the last bead of the columns that reach past it.
        const bool even = h % 2 == 0;
        for (int32_t x = 0; x < w; ++x) {
            // Parity is taken at the picture coordinate, so the same area masks differently at
            // different places.
            const bool s = shifted(topLeft.x + x);
            if (s) mask.SetRaw(x, 0, 1);
            if (s == even) mask.SetRaw(x, h - 1, 1);
        }
    } else {
        const bool even = w % 2 == 0;
        for (int32_t y = 0; y < h; ++y) {
            const bool s = shifted(topLeft.y + y);
            if (s) mask.SetRaw(0, y, 1);
            if (s == even) mask.SetRaw(w - 1, y, 1);
        }
    }
}

void ClearMaskedImage(ZPlaneSet& area, const ZDIB& mask) {
    ZDIB& image = area.Image();
    // Sizes that differ are handled by clearing only the overlap.
    if (!image.HasPixels() || !mask.HasPixels()) return;
    const int32_t w = std::min(image.Width(), mask.Width());
    const int32_t h = std::min(image.Height(), mask.Height());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (mask.GetRaw(x, y) != 0) image.SetRaw(x, y, 0);
}

bool LiftArea(const ZPlaneSet& planes, const ZRect& rect, ZColour transparent, const ZBeadGrid& grid,
              ZPlaneSet& area, ZDIB& mask) {
    // On any failure both outputs are released, so a caller never keeps a half-made area.
    if (!CopyPlanesRect(planes, rect, area) || !BuildColourMask(area, transparent, mask)) {
        area.Release();
        mask.Release();
        return false;
    }
    // The rectangle's corners may be in any order; the bead parity needs its real top-left.
    MaskBeadEdges(mask, grid, ZPoint{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)});
    ClearMaskedImage(area, mask);
    return true;
}

void PutDownArea(const ZPlaneSet& area, const ZDIB& mask, ZPlaneSet& planes, int32_t x, int32_t y) {
    if (!area.HasPixels() || !planes.HasPixels()) return;
    const bool masked = mask.HasPixels();
    // These bounds select the area pixels that land inside the planes. An area 10 wide at x = -3
    // on planes 20 wide writes ax from 3 up to 10, exclusive.
    const int32_t x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int32_t x1 = std::min(area.Width(), planes.Width() - x);
    const int32_t y1 = std::min(area.Height(), planes.Height() - y);
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& from = area.PlaneAt(plane);
        ZDIB& to = planes.PlaneAt(plane);
        if (!from.HasPixels() || !to.HasPixels()) continue;
        // With equal depths the stored value is copied as it is; otherwise the area pixel's colour
        // is written.
        const bool raw = from.BitsPerPixel() == to.BitsPerPixel();
        for (int32_t ay = y0; ay < y1; ++ay) {
            for (int32_t ax = x0; ax < x1; ++ax) {
                // A masked pixel keeps the planes' own value in every plane, not only in the image
                // plane.
                if (masked && mask.GetRaw(ax, ay) != 0) continue;
                to.SetRaw(x + ax, y + ay, raw ? from.GetRaw(ax, ay) : from.GetColour(ax, ay));
            }
        }
    }
}

void FillPlanesRect(ZPlaneSet& planes, const ZRect& rect, ZColour colour, uint8_t index, uint8_t kind) {
    const std::optional<ZRect> clipped = ClipToPlanes(planes, rect);
    if (!clipped) return;
    // The values are taken by plane index in the order colour, index, kind.
    const uint32_t values[ZPlaneSet::kPlaneCount] = {colour, index, kind};
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        ZDIB& dib = planes.PlaneAt(plane);
        if (!dib.HasPixels()) continue;
        for (int32_t y = clipped->top; y <= clipped->bottom; ++y)
            for (int32_t x = clipped->left; x <= clipped->right; ++x) dib.SetRaw(x, y, values[plane]);
    }
}

bool TransformForCommand(int command, ZAreaTransform& transform) {
    switch (command) {
        case kCmdFlipVertical:
            transform = ZAreaTransform::kFlipVertical;
            return true;
        case kCmdFlipHorizontal:
            transform = ZAreaTransform::kFlipHorizontal;
            return true;
        case kCmdRotateRight90:
            transform = ZAreaTransform::kRotateRight90;
            return true;
        case kCmdRotate180:
            transform = ZAreaTransform::kRotate180;
            return true;
        case kCmdRotateLeft90:
            transform = ZAreaTransform::kRotateLeft90;
            return true;
        default:
            return false;
    }
}

namespace {

// Only the quarter turns swap width and height.
bool Turns(ZAreaTransform t) { return t == ZAreaTransform::kRotateRight90 || t == ZAreaTransform::kRotateLeft90; }

// Where pixel (x, y) of a w x h area goes.
ZPoint Destination(ZAreaTransform t, int32_t x, int32_t y, int32_t w, int32_t h) {
    switch (t) {
        case ZAreaTransform::kFlipVertical:
            return ZPoint{x, h - 1 - y};
        case ZAreaTransform::kFlipHorizontal:
            return ZPoint{w - 1 - x, y};
        case ZAreaTransform::kRotateRight90:
            // Turning right sends pixel (0,0) of a 3-wide, 2-high area to (1,0), the top-right of
            // the 2-wide result.
            return ZPoint{h - 1 - y, x};
        case ZAreaTransform::kRotate180:
            return ZPoint{w - 1 - x, h - 1 - y};
        case ZAreaTransform::kRotateLeft90:
            return ZPoint{y, w - 1 - x};
    }
    return ZPoint{x, y};
}

bool TransformBitmap(const ZDIB& from, ZAreaTransform t, ZDIB& to) {
    to.Release();
    // An empty source gives an empty result and counts as success, so an area without a mask or
    // without some plane still transforms.
    if (!from.HasPixels()) return true;
    const int32_t w = from.Width(), h = from.Height();
    if (!to.Create(Turns(t) ? h : w, Turns(t) ? w : h, from.BitsPerPixel())) return false;
    const int32_t entries = std::min(from.ColourTableEntries(), to.ColourTableEntries());
    // The colour table is copied, 4 bytes an entry, so indexed values keep naming the same
    // colours.
    if (entries > 0) std::memcpy(to.ColourTableBytes(), from.ColourTableBytes(), size_t(entries) * 4);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const ZPoint d = Destination(t, x, y, w, h);
            to.SetRaw(d.x, d.y, from.GetRaw(x, y));
        }
    }
    return true;
}

}  // namespace

bool TransformArea(const ZPlaneSet& area, const ZDIB& mask, ZAreaTransform transform, ZPlaneSet& outArea,
                   ZDIB& outMask) {
    outArea.Release();
    outMask.Release();
    if (!area.HasPixels()) return false;
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        // On failure the partial output is released; outMask is still empty at that point.
        if (!TransformBitmap(area.PlaneAt(plane), transform, outArea.PlaneAt(plane))) {
            outArea.Release();
            return false;
        }
    }
    if (!TransformBitmap(mask, transform, outMask)) {
        outArea.Release();
        return false;
    }
    return true;
}
