#include "print/zprintsthtext.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"

namespace {

class PrintSthText : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(kLangEnglish); }
    void TearDown() override { ResetLanguageForTests(); }
};

TEST_F(PrintSthText, TitleCopyrightFooterAndPageNumber) {
    EXPECT_EQ(PrintSthTitle(""), "Untitled");
    EXPECT_EQ(PrintSthTitle("Roses"), "Roses");
    // The year is written with four digits (987 becomes 0987), and a range appears only when the
    // update year is nonzero and differs. Without an author there is no line at all.
    const struct {
        const char* author;
        int created, updated;
        const char* line;
    } rows[] = {
        {"Ann", 2009, 2010, "Copyright (C) 2009-2010 Ann"},
        {"Ann", 2009, 2009, "Copyright (C) 2009 Ann"},
        {"Ann", 2009, 0, "Copyright (C) 2009 Ann"},
        {"Ann", 987, 0, "Copyright (C) 0987 Ann"},
        {"", 2009, 2010, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(PrintSthCopyright(row.author, row.created, row.updated), row.line);
    EXPECT_EQ(PrintSthFooter(), "(This chart is printed using Crossloom LE for Cross Stitch.)");
    // A one-page printout carries no page number.
    EXPECT_EQ(PrintSthPageNumber(1, 1), "");
    EXPECT_EQ(PrintSthPageNumber(3, 7), "3 / 7");
}

TEST_F(PrintSthText, JapaneseTexts) {
    ResetLanguageForTests();
    SetLanguage(kLangJapanese);
    EXPECT_EQ(PrintSthTitle(""), "無題");
    EXPECT_EQ(PrintSthStitchCountLine(30, 40, true), "カウント:30目 x 40段");
    EXPECT_EQ(PrintSthColourCountLine(5), "全 5 色");
}

TEST_F(PrintSthText, FinishedSize) {
    // Cloth values are read by position. 140 stitches at 14 per inch are 10 inches, 25.4 cm. The
    // fourth value multiplies, so 100 at 10 per cm times 2 is 20 cm. A nonzero second count sets
    // the height, 50 / 5 = 10. A zero count leaves the stitch counts themselves as the size.
    const struct {
        ZPrintSthCloth cloth;
        double width, height;
    } rows[] = {
        {{14, 0, true, 1, 140, 70}, 25.4, 12.7},
        {{10, 0, false, 2, 100, 50}, 20.0, 10.0},
        {{10, 5, false, 1, 100, 50}, 10.0, 10.0},
        {{0, 0, false, 0, 3, 4}, 3.0, 4.0},
    };
    for (const auto& row : rows) {
        const ZPrintSthSize size = PrintSthFinishedSize(row.cloth);
        EXPECT_NEAR(size.width, row.width, 1e-9);
        EXPECT_NEAR(size.height, row.height, 1e-9);
    }
}

TEST_F(PrintSthText, KeyFigureLines) {
    EXPECT_EQ(PrintSthStitchCountLine(30, 40, false), "Stitch Count:30w x 40h");
    // The true flag gives the shorter "Count" label.
    EXPECT_EQ(PrintSthStitchCountLine(30, 40, true), "Count:30w x 40h");
    EXPECT_EQ(PrintSthFinishedSizeLine({14, 0, true, 1, 140, 70}), "Finished Size:25.40 cm x 12.70 cm (14.00 ct./inch)");
    // A nonzero second count is printed as separate W and H counts, and 40 stitches at 8 per cm
    // give 5.00 cm down.
    EXPECT_EQ(PrintSthFinishedSizeLine({10, 8, false, 1, 100, 40}),
              "Finished Size:10.00 cm x 5.00 cm (W:10.00 H:8.00 linen thread/cm)");
    EXPECT_EQ(PrintSthColourCountLine(5), "Total 5 Colors");
    EXPECT_EQ(PrintSthClothLine("Aida", "White"), "Cloth:Aida     Cloth's Color:White");
}

TEST_F(PrintSthText, ColourTableTexts) {
    // Kinds 0 to 10 have names, with kind 0 reading Beads on a bead chart. Kinds 11 and -1 give an
    // empty name.
    const struct {
        int kind;
        bool beads;
        const char* name;
    } rows[] = {{0, false, "Cross Stitch"}, {0, true, "Beads"},     {1, true, "Back Stitch"},
                {4, false, "Four-Sided"},   {6, false, "Dove's Eye"}, {9, false, "Cut Line"},
                {10, false, "Buttonhole Edging"}, {11, false, ""}, {-1, false, ""}};
    for (const auto& row : rows) EXPECT_EQ(PrintSthStitchGroupName(row.kind, row.beads), row.name) << row.kind;
    EXPECT_EQ(PrintSthColourTableTitle("Delica"), "Color Table (Delica)");
    EXPECT_EQ(PrintSthCountText(12), "(12 ct)");
}

}  // namespace
