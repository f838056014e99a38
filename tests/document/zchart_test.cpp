/*
 * Tests of the chart document: its state before any chart exists, an empty chart whose planes hold
 * two pixels per cell, the defaults a new chart's information takes, how Modified combines the
 * explicit flag, the comment flag and the history's clean mark, and when the listener hears of
 * changes or of a close. The remaining tests cover the cell helpers over the three planes (colour,
 * mark index, partial kind), the 96-byte settings record, the vertical scale and the ten-byte
 * date. Every chart built here gets its information before its planes, with plane sizes twice the
 * cell counts.
 */
#include "document/zchart.h"

#include <gtest/gtest.h>

#include "document/zcell.h"
#include "lib/zlanguage.h"

namespace {

constexpr ZColour kCloth = 0xFFFFFF;
constexpr ZColour kRed = ZRgb(200, 0, 0);
constexpr ZColour kBlue = ZRgb(0, 0, 200);

// With a cell unit of 2 the planes are 2w by 2h pixels; NewChartInfo must come first so the cell
// counts agree with the pixel size passed next.
ZChart MakeChart(int w, int h) {
    ZChart doc;
    doc.NewChartInfo(2, w, h);
    EXPECT_TRUE(doc.NewEmptyChart(2 * w, 2 * h));
    return doc;
}

TEST(ChartDoc, StartsWithoutAChartButWithTheInformationOfA10By10Chart) {
    ZChart doc;
    EXPECT_FALSE(doc.ChartPresent());
    EXPECT_EQ(doc.Info().width, 10);
    EXPECT_EQ(doc.Info().height, 10);
    EXPECT_TRUE(doc.ReadOnly());
}

// Six by four pixels at two pixels per cell give three by two cells. The image plane holds 24-bit
// colours and both attribute planes 8-bit values, all starting as the cloth colour and zeros.
TEST(ChartDoc, NewEmptyChartMakesPlanesOfTwoPixelsPerCellFilledWithTheCloth) {
    ZChart doc;
    doc.NewChartInfo(2, 3, 2);
    doc.SetClothColour(ZRgb(240, 230, 200), "Ecru");
    ASSERT_TRUE(doc.NewEmptyChart(6, 4));
    EXPECT_EQ(doc.Width(), 3);
    EXPECT_EQ(doc.Height(), 2);
    EXPECT_EQ(doc.Planes().Image().BitsPerPixel(), 24);
    EXPECT_EQ(doc.Planes().Attr1().BitsPerPixel(), 8);
    EXPECT_EQ(doc.Planes().Attr2().BitsPerPixel(), 8);
    EXPECT_EQ(doc.Info().settings.paletteClothColour, ZRgb(240, 230, 200));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(doc.Planes().Image().GetRaw(x, y), ZRgb(240, 230, 200));
            EXPECT_EQ(doc.Planes().Attr1().GetRaw(x, y), 0u);
            EXPECT_EQ(doc.Planes().Attr2().GetRaw(x, y), 0u);
        }
    EXPECT_FALSE(doc.ReadOnly());
    EXPECT_TRUE(doc.FileName().empty());
}

// NewChartInfo keeps the format version but clears the title, the password and the comment. The
// print page options depend on the current language (256 here, 576 in Japanese);
// ResetLanguageForTests restores the global language so later tests are not affected.
TEST(ChartDoc, NewChartInfoHasTheDefaultsOfANewChart) {
    SetLanguage(kLangEnglish);
    ZChart doc;
    doc.Info().formatVersion = 67584;  // kept: the version the chart was loaded from
    doc.Info().title = "old";
    doc.Comment() = "line\r\n";
    doc.NewChartInfo(2, 40, 30);
    const ZChartInfo& info = doc.Info();
    EXPECT_EQ(info.formatVersion, 67584);
    EXPECT_EQ(info.cellUnit, 2);
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 30);
    EXPECT_EQ(info.countUnit, 1);
    EXPECT_EQ(info.horizontalCountInt, 28);
    EXPECT_EQ(info.threadsPerStitch, 2);
    EXPECT_TRUE(info.title.empty());
    EXPECT_TRUE(info.password.empty());
    EXPECT_TRUE(doc.Comment().empty());
    EXPECT_EQ(info.endMark, -1);
    const ZChartSettings& s = info.settings;
    EXPECT_EQ(s.recordMark, -3);
    EXPECT_EQ(s.paletteId, 1);
    EXPECT_EQ(s.recordVersion, 67328);
    EXPECT_EQ(s.clothKind, kClothLinen);
    EXPECT_EQ(s.clothColourIndex, 0);
    EXPECT_EQ(s.paletteClothColour, 0xFFFFFFu);
    EXPECT_EQ(s.printMeshSize, 26);
    EXPECT_EQ(s.printPageOptions, 256);
    EXPECT_EQ(s.chartFlags, 1);
    EXPECT_TRUE(s.Editable());
    EXPECT_NE(s.creatorUserId, 0u);
    EXPECT_EQ(s.timeZoneBiasCreated, s.timeZoneBiasSaved);
    EXPECT_GE(info.created.year, 2024);
    EXPECT_EQ(doc.ClothColour(), 0xFFFFFFu);
    SetLanguage(kLangJapanese);
    doc.NewChartInfo(2, 1, 1);
    EXPECT_EQ(doc.Info().settings.printPageOptions, 576);
    ResetLanguageForTests();
}

