#pragma once
// ZUndoList<T*>: an ordered list of owned items with a capacity and a cursor, the shape of every undo
// history. The cursor counts the items that are "done"; the items after it can be redone.
// Items are addressed 1-based: At(Cursor()) is the last done item.
//
// Items carry a join flag (T::Join()): a joined item is undone and redone together with the item
// recorded right after it, so the oldest whole group is what falls off when the list is full.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class P>
class ZUndoList;

template <class T>
class ZUndoList<T*> {
public:
    static constexpr int kDefaultCapacity = 25;
    // Change list: an item describes one change. State list: an item is a whole state and the
    // first one is the base state, which is never undone.
    enum Mode : int16_t { kChangeList = 0, kStateList = 1 };

    ZUndoList() = default;
    ZUndoList(const ZUndoList&) = delete;
    ZUndoList& operator=(const ZUndoList&) = delete;

    // Deletes every item; a capacity of 0 or below means the default 25.
    void Reset(int capacity = kDefaultCapacity, Mode mode = kChangeList) {
        capacity_ = capacity > 0 ? capacity : kDefaultCapacity;
        mode_ = mode;
        items_.clear();
        cursor_ = 0;
    }

    // Drops whatever could be redone, appends the item and, when the list is then over its
    // capacity, drops the oldest group (up to and including its first unjoined item).
    void Record(std::unique_ptr<T> item) {
        if (!item) return;
        TruncateAfterCursor();
        items_.push_back(std::move(item));
        ++cursor_;
        if (Count() > capacity_) DropOldestGroup();
    }

    // Deletes every item after the cursor (what could be redone).
    void DropRedo() { TruncateAfterCursor(); }

    // Deletes the n oldest items, the cursor moving with them.
    void DropOldest(int n) {
        n = n < Count() ? n : Count();
        if (n <= 0) return;
        items_.erase(items_.begin(), items_.begin() + n);
        cursor_ = cursor_ > n ? cursor_ - n : 0;
    }

    // Removes the last item (used when the second half of a recorded pair could not be made).
    void DropLast() {
        if (items_.empty()) return;
        items_.pop_back();
        if (cursor_ > Count()) cursor_ = Count();
    }

    bool CanUndo() const {
        return mode_ == kChangeList ? cursor_ > 0 && cursor_ <= Count() : cursor_ > 1 && cursor_ <= Count();
    }
    bool CanRedo() const {
        return mode_ == kChangeList ? cursor_ >= 0 && cursor_ < Count() : cursor_ > 0 && cursor_ < Count();
    }
    void StepBack() {
        if (cursor_ > 0) --cursor_;
    }
    void StepForward() {
        if (cursor_ < Count()) ++cursor_;
    }

    // The item at the cursor, or null when the cursor is 0.
    T* Current() const { return At(cursor_); }
    // 1-based; null outside 1..Count().
    T* At(int index) const {
        return index >= 1 && index <= Count() ? items_[size_t(index - 1)].get() : nullptr;
    }
    bool CurrentJoin() const {
        const T* item = Current();
        return item != nullptr && item->Join();
    }

    int Count() const { return int(items_.size()); }
    int Cursor() const { return cursor_; }
    int Capacity() const { return capacity_; }
    Mode ListMode() const { return mode_; }

private:
    void TruncateAfterCursor() {
        if (cursor_ < Count()) items_.erase(items_.begin() + cursor_, items_.end());
    }
    // The newest group (the one just recorded, or still being recorded) is never dropped: a group
    // longer than the capacity keeps the list over its capacity until the next group arrives,
    // rather than losing the change just made or keeping only the tail of a group.
    void DropOldestGroup() {
        size_t end = 0;
        while (end < items_.size() && items_[end]->Join()) ++end;
        if (end + 1 >= items_.size()) return;
        ++end;  // the group's closing item
        items_.erase(items_.begin(), items_.begin() + std::ptrdiff_t(end));
        cursor_ = cursor_ > int(end) ? cursor_ - int(end) : 0;
    }

    std::vector<std::unique_ptr<T>> items_;
    int capacity_ = kDefaultCapacity;
    int cursor_ = 0;
    Mode mode_ = kChangeList;
};
