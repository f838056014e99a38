// The conversion of a picture into chart cells: proposed sizes, levels, scaling, colour
// reduction onto a palette, threads of the colour table, cells with their bead offset shifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "imaging/filter_test_support.h"
#include "imaging/zimagefilter_resize.h"
#include "import/zimportpipeline.h"
#include "palette/zpalette.h"

namespace {

using filtertest::Grey;
using filtertest::MakePicture;
using filtertest::Pixels;

constexpr ZColour kRed = ZRgb(200, 30, 30), kGreen = ZRgb(30, 160, 40), kBlue = ZRgb(30, 40, 190),
                 kBlack = ZRgb(0, 0, 0), kWhite = ZRgb(255, 255, 255);

// A palette of one column: the colours top to bottom with their code lines.
ZPalette MakePalette(const std::vector<ZColour>& colours, const std::string& codeText) {
    ZDIB image;
    image.Create(1, int32_t(colours.size()), 24);
    for (size_t i = 0; i < colours.size(); ++i) image.SetRaw(0, int32_t(i), colours[i]);
    ZPalette palette;
    palette.SetColourImage(image);
    palette.SetCodeText(codeText);
    return palette;
}

ZColourItems Candidates(const ZPalette& palette) {
    ZColourItems list;
    palette.FillCandidateList(list);
    return list;
}

std::vector<ZColour> Colours(const ZColourItems& list) {
    std::vector<ZColour> out;
    for (const ZTaggedColour& item : list) out.push_back(item.col);
    return out;
}

// A picture of 2 x 2 blocks, each block x block pixels of one colour (top left, top right,
// bottom left, bottom right).
ZDIB Quadrants(int32_t block, const std::vector<ZColour>& four) {
    std::vector<ZColour> pixels;
    for (int32_t y = 0; y < 2 * block; ++y)
        for (int32_t x = 0; x < 2 * block; ++x) pixels.push_back(four[size_t((y / block) * 2 + x / block)]);
    return MakePicture(2 * block, 2 * block, pixels);
}

}  // namespace