// Without a chart SetModified is ignored, but the comment flag still counts.
TEST(ChartDoc, ModifiedFlagOnlyWhileAChartIsPresent) {
    ZChart none;
    none.SetModified(true);
    EXPECT_FALSE(none.Modified());
    none.SetCommentModified(true);
    EXPECT_TRUE(none.Modified());

    ZChart doc = MakeChart(2, 2);
    doc.SetModified(true);
    EXPECT_TRUE(doc.Modified());
    doc.ClearModified();
    EXPECT_FALSE(doc.Modified());
}

// Modified is true while the history stands away from its clean mark. ClearModified moves that
// mark to the current step, so after a redo and a save, undoing one step reads as modified again
// and redoing it as clean.
TEST(ChartDoc, ModifiedFollowsTheHistorysCleanMark) {
    ZChart doc = MakeChart(2, 2);
    class Restorer : public ZHistoryPictureRestorer {
    public:
        void RestorePictureItem(const ZVarItem&) override {}
    } restorer;
    EXPECT_FALSE(doc.Modified());
    doc.Threads().Slots().Assign(kRed);
    ASSERT_TRUE(doc.History().RecordMarkTable("SetClor", false));
    EXPECT_TRUE(doc.Modified());
    ASSERT_TRUE(doc.History().Undo(&restorer).moved);
    EXPECT_FALSE(doc.Modified());
    doc.History().Redo(&restorer);
    doc.ClearModified();  // saved
    EXPECT_FALSE(doc.Modified());
    doc.History().Undo(&restorer);
    EXPECT_TRUE(doc.Modified());
    doc.History().Redo(&restorer);
    EXPECT_FALSE(doc.Modified());
}

// A flag set by SetModified survives an undo back to the clean mark; only ClearModified resets it.
TEST(ChartDoc, AChangeWithoutAStepStaysModifiedUntilSaved) {
    ZChart doc = MakeChart(2, 2);
    doc.Threads().Slots().Assign(kRed);
    doc.History().RecordMarkTable("SetClor", false);
    doc.SetModified(true);  // e.g. new chart settings
    class Restorer : public ZHistoryPictureRestorer {
    public:
        void RestorePictureItem(const ZVarItem&) override {}
    } restorer;
    doc.History().Undo(&restorer);
    EXPECT_TRUE(doc.History().AtCleanMark());
    EXPECT_TRUE(doc.Modified());
    doc.ClearModified();
    EXPECT_FALSE(doc.Modified());
}

// Clearing the comment flag leaves Modified true because the history is still away from its clean
// mark.
TEST(ChartDoc, TheCommentFlagIsItsOwn) {
    ZChart doc = MakeChart(2, 2);
    doc.SetCommentModified(true);
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.History().AtCleanMark());
    doc.Threads().Slots().Assign(kRed);
    doc.History().RecordMarkTable("SetClor", false);
    doc.SetCommentModified(false);
    EXPECT_TRUE(doc.Modified());  // the history still holds the change
    EXPECT_FALSE(doc.CommentModified());
}

// The listener is called only when the value of Modified changes: the second HistoryMoved finds it
// still true and stays silent, while ClearModified turns it false and calls again.
TEST(ChartDoc, TheListenerHearsWhenModifiedChanges) {
    struct Recorder : ZChartListener {
        void OnModifiedChanged() override { ++calls; }
        int calls = 0;
    } recorder;
    ZChart doc = MakeChart(2, 2);
    doc.SetListener(&recorder);
    doc.Threads().Slots().Assign(kRed);
    doc.History().RecordMarkTable("SetClor", false);
    doc.HistoryMoved();
    EXPECT_EQ(recorder.calls, 1);
    doc.HistoryMoved();  // nothing changed
    EXPECT_EQ(recorder.calls, 1);
    doc.ClearModified();
    EXPECT_EQ(recorder.calls, 2);
    doc.SetListener(nullptr);
}

