// The plain parts of PDF charts for stitching apps: marks as characters, the two switches in
// "[Print]", and chart pages that overlap by two cells.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lib/zinifile.h"
#include "print/zprintmarkchar.h"
#include "print/zprintoptions.h"
#include "print/zprintsthlayout.h"

namespace {

ZPrintSthInput Input(int32_t cellsAcross, int32_t cellsDown, unsigned options) {
    ZPrintSthInput in;
    in.drawable = ZRect{0, 0, 20999, 29699};  // A4 without unprintable margins
    in.margins = ZPrintMargins{1500, 1500, 1500, 2000};
    in.halfPitch = 250;  // 5 mm cells: 36 across, 47 down
    in.options = options;
    in.chartWidth = cellsAcross * 2;
    in.chartHeight = cellsDown * 2;
    in.colourCount = 3;
    return in;
}

}  // namespace

TEST(PrintMarkCharacter, EveryKindBecomesOneUnicodeCharacter) {
    struct Case {
        ZMark mark;
        bool shows;
        std::u16string text;
        const char* face;
        bool glyphFont;
    };
    const Case cases[] = {
        {ZMark{0x2023, kMarkKindGlyph}, true, u"\uE023", "Crossloom Marks", true},
        {ZMark{0x207B, kMarkKindGlyph}, true, u"\uE07B", "Crossloom Marks", true},
        {ZMark{0x2020, kMarkKindGlyph}, false, u"", "", false},   // no glyph
        {ZMark{0x207C, kMarkKindGlyph}, false, u"", "", false},   // beyond the last glyph
        {ZMark{0x12023, kMarkKindGlyph}, false, u"", "", false},  // not a 16-bit code
        // Symbol characters read back as what they show, never as the Latin letter of the code.
        {ZMark{'a', kMarkKindSymbol}, true, u"\u03B1", kMarkUnicodeFace, false},
        {ZMark{0xA8, kMarkKindSymbol}, true, u"\u2666", kMarkUnicodeFace, false},
        {ZMark{0xE0, kMarkKindSymbol}, true, u"\u25CA", kMarkUnicodeFace, false},
        {ZMark{'a', kMarkKindText}, true, u"a", "Arial", false},
        {ZMark{0xA7, kMarkKindText}, true, u"\u00A7", "Arial", false},
        {ZMark{0x20, kMarkKindText}, false, u"", "", false},  // the space mark
        {ZMark{0, kMarkKindText}, false, u"", "", false},     // the blank mark
        {ZMark{0x266A, kMarkKindUnicode}, true, u"\u266A", kMarkUnicodeFace, false},
        {ZMark{0x1F338, kMarkKindUnicode}, true, u"\U0001F338", kMarkUnicodeFace, false},
        {ZMark{0xD800, kMarkKindUnicode}, false, u"", "", false},
    };
    for (const Case& c : cases) {
        ZMarkCharacter ch;
        EXPECT_EQ(MarkCharacter(c.mark, ch), c.shows)
            << std::hex << c.mark.code << " kind " << int(c.mark.kind);
        EXPECT_EQ(ch.text, c.text) << std::hex << c.mark.code;
        EXPECT_EQ(ch.face, c.face) << std::hex << c.mark.code;
        EXPECT_EQ(ch.glyphFont, c.glyphFont) << std::hex << c.mark.code;
    }
}

TEST(PrintMarkCharacter, MarksOfTheSequenceAreAllDistinctCharacters) {
    // An app tells threads apart by their characters: the 228 marks give 227 characters (marks
    // 88 and 89 are the same natural sign and are never used together).
    std::set<std::u16string> seen;
    for (int n = 1; n <= kMarkSequenceLength; ++n) {
        ZMarkCharacter ch;
        ASSERT_TRUE(MarkCharacter(MarkSequenceMark(n), ch)) << "mark " << n;
        seen.insert(ch.text);
    }
    EXPECT_EQ(seen.size(), size_t(kMarkSequenceLength - 1));
}

