/*
 * Checks that OXS files load into a ZChart with the expected size, properties, threads, quarters
 * and shapes, and that every loss shows up as a note with its kind, count and subject. Import
 * tests either load corpus files through LoadOxsChart or pass a ZOxsChart built in code to
 * ImportOxs, with a palette lookup that returns a given ZPalette. Round-trip tests save and reload
 * between the .sth format and OXS. They compare quarters, lines and knots as sets, so the order of
 * stitches and shapes never matters. Export tests write XML with WriteOxs, read it back with
 * ParseOxs and check the parsed values.
 */
#include "document/zoxsimport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "document/zcell.h"
#include "document/zoxsexport.h"
#include "document/zoxsfile.h"
#include "document/zoxsmessages.h"
#include "document/zoxsparse.h"
#include "document/zoxswrite.h"
#include "lib/zlanguage.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"
#include "oxs_fixture.h"
#include "test_paths.h"

namespace {

using namespace oxstest;

// Every corpus load uses SmallPalettes() as its palette source.
ZOxsLoadResult Load(Chart& chart, const std::string& path) { return LoadOxsChart(chart.doc, path, SmallPalettes()); }

// col and row pick the cell; dx and dy, each 0 or 1, pick the quarter within it.
ZQuarter Q(const Chart& c, int col, int row, int dx, int dy) { return ReadQuarter(c.doc.Planes(), col, row, dx, dy); }

// A count of -1 and an empty subject match anything, so a call with only a kind finds any note of
// that kind.
bool HasNote(const ZOxsNotes& notes, ZOxsNoteKind kind, int64_t count = -1, const std::string& what = "") {
    return std::any_of(notes.begin(), notes.end(), [&](const ZOxsNote& n) {
        return n.kind == kind && (count < 0 || n.count == count) && (what.empty() || n.what == what);
    });
}

// Counts the cells that IsFullCross accepts, over the chart's full width and height.
size_t FullCrossCount(const Chart& c) {
    size_t n = 0;
    for (int r = 0; r < c.doc.Height(); ++r)
        for (int col = 0; col < c.doc.Width(); ++col) n += IsFullCross(c.doc.Planes(), col, r) ? 1 : 0;
    return n;
}

size_t ShapesOf(const Chart& c, int32_t category) { return c.shapes->CountCategory(category); }

TEST(OxsImport, UrsaStyleOpensWithEveryStitch) {
    Chart c;
    const ZOxsLoadResult r = Load(c, CorpusFile("ursa_style.oxs"));
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.import.notes.empty()) << OxsNotesMessage(r.import.notes, true, kLangEnglish);
    EXPECT_EQ(c.doc.Width(), 10);
    EXPECT_EQ(c.doc.Height(), 12);
    // The imported chart has no file name and counts as modified, so it is not tied to the OXS
    // file it came from.
    EXPECT_TRUE(c.doc.Modified());
    EXPECT_FALSE(c.doc.ReadOnly());
    EXPECT_TRUE(c.doc.FileName().empty());
    EXPECT_EQ(ZStrToUtf8(ZStr(c.doc.Info().title)), "Piggies");
    EXPECT_EQ(ZStrToUtf8(ZStr(c.doc.Info().author)), "Unknown");
    EXPECT_EQ(ZStrToUtf8(ZStr(c.doc.Comment())), "Copyright: by someone\r\nEnjoy the embroidery process!");
    EXPECT_EQ(c.doc.Info().settings.clothKind, kClothAida);
    EXPECT_FLOAT_EQ(c.doc.Info().settings.horizontalCount, 14.0f);
    EXPECT_EQ(c.doc.ClothColour(), 0xFFFFFFu);
    EXPECT_EQ(c.colours.Count(), 3);
    // Threads in palette order with the editor's own marks.
    EXPECT_EQ(c.colours.Row(0).threadCode, "310");
    // The mark comes from the editor's own sequence, not from the file's symbol.
    EXPECT_EQ(c.colours.Row(0).mark, MarkSequenceMark(1));
    EXPECT_EQ(c.colours.Row(2).threadCode, "702");

