#pragma once
// ZVarItem: one entry of an undo history. An item records data only; the history that owns it
// knows how to put that data back. The join flag ties an item to the one recorded right after
// it, so that both are undone and redone as one step.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The item types; the numbers are those the histories test for.
enum ZVarItemType : int {
    kVarItemText = 1,
    kVarItemPlanes = 3,
    kVarItemShapes = 4,
    kVarItemStep = 7,
};

class ZVarItem {
public:
    virtual ~ZVarItem() = default;
    virtual int Type() const = 0;
    // Memory the item holds (used to keep the histories' footprint in view).
    virtual size_t ByteSize() const { return sizeof(*this); }

    bool Join() const { return join_ != 0; }
    void SetJoin(bool join) { join_ = join ? 1 : 0; }

private:
    uint8_t join_ = 0;
};

// A text: one entry of the label history ("IMG:Draw Pixel").
class ZTextUndoItem final : public ZVarItem {
public:
    explicit ZTextUndoItem(std::string text) : text_(std::move(text)) {}
    int Type() const override { return kVarItemText; }
    size_t ByteSize() const override { return sizeof(*this) + text_.capacity(); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Copies of the back-stitch shape set, of its shapes from one position on, or of the shapes a
// change touched, in the shape set's own serialised form (the shape code writes and reads it;
// the history only keeps the bytes).
class ZShapeSetUndoItem final : public ZVarItem {
public:
    // kChanged: the shapes at Positions() of a set of SetCount() shapes, in position order; the
    // other shapes are as the set holds them when the item goes back.
    enum RestoreMode : int { kReplaceAll = 0, kAppend = 1, kChanged = 2 };

    ZShapeSetUndoItem(std::vector<uint8_t> shapes, RestoreMode mode, int32_t fromPosition,
                       int32_t listKey = 0)
        : shapes_(std::move(shapes)), mode_(mode), fromPosition_(fromPosition), listKey_(listKey) {}
    int Type() const override { return kVarItemShapes; }
    size_t ByteSize() const override {
        return sizeof(*this) + shapes_.capacity() + positions_.capacity() * sizeof(int32_t);
    }
    const std::vector<uint8_t>& Shapes() const { return shapes_; }
    RestoreMode Mode() const { return mode_; }
    // The first copied position (0 when the copy holds the whole set).
    int32_t FromPosition() const { return fromPosition_; }
    int32_t ListKey() const { return listKey_; }
    // kChanged only: where the copied shapes stand, and how many shapes the whole set has.
    const std::vector<int32_t>& Positions() const { return positions_; }
    int32_t SetCount() const { return setCount_; }
    // Turns a whole copy into a copy of the shapes at the positions only.
    void KeepChanged(std::vector<uint8_t> shapes, std::vector<int32_t> positions, int32_t setCount) {
        shapes_ = std::move(shapes);
        shapes_.shrink_to_fit();
        positions_ = std::move(positions);
        positions_.shrink_to_fit();
        setCount_ = setCount;
        mode_ = kChanged;
        fromPosition_ = 0;
    }

private:
    std::vector<uint8_t> shapes_;
    RestoreMode mode_;
    int32_t fromPosition_;
    int32_t listKey_;
    std::vector<int32_t> positions_;
    int32_t setCount_ = 0;
};
