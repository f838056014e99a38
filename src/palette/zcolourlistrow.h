#pragma once
// The colour list's row (ZColourListRow) and the mark label it shows.
#include <cstdint>
#include <string>

#include "lib/zcolour.h"
#include "lib/zstr.h"
#include "palette/zmarktable.h"

// The colour list's columns, 1-based as the row text counts them.
enum ZColourListColumn : int {
    kColumnNumber = 1,  // "#"
    kColumnColour = 2,  // "Col"
    kColumnMark = 3,    // "Mark"
    kColumnCode = 4,    // "Code"
    kColumnCount = 5,   // "Ct"
};
inline constexpr int kColourListColumns = 5;

// The mark as the colour list shows it: styled text with the mark's font and height around the
// character, back to 12-pixel "Arial" after it. A built-in glyph stands alone and takes the row's
// text height.
ZStr MarkLabel(const ZMark& mark);

// The "Ct" column text: the cell count, then "+" and the shape count when there are shapes
// ("10+3").
std::string CountColumnText(int32_t cells, int32_t shapes);

// One thread of the colour list. The column texts are not stored: they are made from the fields
// when asked for, so that they can never disagree with them.
struct ZColourListRow {
    uint32_t state = 0;  // selection and state bits of any list row
    ZColour colour = 0;
    ZMark mark;
    std::string threadCode;
    int32_t sequence = 0;
    // The last recount's figures for the "Ct" column; cells < 0 before the first recount (the
    // column is then empty).
    int32_t cells = -1;
    int32_t shapes = 0;

    // The row of a newly added thread: number, empty colour column, mark label, thread code, no
    // count yet.
    static ZColourListRow ForThread(ZColour colour, const ZMark& mark, const std::string& threadCode,
                                 int32_t sequence);
    bool Counted() const { return cells >= 0; }
    // Column n (1-based): "#" the sequence number, "Col" empty (the swatch is painted), "Mark" the
    // mark label, "Code" the thread code, "Ct" the count text (empty before a recount). Empty
    // outside the five columns.
    ZStr ColumnText(int column) const;
    // The columns joined by line feeds, as a row text of the list controls: "#\nCol\nMark\nCode",
    // then "\nCt" once counted.
    ZStr Text() const;
    bool operator==(const ZColourListRow&) const = default;
};

// Column n (1-based) of a row text: the text between the (n - 1)-th and the n-th line feed of
// its ordinary text. Line feeds inside other kinds (a Unicode mark, a glyph code) separate
// nothing. Empty when the text has fewer columns.
ZStr RowColumnText(const ZStr& text, int column);
// The row text with column n replaced; missing columns before it are added empty.
ZStr ReplaceRowColumn(const ZStr& text, int column, const ZStr& value);
