#pragma once
// A small chart on the test bench for the colour table operations: a chart view with its planes
// and shapes, the mark table, the colour list, the chart's history the view records into, and a
// 3 x 2 palette.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/zchart.h"
#include "lib/zdib.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "view/zcolourtableops.h"
#include "document/zplaneops.h"
#include "document/zshapeset.h"
#include "view/zchartview.h"
#include "history_steps.h"

namespace coltable {

constexpr ZColour kCloth = 0xFFFFFF;
constexpr ZColour kRed = 0x0000FF;      // code "321"
constexpr ZColour kGreen = 0x00FF00;    // code "700"
constexpr ZColour kBlue = 0xFF0000;     // code "820"
constexpr ZColour kYellow = 0x00FFFF;   // code "307"
constexpr ZColour kGrey = 0x808080;     // code "414"
constexpr ZColour kDarkRed = 0x000080;  // code "815"
constexpr ZColour kStray = 0x123456;    // in no palette cell

// Palette cells in cell-number order (column by column): (0,0) (0,1) (1,0) (1,1) (2,0) (2,1).
inline void MakePalette(ZPalette& palette) {
    const ZColour colours[6] = {kRed, kGreen, kBlue, kYellow, kGrey, kDarkRed};
    ZDIB image;
    image.Create(3, 2, 24);
    for (int i = 0; i < 6; ++i) image.SetRaw(i / 2, i % 2, colours[i]);
    palette.SetColourImage(image);
    palette.SetCodeText("321\n700\n820\n307\n414\n815");
}

// Everything a test looks at after an operation.
struct ChartState {
    ZPlaneSet planes;
    std::vector<ZColourListRow> rows;
    std::vector<ZMarkEntry> marks;
    std::vector<uint8_t> shapes;
};

struct ColourChart {
    static constexpr int kCells = 6;

    ColourChart() : ops(doc, view) {
        view.CreatePlanes(2 * kCells, 2 * kCells, kCloth);
        MakePalette(palette);
        ops.SetPalette(&palette);
    }

    // A thread added while recording is off (the chart as loaded).
    int Thread(ZColour colour, const std::string& code) {
        ops.SetRecording(false);
        const int index = ops.AddThread(colour, code);
        ops.SetRecording(true);
        return index;
    }
    // One quarter: colour, index, partial-stitch kind.
    void Quarter(int x, int y, ZColour colour, int index, int kind = 0) {
        view.Planes().Image().SetRaw(x, y, colour);
        view.Planes().Attr1().SetRaw(x, y, uint32_t(index));
        view.Planes().Attr2().SetRaw(x, y, uint32_t(kind));
    }
    // A full cross stitch in a cell, with the index of its colour in the mark table.
    void Cell(int c, int r, ZColour colour) {
        const int index = marks.Find(colour);
        for (int q = 0; q < 4; ++q) Quarter(2 * c + q % 2, 2 * r + q / 2, colour, index);
    }
    // A back stitch (or any shape category) along the top of a cell.
    void Shape(int c, int r, ZColour colour, int category = kCategoryBackStitch) {
        ZShape shape = ZShape::MakeLine(ZPointF{200.0 * c, 200.0 * r}, ZPointF{200.0 * (c + 1), 200.0 * r});
        shape.category = category;
        shape.penColour = colour;
        view.Shapes().Append(shape);
    }
    // The histories start from the chart as it is now (a chart just loaded).
    void StartHistory() {
        ops.Recount();
        view.ClearAndEnableUndo();
        view.History().UpdateSnapshot();
    }

    ChartState State() const {
        ChartState s;
        s.planes.CopyFrom(view.Planes());
        s.rows = colours.Rows();
        s.marks = marks.UndoState();
        s.shapes = view.Shapes().ToBytes();
        return s;
    }
    void ExpectState(const ChartState& s, const char* when) const {
        SCOPED_TRACE(when);
        EXPECT_TRUE(SamePlanes(view.Planes(), s.planes));
        EXPECT_EQ(colours.Rows(), s.rows);
        EXPECT_EQ(marks.UndoState(), s.marks);
        EXPECT_EQ(view.Shapes().ToBytes(), s.shapes);
    }
    // The steps of the history from the first (see HistoryStepTexts).
    std::vector<std::string> Labels() const { return HistoryStepTexts(doc.History()); }
    // One Undo command takes the chart back to `before`; Redo brings `after` back; both recounted
    // as the main window does.
    void ExpectOneUndoStep(const ChartState& before, const ChartState& after) {
        ASSERT_TRUE(view.UndoOneStep());
        ops.Recount();
        ExpectState(before, "after undo");
        EXPECT_FALSE(doc.History().CanUndo());
        ASSERT_TRUE(view.RedoOneStep());
        ops.Recount();
        ExpectState(after, "after redo");
        EXPECT_FALSE(doc.History().CanRedo());
    }
    uint32_t Attr1(int x, int y) const { return view.Planes().Attr1().GetRaw(x, y); }
    uint32_t Attr2(int x, int y) const { return view.Planes().Attr2().GetRaw(x, y); }
    ZColour Colour(int x, int y) const { return view.Planes().Image().GetColour(x, y); }
    std::string Column(int row, int column) const {
        return colours.Row(row).ColumnText(column).Bytes();
    }

    ZChart doc;
    ZChartView view{doc};
    // The chart's thread table, under the names the tests use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZPalette palette;
    ZColourTableOps ops;
};

}  // namespace coltable
