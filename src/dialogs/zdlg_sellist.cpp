/*
 * Provides geometry and lookup for the small choosing list: column offsets from summed widths, a
 * column's text cut from a row's "\n"-separated text, and the row under a vertical offset.
 */
#include "dialogs/zdlg_sellist.h"

#include "palette/zcolourlistrow.h"

int32_t ZSelList::ColumnLeft(size_t column) const {
    int32_t left = 0;
    // Columns past the end add nothing, so asking for column 5 of a three-column list gives the
    // total width.
    for (size_t c = 0; c < column && c < columns_.size(); ++c) left += columns_[c].width;
    return left;
}

ZStr ZSelList::CellText(int row, size_t column) const {
    if (row < 0 || row >= Count()) return {};
    // RowColumnText counts columns from 1, hence the + 1.
    return RowColumnText(rows_[size_t(row)].text, int(column) + 1);
}

int ZSelList::FindValue(int32_t value) const {
    for (int row = 0; row < Count(); ++row) {
        if (rows_[size_t(row)].value == value) return row;
    }
    return -1;
}

bool ZSelList::Select(int row) {
    if (row < -1 || row >= Count()) return false;
    selected_ = row;
    return true;
}

int ZSelList::RowAt(int32_t y, int firstRow) const {
    if (y < kHeaderHeight) return -1;
    // With row height 22, y = 64 and firstRow 3: (64 - 20) / 22 = 2, plus 3 gives row 5. A
    // negative firstRow counts as 0.
    const int row = (y - kHeaderHeight) / rowHeight_ + (firstRow > 0 ? firstRow : 0);
    return row < Count() ? row : -1;
}