    EXPECT_EQ(FullCrossCount(c), 4u);  // palindex 0 is no stitch
    EXPECT_EQ(Q(c, 2, 0, 0, 0).colour, kGreen);
    // "/" half at (1,1): top-right and bottom-left quarters.
    EXPECT_EQ(Q(c, 1, 1, 1, 0), (ZQuarter{kBlack, 1, kPartialHalf}));
    EXPECT_EQ(Q(c, 1, 1, 0, 1), (ZQuarter{kBlack, 1, kPartialHalf}));
    EXPECT_EQ(Q(c, 1, 1, 0, 0).colourIndex, 0);
    // "\" half at (1,3).
    EXPECT_EQ(Q(c, 1, 3, 0, 0).kind, kPartialHalf);
    EXPECT_EQ(Q(c, 1, 3, 1, 1).kind, kPartialHalf);
    // Three-quarters: direction 2 index 1 top-left, direction 1 index 2 top-right, direction 1
    // index 1 bottom-left, direction 2 both sides.
    EXPECT_EQ(Q(c, 3, 1, 0, 0), (ZQuarter{kRed, 2, kPartialThreeQuarter}));
    EXPECT_EQ(Q(c, 5, 1, 1, 0), (ZQuarter{kRed, 2, kPartialThreeQuarter}));
    EXPECT_EQ(Q(c, 3, 3, 0, 1), (ZQuarter{kRed, 2, kPartialThreeQuarter}));
    EXPECT_EQ(Q(c, 5, 3, 0, 0), (ZQuarter{kGreen, 3, kPartialThreeQuarter}));
    EXPECT_EQ(Q(c, 5, 3, 1, 1), (ZQuarter{kBlack, 1, kPartialThreeQuarter}));
    // Quarter objects: a petite by default, a quarter stitch with petit="false".
    EXPECT_EQ(Q(c, 1, 6, 1, 0), (ZQuarter{kBlack, 1, kPartialPetite}));
    EXPECT_EQ(Q(c, 2, 6, 0, 1), (ZQuarter{kBlack, 1, kPartialQuarter}));
    // Back stitches in half-cell units and the knot.
    ASSERT_EQ(ShapesOf(c, kCategoryBackStitch), 2u);
    // The two back stitches come first in the shape list and the knot is shape 2.
    const ZShape& line = c.shapes->At(0);
    EXPECT_DOUBLE_EQ(line.Start().x, 400);
    EXPECT_DOUBLE_EQ(line.End().y, 500);
    EXPECT_EQ(line.penColour, kGreen);
    ASSERT_EQ(ShapesOf(c, kCategoryFrenchKnot), 1u);
    const ZShape& knot = c.shapes->At(2);
    // The knot's centre is the middle of its box, MapPoint(0.5, 0.5).
    EXPECT_DOUBLE_EQ(knot.MapPoint(0.5, 0.5).x, 200);
    EXPECT_DOUBLE_EQ(knot.MapPoint(0.5, 0.5).y, 1000);
    EXPECT_FALSE(knot.points.empty());
}

