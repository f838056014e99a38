/*
 * Builds the bead procedure table and turns its lines into text. BuildBeadProcedure asks a
 * ZBeadCellIndex (such as the one PlaneBeadCellIndex makes from planes) for every cell and a
 * ZBeadMarkText for each run's mark; BeadLineText formats a line with BeadRowLabel.
 */
#include "print/zprintsthbeads.h"

#include <algorithm>
#include <cstdio>

#include "document/zcell.h"
#include "document/zplaneset.h"

std::vector<ZBeadLine> BuildBeadProcedure(int32_t chartColumns, int32_t chartRows, const ZBeadCellIndex& cellIndex,
                                          const ZBeadMarkText& markText, int columns, bool bottomUp) {
    std::vector<ZBeadLine> lines;
    // An empty chart or no index function gives no lines.
    if (chartColumns <= 0 || chartRows <= 0 || !cellIndex) return lines;
    columns = std::max(1, columns);
    for (int32_t i = 0; i < chartRows; ++i) {
        // With bottomUp, 10 rows give row 9 first, labelled 10 from the top and 1 from the bottom.
        const int32_t row = bottomUp ? chartRows - 1 - i : i;
        ZBeadLine line;
        line.rowFromTop = row + 1;
        line.rowFromBottom = chartRows - row;
        for (int32_t column = 0; column < chartColumns;) {
            const int index = cellIndex(column, row);
            int32_t end = column + 1;
            while (end < chartColumns && cellIndex(end, row) == index) ++end;
            const bool marked = index >= kBeadMarkIndexFirst && index <= kBeadMarkIndexLast && markText;
            std::string mark = marked ? markText(index) : std::string();
            if (mark.empty()) mark = " ";
            line.fields.push_back(ZBeadField{index, mark, int(end - column)});
            column = end;
            // A full line is flushed and the row goes on in continuation lines with the same
            // labels: indexes 3 3 0 5 with columns 2 give (3 ×2, 0 ×1), then (5 ×1).
            if (int(line.fields.size()) == columns) {
                lines.push_back(line);
                line.fields.clear();
                line.firstOfRow = false;
            }
        }
        if (!line.fields.empty()) lines.push_back(line);
    }
    return lines;
}

ZBeadCellIndex PlaneBeadCellIndex(const ZPlaneSet& planes) {
    // The planes are held by reference, so they must outlive the returned function.
    return [&planes](int32_t column, int32_t row) { return int(ReadQuarter(planes, column, row, 0, 0).colourIndex); };
}

std::string BeadRowLabel(int rowFromTop, int rowFromBottom) {
    char buffer[48];
    // %4d pads to four places but does not cut longer numbers.
    std::snprintf(buffer, sizeof buffer, "%4d / %4d", rowFromTop, rowFromBottom);
    return buffer;
}

std::string BeadLineText(const ZBeadLine& line) {
    std::string text = BeadRowLabel(line.rowFromTop, line.rowFromBottom) + "\n";
    for (const ZBeadField& field : line.fields) {
        char run[16];
        std::snprintf(run, sizeof run, "%3d", field.run);
        text += field.mark + run + "\n";
    }
    return text;
}
