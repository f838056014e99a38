// Charts of formats before 1.07.00 hold the older palette colours: the loader carries the colour
// table, the image plane and the back-stitch shapes onto the current colours together, so that
// every shape still belongs to its thread's row.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "codecs/zcodec.h"
#include "document/zchartfile.h"
#include "document/zchartfile_inf.h"
#include "document/zchartfile_shapes.h"
#include "lib/zdocpack.h"
#include "lib/zbytes.h"
#include "palette/palette_fixture.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalettemap.h"
#include "le_bytes.h"
#include "test_paths.h"
#include "document/zshapeset.h"
#include "document/zstitchcount.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The conversion tables: kOld was stored for the thread that is kNew now. kNew itself is also an
// old colour (of another thread), so a second translation would turn kNew into kTwice.
constexpr ZColour kOld = 0x102030;
constexpr ZColour kNew = 0x405060;
constexpr ZColour kTwice = 0x708090;
constexpr ZColour kOldFill = 0x0A1A2A;
constexpr ZColour kNewFill = 0x0B1B2B;
constexpr ZColour kCutRed = 0x0000FF;
constexpr ZColour kCutRedMapped = 0x0000EE;
// A thread colour the tables do not know.
constexpr ZColour kUnknown = 0x123456;
constexpr ZColour kWhite = 0xFFFFFF;

// The two one-row tables: each old colour with its current partner at the same cell.
const std::vector<ZColour> kOldRow = {kOld, kNew, kOldFill, kCutRed};
const std::vector<ZColour> kCurrentRow = {kNew, kTwice, kNewFill, kCutRedMapped};

ZPaletteMap Tables() {
    ZPaletteMap map;
    EXPECT_TRUE(
        map.SetTables(palettetest::ColumnImage(4, 1, kOldRow), palettetest::ColumnImage(4, 1, kCurrentRow)));
    return map;
}

std::string PaletteDataFile(const testsupport::ScratchDir& dir) {
    const ZDIB oldTable = palettetest::ColumnImage(4, 1, kOldRow);
    const ZDIB currentTable = palettetest::ColumnImage(4, 1, kCurrentRow);
    // Palette 1 keeps its old table in "C11" and its current one in "C11B".
    return palettetest::MakeDataFile(
        dir, {{"C11", palettetest::Png(oldTable)}, {"C11B", palettetest::Png(currentTable)}});
}

// ---- the translation of a shape set -----------------------------------------------------------

ZShape Line(ZColour pen, ZColour fill = kWhite, int32_t category = kCategoryBackStitch) {
    ZShape line = ZShape::MakeLine({0, 0}, {200, 0});
    line.category = category;
    line.penColour = pen;
    line.fillColour = fill;
    return line;
}

ZShape Figure(ZColour pen, ZColour fill, int32_t code) {
    ZShape figure = ZShape::MakeBox(kShapeFigure, {0, 0}, {200, 200});
    figure.category = kCategoryFrenchKnot;
    figure.penColour = pen;
    figure.fillColour = fill;
    figure.points = {ZFigurePoint{0.2, 0.2, kFigureMoveTo, 0, 1.0}, ZFigurePoint{0.8, 0.8, code, 0, 1.0}};
    return figure;
}

TEST(OldShapeColours, PenAndThreadFillFollowTheTablesOnce) {
    struct Case {
        const char* what;
        ZShape shape;
        ZColour pen, fill;
        size_t changed;
    } cases[] = {
        {"back stitch", Line(kOld), kNew, kWhite, 1},
        {"back stitch whose fill is its thread", Line(kOld, kOld), kNew, kNew, 1},
        {"a line paints no fill", Line(kOld, kOldFill), kNew, kOldFill, 1},
        {"colour the tables do not know", Line(kUnknown, kUnknown), kUnknown, kUnknown, 0},
        {"current colour is translated once", Line(kNew, kNew), kTwice, kTwice, 1},
        {"figure with filled ellipse", Figure(kOld, kOldFill, kFigureFillEllipse), kNew, kNewFill, 1},
        {"figure with filled rectangle", Figure(kUnknown, kOldFill, kFigureFillRect), kUnknown, kNewFill, 1},
        {"figure of outlines only", Figure(kOld, kOldFill, kFigureEllipse), kNew, kOldFill, 1},
        {"ellipse shape fills",
         [] {
             ZShape s = ZShape::MakeBox(kShapeEllipse, {0, 0}, {100, 100});
             s.penColour = kOld;
             s.fillColour = kOldFill;
             return s;
         }(),
         kNew, kNewFill, 1},
        {"cut line keeps its marker colour", Line(kCutRed, kCutRed, kCategoryCutLine), kCutRed, kCutRed, 0},
        {"kind the chart does not draw",
         [] {
             ZShape s = Line(kOld, kOld);
             s.kind = 9;
             return s;
         }(),
         kOld, kOld, 0},
    };
    const ZPaletteMap map = Tables();
    for (const Case& c : cases) {
        ZShapeSet shapes;
        shapes.Append(c.shape);
        EXPECT_EQ(TranslateOldShapeColours(shapes, map), c.changed) << c.what;
        EXPECT_EQ(shapes.At(0).penColour, c.pen) << c.what;
        EXPECT_EQ(shapes.At(0).fillColour, c.fill) << c.what;
        EXPECT_EQ(shapes.At(0).frame, c.shape.frame) << c.what;
    }
}

