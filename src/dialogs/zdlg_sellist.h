#pragma once
// ZSelList: the small list of the choosing dialogs (marks, line patterns, cloth colours). Rows
// carry their column texts separated by "\n" like the colour list's rows, a colour for swatch
// columns and a value the dialog hands back. Plain state and geometry; the list window paints
// from here and reports clicks through RowAt.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zrect.h"
#include "lib/zstr.h"
#include "palette/zcolourlist.h"

// What a column shows.
enum class ZSelCellKind : int {
    kText,         // the column text, plain
    kStyled,       // the column text as styled text (mark labels)
    kSwatch,       // the row colour, outlined in black; no text
    kLinePattern,  // the line pattern picture of the row's list text, with that text
};

struct ZSelListColumn {
    std::string title;  // UTF-8
    int32_t width = 0;  // pixels
    ZColumnAlign align = kAlignLeft;
    ZSelCellKind kind = ZSelCellKind::kText;
};

struct ZSelListRow {
    ZStr text;  // column texts separated by "\n"; plain text columns hold UTF-8
    ZColour colour = 0;
    int32_t value = 0;  // what choosing the row gives
};

class ZSelList {
public:
    static constexpr int32_t kHeaderHeight = 20;
    static constexpr int32_t kDefaultRowHeight = 22;

    void SetColumns(std::vector<ZSelListColumn> columns) { columns_ = std::move(columns); }
    const std::vector<ZSelListColumn>& Columns() const { return columns_; }
    // Left edge of column i (from 0) relative to the list's left edge.
    int32_t ColumnLeft(size_t column) const;

    void AddRow(ZSelListRow row) { rows_.push_back(std::move(row)); }
    int Count() const { return int(rows_.size()); }
    const ZSelListRow& Row(int row) const { return rows_[size_t(row)]; }
    // Column i (from 0) of a row's text; empty outside the list.
    ZStr CellText(int row, size_t column) const;

    // The first row with this value, -1 when none.
    int FindValue(int32_t value) const;

    int Selected() const { return selected_; }
    // Selects a row; -1 clears the selection. False (selection kept) outside the list.
    bool Select(int row);

    int32_t RowHeight() const { return rowHeight_; }
    void SetRowHeight(int32_t height) { rowHeight_ = height > 0 ? height : kDefaultRowHeight; }
    // The row under a point given relative to the list's top-left, with the first shown row
    // `firstRow`; -1 over the header or below the last row.
    int RowAt(int32_t y, int firstRow) const;

private:
    std::vector<ZSelListColumn> columns_;
    std::vector<ZSelListRow> rows_;
    int selected_ = -1;
    int32_t rowHeight_ = kDefaultRowHeight;
};
