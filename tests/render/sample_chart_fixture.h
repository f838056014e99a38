#pragma once
// A small sample chart for the tests of what reads a chart to draw it (the render source, the
// printout): a sheet of cloth, two threads with a text and a glyph mark, a diagonal of full
// crosses alternating between them, and one back stitch. Each test sets the settings it is
// about (bead layout, palette, cloth kind) itself.
#include <gtest/gtest.h>

#include "document/zcell.h"
#include "document/zchart.h"
#include "document/zshape.h"
#include "palette/zcolourlistrow.h"

struct SampleChart {
    int cellsX = 0;
    int cellsY = 0;
    ZColour cloth = 0;
    const char* clothName = "";
    ZColour threads[2] = {0, 0};  // colour index 1 ("321", mark 'X') and 2 ("820", a glyph mark)
    // The back stitch, in back-stitch units (a cell is 200), and its thread (0 or 1).
    ZPointF lineFrom;
    ZPointF lineTo;
    int lineThread = 0;
};

// Fills `chart` with the sample: cell c of the diagonal lies in row c % cellsY.
inline void MakeSampleChart(ZChart& chart, const SampleChart& sample) {
    chart.NewChartInfo(2, sample.cellsX, sample.cellsY);
    ASSERT_TRUE(chart.NewEmptyChart(2 * sample.cellsX, 2 * sample.cellsY));
    chart.Planes().Image().Fill(sample.cloth);
    chart.SetClothColour(sample.cloth, sample.clothName);
    chart.Info().settings.horizontalCount = 14.0f;
    const ZMark marks[] = {{'X', kMarkKindText}, {0x2023, kMarkKindGlyph}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(chart.Threads().Slots().SetEntry(i + 1, sample.threads[i], marks[i]));
        chart.Threads().List().AddRow(
            ZColourListRow::ForThread(sample.threads[i], marks[i], i == 0 ? "321" : "820", i + 1), false);
    }
    for (int c = 0; c < sample.cellsX; ++c)
        for (int q = 0; q < 4; ++q)
            WriteQuarter(chart.Planes(), c, c % sample.cellsY, q & 1, q >> 1,
                         ZQuarter{sample.threads[c % 2], uint8_t(1 + c % 2), kPartialNone});
    ZShape line = ZShape::MakeLine(sample.lineFrom, sample.lineTo);
    line.penColour = sample.threads[sample.lineThread];
    chart.Shapes().Append(line);
    chart.Shapes().SelectAll(false);
}