TEST(OxsImport, OtherWriterListsEveryLoss) {
    Chart c;
    const ZOxsLoadResult r = Load(c, CorpusFile("other_writer.oxs"));
    ASSERT_TRUE(r.Ok());
    const ZOxsNotes& n = r.import.notes;
    // Each loss is one note with a count of 1 and names the thread or object it concerns.
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kThreadMerged, 1, "Anchor 403"));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kBlend, 1, "DMC 158 [+]"));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kThreadReplaced, 1, "DMC 158 [+]"));
    // The cream cloth takes the nearest DMC colour that no thread of the chart has.
    EXPECT_FALSE(HasNote(n, ZOxsNoteKind::kClothColoured));
    EXPECT_EQ(Q(c, 4, 1, 0, 0).colour, kBlanc);
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kOutside, 1));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kUnknownIndex, 1));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kUnreadable, 1, "stitch"));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kLineAsBackStitch, 1, "daisy"));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kCurvedLeftOut, 1));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kObjectLeftOut, 1, "4x4"));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kBeadsOnThreads, 1));
    EXPECT_TRUE(HasNote(n, ZOxsNoteKind::kSectionIgnored, 1, "commentboxes"));
    // "DMC 0310" is 310; "DMC 321" without a colour is found by its number alone.
    EXPECT_EQ(Q(c, 1, 1, 0, 0).colour, kBlack);
    EXPECT_EQ(Q(c, 2, 1, 0, 0).colour, kBlack);
    EXPECT_EQ(Q(c, 5, 1, 0, 0).colour, kRed);
    EXPECT_FALSE(HasNote(n, ZOxsNoteKind::kNoColour));
    EXPECT_EQ(FullCrossCount(c), 5u);
    // The cloth took a DMC colour that no thread uses, so it cannot equal kBlanc, which a stitch
    // of the chart uses.
    EXPECT_NE(c.doc.ClothColour(), kBlanc);
    // Linen over two at 18 stitches an inch; the cream cloth became the nearest DMC cloth.
    EXPECT_EQ(c.doc.Info().settings.clothKind, kClothLinen);
    // Linen over two at 18 an inch gives a horizontal count of 18 × 2 = 36 and two threads per
    // stitch.
    EXPECT_FLOAT_EQ(c.doc.Info().settings.horizontalCount, 36.0f);
    EXPECT_EQ(c.doc.Info().threadsPerStitch, 2);
    // Cloth index 255 marks a cloth taken from a palette colour; its name "Cream" comes from the
    // file.
    EXPECT_EQ(c.doc.Info().settings.clothColourIndex, 255);
    EXPECT_EQ(ZStrToUtf8(ZStr(c.doc.Info().clothName)), "Cream");
    // The backward tent of Anchor 403 (merged into 310).
    EXPECT_EQ(Q(c, 5, 4, 0, 0), (ZQuarter{kBlack, 1, kPartialHalf}));
    EXPECT_EQ(Q(c, 5, 4, 1, 1), (ZQuarter{kBlack, 1, kPartialHalf}));
    EXPECT_EQ(ShapesOf(c, kCategoryBackStitch), 1u);
    // One message lists it all, in both languages.
    const std::string en = OxsNotesMessage(n, true, kLangEnglish);
    EXPECT_NE(en.find("Anchor 403"), std::string::npos);
    EXPECT_NE(en.find("1 stitches outside the chart were left out"), std::string::npos);
    EXPECT_FALSE(OxsNotesMessage(n, true, kLangJapanese).empty());
}

// B5200 has the cloth's pure white, so its two stitches at (0,0) and (1,1) would look like bare
// cloth. They are noted as one kClothColoured note with count 2, and only the 310 cross and the
// 310 thread stay.
TEST(OxsImport, ThreadOfTheClothColourIsListed) {
    // White cloth and a thread of pure white: its cells would read as bare cloth.
    ZDIB image;
    image.Create(2, 1, 24);
    image.SetRaw(0, 0, 0xFFFFFF);
    image.SetRaw(1, 0, kBlack);
    ZPalette palette;
    palette.SetColourImage(image);
    palette.SetCodeText("B5200\n310\n");
    ZOxsChart oxs;
    oxs.properties.width = oxs.properties.height = 3;
    oxs.palette.push_back(ZOxsPaletteItem{0, "cloth", "", 0xFFFFFF, true, 0, "", "", false});
    oxs.palette.push_back(ZOxsPaletteItem{1, "DMC B5200", "", 0xFFFFFF, true, 0, "", "", false});
    oxs.palette.push_back(ZOxsPaletteItem{2, "DMC 310", "", kBlack, true, 0, "", "", false});
    oxs.fullStitches = {{0, 0, 1}, {1, 1, 1}, {2, 2, 2}};
    Chart c;
    ZOxsImportOptions options;
    // Whatever palette id is asked for, this one palette answers.
    options.palettes = [&](int) { return &palette; };
    const ZOxsImportResult r = ImportOxs(oxs, c.doc, options);
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(HasNote(r.notes, ZOxsNoteKind::kClothColoured, 2, "DMC B5200"));
    EXPECT_EQ(FullCrossCount(c), 1u);
    EXPECT_EQ(c.colours.Count(), 1);
}