TEST(ZImportPipeline, ProposedSizeCutsTheLongerSideTo500) {
    struct Case {
        int32_t w, h;
        ZImportSize expected;
    };
    const Case cases[] = {
        {1000, 400, {500, 200}},
        {400, 1000, {200, 500}},
        {500, 500, {500, 500}},
        {501, 501, {500, 500}},
        {640, 480, {500, 375}},
        {6000, 4000, {500, 333}},
        {4000, 6000, {333, 500}},
        {3000, 1200, {500, 200}},  // 500 / 3000 x 1200 is 199.99... in floating
                                   // point
        {1000, 1, {500, 1}},       // a thin picture keeps one row
        {1, 1000, {1, 500}},
        {20, 30, {20, 30}},
        {0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProposedImportSize(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

TEST(ZImportPipeline, LevelsAreTheSmallestPowerOfTwoNotBelowTheCount) {
    const std::pair<int, int> cases[] = {{-3, 5}, {0, 5},  {1, 1},   {2, 1},   {3, 2},  {4, 2},  {5, 3},
                                         {8, 3},  {9, 4},  {16, 4},  {17, 5},  {20, 5}, {32, 5}, {33, 6},
                                         {64, 6}, {65, 7}, {128, 7}, {129, 7}, {228, 7}};
    for (const auto& [colours, levels] : cases) EXPECT_EQ(ImportLevels(colours), levels) << colours;
}

TEST(ZImportPipeline, ScalingGivesOnePixelPerCell) {
    const ZDIB picture = Quadrants(3, {kRed, kGreen, kBlue, kBlack});
    ZDIB work;
    // The same size copies the picture.
    ASSERT_TRUE(ScalePictureToCells(picture, 6, 6, work));
    EXPECT_EQ(Pixels(work), Pixels(picture));
    // Shrinking averages boxes exactly as the resize filter does.
    ASSERT_TRUE(ScalePictureToCells(picture, 2, 2, work));
    EXPECT_EQ(work.BitsPerPixel(), 24);
    ZDIB direct;
    ASSERT_TRUE(direct.Create(2, 2, 24));
    ASSERT_TRUE(ZResizeFilter().FilterRect(picture, ZRect{0, 0, 5, 5}, direct, ZRect{0, 0, 1, 1}));
    EXPECT_EQ(Pixels(work), Pixels(direct));
    EXPECT_EQ(work.GetColour(1, 1), kBlack);
    // A picture of one colour stays that colour in every cell.
    ASSERT_TRUE(ScalePictureToCells(MakePicture(7, 5, std::vector<ZColour>(35, kBlue)), 3, 2, work));
    EXPECT_EQ(Pixels(work), std::vector<ZColour>(6, kBlue));

    // Enlarging a one-pixel picture fills every cell with its colour.
    const ZDIB dot = MakePicture(1, 1, {kGreen});
    ASSERT_TRUE(ScalePictureToCells(dot, 3, 2, work));
    EXPECT_EQ(Pixels(work), std::vector<ZColour>(6, kGreen));

    // Indexed and 32-bit pictures are read as colours.
    for (const int32_t bits : {8, 32}) {
        ZDIB other;
        ASSERT_TRUE(other.Create(2, 2, bits));
        const ZColour four[4] = {kRed, kGreen, kBlue, kBlack};
        for (uint32_t i = 0; i < 4; ++i) {
            if (bits == 8) other.SetTableColour(i, four[i]);
            other.SetRaw(int32_t(i % 2), int32_t(i / 2), bits == 8 ? i : four[i]);
        }
        ASSERT_TRUE(ScalePictureToCells(other, 2, 2, work)) << bits;
        EXPECT_EQ(work.BitsPerPixel(), 24);
        EXPECT_EQ(Pixels(work), (std::vector<ZColour>{kRed, kGreen, kBlue, kBlack})) << bits;
    }

    // Sizes that make no bitmap leave the work bitmap alone.
    for (const auto& [w, h] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, -1}}) {
        EXPECT_FALSE(ScalePictureToCells(picture, w, h, work)) << w << "x" << h;
        EXPECT_EQ(work.Width(), 2);
    }
    EXPECT_FALSE(ScalePictureToCells(ZDIB(), 2, 2, work));
}

TEST(ZImportPipeline, FourColoursBecomeFourPaletteColours) {
    const ZPalette palette =
        MakePalette({kBlack, kRed, Grey(128), kGreen, kBlue}, "310\n321\n414\n702\n797\n");
    const ZColourItems candidates = Candidates(palette);
    ZDIB work = Quadrants(2, {kRed, kGreen, kBlue, kBlack});
    ZColourItems list;
    ZColourReduction reduction;
    reduction.colours = 4;
    reduction.candidates = &candidates;
    ASSERT_TRUE(ReduceColours(work, reduction, list));

    std::vector<ZColour> found = Colours(list);
    std::sort(found.begin(), found.end());
    std::vector<ZColour> expected{kRed, kGreen, kBlue, kBlack};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Pixels(work), Pixels(Quadrants(2, {kRed, kGreen, kBlue, kBlack})));
}

TEST(ZImportPipeline, MoreColoursThanAskedAreReducedToTheCount) {
    // Sixteen greys within 80 of each other's neighbourhood: no outliers are picked.
    std::vector<ZColour> pixels;
    for (uint32_t i = 0; i < 16; ++i) pixels.push_back(Grey(100 + 4 * i));
    std::vector<ZColour> greys;
    std::string codes;
    for (uint32_t v = 0; v <= 240; v += 8) {
        greys.push_back(Grey(v));
        codes += "G" + std::to_string(v) + "\n";
    }
    const ZPalette palette = MakePalette(greys, codes);
    const ZColourItems candidates = Candidates(palette);

    for (const int asked : {1, 2, 4}) {
        ZDIB work = MakePicture(16, 1, pixels);
        ZColourItems list;
        ZColourReduction reduction;
        reduction.colours = asked;
        reduction.candidates = &candidates;
        ASSERT_TRUE(ReduceColours(work, reduction, list));
        ASSERT_FALSE(list.empty());
        EXPECT_LE(list.size(), size_t(std::max(2, asked))) << asked;
        const std::set<ZColour> palettes(greys.begin(), greys.end());
        const std::vector<ZColour> listed = Colours(list);
        for (ZColour c : listed) EXPECT_TRUE(palettes.count(c)) << std::hex << c;
        for (ZColour c : Pixels(work)) {
            EXPECT_NE(std::find(listed.begin(), listed.end(), c), listed.end())
                << asked << " " << std::hex << c;
        }
        // No duplicates survive.
        EXPECT_EQ(std::set<ZColour>(listed.begin(), listed.end()).size(), listed.size());
    }
}

TEST(ZImportPipeline, OutliersJoinTheList) {
    // Mostly greys, one small red spot: the division colours are greys, the red is picked up.
    // Three colours are asked for, so the list keeps all three.
    std::vector<ZColour> pixels(64, Grey(120));
    for (size_t i = 0; i < 32; ++i) pixels[i] = Grey(140);
    pixels[63] = kRed;
    const ZPalette palette = MakePalette({Grey(120), Grey(140), kRed}, "A\nB\nC\n");
    const ZColourItems candidates = Candidates(palette);
    ZDIB work = MakePicture(8, 8, pixels);
    ZColourItems list;
    ZColourReduction reduction;
    reduction.colours = 3;
    reduction.candidates = &candidates;
    ASSERT_TRUE(ReduceColours(work, reduction, list));
    const std::vector<ZColour> listed = Colours(list);
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), kRed), listed.end());
    EXPECT_EQ(work.GetColour(7, 7), kRed);
    EXPECT_EQ(work.GetColour(0, 0), Grey(140));
    EXPECT_EQ(work.GetColour(0, 7), Grey(120));
}

