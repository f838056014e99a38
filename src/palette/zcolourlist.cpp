/*
 * Implements the colour list's rows, selection, numbering and sorting, and the text parsers and
 * swatch geometry that the window uses. DeleteRow, Clear, Select, Renumber and Sort report through
 * Changed to the listener; AddRow calls the listener directly, and RestoreUndoState leaves the
 * report to RefreshAfterUndo. Sort keeps the selection on the same row by tracking original
 * indexes. AddThread links the mark table, the list and the undo records when a thread is added.
 */
#include "palette/zcolourlist.h"

#include <algorithm>
#include <cstring>


namespace {

// The widths add up to 175 pixels; "#" is zero wide and is never drawn.
constexpr ZListColumnInfo kColumns[kColourListColumns] = {
    {"#", 0, kAlignRight, kSortNumber},   {"Col", 30, kAlignCentre, kSortHue},
    {"Mark", 35, kAlignLeft, kSortText},  {"Code", 55, kAlignRight, kSortNumber},
    {"Ct", 55, kAlignRight, kSortNumber},
};

constexpr char kMenuEnglish[] = "@<`1;Change Mark`701;Change Color`702;-;LinePattern`703;-;Delete`706;>;@>";
constexpr char kMenuJapanese[] = "@<`1;マークの変更`701;色の変更`702;-;線種の変更`703;-;削除`706;>;@>";

}  // namespace

const ZListColumnInfo& ColourListColumn(int column) {
    // Out-of-range columns are clamped, so 0 reads "#" and 9 reads "Ct" instead of reading past
    // the table.
    return kColumns[size_t(std::clamp(column, 1, kColourListColumns) - 1)];
}

double ColourHue(ZColour colour) {
    const double r = ZRed(colour), g = ZGreen(colour), b = ZBlue(colour);
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    if (max == min || max == 0) return -0.001;
    const double d = max - min;
    double h;
    // Hue sectors, 60 degrees each. Example: red (255,0,0) gives 0; green (0,255,0) gives 120/360
    // ≈ 0.333; magenta (255,0,255) has max == r and gives -60, then 300, so 0.833.
    if (max == r)
        h = (g - b) / d;
    else if (max == g)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h *= 60.0;
    if (h < 0) h += 360.0;
    return h / 360.0;
}

int64_t LeadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once the value reaches 2^60, further digits are read but no longer added. Examples: "
        // -42abc" gives -42, "abc" and "+" give 0.
        if (value < (int64_t(1) << 60)) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

bool ParseCountText(const std::string& text, int32_t& cells, int32_t& shapes) {
    if (text.empty()) {
        cells = -1;
        shapes = 0;
        return true;
    }
    const size_t plus = text.find('+');
    const auto digits = [](const std::string& part) {
        // At most 9 digits, so stol's result always fits an int32 (at most 999999999).
        return !part.empty() && part.size() <= 9 &&
               part.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::string first = text.substr(0, plus);
    // "10" gives cells 10 and shapes 0; "10+3" gives 10 and 3; "+3", "10+" and "1+2+3" fail the
    // digit check.
    const std::string second = plus == std::string::npos ? std::string("0") : text.substr(plus + 1);
    // The check comes before any assignment, so a failed parse leaves cells and shapes as they
    // were.
    if (!digits(first) || !digits(second)) return false;
    cells = int32_t(std::stol(first));
    shapes = int32_t(std::stol(second));
    return true;
}

const char* ColourListContextMenu(int language) {
    // Any value other than 1 gives the English menu.
    return language == 1 ? kMenuJapanese : kMenuEnglish;
}

ZRect ColourColumnSwatch(const ZRect& cell) {
    // Example: cell {30,20,64,41} gives the swatch {35,23,59,38}.
    return ZRect{cell.left + 5, cell.top + 3, cell.right - 5, cell.bottom - 3};
}

ZRect HeaderlessSwatch(const ZRect& row) {
    return ZRect{row.left + 3, row.top + 2, row.left + 31, row.bottom - 2};
}

void ZColourList::Changed() {
    if (listener_ != nullptr) listener_->ColourListChanged();
}

void ZColourList::AddRow(ZColourListRow row, bool repaint) {
    rows_.push_back(std::move(row));
    // The new row is always the last one, so it becomes the selection.
    selected_ = Count() - 1;
    if (listener_ != nullptr) {
        // With repaint false, only the scroll request is sent.
        if (repaint) listener_->ColourListChanged();
        listener_->ColourListRowShown(selected_);
    }
}

int ZColourList::FindRow(ZColour colour) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].colour == colour) return int(i);
    return -1;
}

bool ZColourList::ThreadCodeOf(ZColour colour, std::string& code) const {
    const int row = FindRow(colour);
    if (row < 0) return false;
    code = rows_[size_t(row)].threadCode;
    return true;
}

bool ZColourList::DeleteRow(int row) {
    if (row < 0 || row >= Count()) return false;
    rows_.erase(rows_.begin() + row);
    // Keeps the selection on the same row: with row 5 selected, deleting row 2 moves it to 4, and
    // deleting row 5 clears it.
    if (selected_ == row)
        selected_ = -1;
    else if (selected_ > row)
        --selected_;
    Changed();
    return true;
}