// Closing fires each of the three events once; the width drops to 0, not to the 10 of a fresh
// document.
TEST(ChartDoc, CloseChartReturnsToTheNoChartState) {
    struct Recorder : ZChartListener {
        int closing = 0, cleared = 0, shapes = 0;
        void OnChartClosing() override { ++closing; }
        void OnColourTableCleared() override { ++cleared; }
        void OnShapesCleared() override { ++shapes; }
    } recorder;
    ZChart doc = MakeChart(4, 4);
    doc.SetListener(&recorder);
    doc.SetFileName("/tmp/a.sth");
    doc.CloseChart();
    EXPECT_FALSE(doc.ChartPresent());
    EXPECT_TRUE(doc.FileName().empty());
    EXPECT_TRUE(doc.ReadOnly());
    EXPECT_EQ(doc.Info().width, 0);
    EXPECT_EQ(recorder.closing, 1);
    EXPECT_EQ(recorder.cleared, 1);
    EXPECT_EQ(recorder.shapes, 1);
}

// Quarter (qx, qy) of cell (cx, cy) sits at pixel (2cx + qx, 2cy + qy), so cell (1, 2) quarter (1,
// 0) is pixel (3, 4). Clearing the only stitched quarter with the cloth colour leaves the cell
// empty.
TEST(CellEncoding, QuartersMapToPlanePixels) {
    ZChart doc = MakeChart(3, 3);
    WriteQuarter(doc.Planes(), 1, 2, 1, 0, ZQuarter{kRed, 5, kPartialPetite});
    EXPECT_EQ(doc.Planes().Image().GetRaw(3, 4), kRed);
    EXPECT_EQ(doc.Planes().Attr1().GetRaw(3, 4), 5u);
    EXPECT_EQ(doc.Planes().Attr2().GetRaw(3, 4), 1u);
    EXPECT_EQ(ReadQuarter(doc.Planes(), 1, 2, 1, 0), (ZQuarter{kRed, 5, kPartialPetite}));
    ClearQuarter(doc.Planes(), 1, 2, 1, 0, kCloth);
    EXPECT_TRUE(IsEmptyCell(doc.Planes(), 1, 2));
}

// A cell counts as a full cross when all four quarters carry full stitches, even of four colours;
// only a single colour shows the mark. Half crosses do not make a full cross, and an untouched
// cell reads as empty.
TEST(CellEncoding, ClassifiesFullCrossesAndTheirMarks) {
    ZChart doc = MakeChart(4, 1);
    WriteCell(doc.Planes(), 0, 0, ZQuarter{kRed, 1, kPartialNone});  // one colour: mark shown
    // Four different full-stitch colours: full cross without a mark.
    WriteQuarter(doc.Planes(), 1, 0, 0, 0, ZQuarter{kRed, 1, 0});
    WriteQuarter(doc.Planes(), 1, 0, 1, 0, ZQuarter{kBlue, 2, 0});
    WriteQuarter(doc.Planes(), 1, 0, 0, 1, ZQuarter{ZRgb(1, 2, 3), 3, 0});
    WriteQuarter(doc.Planes(), 1, 0, 1, 1, ZQuarter{ZRgb(4, 5, 6), 4, 0});
    // Half cross "/" in red and "\" in blue in one cell: each keeps its own quarters.
    WriteQuarter(doc.Planes(), 2, 0, 1, 0, ZQuarter{kRed, 1, kPartialHalf});
    WriteQuarter(doc.Planes(), 2, 0, 0, 1, ZQuarter{kRed, 1, kPartialHalf});
    WriteQuarter(doc.Planes(), 2, 0, 0, 0, ZQuarter{kBlue, 2, kPartialHalf});
    WriteQuarter(doc.Planes(), 2, 0, 1, 1, ZQuarter{kBlue, 2, kPartialHalf});

    EXPECT_TRUE(IsFullCross(doc.Planes(), 0, 0));
    EXPECT_TRUE(FullCrossShowsMark(doc.Planes(), 0, 0));
    EXPECT_TRUE(IsFullCross(doc.Planes(), 1, 0));
    EXPECT_FALSE(FullCrossShowsMark(doc.Planes(), 1, 0));
    EXPECT_FALSE(IsFullCross(doc.Planes(), 2, 0));
    EXPECT_EQ(ReadQuarter(doc.Planes(), 2, 0, 1, 0).colour, kRed);
    EXPECT_EQ(ReadQuarter(doc.Planes(), 2, 0, 0, 0).colour, kBlue);
    EXPECT_TRUE(IsEmptyCell(doc.Planes(), 3, 0));
}

