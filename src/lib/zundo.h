#pragma once
// What the chart's history (ZChartHistory) asks of the colour table: the recorder it offers the
// colour-table operations, and the whole-state copy each watched part (the colour list, the mark
// table) gives and takes back.
#include <string>

// Where the colour table's changes are recorded (the chart's history): each call records the
// table's current state as one step under the label; a joined step goes with the one after it.
class ZColourTableRecorder {
public:
    virtual ~ZColourTableRecorder() = default;
    virtual bool RecordMarkTable(std::string label, bool join) = 0;
    virtual bool RecordColourList(std::string label, bool join) = 0;
};

// What a watched object offers its snapshot history.
template <class State>
class ZUndoSubject {
public:
    virtual ~ZUndoSubject() = default;
    virtual State UndoState() const = 0;
    virtual void RestoreUndoState(const State& state) = 0;
    virtual void RefreshAfterUndo() {}
};