TEST(ZImportPipeline, OneColourWithTwoAskedGivesOneOrTwoThreads) {
    const ZColour beige = ZRgb(210, 190, 150);
    const ZPalette palette = MakePalette({ZRgb(212, 190, 150), ZRgb(210, 190, 155), kBlack}, "A\nB\nC\n");
    const ZColourItems candidates = Candidates(palette);
    ZDIB work = MakePicture(4, 4, std::vector<ZColour>(16, beige));
    ZColourItems list;
    ZColourReduction reduction;
    reduction.colours = 2;
    reduction.candidates = &candidates;
    ASSERT_TRUE(ReduceColours(work, reduction, list));
    ASSERT_GE(list.size(), 1u);
    ASSERT_LE(list.size(), 2u);
    // Every pixel takes the nearest palette colour.
    EXPECT_EQ(Pixels(work), std::vector<ZColour>(16, ZRgb(212, 190, 150)));
}

TEST(ZImportPipeline, DitheringMixesNeighbouringCells) {
    const ZPalette palette = MakePalette({kBlack, Grey(254)}, "310\nB5200\n");
    const ZColourItems candidates = Candidates(palette);
    std::vector<ZColour> ramp;
    for (int32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 32; ++x) ramp.push_back(Grey(x * 8 + 4));

    std::vector<ZColour> results[2];
    for (const bool dithering : {false, true}) {
        ZDIB work = MakePicture(32, 8, ramp);
        ZColourItems list;
        ZColourReduction reduction;
        reduction.colours = 2;
        reduction.dithering = dithering;
        reduction.candidates = &candidates;
        ASSERT_TRUE(ReduceColours(work, reduction, list));
        const std::vector<ZColour> listed = Colours(list);
        for (ZColour c : Pixels(work)) EXPECT_NE(std::find(listed.begin(), listed.end(), c), listed.end());
        results[dithering] = Pixels(work);
    }
    // Without dithering every pixel takes its nearest colour: the ramp splits in two halves.
    for (size_t i = 0; i < ramp.size(); ++i) {
        ASSERT_EQ(results[0][i], ZRed(ramp[i]) < 127 ? kBlack : Grey(254)) << i;
    }
    EXPECT_NE(results[0], results[1]);
    // With dithering the dark half holds some light cells next to dark ones, and the other way.
    int mixed = 0;
    for (size_t i = 1; i < ramp.size(); ++i) mixed += results[1][i] != results[1][i - 1] ? 1 : 0;
    EXPECT_GT(mixed, 40) << "15 without dithering";
}

