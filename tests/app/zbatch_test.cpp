// Batch mode without Qt: argument errors, the info report of charts saved here, resaving, and the
// one error line of every failure.
#include "app/zbatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/zbatchjson.h"
#include "document/zchartfile.h"
#include "lib/zdocpack.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "test_paths.h"
#include "document/zshapeset.h"

namespace {

using testsupport::ScratchDir;
namespace fs = std::filesystem;

// Thread colours of the sample chart. Their hex forms appear as the "colour" fields of
// kSampleJson; for example, kRed is "#FF0000" and kGold is "#FFD700".
constexpr ZColour kRed = ZRgb(255, 0, 0);
constexpr ZColour kGreen = ZRgb(0, 128, 0);
constexpr ZColour kBlue = ZRgb(0, 0, 255);
constexpr ZColour kGold = ZRgb(255, 215, 0);
constexpr ZColour kGrey = ZRgb(128, 128, 128);
constexpr ZColour kCloth = ZRgb(255, 255, 255);
// Another person than the one running the tests (for the password rule).
constexpr uint32_t kOtherUser = 4242;

// Result of one batch run: the exit code and everything written to out and to err.
struct BatchRun {
    int exit = -1;
    std::string out, err;
};

// Runs the batch entry point with fresh string streams. The default environment has no renderer or
// printer, so render and print are refused unless a test passes its own environment.
BatchRun RunArgs(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment = {}) {
    std::ostringstream out, err;
    BatchRun run;
    run.exit = RunBatch(arguments, environment, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A thread is registered in two places. First it goes into the slot table at its index, and the
// test stops if the slot rejects the entry. Then it is added as a row of the colour list that the
// report enumerates.
void AddRow(ZBatchChart& c, int index, ZColour colour, const char* code, ZMark mark) {
    ASSERT_TRUE(c.doc.Threads().Slots().SetEntry(index, colour, mark));
    c.doc.Threads().List().AddRow(ZColourListRow::ForThread(colour, mark, code, index), false);
}

// Each chart cell covers 2 x 2 plane pixels. The low bit of q picks the column and the high bit
// picks the row, so cell (1, 0) fills pixels (2,0), (3,0), (2,1) and (3,1). Image holds the colour
// and Attr1 holds the thread index for every pixel.
void FullCell(ZBatchChart& c, int column, int row, ZColour colour, int index) {
    for (int q = 0; q < 4; ++q) {
        const int x = 2 * column + (q & 1), y = 2 * row + (q >> 1);
        c.doc.Planes().Image().SetRaw(x, y, colour);
        c.doc.Planes().Attr1().SetRaw(x, y, uint32_t(index));
    }
}

// Sets a single plane pixel, which is one quarter of a cell, and also writes the stitch kind into
// Attr2. FullCell leaves Attr2 untouched.
void Quarter(ZBatchChart& c, int x, int y, ZColour colour, int index, int kind) {
    c.doc.Planes().Image().SetRaw(x, y, colour);
    c.doc.Planes().Attr1().SetRaw(x, y, uint32_t(index));
    c.doc.Planes().Attr2().SetRaw(x, y, uint32_t(kind));
}

// Back stitches and cut lines become lines from (x0, y0) to (x1, y1). Every other category becomes
// a box figure spanning that rectangle. Pen and fill both take the given colour.
ZShape ShapeOf(int32_t category, ZColour pen, double x0, double y0, double x1, double y1) {
    ZShape shape = category == kCategoryBackStitch || category == kCategoryCutLine
                       ? ZShape::MakeLine(ZPointF{x0, y0}, ZPointF{x1, y1})
                       : ZShape::MakeBox(kShapeFigure, ZPointF{x0, y0}, ZPointF{x1, y1});
    shape.category = category;
    shape.penColour = pen;
    shape.fillColour = pen;
    return shape;
}

// A 4 x 3 chart on white Aida: red, green and blue cells (a three-quarter and a half cross among
// them), red back stitches, a gold French knot, a cut line, and a grey thread nothing uses.
void MakeSample(ZBatchChart& c) {
    // The chart is 4 x 3 cells, and its planes are 8 x 6 pixels, two per cell each way. These
    // values match the "cells" and "planePixels" entries of kSampleJson.
    c.doc.NewChartInfo(2, 4, 3);
    ASSERT_TRUE(c.doc.NewEmptyChart(8, 6));
    ZChartInfo& info = c.doc.Info();
    info.created = ZDateTime{2024, 5, 6, 7, 8, 9, 0};
    info.title = "Rose \"Red\" \\ 1\x01";
    info.author = ZStrFromUtf8("Zoë ★").Bytes();
    info.clothName = "Zweigart Aida";
    info.countUnit = 1;
    info.threadsPerStitch = 2;
    info.settings.clothKind = kClothAida;
    info.settings.horizontalCount = 14.0f;
    // A zero vertical count is reported as the horizontal one: kSampleJson shows "verticalCount":
    // 14.
    info.settings.verticalCount = 0.0f;
    AddRow(c, 1, kRed, "321", ZMark{0x2023, kMarkKindGlyph});
    AddRow(c, 2, kGreen, "700", ZMark{'K', kMarkKindText});
    AddRow(c, 3, kBlue, "820", ZMark{0x61, kMarkKindSymbol});
    AddRow(c, 4, kGold, "E3821", ZMark{0x2605, kMarkKindUnicode});
    AddRow(c, 5, kGrey, "B5200", ZMark{0xA7, kMarkKindText});
    // Called once after all rows are added; the report lists them with rows 1 to 5.
    c.doc.Threads().List().Renumber();
    // Red covers three full cells, giving "cellCount": 3. Green has one full cell plus the half
    // cross below, giving 2. Blue has only the three-quarter cell, giving 1.
    FullCell(c, 0, 0, kRed, 1);
    FullCell(c, 1, 0, kRed, 1);
    FullCell(c, 2, 0, kGreen, 2);
    FullCell(c, 3, 2, kRed, 1);
    Quarter(c, 0, 2, kBlue, 3, 3);   // three-quarter in the top-left quarter of cell (0, 1)
    Quarter(c, 3, 2, kGreen, 2, 4);  // "/" half cross in cell (1, 1): its top-left quarter is bare
    // Pixel (3,2) is the top-right quarter of cell (1,1) and pixel (2,3) is its bottom-left, so
    // the half cross runs diagonally through that cell.
    Quarter(c, 2, 3, kGreen, 2, 4);
    // The two red back stitches give red a shapeCount of 2 and the only nonzero threadMetres
    // (0.1). The gold knot gives gold a shapeCount of 1, so gold needs a skein even with no cells,
    // while grey, used by nothing, needs none. The black cut line belongs to no thread and is
    // counted under totals as cutLines.
    c.doc.Shapes().Append(ShapeOf(kCategoryBackStitch, kRed, 0, 0, 400, 0));
    c.doc.Shapes().Append(ShapeOf(kCategoryBackStitch, kRed, 400, 0, 400, 200));
    c.doc.Shapes().Append(ShapeOf(kCategoryFrenchKnot, kGold, 600, 400, 700, 500));
    c.doc.Shapes().Append(ShapeOf(kCategoryCutLine, 0x000000, 0, 600, 800, 600));
    ZStr comment;
    // The text mixes \r\n, \n, a quote and a tab, and ends with a symbol-kind character. The
    // report turns \r\n into \n, escapes the quote and the tab, and shows the symbol as "α".
    comment.AppendText("First line\r\nSecond \"quoted\"\tTab\nThird ");
    comment.AppendChar(kZStrKindSymbol, 'a');
    c.doc.Comment() = comment.Bytes();
}

// A fixed user, save time and time-zone bias make two saves of the same chart comparable and fix
// the report's "updated" value as "2025/01/02 03:04:05". By default the chart belongs to the user
// running the tests.
ZChartSaveOptions FixedSave(uint32_t user = CurrentUserIdentifier()) {
    ZChartSaveOptions options;
    options.userId = user;
    options.now = ZDateTime{2025, 1, 2, 3, 4, 5, 0};
    options.timeZoneBias = -60;
    return options;
}

// Builds a fresh sample and saves it with the given options, stopping the test if the save fails.
void SaveSample(const std::string& path, const ZChartSaveOptions& options = FixedSave()) {
    ZBatchChart c;
    MakeSample(c);
    ASSERT_TRUE(SaveChart(c.doc, path, options).Ok());
}

// The exact info report of the chart that SaveSample writes, including two-space indentation, key
// order and the trailing newline. The report gives formatVersion both as a number and as the text
// "1.09.08".
const char kSampleJson[] = R"({
  "formatVersion": 67848,
  "formatVersionText": "1.09.08",
  "cells": {
    "width": 4,
    "height": 3
  },
  "planePixels": {
    "width": 8,
    "height": 6
  },
  "info": {
    "title": "Rose \"Red\" \\ 1\u0001",
    "author": "Zoë ★",
    "cloth": {
      "kind": "Aida",
      "name": "Zweigart Aida",
      "colourIndex": 0,
      "colour": "#FFFFFF"
    },
    "countUnit": "inch",
    "horizontalCount": 14,
    "verticalCount": 14,
    "threadsPerStitch": 2,
    "created": "2024/05/06 07:08:09",
    "updated": "2025/01/02 03:04:05",
    "paletteId": 1,
    "paletteName": "DMC",
    "passwordPresent": false
  },
  "colours": [
    {
      "row": 1,
      "index": 1,
      "colour": "#FF0000",
      "code": "321",
      "mark": {
        "code": 8227,
        "kind": 253
      },
      "cellCount": 3,
      "shapeCount": 2,
      "threadMetres": 0.1,
      "skeins": 0,
      "skeinsToBuy": 1
    },
    {
      "row": 2,
      "index": 2,
      "colour": "#008000",
      "code": "700",
      "mark": {
        "code": 75,
        "kind": 32,
        "label": "K"
      },
      "cellCount": 2,
      "shapeCount": 0,
      "threadMetres": 0,
      "skeins": 0,
      "skeinsToBuy": 1
    },
    {
      "row": 3,
      "index": 3,
      "colour": "#0000FF",
      "code": "820",
      "mark": {
        "code": 97,
        "kind": 98,
        "label": "α"
      },
      "cellCount": 1,
      "shapeCount": 0,
      "threadMetres": 0,
      "skeins": 0,
      "skeinsToBuy": 1
    },
    {
      "row": 4,
      "index": 4,
      "colour": "#FFD700",
      "code": "E3821",
      "mark": {
        "code": 9733,
        "kind": 95,
        "label": "★"
      },
      "cellCount": 0,
      "shapeCount": 1,
      "threadMetres": 0,
      "skeins": 0,
      "skeinsToBuy": 1
    },
    {
      "row": 5,
      "index": 5,
      "colour": "#808080",
      "code": "B5200",
      "mark": {
        "code": 167,
        "kind": 32,
        "label": "§"
      },
      "cellCount": 0,
      "shapeCount": 0,
      "threadMetres": 0,
      "skeins": 0,
      "skeinsToBuy": 0
    }
  ],
  "totals": {
    "colours": 5,
    "usedColours": 4,
    "stitches": 9,
    "cutLines": 1,
    "threadMetres": 0.1,
    "skeinsToBuy": 4
  },
  "shapes": {
    "total": 4,
    "byKind": [
      {
        "kind": 1,
        "name": "backStitch",
        "count": 2
      },
      {
        "kind": 2,
        "name": "frenchKnot",
        "count": 1
      },
      {
        "kind": 3,
        "name": "kloster",
        "count": 0
      },
      {
        "kind": 4,
        "name": "fourSided",
        "count": 0
      },
      {
        "kind": 5,
        "name": "eyelet",
        "count": 0
      },
      {
        "kind": 6,
        "name": "dovesEye",
        "count": 0
      },
      {
        "kind": 7,
        "name": "wovenBar",
        "count": 0
      },
      {
        "kind": 8,
        "name": "picot",
        "count": 0
      },
      {
        "kind": 9,
        "name": "cutLine",
        "count": 1
      },
      {
        "kind": 10,
        "name": "buttonhole",
        "count": 0
      }
    ],
    "skipped": 0,
    "damaged": false
  },
  "comment": "First line\nSecond \"quoted\"\tTab\nThird α"
}
)";

// Replaces the 32-bit value at `offset` of a file.
void PatchU32(const std::string& path, size_t offset, uint32_t value) {
    // Reads the whole file, overwrites four bytes lowest byte first, and writes the file back. For
    // example, 0x010800 becomes the bytes 00 08 01 00. A file shorter than offset + 4 stops the
    // test.
    std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
    ASSERT_GE(bytes.size(), offset + 4);
    for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
    testsupport::WriteFileBytes(path, bytes);
}
// The INF block is the first block and stored plain: its data starts after the two package
// headers (48 bytes), the block header (26) and the name "INF".
constexpr size_t kInfDataOffset = 48 + 26 + 3;

}  // namespace