// A width of 5 and a height of 3 fit a stitch that reaches column 4 and row 2. The title is the
// file name without its extension.
TEST(OxsImport, SizeFromStitchesAndTitleFromFileName) {
    Chart c;
    const ZOxsLoadResult r = Load(c, CorpusFile("minimal_bom.oxs"));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(c.doc.Width(), 5);
    EXPECT_EQ(c.doc.Height(), 3);
    EXPECT_EQ(ZStrToUtf8(ZStr(c.doc.Info().title)), "minimal_bom");
    EXPECT_EQ(FullCrossCount(c), 2u);
    EXPECT_EQ(Q(c, 4, 2, 1, 1).colour, kBlue);
}

TEST(OxsImport, BadInputLeavesTheOpenChartAlone) {
    const struct {
        const char* file;
        ZOxsLoadStatus status;
    } cases[] = {{"size_zero.oxs", ZOxsLoadStatus::kNotImported}, {"size_huge.oxs", ZOxsLoadStatus::kNotImported},
                 {"not_xml.oxs", ZOxsLoadStatus::kNotOxs},         {"truncated.oxs", ZOxsLoadStatus::kNotOxs},
                 {"entities.oxs", ZOxsLoadStatus::kNotOxs},        {"external_entity.oxs", ZOxsLoadStatus::kNotOxs},
                 {"no_chart.oxs", ZOxsLoadStatus::kNotOxs},        {"missing.oxs", ZOxsLoadStatus::kNotFound}};
    // Each case first loads a good chart and then the bad file. The status must match, the open
    // chart must keep its width of 5 and its 2 crosses, and both languages must give a message.
    for (const auto& k : cases) {
        Chart c;
        ASSERT_TRUE(Load(c, CorpusFile("minimal_bom.oxs")).Ok());
        const ZOxsLoadResult r = Load(c, CorpusFile(k.file));
        EXPECT_EQ(r.status, k.status) << k.file;
        EXPECT_EQ(c.doc.Width(), 5) << k.file;
        EXPECT_EQ(FullCrossCount(c), 2u) << k.file;
        EXPECT_FALSE(OxsOpenErrorMessage(r, k.file, kLangEnglish).empty()) << k.file;
        EXPECT_FALSE(OxsOpenErrorMessage(r, k.file, kLangJapanese).empty()) << k.file;
    }
    Chart c;
    const ZOxsLoadResult huge = Load(c, CorpusFile("size_huge.oxs"));
    // The message for an oversized chart names the size it refused.
    EXPECT_NE(OxsOpenErrorMessage(huge, "x", kLangEnglish).find("100000 x 10"), std::string::npos);
}

// The chart is 300 cells wide and 1 high. Each of the 250 threads has one full stitch at column i
// and is named by its code alone.
TEST(OxsImport, MoreThreadsThanMarksAreListed) {
    ZOxsChart oxs;
    oxs.properties.width = 300;
    oxs.properties.height = 1;
    oxs.palette.push_back(ZOxsPaletteItem{0, "cloth", "", 0x010203, true, 0, "", "", false});
    // 250 distinct unknown threads: each becomes the nearest of 8 palette threads, so build the
    // palette of 250 distinct codes instead.
    ZDIB image;
    image.Create(25, 10, 24);
    std::string codes;
    for (int i = 0; i < 250; ++i) {
        // Palette colour i sits at column i / 10, row i % 10 of a 25 by 10 image. Its first part i
        // keeps all 250 colours distinct.
        image.SetRaw(i / 10, i % 10, ZRgb(i, 255 - i, (i * 7) % 256));
        codes += std::to_string(1000 + i) + "\n";
    }
    ZPalette big;
    big.SetColourImage(image);
    big.SetCodeText(codes);
    for (int i = 0; i < 250; ++i) {
        oxs.palette.push_back(ZOxsPaletteItem{i + 1, "DMC " + std::to_string(1000 + i), "", 0, false, 0, "", "", false});
        oxs.fullStitches.push_back(ZOxsFullStitch{i, 0, i + 1});
    }
    Chart c;
    ZOxsImportOptions options;
    options.palettes = [&](int) { return &big; };
    const ZOxsImportResult r = ImportOxs(oxs, c.doc, options);
    ASSERT_TRUE(r.Ok());
    const int kept = c.colours.Count();
    // Only as many threads stay as marks can be given. The note must count the rest: if 230 stay,
    // its count is 20.
    EXPECT_GE(kept, 220);
    EXPECT_LE(kept, ZMarkTable::kSize);
    EXPECT_TRUE(HasNote(r.notes, ZOxsNoteKind::kTooManyColours, 250 - kept)) << OxsNotesMessage(r.notes, true, kLangEnglish) << kept;
    // Each kept thread keeps its single cross and a real mark.
    EXPECT_EQ(FullCrossCount(c), size_t(kept));
    for (int i = 0; i < c.colours.Count(); ++i) EXPECT_FALSE(c.colours.Row(i).mark.IsBlank());
}