TEST(OldShapeColours, GroupsTranslateTheirMembers) {
    ZShape group = ZShape::MakeBox(kShapeGroup, {0, 0}, {400, 400});
    group.penColour = kUnknown;
    group.subSet = {Line(kOld), Line(kUnknown), Line(kNew)};
    ZShapeSet shapes;
    shapes.Append(group);
    EXPECT_EQ(TranslateOldShapeColours(shapes, Tables()), 2u);
    const std::vector<ZShape>& members = shapes.At(0).subSet;
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].penColour, kNew);
    EXPECT_EQ(members[1].penColour, kUnknown);
    EXPECT_EQ(members[2].penColour, kTwice);
    EXPECT_EQ(shapes.At(0).penColour, kUnknown);
}

TEST(OldShapeColours, NothingChangesWithoutTables) {
    ZShapeSet shapes;
    shapes.Append(Line(kOld, kOld));
    EXPECT_EQ(TranslateOldShapeColours(shapes, ZPaletteMap()), 0u);
    EXPECT_EQ(shapes.At(0).penColour, kOld);
    EXPECT_EQ(shapes.At(0).fillColour, kOld);
}

// ---- hand-built chart files of the older formats ----------------------------------------------

using Le = testsupport::LeBytes;

constexpr int32_t kCellsWide = 3;

