/*
 * Snapshots a rectangle, or the whole extent, of every plane for undo, and can shrink a
 * before/after pair to the parts that differ. KeepChangedTiles compares two partial snapshots tile
 * by tile and merges neighbouring changed tiles in a row into runs. Unless most of the area
 * changed, it has both items pack those runs into byte pieces and drop their full copies.
 * PasteInto writes back either the full copy or the pieces.
 */
#include "edit/zplaneundoitem.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "document/zplaneops.h"

std::unique_ptr<ZPlaneUndoItem> ZPlaneUndoItem::Capture(const ZPlaneSet& planes, const ZRect& rect,
                                                        bool partial, int32_t beadOffsetParity) {
    // Either rectangle is clipped, and a null item is returned when the clip is empty or the copy
    // fails.
    const std::optional<ZRect> area =
        partial ? ClipToPlanes(planes, rect)
                : ClipToPlanes(planes, ZRect{0, 0, planes.Width() - 1, planes.Height() - 1});
    if (!area) return nullptr;
    std::unique_ptr<ZPlaneUndoItem> item(new ZPlaneUndoItem());
    if (!CopyPlanesRect(planes, *area, item->planes_)) return nullptr;
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& dib = item->planes_.PlaneAt(plane);
        // Planes without pixels get 0 bytes per pixel, which TakePieces and PasteInto read as skip
        // this plane.
        item->bytesPerPixel_[plane] = dib.HasPixels() ? dib.BitsPerPixel() / 8 : 0;
    }
    item->rect_ = *area;
    item->partial_ = partial;
    item->parity_ = beadOffsetParity;
    return item;
}

size_t ZPlaneUndoItem::ByteSize() const {
    // Counts reserved capacity rather than size for the pieces and their bytes, matching the
    // memory they hold.
    size_t bytes = sizeof(*this) + PlaneBytes(planes_) + pieces_.capacity() * sizeof(Piece);
    for (const Piece& piece : pieces_) bytes += piece.bytes.capacity();
    return bytes;
}

namespace {

// Whole bytes per pixel for every plane, the same in both copies: only then are tiles compared.
bool SameLayout(const ZPlaneSet& a, const ZPlaneSet& b) {
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& pa = a.PlaneAt(plane);
        const ZDIB& pb = b.PlaneAt(plane);
        if (pa.HasPixels() != pb.HasPixels()) return false;
        if (!pa.HasPixels()) continue;
        if (pa.Width() != pb.Width() || pa.Height() != pb.Height() || pa.BitsPerPixel() != pb.BitsPerPixel() ||
            pa.BitsPerPixel() % 8 != 0)
            return false;
    }
    return true;
}

// Compares tile rows plane by plane and stops at the first differing row; SameLayout has already
// made planes empty in one copy empty in both.
bool TileDiffers(const ZPlaneSet& a, const ZPlaneSet& b, const ZRect& tile) {
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& pa = a.PlaneAt(plane);
        if (!pa.HasPixels()) continue;
        const ZDIB& pb = b.PlaneAt(plane);
        const size_t bpp = size_t(pa.BitsPerPixel() / 8);
        const size_t offset = size_t(tile.left) * bpp;
        const size_t length = size_t(tile.Width()) * bpp;
        for (int32_t y = tile.top; y <= tile.bottom; ++y)
            if (std::memcmp(pa.Row(y) + offset, pb.Row(y) + offset, length) != 0) return true;
    }
    return false;
}

}  // namespace