// ---- arguments ----------------------------------------------------------------------------------

TEST(BatchArguments, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        ZBatchCommand command;
        std::string input, output;
        int magnification;
        bool real;
    };
    // Without options, magnification is 4 and realView is false. Options may come before, between
    // or after the file names, in either "--mag N" or "--mag=N" form, and "-" is accepted as an
    // input name.
    const Case cases[] = {
        {{"info", "a.sth"}, kBatchInfo, "a.sth", "", 4, false},
        {{"render", "a.sth", "b.png"}, kBatchRender, "a.sth", "b.png", 4, false},
        {{"render", "a.sth", "b.png", "--mag", "14", "--real"}, kBatchRender, "a.sth", "b.png", 14, true},
        {{"render", "--real", "--mag=1", "a.sth", "b.png"}, kBatchRender, "a.sth", "b.png", 1, true},
        {{"render", "a.sth", "--mag", "10", "b.png"}, kBatchRender, "a.sth", "b.png", 10, false},
        {{"resave", "in.sth", "out.sth"}, kBatchResave, "in.sth", "out.sth", 4, false},
        {{"info", "-"}, kBatchInfo, "-", "", 4, false},
    };
    for (const Case& c : cases) {
        ZBatchRequest request;
        std::string error;
        // The command word is printed with the error, so a failing row can be identified in the
        // output.
        ASSERT_TRUE(ParseBatchArguments(c.args, request, error)) << c.args[0] << ": " << error;
        EXPECT_EQ(request.command, c.command);
        EXPECT_EQ(request.input, c.input);
        EXPECT_EQ(request.output, c.output);
        EXPECT_EQ(request.magnification, c.magnification);
        EXPECT_EQ(request.realView, c.real);
    }
}