// A chart of three cells in a row: a full stitch of the old colour, one of the unknown colour
// and bare cloth; two threads in the colour table (both with line patterns from 1.05.00 on); a
// back stitch in each thread's colour and a cut line.
// With `withAttributes` the file also holds both attribute planes: cell 0 a full stitch (index 1),
// cell 1 only its left quarters stitched (index 2, a partial stitch of the older format) and a
// bare cloth pixel of cell 2 that happens to have the old colour.
std::string BuildChart(const testsupport::ScratchDir& dir, int32_t version, bool withAttributes = false) {
    Le inf;
    inf.U32(uint32_t(version)).U32(uint32_t(version));
    for (int i = 0; i < 20; ++i) inf.U8(0);
    inf.U16(2).U32(kCellsWide).U32(1).U16(1).U32(0).U32(0).U16(14).U16(2);
    inf.Str("").Str("Old colours").Str("").Str("");
    if (version >= kChartVersion107) inf.Str("Aida");
    ZChartSettings record;
    record.verticalCountInt = 14;
    record.horizontalCount = 14.0f;
    Bytes recordBytes(ZChartSettings::kByteSize);
    record.ToBytes(recordBytes.data());
    inf.Raw(recordBytes).U32(0xFFFFFFFF);

    Le ctbl;
    ctbl.U32(2);
    ctbl.U32(kOld).U32('A').U8(32).U8(0).Str("310").U32(1);
    if (version >= kChartVersion105) ctbl.U32(0).U32(0).U32(0);
    ctbl.U32(kUnknown).U32('B').U8(32).U8(0).Str("999").U32(2);
    if (version >= kChartVersion105) ctbl.U32(0).U32(0).U32(0);

    ZDIB image;
    EXPECT_TRUE(image.Create(2 * kCellsWide, 2, 24));
    image.Fill(kWhite);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 2; ++x) {
            image.SetRaw(x, y, kOld);
            image.SetRaw(2 + x, y, kUnknown);
        }
    if (withAttributes) image.SetRaw(4, 0, kOld);
    zcodec::Bytes png;
    EXPECT_EQ(zcodec::EncodePng(image, png), kPicOk);
    zcodec::Bytes attr1Png, attr2Png;
    if (withAttributes) {
        ZDIB attr1, attr2;
        EXPECT_TRUE(attr1.Create(2 * kCellsWide, 2, 8));
        EXPECT_TRUE(attr2.Create(2 * kCellsWide, 2, 8));
        attr1.Fill(0);
        attr2.Fill(0);
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 2; ++x) attr1.SetRaw(x, y, 1);
            attr1.SetRaw(2, y, 2);
        }
        EXPECT_EQ(zcodec::EncodePng(attr1, attr1Png), kPicOk);
        EXPECT_EQ(zcodec::EncodePng(attr2, attr2Png), kPicOk);
    }

    const std::string path = dir.file("chart_" + std::to_string(version) + ".sth");
    EXPECT_TRUE(ZDocPack::Create(path, kChartAppMagic, kChartAppValue));
    const std::string scratch = dir.file("block.tmp");
    auto add = [&](const char* name, const Bytes& bytes, uint16_t flags) {
        testsupport::WriteFileBytes(scratch, bytes);
        EXPECT_TRUE(ZDocPack::AddBlock(path, name, scratch, flags, 0)) << name;
    };
    add("INF", inf.b, kDocPackPlain);
    add("IMG", Bytes(png.begin(), png.end()), kDocPackPlain);
    add("CTBL", ctbl.b, kDocPackPlain);
    if (withAttributes) {
        add("ATTR", Bytes(attr1Png.begin(), attr1Png.end()), kDocPackPlain);
        add("ATTR2", Bytes(attr2Png.begin(), attr2Png.end()), kDocPackPlain);
    }
    if (version >= kChartVersion105) {
        ZShapeSet shapes;
        shapes.Append(Line(kOld, kOld));
        shapes.Append(Line(kUnknown, kUnknown));
        shapes.Append(Line(kCutRed, kCutRed, kCategoryCutLine));
        add("BACKSTH2", shapes.ToBytes(), kDocPackGzip);
    } else {
        // The older block knows back stitches only.
        Le backsth;
        backsth.U32(2);
        backsth.U32(0).U32(kOld).U32(0).U32(0).U32(100).U32(0);
        backsth.U32(0).U32(kUnknown).U32(0).U32(100).U32(100).U32(100);
        add("BACKSTH", backsth.b, kDocPackGzip);
    }
    return path;
}

struct Chart {
    Chart() = default;
    Chart(const Chart&) = delete;
    ZChart doc;
    // The chart's own parts, under the names the tests use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZShapeSet& shapes = doc.Shapes();
};

struct VersionCase {
    int32_t version;
    ZColour thread;  // what the old colour is after loading
};

class OldChartColours : public ::testing::TestWithParam<VersionCase> {};