// ---- round trips ---------------------------------------------------------------------------

// A chart with every stitch kind OXS holds.
void MakeEveryKind(Chart& c) {
    // Planes are set up in quarter units, so 24 by 16 gives the 12 by 8 cells the round trip
    // expects later.
    c.doc.NewChartInfo(2, 12, 8);
    ZChartInfo& info = c.doc.Info();
    info.title = ZStrFromUtf8("Round trip ♥").Bytes();
    info.author = ZStrFromUtf8("Me").Bytes();
    info.settings.clothKind = kClothAida;
    info.settings.horizontalCount = 16;
    info.countUnit = 1;
    info.threadsPerStitch = 2;
    ASSERT_TRUE(c.doc.NewEmptyChart(24, 16));
    c.doc.SetReadOnly(false);
    c.doc.Comment() = ZStrFromUtf8("Copyright: 2026 Me\r\nStitch the heart first.").Bytes();
    // AddThread returns the index that the quarters below store with each colour.
    const int black = AddThread(c.marks, c.colours, kBlack, "310", false);
    const int red = AddThread(c.marks, c.colours, kRed, "321", false);
    const int blue = AddThread(c.marks, c.colours, kBlue, "797", false);
    ZPlaneSet& p = c.doc.Planes();
    // Kind 0 writes a full cross over the whole cell.
    WriteCell(p, 0, 0, ZQuarter{kBlack, uint8_t(black), 0});
    WriteCell(p, 1, 0, ZQuarter{kRed, uint8_t(red), 0});
    WriteCell(p, 11, 7, ZQuarter{kBlue, uint8_t(blue), 0});
    // "/" and "\" halves.
    WriteQuarter(p, 2, 1, 1, 0, ZQuarter{kRed, uint8_t(red), kPartialHalf});
    WriteQuarter(p, 2, 1, 0, 1, ZQuarter{kRed, uint8_t(red), kPartialHalf});
    WriteQuarter(p, 3, 1, 0, 0, ZQuarter{kBlue, uint8_t(blue), kPartialHalf});
    WriteQuarter(p, 3, 1, 1, 1, ZQuarter{kBlue, uint8_t(blue), kPartialHalf});
    // Three-quarters in all four quarters, two colours in one cell.
    WriteQuarter(p, 4, 1, 0, 0, ZQuarter{kBlack, uint8_t(black), kPartialThreeQuarter});
    WriteQuarter(p, 5, 1, 1, 0, ZQuarter{kRed, uint8_t(red), kPartialThreeQuarter});
    WriteQuarter(p, 6, 1, 0, 1, ZQuarter{kBlue, uint8_t(blue), kPartialThreeQuarter});
    WriteQuarter(p, 7, 1, 1, 1, ZQuarter{kBlack, uint8_t(black), kPartialThreeQuarter});
    // Cell 8 holds two three-quarters, black bottom-left and red top-right. Export writes them as
    // one part stitch with two colours.
    WriteQuarter(p, 8, 1, 0, 1, ZQuarter{kBlack, uint8_t(black), kPartialThreeQuarter});
    WriteQuarter(p, 8, 1, 1, 0, ZQuarter{kRed, uint8_t(red), kPartialThreeQuarter});
    // Petites and quarters in every quarter.
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            // dx and dy pick both the quarter and the cell. For example, dx = 1 and dy = 1 put a
            // petite on cell 4 and a quarter on cell 9, both bottom-right.
            WriteQuarter(p, 1 + dx + 2 * dy, 3, dx, dy, ZQuarter{kRed, uint8_t(red), kPartialPetite});
            WriteQuarter(p, 6 + dx + 2 * dy, 3, dx, dy, ZQuarter{kBlue, uint8_t(blue), kPartialQuarter});
        }
    // Back stitch, long stitch (off the whole-cell grid) and a French knot.
    ZShape back = ZShape::MakeLine(ZPointF{200, 1000}, ZPointF{400, 1000});
    back.penColour = back.fillColour = kBlack;
    c.shapes->Append(back);
    ZShape longLine = ZShape::MakeLine(ZPointF{100, 1100}, ZPointF{1900, 1500});
    longLine.penColour = longLine.fillColour = kRed;
    c.shapes->Append(longLine);
    ZShape knot = ZShape::MakeBox(kShapeFigure, ZPointF{1000, 1000}, ZPointF{1400, 1400});
    knot.category = kCategoryFrenchKnot;
    knot.penColour = knot.fillColour = kBlue;
    BuildSpecialFigure(kFigureFrenchKnot, 0, knot.points);
    c.shapes->Append(knot);
}

