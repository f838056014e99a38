/*
 * Checks how device capabilities in dots become print geometry in hundredths of a millimetre, plus
 * the unit helpers behind it. The rows show how dots, resolution and offsets end up as the paper
 * size, the drawable area and the unprintable margins. The rows also cover the clamping of
 * negative or impossible values.
 */
#include "print/zprintgeometry.h"

#include <gtest/gtest.h>

#include "print/zprintunits.h"

namespace {

struct GeometryRow {
    const char* what;
    ZPrinterCaps caps;
    ZRect paper, drawable;
    ZPrintMargins unprintable;
};

// Each caps row gives the resolution, the paper in dots, the printable area in dots and the
// offsets. For example, A4 is 4960 dots wide at 600 dpi, and 4960 × 2540 / 600 = 20997.
TEST(PrintGeometry, FromDeviceDots) {
    const GeometryRow rows[] = {
        {"A4 at 600 dpi with 100-dot offsets",
         {600, 600, 4960, 7016, 4760, 6816, 100, 100},
         {0, 0, 20997, 29701},
         {423, 423, 20101, 28804},
         {423, 423, 474, 475}},
        {"letter at 300 x 600 dpi printable to the edge",
         {300, 600, 2550, 6600, 2550, 6600, 0, 0},
         {0, 0, 21590, 27940},
         {0, 0, 21540, 27890},
         {0, 0, 51, 51}},
        {"negative offsets read as 0",
         {100, 100, 1000, 1000, 1000, 1000, -10, -5},
         {0, 0, 25400, 25400},
         {0, 0, 25350, 25350},
         {0, 0, 51, 51}},
        {"printable narrower than the reserve",
         {254, 254, 100, 100, 0, 1, 50, 50},
         {0, 0, 1000, 1000},
         {500, 500, 0, 0},
         {500, 500, 501, 501}},
    };
    for (const GeometryRow& row : rows) {
        ZPrintGeometry geometry;
        ASSERT_TRUE(ComputePrintGeometry(row.caps, geometry)) << row.what;
        EXPECT_EQ(geometry.dpiX, row.caps.dpiX) << row.what;
        EXPECT_EQ(geometry.dpiY, row.caps.dpiY) << row.what;
        EXPECT_EQ(geometry.paperSize, row.paper) << row.what;
        EXPECT_EQ(geometry.drawable, row.drawable) << row.what;
        EXPECT_EQ(geometry.unprintable, row.unprintable) << row.what;
    }
}

TEST(PrintGeometry, NoResolutionFails) {
    for (const ZPrinterCaps caps :
         {ZPrinterCaps{0, 600, 10, 10, 10, 10, 0, 0}, ZPrinterCaps{600, -1, 10, 10, 10, 10, 0, 0}}) {
        ZPrintGeometry geometry;
        geometry.dpiX = 7;
        EXPECT_FALSE(ComputePrintGeometry(caps, geometry));
        // On failure the whole geometry is reset, including the dpiX that was set beforehand.
        EXPECT_EQ(geometry, ZPrintGeometry{});
    }
}

TEST(PrintUnits, FontTenthsOfPointToHundredthsMm) {
    // One point is 1/72 inch, so 72 tenths of a point is 2.54 mm, or 254. One tenth is 3.53, which
    // rounds to 4, and negative values round the same way.
    const std::pair<int32_t, int32_t> rows[] = {{0, 0},     {1, 4},     {72, 254},   {90, 318},
                                                {100, 353}, {120, 423}, {720, 2540}, {-100, -353}};
    for (const auto& [tenths, expected] : rows)
        EXPECT_EQ(FontTenthsToHundredthsMm(tenths), expected) << tenths;
}

TEST(PrintUnits, DotsToHundredthsMm) {
    // Dots × 2540 / dpi, rounded to the nearest unit; a resolution of 0 gives 0.
    EXPECT_EQ(DotsToHundredthsMm(600, 600), 2540);
    EXPECT_EQ(DotsToHundredthsMm(1, 600), 4);   // 4.23
    EXPECT_EQ(DotsToHundredthsMm(3, 1200), 6);  // 6.35
    EXPECT_EQ(DotsToHundredthsMm(100000, 1200), 211667);
    EXPECT_EQ(DotsToHundredthsMm(-600, 600), -2540);
    EXPECT_EQ(DotsToHundredthsMm(600, 0), 0);
}

TEST(PrintUnits, MillimetreText) {
    // Always two decimals, and the sign is kept.
    const std::pair<int32_t, const char*> rows[] = {{0, "0.00"},       {5, "0.05"},    {21000, "210.00"},
                                                    {20997, "209.97"}, {-50, "-0.50"}, {123456, "1234.56"}};
    for (const auto& [value, text] : rows) EXPECT_EQ(HundredthsMmToText(value), text);
}

}  // namespace