void ZPlaneUndoItem::KeepChangedTiles(ZPlaneUndoItem& before, ZPlaneUndoItem& after) {
    // Tiling is tried only for two untiled partial items over the same rectangle with matching
    // byte-aligned layouts; any other pair keeps its full copies.
    if (!before.partial_ || !after.partial_ || before.tiled_ || after.tiled_ || !(before.rect_ == after.rect_) ||
        !SameLayout(before.planes_, after.planes_) || !before.planes_.HasPixels())
        return;
    // Tiles in the items' own coordinates (0, 0 is the rectangle's corner); a changed tile joins
    // the piece of the changed tile left of it.
    const int32_t width = before.planes_.Width(), height = before.planes_.Height();
    std::vector<ZRect> changed;
    int64_t changedArea = 0;
    for (int32_t top = 0; top < height; top += kTileSide) {
        // Edge tiles are cut short by min; with a tile side of 64, a width of 100 gives tiles
        // 0..63 and 64..99.
        const int32_t bottom = std::min(top + kTileSide, height) - 1;
        bool extending = false;
        for (int32_t left = 0; left < width; left += kTileSide) {
            const ZRect tile{left, top, std::min(left + kTileSide, width) - 1, bottom};
            if (!TileDiffers(before.planes_, after.planes_, tile)) {
                extending = false;
                continue;
            }
            changedArea += int64_t(tile.Width()) * tile.Height();
            // A run widens to this tile's right edge, so changed tiles 0, 1 and 3 of a row give
            // two pieces, 0–1 and 3.
            if (extending) {
                changed.back().right = tile.right;
            } else {
                changed.push_back(tile);
                extending = true;
            }
        }
    }
    // Most of the rectangle changed: the whole copies are as small and paste back faster.
    if (changedArea * 4 > int64_t(width) * height * 3) return;
    before.TakePieces(changed);
    after.TakePieces(changed);
}

void ZPlaneUndoItem::TakePieces(const std::vector<ZRect>& rects) {
    std::vector<Piece> pieces(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        const ZRect& r = rects[i];
        size_t rowBytes = 0;
        // Each piece row holds every non-empty plane's bytes for that row, in plane order;
        // PasteInto reads them back in the same order.
        for (const int32_t bpp : bytesPerPixel_) rowBytes += size_t(bpp) * size_t(r.Width());
        std::vector<uint8_t>& bytes = pieces[i].bytes;
        bytes.resize(rowBytes * size_t(r.Height()));
        uint8_t* out = bytes.data();
        for (int32_t y = r.top; y <= r.bottom; ++y) {
            for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
                const size_t bpp = size_t(bytesPerPixel_[plane]);
                if (bpp == 0) continue;
                const size_t length = bpp * size_t(r.Width());
                std::memcpy(out, planes_.PlaneAt(plane).Row(y) + bpp * size_t(r.left), length);
                out += length;
            }
        }
        // Pieces keep plane coordinates, so a restore writes them straight back.
        pieces[i].rect = ZRect{r.left + rect_.left, r.top + rect_.top, r.right + rect_.left, r.bottom + rect_.top};
    }
    pieces_ = std::move(pieces);
    planes_.Release();
    tiled_ = true;
}

void ZPlaneUndoItem::PasteInto(ZPlaneSet& planes) const {
    if (!tiled_) {
        PastePlanes(planes_, planes, rect_.left, rect_.top);
        return;
    }
    for (const Piece& piece : pieces_) {
        const std::optional<ZRect> inside = ClipToPlanes(planes, piece.rect);
        if (!inside || !(*inside == piece.rect)) continue;  // the picture shrank since: nothing fits
        const uint8_t* in = piece.bytes.data();
        for (int32_t y = piece.rect.top; y <= piece.rect.bottom; ++y) {
            for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
                const size_t bpp = size_t(bytesPerPixel_[plane]);
                if (bpp == 0) continue;
                const size_t length = bpp * size_t(piece.rect.Width());
                ZDIB& target = planes.PlaneAt(plane);
                // A missing plane or one of another byte depth is skipped, but the input still
                // advances past its bytes so later planes stay aligned.
                if (target.HasPixels() && size_t(target.BitsPerPixel() / 8) == bpp)
                    std::memcpy(target.Row(y) + bpp * size_t(piece.rect.left), in, length);
                in += length;
            }
        }
    }
}
