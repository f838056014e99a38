#pragma once
// ZColourTableOps: the operations that change a chart's colour table (add, replace, combine,
// delete, change mark, change line pattern, change colour) and keep the planes and shapes in
// step with it, each recorded as one undo command of the chart's history (its steps joined); plus
// the colour usage, the rebuild of the colour-index plane and the stitch recount.
//
// It works on the chart (thread table, cloth colour, history) and on the chart view that shows it:
// the planes and shapes are changed through the view, whose recording calls write into the
// chart's history. Every change ends with a stitch recount unless that is switched off. A typical
// main window:
//
//   ZColourTableOps ops(chart, view);                 // the view records into chart.History()
//   ops.SetPalette(&palette);
//   ops.SetListener(this);                            // Undo menu text, totals label, current colour
//   ...
//   701: ops.ChangeMark(dialog.SequenceNumber());
//   702: ops.ChangeColour(dialog.Colour(), dialog.Code());
//   703: ops.ChangeLinePattern(dialog.EntryNumber(), currentColour);
//   706: ops.DeleteSelectedColour();
//   609: ops.Recount();
//   mouse down in the chart with a colour the table lacks: ops.AddCurrentColour(colour, true);
//   after Undo / Redo: ops.Recount();
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zrect.h"
#include "document/zstitchcount.h"

class ZChart;
class ZPalette;
class ZPaletteMap;
class ZChartView;

// Colour usage in the chart.
enum ZColourUsage : int {
    kColourUnused = 0,
    kColourInCells = 1,   // some image-plane pixel has the colour
    kColourInShapes = 2,  // no pixel, but some shape is drawn in it
};

class ZColourTableListener {
public:
    virtual ~ZColourTableListener() = default;
    // Steps were recorded: the Undo menu text and commands 201 and 202 follow.
    virtual void ColourTableUndoRecorded() {}
    // A recount ran: the colour total label shows ColourTotalText(count.usedColours, count.total).
    virtual void ColourTableRecounted(const ZStitchCount& /*count*/) {}
    // The line pattern of the current colour changed: make the selected row's colour the current
    // drawing colour again, so that new back stitches take the pattern.
    virtual void ColourTableCurrentColourChanged() {}
};

class ZShapeSet;

class ZColourTableOps {
public:
    // `view` is the chart's view (bound to `chart`): its planes and shapes change, and it records
    // into the chart's history, where the thread table's steps go as well, so that the steps of
    // one operation form one group.
    ZColourTableOps(ZChart& chart, ZChartView& view);

    // The palette in use: threads are added with its codes. Null: colours cannot be added from it.
    void SetPalette(const ZPalette* palette) { palette_ = palette; }
    void SetListener(ZColourTableListener* listener) { listener_ = listener; }
    // Undo recording; off while a chart is loaded, created or imported.
    void SetRecording(bool on) { recording_ = on; }
    bool Recording() const { return recording_; }
    // Whether every change ends with a stitch recount (on by default).
    void SetAutoRecount(bool on) { autoRecount_ = on; }

    // --- adding threads ----------------------------------------------------------------------
    // Adds a thread (mark table entry with the first free mark, a selected row) as one undo step,
    // or, with `continued`, as the start of the drawing step that follows. Returns the colour
    // index, 0 when the mark table is full (the row is still added, with the space mark).
    int AddThread(ZColour colour, const std::string& threadCode, bool continued = false, bool repaint = true);
    // Adds the current drawing colour with the palette's selected code; returns its colour index,
    // which becomes the current one. A colour the table already holds is not added twice: its
    // index comes back.
    int AddCurrentColour(ZColour colour, bool continued);
    // Adds the colour as a thread only when no row has it and a palette cell has exactly this
    // colour (that cell's code). True when a thread was added.
    bool AddPaletteColour(ZColour colour, bool repaint, bool continued);

    // --- changes of the selected row (nothing without a selected row) -------------------------
    // 702: the selected row takes the chosen palette colour. When another row already has it the
    // two rows are combined, otherwise the colour is replaced; a colour still used afterwards
    // (back stitches, say) is added back as a palette colour. One undo step.
    bool ChangeColour(ZColour newColour, const std::string& newCode);
    // The row keeps its number and mark; only colour and code change. Refused when another row
    // already has the new colour (combine instead).
    bool ReplaceColour(ZColour newColour, const std::string& newCode);
    // 701: the mark of sequence number `sequenceNumber` (1 .. 228). Refused for a number outside
    // the sequence or a mark another entry uses.
    bool ChangeMark(int sequenceNumber);
    // 706: deletes the selected row's thread: its cells become bare cloth. Refused while only back
    // stitches use the colour.
    bool DeleteSelectedColour();
    // The same for the row with this colour.
    bool DeleteColour(ZColour colour);

    // --- other changes -----------------------------------------------------------------------
    // The row's thread is merged into the target colour's row, which survives; the row's cells
    // take the target colour and colour index. Refused when no other row has the target colour.
    bool CombineColours(int row, ZColour targetColour);
    // 703: line pattern table entry `entryNumber` (from 1) for the thread of `currentColour` and
    // every shape drawn in it. False for an entry outside the table.
    bool ChangeLinePattern(int entryNumber, ZColour currentColour);

    // --- reading -----------------------------------------------------------------------------
    ZColourUsage ColourUsage(ZColour colour) const;

    // Makes attribute plane 1 consistent with the image plane, adding palette threads for colours
    // the table lacks; with conversion tables, colours no thread has move to the nearest current
    // palette colour. Nothing is recorded.
    void RebuildColourIndexPlane(const ZPaletteMap* tables = nullptr);

    // 609: counts the stitches, fills the "Ct" column and tells the listener.
    const ZStitchCount& Recount();
    const ZStitchCount& LastCount() const { return count_; }

private:
    int AddThreadStep(ZColour colour, const std::string& threadCode, bool repaint);
    bool AddPaletteColourStep(ZColour colour, bool repaint);
    bool ReplaceStep(int row, ZColour newColour, const std::string& newCode);
    bool CombineStep(int row, ZColour targetColour);
    bool DeleteStep(int row);
    // A change of the shape set as a recorded image-history step under the label; false (and
    // nothing recorded) when the change changed nothing.
    bool ShapesStep(const char* label, const std::function<bool(ZShapeSet&)>& change);

    // A recorded plane change: the rectangle before (false when not recorded) and after, as a
    // step under the label that counts as pending when both were recorded.
    bool OpenImage(const ZRect& rect);
    void CloseImage(bool opened, const ZRect& rect, const char* label);
    bool RecordMarks(const char* label);
    bool RecordColours(const char* label);
    // The pending steps become one group of the history, the last one continued as asked.
    void FlushLabels(bool continued);
    // After a change of planes, shapes or table: snapshot, modified flag, repaint, recount.
    void Changed(bool planes);
    void RecountIfAuto();

    ZChart& chart_;
    ZChartView& view_;
    const ZPalette* palette_ = nullptr;
    ZColourTableListener* listener_ = nullptr;
    bool recording_ = true;
    bool autoRecount_ = true;
    int pending_ = 0;  // steps recorded by the operation running
    ZStitchCount count_;
};