TEST_P(OldChartColours, TableImageAndBackStitchesAgree) {
    const VersionCase c = GetParam();
    testsupport::ScratchDir dir;
    const std::string path = BuildChart(dir, c.version);
    Chart chart;
    ZChartLoadOptions options;
    options.paletteDataFile = PaletteDataFile(dir);
    const ZChartLoadResult result = LoadChart(chart.doc, path, options);
    ASSERT_TRUE(result.Ok());
    EXPECT_FALSE(result.shapesDamaged);

    // The colour table.
    ASSERT_EQ(chart.colours.Count(), 2);
    EXPECT_EQ(chart.colours.Row(0).colour, c.thread);
    EXPECT_EQ(chart.colours.Row(1).colour, kUnknown);
    EXPECT_EQ(chart.marks.EntryAt(1)->colour, c.thread);
    EXPECT_EQ(chart.marks.EntryAt(2)->colour, kUnknown);

    // The image plane, and the colour indexes rebuilt from it.
    const ZPlaneSet& planes = chart.doc.Planes();
    EXPECT_EQ(planes.Image().GetColour(1, 1), c.thread);
    EXPECT_EQ(planes.Image().GetColour(2, 0), kUnknown);
    EXPECT_EQ(planes.Image().GetColour(5, 1), kWhite);
    EXPECT_EQ(planes.Attr1().GetRaw(0, 0), 1u);
    EXPECT_EQ(planes.Attr1().GetRaw(3, 1), 2u);

    // The back stitches keep their threads; the cut line its marker colour.
    const bool hasCutLine = c.version >= kChartVersion105;
    ASSERT_EQ(chart.shapes.Count(), hasCutLine ? 3u : 2u);
    EXPECT_EQ(chart.shapes.At(0).penColour, c.thread);
    EXPECT_EQ(chart.shapes.At(1).penColour, kUnknown);
    if (hasCutLine) {
        EXPECT_EQ(chart.shapes.At(0).fillColour, c.thread);
        EXPECT_EQ(chart.shapes.At(1).fillColour, kUnknown);
        EXPECT_EQ(chart.shapes.At(2).penColour, kCutRed);
    }

    // The recount finds every back stitch under its thread's row.
    const ZStitchCount count = CountStitches(planes, chart.doc.CellUnit(), chart.shapes, chart.doc.Threads(),
                                             chart.doc.ClothColour());
    ASSERT_EQ(count.rows.size(), 2u);
    EXPECT_EQ(count.rows[0], (ZStitchCountRow{1, 1}));
    EXPECT_EQ(count.rows[1], (ZStitchCountRow{1, 1}));
    EXPECT_EQ(count.total, 4);
    EXPECT_EQ(count.cutLines, hasCutLine ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, OldChartColours,
                         ::testing::Values(VersionCase{0x010400, kNew}, VersionCase{0x010500, kNew},
                                           VersionCase{0x010600, kNew}, VersionCase{0x010700, kOld},
                                           VersionCase{0x010800, kOld}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                             char name[16];
                             std::snprintf(name, sizeof(name), "v%06X", unsigned(info.param.version));
                             return std::string(name);
                         });

TEST(OldChartFile, OnlyStitchedPixelsAreTranslatedAndMixedCellsBecomePetites) {
    testsupport::ScratchDir dir;
    const std::string path = BuildChart(dir, 0x010500, true);
    Chart chart;
    ZChartLoadOptions options;
    options.paletteDataFile = PaletteDataFile(dir);
    ASSERT_TRUE(LoadChart(chart.doc, path, options).Ok());
    const ZPlaneSet& planes = chart.doc.Planes();
    EXPECT_EQ(planes.Image().GetColour(0, 0), kNew);  // stitched: translated
    EXPECT_EQ(planes.Image().GetColour(4, 0), kOld);  // bare cloth: kept
    // Cell 1 has quarters of two indexes: its stitched quarters become petites, the bare ones not.
    EXPECT_EQ(planes.Attr2().GetRaw(2, 0), 1u);
    EXPECT_EQ(planes.Attr2().GetRaw(2, 1), 1u);
    EXPECT_EQ(planes.Attr2().GetRaw(3, 0), 0u);
    // Cells of one index stay full stitches.
    EXPECT_EQ(planes.Attr2().GetRaw(0, 0), 0u);
    EXPECT_EQ(planes.Attr2().GetRaw(1, 1), 0u);
}

TEST(OldChartFile, NewerFilesKeepTheirAttributePlanes) {
    testsupport::ScratchDir dir;
    const std::string path = BuildChart(dir, 0x010700, true);
    Chart chart;
    ZChartLoadOptions options;
    options.paletteDataFile = PaletteDataFile(dir);
    ASSERT_TRUE(LoadChart(chart.doc, path, options).Ok());
    EXPECT_EQ(chart.doc.Planes().Attr2().GetRaw(2, 0), 0u);
    EXPECT_EQ(chart.doc.Planes().Image().GetColour(0, 0), kOld);
}

TEST(OldChartFile, WithoutConversionTablesTheStoredColoursStay) {
    testsupport::ScratchDir dir;
    const std::string path = BuildChart(dir, 0x010500);
    Chart chart;
    ASSERT_TRUE(LoadChart(chart.doc, path, ZChartLoadOptions()).Ok());
    EXPECT_EQ(chart.colours.Row(0).colour, kOld);
    EXPECT_EQ(chart.doc.Planes().Image().GetColour(0, 0), kOld);
    ASSERT_EQ(chart.shapes.Count(), 3u);
    EXPECT_EQ(chart.shapes.At(0).penColour, kOld);
}

}  // namespace
