/*
 * Checks BuildBeadProcedure, which turns a chart of colour indexes into bead procedure lines. Each
 * row becomes runs of equal indexes, and each run becomes a field of mark and count. The fields
 * are cut into lines of at most the given number of fields. The index of each cell comes from a
 * callback, here read from a TextChart or from the planes through PlaneBeadCellIndex, and the mark
 * text comes from Mark. AllText joins the BeadLineText of each line with "|", so a whole procedure
 * compares as one string.
 */
#include "print/zprintsthbeads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/zcell.h"
#include "document/zplaneset.h"

namespace {

// Rows of a chart as strings of colour indexes: '.' empty, digits and letters their index.
struct TextChart {
    std::vector<std::string> rows;
    int Index(int32_t column, int32_t row) const {
        const char c = rows[size_t(row)][size_t(column)];
        if (c == '.') return 0;
        if (c >= '0' && c <= '9') return c - '0';
        return 228;  // beyond the marked indexes
    }
};

// Index 1 gives "A", 2 gives "B" and 7 gives "G".
std::string Mark(int index) { return std::string(1, char('A' + index - 1)); }

std::string AllText(const std::vector<ZBeadLine>& lines) {
    std::string text;
    for (const ZBeadLine& line : lines) text += BeadLineText(line) + "|";
    return text;
}

TEST(BeadProcedure, RunsAndLines) {
    // The expected headers pair a row's number from the top with its number from the bottom: of
    // two rows, the top reads 1 / 2 and the lower 2 / 1, whichever order bottomUp prints them in.
    // A continuation line repeats its row's header, and "1122.3" yields A 2, B 2, a blank run of 1
    // for the empty cell, then C 1.
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int columns;
        bool bottomUp;
        std::string text;
    } cases[] = {
        {"runs of one row", {"1122.3"}, 5, false, "   1 /    1\nA  2\nB  2\n   1\nC  1\n|"},
        {"a row cut after two fields", {"1223"}, 2, false, "   1 /    1\nA  1\nB  2\n|   1 /    1\nC  1\n|"},
        {"rows from the top", {"11", "22"}, 5, false, "   1 /    2\nA  2\n|   2 /    1\nB  2\n|"},
        {"rows from the bottom", {"11", "22"}, 5, true, "   2 /    1\nB  2\n|   1 /    2\nA  2\n|"},
        {"an index without a mark shows a blank", {"xx1"}, 5, false, "   1 /    1\n   2\nA  1\n|"},
        {"exactly full lines store no empty line", {"12"}, 2, false, "   1 /    1\nA  1\nB  1\n|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextChart chart{c.rows};
        const auto lines = BuildBeadProcedure(
            int32_t(c.rows[0].size()), int32_t(c.rows.size()), [&](int32_t x, int32_t y) { return chart.Index(x, y); },
            Mark, c.columns, c.bottomUp);
        EXPECT_EQ(AllText(lines), c.text);
    }
}

TEST(BeadProcedure, ContinuationLinesAndEmptyCharts) {
    const TextChart chart{{"12312"}};
    const auto lines =
        BuildBeadProcedure(5, 1, [&](int32_t x, int32_t y) { return chart.Index(x, y); }, Mark, 2, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].firstOfRow);
    EXPECT_FALSE(lines[1].firstOfRow);
    EXPECT_FALSE(lines[2].firstOfRow);
    // "12312" at two fields a line splits into A 1, B 1 / C 1, A 1 / B 1, so the last field holds
    // index 2, mark "B" and count 1.
    EXPECT_EQ(lines[2].fields, (std::vector<ZBeadField>{{2, "B", 1}}));
    // A chart of no cells gives no lines at all, not one empty line.
    EXPECT_TRUE(BuildBeadProcedure(0, 0, [](int32_t, int32_t) { return 1; }, Mark, 5, false).empty());
}

TEST(BeadProcedure, ReadsThePlanes) {
    ZPlaneSet planes;
    // Each cell is 2 by 2 pixels, so cell 0 keeps the white fill and reads as index 0 with a blank
    // mark. Cells 1 and 2 carry index 7, shown as "G".
    ASSERT_TRUE(planes.Create(6, 2, 0xFFFFFF));  // 3 by 1 cells
    WriteCell(planes, 1, 0, ZQuarter{0x0000FF, 7, 0});
    WriteCell(planes, 2, 0, ZQuarter{0x0000FF, 7, 0});
    const auto lines = BuildBeadProcedure(3, 1, PlaneBeadCellIndex(planes), Mark, 10, false);
    EXPECT_EQ(AllText(lines), "   1 /    1\n   1\nG  2\n|");
}

}  // namespace