// Every quarter's colour and kind, every line's ends and colour, every knot's centre and colour.
using Quarters = std::set<std::tuple<int, int, ZColour, int>>;
using Lines = std::set<std::tuple<double, double, double, double, ZColour>>;
using Knots = std::set<std::tuple<double, double, ZColour>>;

// Walks the plane in quarter units: x / 2 is the cell and x % 2 the quarter within it. Index 0
// counts as unstitched and is skipped.
Quarters QuartersOf(const Chart& c) {
    Quarters q;
    for (int y = 0; y < c.doc.Planes().Height(); ++y)
        for (int x = 0; x < c.doc.Planes().Width(); ++x) {
            const ZQuarter v = ReadQuarter(c.doc.Planes(), x / 2, y / 2, x % 2, y % 2);
            if (v.colourIndex != 0) q.insert({x, y, v.colour, v.kind});
        }
    return q;
}
Lines LinesOf(const Chart& c) {
    Lines l;
    for (const ZShape& s : c.shapes->Shapes())
        if (s.category == kCategoryBackStitch) l.insert({s.Start().x, s.Start().y, s.End().x, s.End().y, s.penColour});
    return l;
}
Knots KnotsOf(const Chart& c) {
    Knots k;
    for (const ZShape& s : c.shapes->Shapes())
        if (s.category == kCategoryFrenchKnot) k.insert({s.MapPoint(0.5, 0.5).x, s.MapPoint(0.5, 0.5).y, s.penColour});
    return k;
}

TEST(OxsRoundTrip, SthToOxsToSthKeepsEveryStitch) {
    testsupport::ScratchDir dir;
    Chart original;
    MakeEveryKind(original);
    ASSERT_TRUE(SaveChart(original.doc, dir.file("a.sth")).Ok());
    Chart loaded;
    ASSERT_TRUE(LoadChart(loaded.doc, dir.file("a.sth")).Ok());

    const ZOxsSaveResult saved = SaveOxsChart(loaded.doc, dir.file("a.oxs"));
    ASSERT_TRUE(saved.written);
    EXPECT_TRUE(saved.notes.empty()) << OxsNotesMessage(saved.notes, false, kLangEnglish);
    // No temporary "~" file may be left next to the written OXS file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.oxs.saving~")));
    Chart fromOxs;
    const ZOxsLoadResult r = Load(fromOxs, dir.file("a.oxs"));
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.import.notes.empty()) << OxsNotesMessage(r.import.notes, true, kLangEnglish);
    fromOxs.doc.SetReadOnly(false);
    ASSERT_TRUE(SaveChart(fromOxs.doc, dir.file("b.sth")).Ok());
    Chart back;
    ASSERT_TRUE(LoadChart(back.doc, dir.file("b.sth")).Ok());

    EXPECT_EQ(QuartersOf(back), QuartersOf(original));
    EXPECT_EQ(LinesOf(back), LinesOf(original));
    EXPECT_EQ(KnotsOf(back), KnotsOf(original));
    EXPECT_EQ(back.doc.Width(), 12);
    EXPECT_EQ(back.doc.Height(), 8);
    EXPECT_EQ(back.doc.Info().title, original.doc.Info().title);
    EXPECT_EQ(back.doc.Info().author, original.doc.Info().author);
    EXPECT_EQ(ZStrToUtf8(ZStr(back.doc.Comment())), ZStrToUtf8(ZStr(original.doc.Comment())));
    EXPECT_FLOAT_EQ(back.doc.Info().settings.horizontalCount, 16.0f);
    EXPECT_EQ(back.doc.Info().settings.clothKind, kClothAida);
    ASSERT_EQ(back.colours.Count(), 3);
    // The three thread codes must come back in their original order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.colours.Row(i).threadCode, original.colours.Row(i).threadCode);
}

