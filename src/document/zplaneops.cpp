/*
 * Copies rectangles of pixels between ZPlaneSets plane by plane, pairing each plane of one set
 * with the plane of the same index in the other. ClipToPlanes turns any rectangle into inclusive
 * pixel bounds inside the planes. CopyPlanesRect needs a rectangle that ClipToPlanes returns
 * unchanged and builds new bitmaps of its size, while PastePlanes clips against the target itself.
 * Every pixel move goes through CopyBlock; SamePlanes and PlaneBytes only read.
 */
#include "document/zplaneops.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies w x h pixels between two bitmaps of one depth, row by row when the depth is whole bytes.
void CopyBlock(const ZDIB& source, int32_t sx, int32_t sy, ZDIB& target, int32_t tx, int32_t ty, int32_t w,
               int32_t h) {
    const int32_t bits = source.BitsPerPixel();
    // With the same whole-byte depth on both sides, each row is one memcpy; sub-byte or mismatched
    // depths go to ZDIB::CopyRect. Nothing is bounds-checked here, since callers pass already
    // clipped sizes.
    if (bits == target.BitsPerPixel() && bits >= 8) {
        const size_t bytesPerPixel = size_t(bits / 8);
        for (int32_t row = 0; row < h; ++row) {
            std::memcpy(target.Row(ty + row) + size_t(tx) * bytesPerPixel,
                        source.Row(sy + row) + size_t(sx) * bytesPerPixel, size_t(w) * bytesPerPixel);
        }
        return;
    }
    target.CopyRect(source, ZRect::FromSize(sx, sy, w, h), tx, ty);
}

void CopyColourTable(const ZDIB& source, ZDIB& target) {
    // Only the entries both tables have are copied; any further target entries keep their values.
    const int32_t entries = std::min(source.ColourTableEntries(), target.ColourTableEntries());
    for (int32_t i = 0; i < entries; ++i) target.SetTableColour(uint32_t(i), source.TableColour(uint32_t(i)));
}

}  // namespace

std::optional<ZRect> ClipToPlanes(const ZPlaneSet& planes, const ZRect& rect) {
    if (!planes.HasPixels()) return std::nullopt;
    // The corners may come in any order. Example on 8 x 8 planes: {left -3, top 5, right 10,
    // bottom 2} becomes {0, 2, 7, 5}. Right and bottom are inclusive, hence Width() - 1.
    const int32_t left = std::max(std::min(rect.left, rect.right), 0);
    const int32_t top = std::max(std::min(rect.top, rect.bottom), 0);
    const int32_t right = std::min(std::max(rect.left, rect.right), planes.Width() - 1);
    const int32_t bottom = std::min(std::max(rect.top, rect.bottom), planes.Height() - 1);
    if (left > right || top > bottom) return std::nullopt;
    return ZRect{left, top, right, bottom};
}

bool CopyPlanesRect(const ZPlaneSet& source, const ZRect& rect, ZPlaneSet& target) {
    // The target is released first, so every false return leaves it empty.
    target.Release();
    const std::optional<ZRect> clipped = ClipToPlanes(source, rect);
    // A rectangle that is reversed or reaches past the planes changes when clipped, so it is
    // refused rather than shrunk.
    if (!clipped || !(*clipped == rect)) return false;
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& from = source.PlaneAt(plane);
        // A plane absent in the source stays released in the target.
        if (!from.HasPixels()) continue;
        ZDIB& to = target.PlaneAt(plane);
        if (!to.Create(w, h, from.BitsPerPixel())) {
            target.Release();
            return false;
        }
        CopyColourTable(from, to);
        CopyBlock(from, rect.left, rect.top, to, 0, 0, w, h);
    }
    return true;
}

void PastePlanes(const ZPlaneSet& source, ZPlaneSet& target, int32_t x, int32_t y) {
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& from = source.PlaneAt(plane);
        ZDIB& to = target.PlaneAt(plane);
        if (!from.HasPixels() || !to.HasPixels()) continue;
        // sx and sy skip the source pixels that lie left of or above the target. Example with a
        // source 10 wide and a target 8 wide: x = -3 gives sx 3 and w = min(10, 11) - 3 = 7,
        // writing target columns 0..6; x = 5 gives w = min(10, 3) = 3.
        const int32_t sx = std::max(0, -x);
        const int32_t sy = std::max(0, -y);
        const int32_t w = std::min(from.Width(), to.Width() - x) - sx;
        const int32_t h = std::min(from.Height(), to.Height() - y) - sy;
        if (w <= 0 || h <= 0) continue;
        CopyBlock(from, sx, sy, to, x + sx, y + sy, w, h);
    }
}

bool SamePlanes(const ZPlaneSet& a, const ZPlaneSet& b) {
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& pa = a.PlaneAt(plane);
        const ZDIB& pb = b.PlaneAt(plane);
        if (pa.HasPixels() != pb.HasPixels()) return false;
        if (!pa.HasPixels()) continue;
        if (pa.Width() != pb.Width() || pa.Height() != pb.Height() || pa.BitsPerPixel() != pb.BitsPerPixel())
            return false;
        // Only the bytes that hold pixels are compared, not the padding up to the stride: 5 pixels
        // of 24 bits are (120 + 7) / 8 = 15 bytes.
        const size_t rowBytes = (size_t(pa.Width()) * size_t(pa.BitsPerPixel()) + 7) / 8;
        for (int32_t y = 0; y < pa.Height(); ++y) {
            if (std::memcmp(pa.Row(y), pb.Row(y), rowBytes) != 0) return false;
        }
    }
    return true;
}

size_t PlaneBytes(const ZPlaneSet& planes) {
    size_t bytes = 0;
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& dib = planes.PlaneAt(plane);
        // Stride times height, so row padding is counted.
        if (dib.HasPixels()) bytes += size_t(dib.Stride()) * size_t(dib.Height());
    }
    return bytes;
}