// Every usage error exits with kBatchExitUsage, prints exactly one line prefixed "crossloom: " on
// err and prints nothing on out. The magnification must come from the fixed list, so 3 is refused.
// An option valid for one command, such as --real or --mag, is refused by the others.
TEST(BatchArguments, BadCommandLinesExitWithTwoAndOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    const Case cases[] = {
        {{}, "crossloom: missing batch command (info, render, resave, print, import, export or convert; --help lists them)\n"},
        {{"paint", "a.sth"}, "crossloom: unknown batch command 'paint' (info, render, resave, print, import, export or convert)\n"},
        {{"info"}, "crossloom: missing arguments; usage: crossloom --batch info FILE.sth\n"},
        {{"info", "a.sth", "b.sth"}, "crossloom: too many arguments; usage: crossloom --batch info FILE.sth\n"},
        {{"render", "a.sth"},
         "crossloom: missing arguments; usage: crossloom --batch render FILE.sth OUT.png [--mag N] [--real]\n"},
        {{"render", "a.sth", "b.png", "--mag", "3"},
         "crossloom: invalid magnification '3' (1, 2, 4, 6, 8, 10 or 14)\n"},
        {{"render", "a.sth", "b.png", "--mag=x4"},
         "crossloom: invalid magnification 'x4' (1, 2, 4, 6, 8, 10 or 14)\n"},
        {{"render", "a.sth", "b.png", "--mag"}, "crossloom: --mag needs a value (1, 2, 4, 6, 8, 10 or 14)\n"},
        {{"render", "a.sth", "b.png", "--mag", "2", "--mag", "4"}, "crossloom: --mag given twice\n"},
        {{"resave", "a.sth", "b.sth", "--real"},
         "crossloom: unknown option '--real' for resave; usage: crossloom --batch resave IN.sth OUT.sth\n"},
        {{"info", "--mag", "2", "a.sth"},
         "crossloom: unknown option '--mag' for info; usage: crossloom --batch info FILE.sth\n"},
    };
    for (const Case& c : cases) {
        const BatchRun run = RunArgs(c.args);
        EXPECT_EQ(run.exit, kBatchExitUsage) << c.line;
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.out, "");
    }
}

