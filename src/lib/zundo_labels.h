#pragma once
// ZUndoLabels: the main window's label history. One text per change, "prefix:name", where the
// prefix names the history that holds the change: "IMG" the chart view's image history, "CLT" the
// colour list's, "MKT" the mark table's. Undo and Redo walk these labels and let each named
// history move one of its own steps; labels recorded with the join flag are walked as one group.
#include <map>
#include <string>
#include <string_view>

#include "lib/zllist.h"
#include "lib/zvaritem.h"

constexpr std::string_view kUndoPrefixImage = "IMG";
constexpr std::string_view kUndoPrefixColourList = "CLT";
constexpr std::string_view kUndoPrefixMarkTable = "MKT";

// A history a label can name.
class ZUndoTarget {
public:
    virtual ~ZUndoTarget() = default;
    // One step back / forward; false when there was nothing to move.
    virtual bool UndoOneStep() = 0;
    virtual bool RedoOneStep() = 0;
};

class ZUndoLabels {
public:
    // Redo follows at most this many joined labels in one command.
    static constexpr int kMaxRedoChain = 51;

    ZUndoLabels() { Reset(); }

    void Reset(int capacity = ZLList<ZVarItem*>::kDefaultCapacity);
    // The history that labels with this three-letter prefix go to (null removes it).
    void SetTarget(std::string_view prefix, ZUndoTarget* target);

    // Appends "prefix:name" style text. Ignored while an undo or redo runs, so that the histories
    // restoring their steps cannot record new labels. False when ignored.
    bool Record(std::string label, bool join = false);

    // Undo (command 201) and Redo (command 202). True when any history moved.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return list_.Cursor() > 0; }
    bool CanRedo() const { return list_.Cursor() < list_.Count(); }
    bool Running() const { return running_; }

    // The label at the cursor, empty when there is none.
    std::string CurrentLabel() const;
    // "Undo", followed by " - " and the label at the cursor when there is one.
    std::string MenuText() const;
    const ZLList<ZVarItem*>& List() const { return list_; }

private:
    bool Dispatch(const std::string& label, bool undo);

    ZLList<ZVarItem*> list_;
    std::map<std::string, ZUndoTarget*, std::less<>> targets_;
    bool running_ = false;
};