void ZColourList::Clear() {
    rows_.clear();
    selected_ = -1;
    Changed();
}

void ZColourList::Select(int row) {
    // Any out-of-range row, -1 included, clears the selection; the listener is notified even when
    // nothing changed.
    selected_ = (row >= 0 && row < Count()) ? row : -1;
    Changed();
}

bool ZColourList::SetColumnText(int row, int column, const ZStr& value) {
    if (row < 0 || row >= Count()) return false;
    ZColourListRow& item = rows_[size_t(row)];
    const std::string text = value.PlainText();
    switch (column) {
        case kColumnNumber:
            // The "#" text is read leniently and always accepted: "12a" gives 12, "x" gives 0; the
            // value is cut to int32.
            item.sequence = int32_t(LeadingInteger(text));
            return true;
        case kColumnCode:
            item.threadCode = text;
            return true;
        case kColumnCount:
            // A text that is not a count returns false and leaves the row unchanged.
            return ParseCountText(text, item.cells, item.shapes);
        default:
            // The swatch and the mark label come from the colour and the mark themselves.
            return false;
    }
}

void ZColourList::Renumber() {
    // Example: three rows get 1, 2, 3 and the counter becomes 4.
    counter_ = 1;
    for (ZColourListRow& row : rows_) {
        row.sequence = counter_++;
    }
    Changed();
}

void ZColourList::Sort(int column, bool descending) {
    // An out-of-range column or a list of fewer than two rows returns with no change and no
    // notification.
    if (column < 1 || column > kColourListColumns || rows_.size() < 2) return;
    const ZColumnSort sort = ColourListColumn(column).sort;
    // Keys once per sort, not once per comparison.
    struct Keyed {
        double number;
        std::string text;
        size_t index;
    };
    // Each key keeps its row's original index, so rows are moved once after sorting, and the
    // selection can be mapped to its new position.
    std::vector<Keyed> keys(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const ZColourListRow& row = rows_[i];
        Keyed& key = keys[i];
        key.index = i;
        switch (sort) {
            case kSortHue:
                key.number = ColourHue(row.colour);
                break;
            case kSortSequence:
                key.number = row.sequence;
                break;
            case kSortNumber:
                // A column sorted as a number uses the leading integer of its shown text, so any
                // trailing text does not change the order.
                key.number = double(LeadingInteger(row.ColumnText(column).PlainText()));
                break;
            default:
                key.number = 0;
                // Text keys are raw bytes compared as unsigned, so multibyte UTF-8 characters sort
                // after ASCII.
                key.text = row.ColumnText(column).Bytes();
                break;
        }
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const Keyed& a, const Keyed& b) {
        const bool less = sort == kSortText ? std::lexicographical_compare(
                                                  a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                                  [](char x, char y) { return uint8_t(x) < uint8_t(y); })
                                            : a.number < b.number;
        const bool greater =
            sort == kSortText
                ? std::lexicographical_compare(b.text.begin(), b.text.end(), a.text.begin(), a.text.end(),
                                               [](char x, char y) { return uint8_t(x) < uint8_t(y); })
                : b.number < a.number;
        // Descending uses the reversed comparison rather than the negation of less, which keeps a
        // strict ordering, so stable_sort keeps equal rows in their order in both directions.
        return descending ? greater : less;
    });
    std::vector<ZColourListRow> sorted;
    sorted.reserve(rows_.size());
    int selected = -1;
    for (const Keyed& key : keys) {
        // Finds where the selected row ended up; with no selection, selected stays -1.
        if (int(key.index) == selected_) selected = int(sorted.size());
        sorted.push_back(std::move(rows_[key.index]));
    }
    rows_ = std::move(sorted);
    selected_ = selected;
    Changed();
}

void ZColourList::RestoreUndoState(const std::vector<ZColourListRow>& state) {
    // Only the rows are replaced: the counter and the listener are untouched, and the selection
    // survives if it is still in range.
    rows_ = state;
    if (selected_ >= Count()) selected_ = -1;
}

void ZColourList::RefreshAfterUndo() {
    Changed();
}

int AddThread(ZMarkTable& marks, ZColourList& list, ZColour colour, const std::string& threadCode,
              bool repaint, const ZColourTableUndo& undo) {
    const int index = marks.Assign(colour);
    // Assign returns 0 when the table is full; the row then gets the space mark.
    const ZMark mark = index > 0 ? marks.MarkOf(index) : kSpaceMark;
    list.AddRow(ZColourListRow::ForThread(colour, mark, threadCode, list.Counter()), repaint);
    // The row first takes the current Counter value, but renumbering right after gives every row 1
    // .. n from the top.
    list.Renumber();
    if (undo.recorder != nullptr) {
        // The mark table record is passed true, while the list record follows joinNextStep; both
        // use the label "SetClor".
        undo.recorder->RecordMarkTable("SetClor", true);
        undo.recorder->RecordColourList("SetClor", undo.joinNextStep);
    }
    return index;
}
