#pragma once
// ZShapeSet: the chart's ordered list of vector shapes (back stitches, specialty stitches, French
// knots, cut lines) with the counter that numbers appended shapes, and its stored form: the
// decompressed content of the chart block "BACKSTH2", which the undo history keeps as well.
//
// Stored form: the format number 65792 and two zero words, one shape record per shape in list
// order, then an end record (a full record of kind -2). All integers little-endian, doubles as
// 64-bit IEEE.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "document/zshape.h"

class ZShapeSetUndoItem;

class ZShapeSet {
public:
    static constexpr int32_t kFormatNumber = 65792;
    // Bytes of a shape record without optional parts, end mark included.
    static constexpr size_t kRecordFixedBytes = 212;
    // Sub-sets nest at most this deep in a stored record; deeper nesting is refused.
    static constexpr int kMaxNesting = 8;

    size_t Count() const { return shapes_.size(); }
    bool Empty() const { return shapes_.empty(); }
    ZShape& At(size_t i) { return shapes_[i]; }
    const ZShape& At(size_t i) const { return shapes_[i]; }
    std::vector<ZShape>& Shapes() { return shapes_; }
    const std::vector<ZShape>& Shapes() const { return shapes_; }
    int32_t NextKey() const { return nextKey_; }

    // Appends the shape with the next key; returns its position.
    size_t Append(ZShape shape, bool select = false);
    // Replaces this set by copies of the other's shapes (keys and counter included).
    void CopyFrom(const ZShapeSet& other);
    // Replaces this set by copies of the other's shapes from position `from` on.
    void CopyFrom(const ZShapeSet& other, size_t from);
    // Appends copies of the other's shapes with new keys.
    void AppendCopies(const ZShapeSet& other);
    void Clear();
    void MoveAll(double dx, double dy);
    // The box of every shape; false for an empty set.
    bool BoundingBox(ZBoxF& box) const;

    // The colour table's change of a thread's line pattern: every shape drawn in the colour gets
    // the line style and pattern. Returns how many shapes changed.
    size_t RestyleColour(ZColour penColour, int32_t lineStyle, int32_t patternA, int16_t patternB);

    // The colour table's change of a thread's colour: every shape drawn in `from` is drawn in
    // `to` (its fill too where the fill was `from`). Returns how many shapes changed.
    size_t RecolourColour(ZColour from, ZColour to);
    // The colour table's delete of a thread: every shape drawn in the colour goes, and links of
    // the other shapes to them are dropped. Returns how many went.
    size_t RemoveColour(ZColour penColour);
    // A crop or a smaller chart: every shape not wholly inside the box goes (a shape crossing the
    // edge too: a cut stitch would no longer end in holes of the cloth, and a cut specialty figure
    // is no figure). Links to removed shapes are dropped. Returns how many went.
    size_t RemoveOutside(const ZBoxF& area);
    // Drops the start and end links that name no shape of the set.
    void DropDanglingLinks();

    // Shapes of a stitch category drawn in a colour (the stitch count), or in any colour.
    size_t CountCategory(int32_t category, ZColour penColour) const;
    size_t CountCategory(int32_t category) const;
    // Some shape is drawn in the colour (a colour in use, for the colour table).
    bool UsesColour(ZColour penColour) const;

    // --- selection ---------------------------------------------------------------------------
    size_t SelectedCount() const;
    void SelectAll(bool selected);
    // Removes every selected shape; returns how many went.
    size_t RemoveSelected();
    // The position of the shape with the key; -1 when none.
    int32_t FindKey(int32_t key) const;

    // The selected shapes get another pen and fill colour (the pop-up's Change Color); returns how
    // many changed.
    size_t RecolourSelected(ZColour colour);

    // --- stored form -------------------------------------------------------------------------
    // The selected shapes in stored form, relative to the top-left of their bounding box (the
    // clipboard's shape layout); `box` gets that box. Empty when nothing is selected.
    std::vector<uint8_t> SelectedToBytes(ZBoxF* box = nullptr) const;
    // The shapes from position `from` on; the origin of every shape is written minus the offset.
    std::vector<uint8_t> ToBytes(size_t from = 0, double offsetX = 0, double offsetY = 0) const;
    // Appends the shapes of a stored form, their origins plus the offset, each selected when asked
    // (pasting selects what it reads). Keys are kept as stored, so that the links between the
    // shapes still hold; the counter moves past the largest. A stream whose format number is not
    // 65792 adds nothing and succeeds, as the chart reader has always done. Damaged input (a
    // record cut short, an unknown kind, a part longer than the rest, nesting too deep) adds
    // nothing and returns false. Shapes with a coordinate that is not a finite number are left
    // out; `skipped` counts them.
    bool AppendFromBytes(std::span<const uint8_t> bytes, double offsetX = 0, double offsetY = 0,
                         bool select = true, size_t* skipped = nullptr);
    // Appends the back stitches of the older block "BACKSTH": a count, then items of a 4-byte
    // tag; tag 0 is a back stitch of colour and x1, y1, x2, y2 (32-bit integers, times 0.01).
    // Other tags carry nothing. Reading stops at the end of the data; false when an item is cut
    // short (the stitches before it stay).
    bool AppendFromLegacyBytes(std::span<const uint8_t> bytes);

    // Puts an undo item back: the whole set replaced, the item's shapes appended, or the changed
    // shapes put in their places. Restored shapes are not selected. False when the item's data is
    // damaged or does not fit the set (the set is then unchanged).
    bool Restore(const ZShapeSetUndoItem& item);
    // A before and after pair of whole copies keeps only the shapes that differ, when the change
    // kept the number of shapes and touched at most half of them (a recolouring, a line pattern
    // change); putting either back gives the same set as the whole copy did. False when the pair
    // stays as it is.
    static bool KeepChangedShapes(ZShapeSetUndoItem& before, ZShapeSetUndoItem& after);

private:
    void BumpKeys(const std::vector<ZShape>& shapes);

    std::vector<ZShape> shapes_;
    int32_t nextKey_ = 1;
};