// Batch mode starts only when --batch is the first argument after the program name, even with
// nothing after it. A --batch later in the line does not count.
TEST(BatchArguments, OnlyALeadingSwitchStartsBatchMode) {
    EXPECT_TRUE(IsBatchInvocation({"crossloom", "--batch"}));
    EXPECT_TRUE(IsBatchInvocation({"crossloom", "--batch", "info", "a.sth"}));
    EXPECT_FALSE(IsBatchInvocation({"crossloom"}));
    EXPECT_FALSE(IsBatchInvocation({"crossloom", "a.sth", "--batch"}));
    EXPECT_FALSE(IsBatchInvocation({"crossloom", "-Leng"}));
}

TEST(BatchArguments, ErrorLineStaysOneLine) {
    // Each \n or \r inside the message becomes '?', so the message stays one line, and a single
    // newline is added at the end.
    EXPECT_EQ(BatchErrorLine("cannot read chart 'a\nb\r.sth': x"), "crossloom: cannot read chart 'a?b?.sth': x\n");
}

// ---- JSON ---------------------------------------------------------------------------------------

TEST(BatchJson, QuotingEscapesAndRepairs) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\x00\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
        {"α★😀", "\"α★😀\""},
        {"\xff" "a", "\"\xEF\xBF\xBD" "a\""},          // not a lead byte
        {"\xC3", "\"\xEF\xBF\xBD\""},                   // lead byte cut off
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},   // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(JsonQuote(c.in), c.out) << c.out;
}