// Commands 650 to 654 each select a partial kind; 650 selects 0, the kind of a full stitch.
TEST(CellEncoding, StitchKindCommandsSelectPartialKinds) {
    EXPECT_EQ(PartialKindForCommand(650), 0);
    EXPECT_EQ(PartialKindForCommand(651), 3);
    EXPECT_EQ(PartialKindForCommand(652), 4);
    EXPECT_EQ(PartialKindForCommand(653), 2);
    EXPECT_EQ(PartialKindForCommand(654), 1);
}

// The record is little-endian: the mark -3 as FD FF FF FF, palette 20, the default record version
// 0x00010700, then -1, the creator id, the Aida kind and cloth index as 16-bit values and the
// cloth colour. FromBytes must give back an equal record.
TEST(ChartSettings, SerialisesToTheNinetySixByteRecord) {
    ZChartSettings s;
    s.paletteId = 20;
    s.creatorUserId = 0x01020304;
    s.clothKind = kClothAida;
    s.clothColourIndex = 255;
    s.paletteClothColour = 0x00C0D0E0;
    s.horizontalCount = 14.0f;
    s.timeZoneBiasCreated = -540;
    s.beadOffsetMode = 2;
    s.beadOffsetParity = 1;
    uint8_t bytes[ZChartSettings::kByteSize];
    s.ToBytes(bytes);
    const uint8_t expectedStart[] = {0xFD, 0xFF, 0xFF, 0xFF, 20, 0, 0, 0, 0x00, 0x07, 0x01, 0x00,
                                     0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0,
                                     1, 0, 255, 0, 0xE0, 0xD0, 0xC0, 0};
    for (size_t i = 0; i < sizeof expectedStart; ++i) EXPECT_EQ(bytes[i], expectedStart[i]) << i;
    EXPECT_EQ(bytes[44], 26);  // mesh size
    EXPECT_EQ(bytes[56 + 3], 0x41);  // 14.0f = 0x41600000
    EXPECT_EQ(bytes[56 + 2], 0x60);
    EXPECT_EQ(bytes[64], 1);  // chart flags
    EXPECT_EQ(bytes[68], 0xE4);  // -540 = 0xFDE4
    EXPECT_EQ(bytes[69], 0xFD);
    EXPECT_EQ(bytes[72], 2);
    EXPECT_EQ(bytes[73], 1);
    EXPECT_EQ(ZChartSettings::FromBytes(bytes), s);
}

// The scale grows by the horizontal count over the vertical one, so 4 at 28 over 14 gives 8; a
// zero count on either side leaves the scale unchanged.
TEST(VerticalScale, FollowsTheClothCounts) {
    EXPECT_DOUBLE_EQ(VerticalScale(4, 14, 14), 4);
    EXPECT_DOUBLE_EQ(VerticalScale(4, 28, 14), 8);
    EXPECT_DOUBLE_EQ(VerticalScale(6, 11, 0), 6);
    EXPECT_DOUBLE_EQ(VerticalScale(6, 0, 11), 6);
}

// The year (2026 = 0x07EA), the hour and the milliseconds (999 = 0x03E7) take two bytes each, the
// other parts one byte. Format shows no milliseconds.
TEST(DateTime, RoundTripsTenBytesAndFormats) {
    ZDateTime t{2026, 12, 12, 13, 5, 9, 999};
    uint8_t bytes[ZDateTime::kByteSize];
    t.ToBytes(bytes);
    const uint8_t expected[] = {0xEA, 0x07, 12, 12, 13, 0, 5, 9, 0xE7, 0x03};
    for (int i = 0; i < ZDateTime::kByteSize; ++i) EXPECT_EQ(bytes[i], expected[i]) << i;
    EXPECT_EQ(ZDateTime::FromBytes(bytes), t);
    EXPECT_EQ(t.Format(), "2026/12/12 13:05:09");
}

}  // namespace