TEST(ZImportPipeline, ReductionReportsItsStepsAndTheFiltersTheirProgress) {
    const ZPalette palette = MakePalette({kBlack, kRed, kGreen}, "a\nb\nc\n");
    const ZColourItems candidates = Candidates(palette);
    for (const bool dithering : {false, true}) {
        ZDIB work = filtertest::MakePhoto(40, 30, 3);
        filtertest::NotifyRecorder owner;
        std::vector<std::pair<ZImportStage, int>> steps;
        ZColourItems list;
        ZColourReduction reduction;
        reduction.colours = 8;
        reduction.dithering = dithering;
        reduction.candidates = &candidates;
        reduction.owner = &owner;
        reduction.step = [&steps](ZImportStage stage, int percent) { steps.emplace_back(stage, percent); };
        ASSERT_TRUE(ReduceColours(work, reduction, list));
        EXPECT_EQ(steps, (std::vector<std::pair<ZImportStage, int>>{{ZImportStage::kReducing, 10},
                                                                    {ZImportStage::kReducing, 20},
                                                                    {ZImportStage::kReducing, 30},
                                                                    {ZImportStage::kReducing, 40}}));
        // Every filter run is framed by 201 and 202 with percentages in between.
        const std::vector<int> values = owner.Values();
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.front(), kProgressStart);
        EXPECT_EQ(values.back(), kProgressEnd);
        int open = 0, runs = 0;
        for (int v : values) {
            if (v == kProgressStart) {
                EXPECT_EQ(open, 0);
                open = 1;
                ++runs;
            } else if (v == kProgressEnd) {
                EXPECT_EQ(open, 1);
                open = 0;
            } else {
                EXPECT_EQ(open, 1);
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 100);
            }
        }
        EXPECT_GE(runs, 2) << dithering;
        // Every colour of the result is a palette colour.
        for (ZColour c : Pixels(work)) EXPECT_TRUE(c == kBlack || c == kRed || c == kGreen || c == kWhite);
    }
}

TEST(ZImportPipeline, ReductionRefusesWhatIsNoColourPicture) {
    ZColourItems list{{kRed, 0}};
    ZDIB empty;
    EXPECT_FALSE(ReduceColours(empty, ZColourReduction{}, list));
    EXPECT_TRUE(list.empty());
    ZDIB indexed;
    ASSERT_TRUE(indexed.Create(4, 4, 8));
    EXPECT_FALSE(ReduceColours(indexed, ZColourReduction{}, list));
    // Without candidates the division colours themselves are kept.
    ZDIB work = Quadrants(1, {kRed, kRed, kBlue, kBlue});
    ZColourReduction reduction;
    reduction.colours = 2;
    ASSERT_TRUE(ReduceColours(work, reduction, list));
    EXPECT_EQ(Pixels(work), Pixels(Quadrants(1, {kRed, kRed, kBlue, kBlue})));
}

TEST(ZImportPipeline, ThreadsTakeTheCodesOfTheirPaletteCells) {
    const ZPalette palette = MakePalette({kRed, kGreen, kBlue, kRed}, "321\n\n797\n999\n");
    const ZColourItems list{{kBlue, 0}, {kBlack, 0}, {kGreen, 0}, {kRed, 0}};
    const auto thread = [](ZColour colour, std::string code) {
        ZThread t;
        t.colour = colour;
        t.threadCode = std::move(code);
        return t;
    };
    const std::vector<ZThread> expected{thread(kBlue, "797"), thread(kBlack, "???"), thread(kRed, "321")};
    EXPECT_EQ(ImportThreads(list, palette), expected);
    EXPECT_TRUE(ImportThreads({}, palette).empty());
}