// Each nesting level indents by two more spaces, and an empty object or array stays on one line as
// {} or []. The float 14.3f is written as 14.3 rather than its longer double expansion. Infinity
// is written as null, and the text ends with a newline.
TEST(BatchJson, WriterNestsAndIndents) {
    ZJsonWriter json;
    json.BeginObject();
    json.Key("a");
    json.BeginArray();
    json.Int(-3);
    json.Number(14.3f);
    json.Number(0.5);
    json.Bool(true);
    json.Null();
    json.Number(1.0 / 0.0);
    json.EndArray();
    json.Key("empty");
    json.BeginObject();
    json.EndObject();
    json.Key("none");
    json.BeginArray();
    json.EndArray();
    json.EndObject();
    EXPECT_EQ(json.Text(),
              "{\n  \"a\": [\n    -3,\n    14.3,\n    0.5,\n    true,\n    null,\n    null\n  ],\n"
              "  \"empty\": {},\n  \"none\": []\n}\n");
}

// ---- info ---------------------------------------------------------------------------------------

TEST(BatchInfo, ReportsEveryFieldOfASavedChart) {
    // The whole report must equal kSampleJson exactly, with nothing on err.
    ScratchDir dir;
    const std::string path = dir.file("rose.sth");
    SaveSample(path);
    const BatchRun run = RunArgs({"info", path});
    EXPECT_EQ(run.exit, kBatchExitOk);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kSampleJson);
}