// Palette indexes are turned into colours, so two exports with different palette order still
// compare equal.
std::set<std::tuple<int64_t, int64_t, ZColour>> FullOf(const ZOxsChart& c) {
    std::set<std::tuple<int64_t, int64_t, ZColour>> s;
    for (const auto& f : c.fullStitches) s.insert({f.x, f.y, c.palette[size_t(f.palIndex)].colour});
    return s;
}
std::set<std::tuple<int64_t, int64_t, ZColour, ZColour, int64_t>> PartOf(const ZOxsChart& c) {
    std::set<std::tuple<int64_t, int64_t, ZColour, ZColour, int64_t>> s;
    // Index 0 maps to 0xFFFFFFFF instead of palette entry 0, so the cloth's colour never enters
    // the comparison.
    auto colour = [&](int64_t i) { return i == 0 ? ZColour(0xFFFFFFFF) : c.palette[size_t(i)].colour; };
    for (const auto& p : c.partStitches) s.insert({p.x, p.y, colour(p.palIndex1), colour(p.palIndex2), p.direction});
    return s;
}
std::set<std::tuple<double, double, std::string, int>> ObjectsOf(const ZOxsChart& c) {
    std::set<std::tuple<double, double, std::string, int>> s;
    for (const auto& o : c.objects) s.insert({o.x, o.y, o.objectType, o.petit});
    return s;
}

TEST(OxsRoundTrip, OxsToSthToOxsKeepsEveryStitch) {
    testsupport::ScratchDir dir;
    Chart first;
    ASSERT_TRUE(Load(first, CorpusFile("ursa_style.oxs")).Ok());
    const ZOxsExport e1 = ExportOxs(first.doc);
    ASSERT_TRUE(SaveChart(first.doc, dir.file("u.sth")).Ok());
    Chart second;
    ASSERT_TRUE(LoadChart(second.doc, dir.file("u.sth")).Ok());
    const ZOxsExport e2 = ExportOxs(second.doc);
    EXPECT_EQ(FullOf(e2.chart), FullOf(e1.chart));
    EXPECT_EQ(PartOf(e2.chart), PartOf(e1.chart));
    EXPECT_EQ(ObjectsOf(e2.chart), ObjectsOf(e1.chart));
    EXPECT_EQ(e2.chart.lines.size(), e1.chart.lines.size());
    // And the file's own stitches are all there (its cloth stitch at (3, 0) is no stitch).
    const ZOxsParseResult source = [] {
        const auto bytes = testsupport::ReadFileBytes(CorpusFile("ursa_style.oxs"));
        return ParseOxs(bytes.data(), bytes.size());
    }();
    std::set<std::tuple<int64_t, int64_t, ZColour>> expected;
    // Stitches of palette index 0 are the file's cloth stitches and no stitch, so they are left
    // out of the expected set.
    for (const auto& f : source.chart.fullStitches)
        if (f.palIndex != 0) expected.insert({f.x, f.y, source.chart.palette[size_t(f.palIndex)].colour});
    EXPECT_EQ(FullOf(e2.chart), expected);
    EXPECT_EQ(PartOf(e2.chart).size(), source.chart.partStitches.size());
    EXPECT_EQ(e2.chart.objects.size(), source.chart.objects.size());
}

