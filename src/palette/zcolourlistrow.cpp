/*
 * Builds the colour list's row texts from a row's fields and slices any such text back into
 * columns. MarkLabel and CountColumnText make the pieces, ColumnText returns one column and Text
 * joins them all with line feeds. RowColumnText and ReplaceRowColumn both find the separators
 * through ColumnBreaks. ColumnBreaks counts only line feeds in ordinary text runs, so a line feed
 * byte inside a glyph or Unicode code cannot split a column.
 */
#include "palette/zcolourlistrow.h"

#include <vector>

ZStr MarkLabel(const ZMark& mark) {
    ZStr label;
    // Only a glyph is appended bare. The symbol, Unicode and text kinds are each wrapped in style
    // commands before and after the character, and the default branch handles the text kind and
    // any unknown kind alike.
    switch (mark.kind) {
        case kMarkKindGlyph:
            label.AppendChar(kZStrKindGlyph, mark.code);
            break;
        case kMarkKindSymbol:
            label.AppendCommand("H017FS");
            label.AppendChar(kZStrKindSymbol, mark.code);
            label.AppendCommand("0H012FA");
            break;
        case kMarkKindUnicode:
            label.AppendCommand("H017");
            label.AppendChar(kZStrKindUnicode, mark.code);
            label.AppendCommand("0H012");
            break;
        default:
            label.AppendCommand("H017FA");
            // The blank mark has no character to show.
            label.AppendChar(kZStrKindText, mark.IsBlank() ? 0x20 : mark.code);
            label.AppendCommand("0H012FA");
            break;
    }
    return label;
}

ZColourListRow ZColourListRow::ForThread(ZColour colour, const ZMark& mark, const std::string& threadCode,
                                   int32_t sequence) {
    ZColourListRow row;
    row.colour = colour;
    row.mark = mark;
    row.threadCode = threadCode;
    row.sequence = sequence;
    return row;
}

std::string CountColumnText(int32_t cells, int32_t shapes) {
    std::string text = std::to_string(cells);
    // A shape count of zero or less is left out: (10, 0) gives "10", and (10, 3) gives "10+3".
    if (shapes > 0) text += "+" + std::to_string(shapes);
    return text;
}

ZStr ZColourListRow::ColumnText(int column) const {
    switch (column) {
        case kColumnNumber:
            return ZStr(std::to_string(sequence));
        case kColumnMark:
            return MarkLabel(mark);
        case kColumnCode: {
            ZStr code;
            code.AppendText(threadCode);
            return code;
        }
        case kColumnCount:
            // Before the first recount cells is -1, so the column stays empty rather than showing
            // "-1".
            return Counted() ? ZStr(CountColumnText(cells, shapes)) : ZStr();
        // The colour column lands here as well and so has no text.
        default:
            return {};
    }
}

ZStr ZColourListRow::Text() const {
    // The empty second column is the colour column. Sequence 7, code "310" and counts (10, 3) give
    // "7", "", the label, "310", "10+3".
    ZStr text(std::to_string(sequence) + "\n\n");
    text.Append(MarkLabel(mark));
    text.AppendText("\n" + threadCode);
    if (Counted()) text.AppendText("\n" + CountColumnText(cells, shapes));
    return text;
}

namespace {

// Byte offsets of the column separators: line feeds in ordinary text only.
void ColumnBreaks(const ZStr& text, std::vector<size_t>& breaks) {
    breaks.clear();
    ZStrRunIterator runs = text.RunIterator();
    ZStrRun run;
    while (runs.Next(run)) {
        // Runs of other kinds are skipped, so their bytes never count as separators.
        if (run.kind != kZStrKindText) continue;
        for (size_t i = 0; i < run.bytes.size(); ++i)
            if (run.bytes[i] == '\n') breaks.push_back(run.offset + i);
    }
}

}  // namespace

ZStr RowColumnText(const ZStr& text, int column) {
    if (column < 1) return {};
    std::vector<size_t> breaks;
    ColumnBreaks(text, breaks);
    // Column n needs n - 1 separators. With breaks at 1 and 2 (three columns), column 4 gets
    // nothing.
    if (size_t(column - 1) > breaks.size()) return {};
    // For "1\n\nA\nC" the breaks are 1, 2 and 4, so column 3 runs from byte 3 to byte 4 and gives
    // "A". The last column runs to the end of the text.
    const size_t begin = column == 1 ? 0 : breaks[size_t(column - 2)] + 1;
    const size_t end = size_t(column - 1) < breaks.size() ? breaks[size_t(column - 1)] : text.ByteSize();
    return ZStr(std::string_view(text.Bytes()).substr(begin, end - begin));
}

ZStr ReplaceRowColumn(const ZStr& text, int column, const ZStr& value) {
    if (column < 1) return text;
    std::vector<size_t> breaks;
    ColumnBreaks(text, breaks);
    const std::string& bytes = text.Bytes();
    ZStr result;
    // Too few columns: the text is kept and padded with line feeds. For "1\n\nA" and column 5, two
    // line feeds are added, so column 4 is empty and column 5 holds the value.
    if (size_t(column - 1) > breaks.size()) {
        result = text;
        for (size_t n = breaks.size(); n < size_t(column - 1); ++n) result.AppendText("\n");
        result.Append(value);
        return result;
    }
    const size_t begin = column == 1 ? 0 : breaks[size_t(column - 2)] + 1;
    const size_t end = size_t(column - 1) < breaks.size() ? breaks[size_t(column - 1)] : bytes.size();
    // Both ends lie in ordinary text, so the three pieces join without kind changes between them.
    result.Assign(std::string_view(bytes).substr(0, begin));
    result.Append(value);
    result.Append(ZStr(std::string_view(bytes).substr(end)));
    return result;
}