// Changes the cloth, counts, palette and password, then saves as another user, and checks the
// report by fragments. countUnit 0 is reported as "cm" where the sample's 1 is "inch". Palette 20
// is named "Delica" where palette 1 is "DMC". Only the presence of the password is reported.
TEST(BatchInfo, ClothCountsAndPasswordOfAnotherChart) {
    ScratchDir dir;
    const std::string path = dir.file("linen.sth");
    {
        ZBatchChart c;
        MakeSample(c);
        ZChartInfo& info = c.doc.Info();
        info.settings.clothKind = kClothLinen;
        info.settings.clothColourIndex = 3;  // built-in black
        info.settings.horizontalCount = 11.5f;
        info.settings.verticalCount = 12.25f;
        info.settings.paletteId = 20;
        info.countUnit = 0;
        info.threadsPerStitch = 3;
        info.password = "s3cret-word";
        ASSERT_TRUE(SaveChart(c.doc, path, FixedSave(kOtherUser)).Ok());
    }
    const BatchRun run = RunArgs({"info", path});
    ASSERT_EQ(run.exit, kBatchExitOk) << run.err;
    for (const char* expected :
         {"\"kind\": \"Linen\"", "\"colourIndex\": 3", "\"colour\": \"#3D3D3D\"", "\"countUnit\": \"cm\"",
          "\"horizontalCount\": 11.5", "\"verticalCount\": 12.25", "\"threadsPerStitch\": 3",
          "\"paletteId\": 20", "\"paletteName\": \"Delica\"", "\"passwordPresent\": true"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
    EXPECT_EQ(run.out.find("s3cret"), std::string::npos) << "the password itself never shows";
}

// ---- resave -------------------------------------------------------------------------------------

TEST(BatchResave, RoundTripKeepsTheChart) {
    // A successful resave writes nothing to either stream.
    ScratchDir dir;
    const std::string in = dir.file("in.sth"), out = dir.file("out.sth");
    SaveSample(in);
    const BatchRun run = RunArgs({"resave", in, out});
    ASSERT_EQ(run.exit, kBatchExitOk) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    ZBatchChart a, b;
    std::string error;
    ASSERT_TRUE(LoadBatchChart(in, "", a, error)) << error;
    ASSERT_TRUE(LoadBatchChart(out, "", b, error)) << error;
    // Compares the three planes in turn (image, Attr1, Attr2), first by size and then pixel by
    // pixel.
    for (int plane = 0; plane < 3; ++plane) {
        const ZDIB& pa = plane == 0 ? a.doc.Planes().Image() : plane == 1 ? a.doc.Planes().Attr1() : a.doc.Planes().Attr2();
        const ZDIB& pb = plane == 0 ? b.doc.Planes().Image() : plane == 1 ? b.doc.Planes().Attr1() : b.doc.Planes().Attr2();
        ASSERT_EQ(pa.Width(), pb.Width());
        ASSERT_EQ(pa.Height(), pb.Height());
        for (int32_t y = 0; y < pa.Height(); ++y)
            for (int32_t x = 0; x < pa.Width(); ++x) ASSERT_EQ(pa.GetRaw(x, y), pb.GetRaw(x, y)) << plane;
    }
    // Thread slots, the colour list, the shapes as bytes and the comment must all survive the
    // resave unchanged.
    EXPECT_EQ(a.doc.Threads().Slots().UndoState(), b.doc.Threads().Slots().UndoState());
    EXPECT_EQ(a.doc.Threads().List().Rows(), b.doc.Threads().List().Rows());
    EXPECT_EQ(a.doc.Shapes().ToBytes(), b.doc.Shapes().ToBytes());
    EXPECT_EQ(a.doc.Comment(), b.doc.Comment());
    // Only what a save stamps differs: the time of the save and the time zone then.
    ZChartInfo ia = a.doc.Info(), ib = b.doc.Info();
    EXPECT_EQ(ia.updated, (ZDateTime{2025, 1, 2, 3, 4, 5, 0}));
    // The resave stamps its own save time and time zone, so updated differs from the fixed one.
    // Copying both over from the first chart leaves only real differences for the final
    // comparison.
    EXPECT_NE(ib.updated, ia.updated);
    ib.updated = ia.updated;
    ib.settings.timeZoneBiasSaved = ia.settings.timeZoneBiasSaved;
    // The resave stores the recount's total (the sample was saved without one).
    EXPECT_EQ(ia.settings.totalStitchCount, 0);
    EXPECT_EQ(ib.settings.totalStitchCount, 9);  // the half cross whose top-left quarter is bare counts too
    ib.settings.totalStitchCount = ia.settings.totalStitchCount;
    // After the three copied fields, the two infos must match field for field.
    EXPECT_EQ(ia, ib);
    // The report of both is the same apart from that time.
    std::string reportA = RunArgs({"info", in}).out, reportB = RunArgs({"info", out}).out;
    const std::string updatedA = "\"updated\": \"2025/01/02 03:04:05\"";
    // The second report's "updated" value differs. Overwriting that span with the first report's
    // line works because both timestamps share the fixed "yyyy/mm/dd hh:mm:ss" length, so the rest
    // of the reports line up.
    const size_t at = reportB.find("\"updated\": \"");
    ASSERT_NE(at, std::string::npos);
    reportB.replace(at, updatedA.size(), updatedA);
    EXPECT_EQ(reportA, reportB);
}

// Both 32-bit values at the start of the INF data are overwritten with 0x010800, which the report
// shows as 67584 and "1.08.00". After the resave it shows 67848 and "1.09.08", and the plain
// comment is kept.
TEST(BatchResave, BringsAnOlderChartToTheCurrentFormat) {
    ScratchDir dir;
    const std::string in = dir.file("old.sth"), out = dir.file("new.sth");
    {
        ZBatchChart c;
        MakeSample(c);
        c.doc.Comment() = "plain comment";  // older comments number their kinds differently
        ASSERT_TRUE(SaveChart(c.doc, in, FixedSave()).Ok());
    }
    PatchU32(in, kInfDataOffset, 0x010800);
    PatchU32(in, kInfDataOffset + 4, 0x010800);
    const BatchRun before = RunArgs({"info", in});
    ASSERT_EQ(before.exit, kBatchExitOk) << before.err;
    EXPECT_NE(before.out.find("\"formatVersion\": 67584,\n  \"formatVersionText\": \"1.08.00\""), std::string::npos);

    ASSERT_EQ(RunArgs({"resave", in, out}).exit, kBatchExitOk);
    const BatchRun after = RunArgs({"info", out});
    ASSERT_EQ(after.exit, kBatchExitOk) << after.err;
    EXPECT_NE(after.out.find("\"formatVersion\": 67848,\n  \"formatVersionText\": \"1.09.08\""), std::string::npos);
    EXPECT_NE(after.out.find("\"comment\": \"plain comment\""), std::string::npos);
    // Nothing was at the output before, so no backups were made; the input is untouched.
    EXPECT_FALSE(fs::exists(out + ".bak"));
    EXPECT_TRUE(fs::exists(in));
    EXPECT_FALSE(fs::exists(in + ".bak"));
}

// Resaving onto the same path moves the previous bytes, unchanged, to path + ".bak". The new file
// differs because the save time is stamped again. The rewritten chart still reports 9 stitches.
TEST(BatchResave, OverItsOwnFileKeepsTheOldOneAsBackup) {
    ScratchDir dir;
    const std::string path = dir.file("same.sth");
    SaveSample(path);
    const std::vector<unsigned char> before = testsupport::ReadFileBytes(path);
    const BatchRun run = RunArgs({"resave", path, path});
    ASSERT_EQ(run.exit, kBatchExitOk) << run.err;
    EXPECT_EQ(testsupport::ReadFileBytes(path + ".bak"), before);
    EXPECT_NE(testsupport::ReadFileBytes(path), before);  // the save time changed
    const BatchRun info = RunArgs({"info", path});
    ASSERT_EQ(info.exit, kBatchExitOk) << info.err;
    EXPECT_NE(info.out.find("\"stitches\": 9,"), std::string::npos);
}

// Three refusals: an output name without .sth, a folder that does not exist, and a chart whose
// password belongs to another user, so the running user may not resave it. Each refusal exits with
// kBatchExitFailed, writes exactly one line, and creates no output file.
TEST(BatchResave, RefusalsKeepTheTargetUntouched) {
    ScratchDir dir;
    const std::string in = dir.file("in.sth");
    SaveSample(in);
    const std::string locked = dir.file("locked.sth");
    {
        ZBatchChart c;
        MakeSample(c);
        c.doc.Info().password = "pw";
        ASSERT_TRUE(SaveChart(c.doc, locked, FixedSave(kOtherUser)).Ok());
    }
    const std::string noFolder = dir.file("missing/out.sth");
    const std::string png = dir.file("out.png");
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const Case cases[] = {
        {{"resave", in, png}, "crossloom: cannot write chart '" + png + "': the file name must end in .sth\n"},
        {{"resave", in, noFolder}, "crossloom: cannot write chart '" + noFolder + "': the file cannot be created\n"},
        {{"resave", locked, dir.file("copy.sth")},
         "crossloom: cannot write chart '" + dir.file("copy.sth") +
             "': the chart is protected by its owner's password\n"},
    };
    for (const Case& c : cases) {
        const BatchRun run = RunArgs(c.args);
        EXPECT_EQ(run.exit, kBatchExitFailed) << c.line;
        EXPECT_EQ(run.err, c.line);
        EXPECT_FALSE(fs::exists(c.args[2]));
    }
}

// ---- failures -----------------------------------------------------------------------------------

TEST(BatchFailures, UnreadableChartsGiveOneLineAndExitOne) {
    ScratchDir dir;
    const std::string good = dir.file("good.sth");
    SaveSample(good);
    // The damaged inputs below are built from a good chart's bytes or from scratch.
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(good);

    const std::string missing = dir.file("missing.sth");
    const std::string text = dir.file("notes.sth");
    testsupport::WriteFileBytes(text, {'h', 'e', 'l', 'l', 'o'});
    const std::string empty = dir.file("empty.sth");
    testsupport::WriteFileBytes(empty, {});
    const std::string noBlocks = dir.file("noblocks.sth");
    // A package with valid headers but no blocks is refused because its INF block is missing.
    ASSERT_TRUE(ZDocPack::Create(noBlocks, kChartAppMagic, kChartAppValue));
    // Cut off just before the colour table's block header: the planes before it are whole.
    const std::string cut = dir.file("cut.sth");
    const std::string all(bytes.begin(), bytes.end());
    const size_t table = all.find("CTBL");
    ASSERT_NE(table, std::string::npos);
    // The 26 bytes subtracted are the block header length given with kInfDataOffset. The file
    // therefore ends just after the planes, and the loader reports the missing PAL block.
    testsupport::WriteFileBytes(cut, std::vector<unsigned char>(bytes.begin(), bytes.begin() + long(table) - 26));
    const std::string newer = dir.file("newer.sth");
    testsupport::WriteFileBytes(newer, bytes);
    // Only the first value is raised, to 0x010909, which is above the current format, so the chart
    // is refused as coming from a newer version.
    PatchU32(newer, kInfDataOffset, 0x010909);
    const std::string folder = dir.file("folder.sth");
    // A directory with a chart's name is reported as "file not found", the same as a missing file.
    fs::create_directories(folder);

    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {missing, "file not found"},
        {folder, "file not found"},
        {text, "not a chart file"},
        {empty, "not a chart file"},
        {noBlocks, "damaged chart file (No INF Block.)"},
        {cut, "damaged chart file (No PAL Block.)"},
        {newer, "made by a newer version of Crossloom"},
    };
    // info and resave load charts the same way, so every bad input must give the same line under
    // both commands. For resave, the output must not be created.
    for (const char* command : {"info", "resave"}) {
        for (const Case& c : cases) {
            std::vector<std::string> args = {command, c.path};
            if (std::string(command) == "resave") args.push_back(dir.file("out.sth"));
            const BatchRun run = RunArgs(args);
            EXPECT_EQ(run.exit, kBatchExitFailed) << c.path;
            EXPECT_EQ(run.err, "crossloom: cannot read chart '" + c.path + "': " + c.reason + "\n");
            EXPECT_EQ(run.out, "");
            EXPECT_FALSE(fs::exists(dir.file("out.sth")));
        }
    }
}

TEST(BatchFailures, RenderWithoutADrawingSideIsRefused) {
    ScratchDir dir;
    const std::string path = dir.file("a.sth");
    SaveSample(path);
    // The default environment has no renderer, so the chart loads but rendering fails with one
    // line.
    const BatchRun run = RunArgs({"render", path, dir.file("a.png")});
    EXPECT_EQ(run.exit, kBatchExitFailed);
    EXPECT_EQ(run.err, "crossloom: render is not available in this program\n");
}

TEST(BatchFailures, RendererFailureIsReportedOnce) {
    ScratchDir dir;
    const std::string path = dir.file("a.sth");
    SaveSample(path);
    ZBatchEnvironment environment;
    int calls = 0;
    // The stub receives the loaded chart (4 cells wide) and the parsed magnification. Its error
    // text is printed after "crossloom: " with no "cannot read chart" prefix, and the stub runs
    // exactly once.
    environment.renderer = [&](ZBatchChart& chart, const ZBatchRequest& request, std::string& error) {
        ++calls;
        EXPECT_EQ(chart.doc.Width(), 4);
        EXPECT_EQ(request.magnification, 2);
        error = "disk full";
        return false;
    };
    const BatchRun run = RunArgs({"render", path, dir.file("a.png"), "--mag", "2"}, environment);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(run.exit, kBatchExitFailed);
    EXPECT_EQ(run.err, "crossloom: disk full\n");
}

// ---- charts written on a system of the other language -------------------------------------------

TEST(BatchInfo, JapaneseTextsOfAJapaneseSystemReadAsJapaneseAndResaveUnchanged) {
    ScratchDir dir;
    const std::string path = dir.file("japanese.sth");
    // Title and comment as a Japanese system stores them: code page 932 bytes as ordinary text.
    const std::string title = "\x8e\x68\x8f\x4a\x82\xcc\x90\x7d\x88\xc4";  // "刺繍の図案"
    const std::string comment = "\x82\xd0\x82\xdc\x82\xed\x82\xe8\r\n2024";   // "ひまわり", "2024"
    {
        ZBatchChart c;
        MakeSample(c);
        c.doc.Info().title = title;
        c.doc.Comment() = comment;
        ASSERT_TRUE(SaveChart(c.doc, path, FixedSave()).Ok());
    }
    // info converts the code page 932 bytes to UTF-8 for the JSON, so the Japanese text appears
    // readable in the report.
    const BatchRun run = RunArgs({"info", path});
    ASSERT_EQ(run.exit, kBatchExitOk) << run.err;
    EXPECT_NE(run.out.find("\"title\": \"刺繍の図案\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ひまわり"), std::string::npos) << run.out;

    // Resaving keeps the bytes as they were: nothing is converted on the way.
    const std::string copy = dir.file("copy.sth");
    ASSERT_EQ(RunArgs({"resave", path, copy}).exit, kBatchExitOk);
    ZBatchChart again;
    std::string error;
    ASSERT_TRUE(LoadBatchChart(copy, "", again, error)) << error;
    EXPECT_EQ(again.doc.Info().title, title);
    EXPECT_EQ(again.doc.Comment(), comment);
    // The copy also keeps code page 932 as its text code page, so its bytes are read the same way
    // as the input's.
    EXPECT_EQ(again.doc.TextCodePage(), 932);
}
