#pragma once
// ZPlaneUndoItem: an uncompressed copy of a rectangle of all three planes. A partial item goes
// back into the same rectangle; a whole-picture item replaces the planes, size included (crop,
// clear all, resize).
//
// Once both items of a change exist, the pair keeps only the tiles of the rectangle that the
// change touched (KeepChangedTiles): a colour replaced all over the chart changes a few cells in
// a rectangle as large as the chart, and 25 undo steps of such changes would otherwise hold 50
// copies of the whole planes.
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/zrect.h"
#include "document/zplaneset.h"
#include "lib/zvaritem.h"

class ZPlaneUndoItem final : public ZVarItem {
public:
    // A copy of the rectangle (partial) or of the whole picture (not partial; the rectangle is
    // then the whole picture). Null when the rectangle lies outside the planes or the copy cannot
    // be allocated: the change then goes unrecorded.
    static std::unique_ptr<ZPlaneUndoItem> Capture(const ZPlaneSet& planes, const ZRect& rect, bool partial,
                                                   int32_t beadOffsetParity);

    int Type() const override { return kVarItemPlanes; }
    size_t ByteSize() const override;

    // The copy of the whole rectangle; empty once the item holds tiles only.
    const ZPlaneSet& Planes() const { return planes_; }
    // A partial item's pixels written back at their place, from the whole copy or the tiles.
    void PasteInto(ZPlaneSet& planes) const;
    // Side of the square tiles that KeepChangedTiles compares, in plane pixels (8 cells).
    static constexpr int32_t kTileSide = 16;
    // The before and after items of one change over the same rectangle keep only the tiles whose
    // pixels differ between them (adjacent tiles of a row as one piece). Nothing happens when
    // they do not match (whole-picture items, other rectangles) or when most tiles changed.
    static void KeepChangedTiles(ZPlaneUndoItem& before, ZPlaneUndoItem& after);
    // Pieces held instead of the whole copy (0 while the whole copy is held).
    size_t PieceCount() const { return pieces_.size(); }
    bool HoldsTiles() const { return tiled_; }
    const ZRect& Rect() const { return rect_; }
    bool Partial() const { return partial_; }
    int32_t Layer() const { return layer_; }
    int32_t BeadOffsetParity() const { return parity_; }

private:
    ZPlaneUndoItem() = default;

    // A run of tiles: its rectangle and, row by row, the bytes of each plane present.
    struct Piece {
        ZRect rect;
        std::vector<uint8_t> bytes;
    };
    void TakePieces(const std::vector<ZRect>& rects);

    ZPlaneSet planes_;
    std::vector<Piece> pieces_;
    int32_t bytesPerPixel_[ZPlaneSet::kPlaneCount] = {};
    bool tiled_ = false;
    ZRect rect_;
    bool partial_ = true;
    int32_t layer_ = 0;  // the chart view has one plane set
    int32_t parity_ = 0;
};
