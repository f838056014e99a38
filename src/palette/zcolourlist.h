#pragma once
// ZColourList: the colour list beside the chart, one row per thread of the colour table, with
// the columns "#", "Col", "Mark", "Code" and "Ct". This is the list's state and rules (rows,
// row counter, selection, sorting, the context menu text, the row geometry); the window that
// shows it paints from here.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zrect.h"
#include "palette/zcolourlistrow.h"
#include "lib/zundo.h"


enum ZColumnAlign : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
// How a column sorts: text character by character, the text read as a decimal integer, the hue
// of the row colour, or the row's sequence number.
enum ZColumnSort : int { kSortText = 0, kSortNumber = 1, kSortHue = 2, kSortSequence = 3 };

struct ZListColumnInfo {
    const char* title;
    int32_t width;  // pixels
    ZColumnAlign align;
    ZColumnSort sort;
};
// The five columns in order (index 0 is column 1).
const ZListColumnInfo& ColourListColumn(int column);

// The hue of a colour as a fraction 0 .. 1 of the colour circle; greys (max = min, or black)
// give -0.001 so that they sort before every colour.
double ColourHue(ZColour colour);
// The integer at the start of a text (an optional sign, then digits); 0 when there is none.
int64_t LeadingInteger(const std::string& text);
// Reads a "Ct" column text ("10", "10+3"; empty: not counted, cells -1). False, changing nothing,
// for anything else.
bool ParseCountText(const std::string& text, int32_t& cells, int32_t& shapes);

// Commands of the context menu.
enum ZColourListCommand : int {
    kCmdChangeMark = 701,
    kCmdChangeColour = 702,
    kCmdChangeLinePattern = 703,
    kCmdDeleteColour = 706,
};
// The context menu in the menu language, in the interface language (1 Japanese, 2 English).
const char* ColourListContextMenu(int language);

// Swatch of the "Col" column: 5 pixels inside the column's sides, 3 inside the row's top and
// bottom (outlined in black, one pixel).
ZRect ColourColumnSwatch(const ZRect& cell);
// A list without headers: a swatch from 3 to 31 pixels after the row start, 2 pixels inside the
// row's top and bottom, and the text from 35 pixels after the row start.
ZRect HeaderlessSwatch(const ZRect& row);
inline constexpr int32_t kHeaderlessTextOffset = 35;

class ZColourList : public ZUndoSubject<std::vector<ZColourListRow>> {
public:
    // Observer of changes that need a repaint or a scroll (the window).
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void ColourListChanged() {}
        virtual void ColourListRowShown(int /*row*/) {}
    };

    void SetListener(Listener* listener) { listener_ = listener; }

    int Count() const { return int(rows_.size()); }
    const ZColourListRow& Row(int row) const { return rows_[size_t(row)]; }
    const std::vector<ZColourListRow>& Rows() const { return rows_; }

    // Appends the row; it becomes the selected row and is scrolled into view.
    void AddRow(ZColourListRow row, bool repaint = true);
    // The first row, from the top, with this colour; -1 when none.
    int FindRow(ZColour colour) const;
    // The thread code of the first row with this colour; false when none.
    bool ThreadCodeOf(ZColour colour, std::string& code) const;
    bool DeleteRow(int row);
    void Clear();

    // The selected row, -1 when none.
    int Selected() const { return selected_; }
    void Select(int row);

    // Sets what column n (1-based) of a row shows: the sequence number ("#"), the thread code
    // ("Code") or the count ("Ct", as CountColumnText writes it; empty for none). False for the
    // colour and mark columns, whose texts follow the colour and the mark, and for a count text
    // that is no count.
    bool SetColumnText(int row, int column, const ZStr& value);

    // The row counter: the number the next row gets. A new, imported or loaded chart starts at 1.
    int32_t Counter() const { return counter_; }
    void ResetCounter() { counter_ = 1; }
    // Numbers the rows 1 .. n from the top; the counter becomes n + 1.
    void Renumber();

    // Sorts the rows by a column (1-based) in its sort type, ascending unless asked otherwise;
    // rows that compare equal keep their order. The selection follows its row.
    void Sort(int column, bool descending = false);

    // --- undo companion: a copy of all rows -----------------------------------------------------
    std::vector<ZColourListRow> UndoState() const override { return rows_; }
    void RestoreUndoState(const std::vector<ZColourListRow>& state) override;
    void RefreshAfterUndo() override;

private:
    void Changed();

    std::vector<ZColourListRow> rows_;
    int selected_ = -1;
    int32_t counter_ = 1;
    Listener* listener_ = nullptr;
};

// The history a new thread is recorded in; null records nothing.
struct ZColourTableUndo {
    ZColourTableRecorder* recorder = nullptr;
    // The addition is part of a following drawing step: its last label is joined to that step.
    bool joinNextStep = false;
};

// Adds a thread to the colour table: a mark table entry with the first free mark, a list row
// with the mark label and thread code (selected and shown), the undo records, then renumbering.
// Returns the colour index; 0 when the table is full, in which case the row is still added with
// the space mark.
int AddThread(ZMarkTable& marks, ZColourList& list, ZColour colour, const std::string& threadCode,
              bool repaint = true, const ZColourTableUndo& undo = {});