TEST(PrintForAppsOptions, SwitchesAreKeptInPrint) {
    ZIniFile store;
    EXPECT_EQ(LoadPrintOptionSwitches(store) & (kPrintOptForApps | kPrintOptPageOverlap), 0u);
    EXPECT_TRUE(StorePrintOptionSwitch(store, kPrintOptForApps, true));
    EXPECT_TRUE(StorePrintOptionSwitch(store, kPrintOptPageOverlap, true));
    EXPECT_EQ(store.Lines(), (std::vector<std::string>{"[Print]", "ForApps=1", "PageOverlap=1"}));
    EXPECT_EQ(LoadPrintOptionSwitches(store) & (kPrintOptForApps | kPrintOptPageOverlap),
              unsigned(kPrintOptForApps | kPrintOptPageOverlap));
    EXPECT_TRUE(StorePrintOptionSwitch(store, kPrintOptForApps, false));
    store.SetValue("[Print]", "PageOverlap", "yes");  // only "1" is on
    EXPECT_EQ(LoadPrintOptionSwitches(store) & (kPrintOptForApps | kPrintOptPageOverlap), 0u);
}

TEST(PrintSthOverlap, PagesRepeatTwoCellsOfTheirNeighbours) {
    struct Case {
        int32_t across, down;
        bool overlap;
        int pagesAcross, pagesDown;
    };
    const Case cases[] = {
        {36, 47, true, 1, 1},                         // one page: nothing to repeat
        {37, 47, false, 2, 1},                        // one cell too many without overlap
        {37, 47, true, 2, 1},  {70, 47, true, 2, 1},  // 36 + 34 new cells
        {71, 47, true, 3, 1},  {72, 48, false, 2, 2},
        {104, 93, true, 3, 3},  // 36 + 34 + 34 across, 47 + 45 + 1 down
        {104, 92, true, 3, 2},
    };
    for (const Case& c : cases) {
        const ZPrintSthLayout layout =
            ComputePrintSthLayout(Input(c.across, c.down, c.overlap ? unsigned(kPrintOptPageOverlap) : 0u));
        ASSERT_EQ(layout.pixelsAcross, 72);
        EXPECT_EQ(layout.pagesAcross, c.pagesAcross) << c.across;
        EXPECT_EQ(layout.pagesDown, c.pagesDown) << c.down;
        EXPECT_EQ(layout.overlapPixels, c.overlap ? kPrintSthOverlapPixels : 0);

        // Every cell is on some page; neighbours share exactly the repeated cells; no page holds
        // more than fits.
        std::vector<int> shown(size_t(c.across * c.down), 0);
        for (int page = layout.firstChartPage; page <= layout.lastChartPage; ++page) {
            const ZRect part = PrintSthChartPart(layout, page, c.across * 2, c.down * 2);
            ASSERT_LE(part.left, part.right);
            EXPECT_LE(part.Width(), layout.pixelsAcross);
            EXPECT_LE(part.Height(), layout.pixelsDown);
            EXPECT_EQ(part.left % 2, 0);
            const ZPrintSthRepeats repeats = PrintSthChartPartRepeats(layout, page);
            const int i = page - layout.firstChartPage;
            EXPECT_EQ(repeats.columns, i % layout.pagesAcross ? layout.overlapPixels : 0);
            EXPECT_EQ(repeats.rows, i / layout.pagesAcross ? layout.overlapPixels : 0);
            for (int r = part.top / 2; r <= part.bottom / 2; ++r)
                for (int col = part.left / 2; col <= part.right / 2; ++col)
                    ++shown[size_t(r * c.across + col)];
        }
        for (int r = 0; r < c.down; ++r)
            for (int col = 0; col < c.across; ++col) {
                // Cells in a repeated band are shown twice (four times where bands cross).
                int expected = 1;
                for (int k = 1; k < layout.pagesAcross; ++k) {
                    const int start = layout.columnBounds[size_t(k)] / 2;
                    if (col >= start - layout.overlapPixels / 2 && col < start) expected *= 2;
                }
                for (int k = 1; k < layout.pagesDown; ++k) {
                    const int start = layout.rowBounds[size_t(k)] / 2;
                    if (r >= start - layout.overlapPixels / 2 && r < start) expected *= 2;
                }
                ASSERT_EQ(shown[size_t(r * c.across + col)], expected)
                    << col << "," << r << " of " << c.across;
            }
    }
}

TEST(PrintSthOverlap, PagesTooSmallForTheOverlapGetNone) {
    ZPrintSthInput in = Input(20, 20, kPrintOptPageOverlap);
    in.halfPitch = 7000;  // 14 cm cells: one cell a page
    const ZPrintSthLayout layout = ComputePrintSthLayout(in);
    EXPECT_EQ(layout.overlapPixels, 0);
    EXPECT_EQ(layout.pagesAcross, 19);  // the boundary table's limit; the last part takes the rest
}