TEST(OxsExport, WrittenFileHoldsTheExpectedXml) {
    Chart c;
    MakeEveryKind(c);
    // A character mark for the second thread.
    const ZMark letter{'A', kMarkKindText};
    // Red's row is deleted and added again with the letter mark, so red moves to the end of the
    // list: the parsed palette holds 321 at position 3.
    c.marks.SetMark(kRed, letter);
    ZColourListRow row = c.colours.Row(1);
    c.colours.DeleteRow(1);
    row.mark = letter;
    c.colours.AddRow(row, false);
    const std::string xml = WriteOxs(ExportOxs(c.doc).chart);
    const ZOxsParseResult r = ParseOxs(reinterpret_cast<const uint8_t*>(xml.data()), xml.size());
    ASSERT_TRUE(r.Ok());
    const ZOxsChart& oxs = r.chart;
    // Four entries: the cloth at index 0 and one for each of the three threads.
    ASSERT_EQ(oxs.palette.size(), 4u);
    EXPECT_EQ(oxs.palette[0].index, 0);
    EXPECT_EQ(oxs.palette[0].number, "cloth");
    EXPECT_EQ(oxs.palette[0].colour, 0xFFFFFFu);
    EXPECT_EQ(oxs.palette[1].number, "DMC 310");
    EXPECT_TRUE(oxs.palette[1].symbol.empty());  // a built-in glyph is no character
    EXPECT_EQ(oxs.palette[3].number, "DMC 321");
    EXPECT_EQ(oxs.palette[3].symbol, "A");
    EXPECT_EQ(oxs.properties.width, 12);
    EXPECT_DOUBLE_EQ(oxs.properties.stitchesPerInch, 16);
    EXPECT_EQ(oxs.properties.copyright, "2026 Me");
    EXPECT_EQ(oxs.properties.instructions, "Stitch the heart first.");
    EXPECT_EQ(oxs.fullStitches.size(), 3u);
    EXPECT_EQ(oxs.partStitches.size(), 7u);  // 2 halves, 5 three-quarter stitches (one holds two)
    EXPECT_EQ(oxs.lines.size(), 2u);
    EXPECT_EQ(oxs.objects.size(), 9u);        // 4 petites, 4 quarters, 1 knot
}

TEST(OxsExport, SpecialtyStitchesAndCutLinesAreListedAndLeftOut) {
    Chart c;
    MakeEveryKind(c);
    // A Kloster block and a cut line are added on top of the usual chart. The loss check must name
    // both, and the export keeps only the original two lines.
    ZShape kloster = ZShape::MakeBox(kShapeFigure, ZPointF{0, 0}, ZPointF{200, 200});
    kloster.category = kCategoryKloster;
    BuildSpecialFigure(kFigureKloster, 0, kloster.points);
    c.shapes->Append(kloster);
    ZShape cut = ZShape::MakeLine(ZPointF{0, 0}, ZPointF{400, 0});
    cut.category = kCategoryCutLine;
    c.shapes->Append(cut);
    const ZOxsNotes losses = OxsSaveLosses(c.doc);
    EXPECT_TRUE(HasNote(losses, ZOxsNoteKind::kSpecialtyLeftOut, 1, "Kloster block"));
    EXPECT_TRUE(HasNote(losses, ZOxsNoteKind::kCutLinesLeftOut, 1));
    EXPECT_EQ(ExportOxs(c.doc).chart.lines.size(), 2u);
    // The save question names the specialty stitch that will be left out.
    EXPECT_NE(OxsSaveQuestion(losses, kLangEnglish).find("Kloster block"), std::string::npos);
}

TEST(OxsFile, RecognisesOxsFiles) {
    // The extension check ignores case, so ".OXS" matches.
    EXPECT_TRUE(HasOxsExtension("a/b.OXS"));
    EXPECT_FALSE(HasOxsExtension("a/b.sth"));
    // LooksLikeXmlFile judges by the file's content: both files carry the .oxs extension.
    EXPECT_TRUE(LooksLikeXmlFile(CorpusFile("minimal_bom.oxs")));
    EXPECT_FALSE(LooksLikeXmlFile(CorpusFile("not_xml.oxs")));
}

}  // namespace