// The threads among the candidates are the colours whose first palette cell (in the palette's
// search order) has a code: the same answer as asking the palette colour by colour.
TEST(ZImportPipeline, PaletteThreadColoursAreTheCandidatesWhoseFirstCellHasACode) {
    struct Case {
        std::vector<ZColour> cells;
        std::string codes;
        std::vector<ZColour> expected;
    };
    const Case cases[] = {
        // Red's first cell has a code, its second none; green's first none, its second one.
        {{kRed, kGreen, kBlue, kRed, kGreen}, "321\n\n797\n\n999\n", {kRed, kBlue}},
        {{kBlue}, "", {}},
        {{kRed, kRed}, "\n5\n", {}},
    };
    for (const Case& c : cases) {
        const ZPalette palette = MakePalette(c.cells, c.codes);
        const ZColourItems candidates{{kGreen, 1}, {kBlack, 2}, {kBlue, 3}, {kRed, 4}, {kRed, 5}};
        const ZColourItems threads = PaletteThreadColours(candidates, palette);
        std::vector<ZColour> plain;
        for (const ZTaggedColour& item : candidates) {
            std::string code;
            if (palette.FindCellByColour(item.col, nullptr, &code) && !code.empty()) plain.push_back(item.col);
        }
        std::vector<ZColour> expected;
        for (const ZTaggedColour& item : candidates) {
            if (std::find(c.expected.begin(), c.expected.end(), item.col) != c.expected.end())
                expected.push_back(item.col);
        }
        EXPECT_EQ(Colours(threads), expected) << c.codes;
        EXPECT_EQ(Colours(threads), plain) << c.codes;
    }
    // A palette of two columns: the search goes down the first column before the second.
    ZDIB image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    image.SetRaw(0, 0, kBlack);
    image.SetRaw(0, 1, kRed);
    image.SetRaw(1, 0, kRed);
    image.SetRaw(1, 1, kGreen);
    ZPalette wide;
    wide.SetColourImage(image);
    wide.SetCodeText("a\nb\nc\nd\n");
    const ZColourItems candidates{{kRed, 0}, {kGreen, 0}};
    std::vector<ZColour> plain;
    for (const ZTaggedColour& item : candidates) {
        std::string code;
        if (wide.FindCellByColour(item.col, nullptr, &code) && !code.empty()) plain.push_back(item.col);
    }
    EXPECT_EQ(Colours(PaletteThreadColours(candidates, wide)), plain);
}

TEST(ZImportPipeline, CellsBecomeSquaresShiftedForBeads) {
    // Four cells in a row over two rows: colours a..h.
    const std::vector<ZColour> cells{1, 2, 3, 4, 5, 6, 7, 8};
    const ZDIB work = MakePicture(4, 2, cells);
    struct Case {
        int32_t mode;
        std::vector<std::string> rows;  // one letter per plane pixel, '.' the cloth
    };
    const Case cases[] = {
        {0, {"aabbccdd", "aabbccdd", "eeffgghh", "eeffgghh"}},
        // Odd columns move down by half a cell: their top pixel row keeps the first cell.
        {1, {"aabbccdd", "aabbccdd", "eebbggdd", "eeffgghh"}},
        // Odd rows move right by half a cell.
        {2, {"aabbccdd", "aabbccdd", "eeeffggh", "eeeffggh"}},
    };
    for (const Case& c : cases) {
        ZDIB plane;
        ASSERT_TRUE(plane.Create(8, 4, 24));
        plane.Fill(0xFFFFFF);
        ASSERT_TRUE(WriteImportCells(work, plane, 2, c.mode));
        std::vector<std::string> rows;
        for (int32_t y = 0; y < 4; ++y) {
            std::string row;
            for (int32_t x = 0; x < 8; ++x) {
                const ZColour v = plane.GetColour(x, y);
                row += v == 0xFFFFFF ? '.' : char('a' + v - 1);
            }
            rows.push_back(row);
        }
        EXPECT_EQ(rows, c.rows) << "mode " << c.mode;
    }
}

TEST(ZImportPipeline, CellsOutsideThePlaneAreDropped) {
    const ZDIB work = MakePicture(3, 1, {1, 2, 3});
    ZDIB plane;
    ASSERT_TRUE(plane.Create(5, 3, 24));
    plane.Fill(0xFFFFFF);
    ASSERT_TRUE(WriteImportCells(work, plane, 2, 1));
    const std::vector<ZColour> expected{1,        1,        2, 2, 3,  //
                                       1,        1,        2, 2, 3,  //
                                       0xFFFFFF, 0xFFFFFF, 2, 2, 0xFFFFFF};
    EXPECT_EQ(Pixels(plane), expected);
    ZDIB none;
    EXPECT_FALSE(WriteImportCells(work, none, 2, 0));
    EXPECT_FALSE(WriteImportCells(work, plane, 0, 0));
}
