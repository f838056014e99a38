/*
 * Checks the arithmetic that converts between stitch counts and centimetres for a cloth.
 * ZClothCounts::Make normalises raw dialog values first: the vertical count falls back to the
 * horizontal one, zeros become 1, Aida forces one thread per stitch, and an unknown unit means per
 * inch. The length functions divide stitches by count over threads and scale inch counts by 2.54.
 * The stitch functions invert that and pass the result through TruncStitches, which absorbs
 * rounding noise and clamps to one million either way.
 */
#include "dialogs/zsizearith.h"

#include <gtest/gtest.h>

TEST(SizeArith, CountsTakeTheirSubstitutes) {
    struct Case {
        double h;
        bool separate;
        double v;
        bool aida;
        double threads;
        int unit;
        ZClothCounts expected;
    };
    const Case cases[] = {
        {28, false, 14, false, 2, kCountPerInch, {28, 28, 2, kCountPerInch}},  // no separate vertical
        {28, true, 14, false, 2, kCountPerCentimetre, {28, 14, 2, kCountPerCentimetre}},
        {28, true, 0, false, 2, kCountPerInch, {28, 28, 2, kCountPerInch}},  // vertical 0: horizontal
        {0, false, 0, false, 0, kCountPerInch, {1, 1, 1, kCountPerInch}},    // zeros count as 1
        {14, false, 0, true, 3, kCountPerInch, {14, 14, 1, kCountPerInch}},  // Aida: one thread
        {14, false, 0, false, -4, 7, {14, 14, 1, kCountPerInch}},            // odd unit: per inch
    };
    for (const Case& c : cases) {
        const ZClothCounts got = ZClothCounts::Make(c.h, c.separate, c.v, c.aida, c.threads, c.unit);
        EXPECT_DOUBLE_EQ(got.horizontal, c.expected.horizontal) << c.h;
        EXPECT_DOUBLE_EQ(got.vertical, c.expected.vertical) << c.h << " " << c.v;
        EXPECT_DOUBLE_EQ(got.threadsPerStitch, c.expected.threadsPerStitch) << c.threads;
        EXPECT_EQ(got.unit, c.expected.unit);
    }
}

TEST(SizeArith, CentimetresFromStitches) {
    struct Case {
        int stitches;
        ZClothCounts counts;
        const char* cm;
    };
    const Case cases[] = {
        // Linen, two threads a stitch, 28 threads per centimetre: 100 / 14.
        {100, ZClothCounts::Make(28, false, 0, false, 2, kCountPerCentimetre), "7.14"},
        // Aida 14 per inch: 140 / 14 x 2.54.
        {140, ZClothCounts::Make(14, false, 0, true, 2, kCountPerInch), "25.40"},
        // Linen 28 per inch over two threads: 20 / 14 x 2.54.
        {20, ZClothCounts::Make(28, false, 0, false, 2, kCountPerInch), "3.63"},
        {0, ZClothCounts::Make(28, false, 0, false, 2, kCountPerInch), "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed2(CmFromStitchesH(c.stitches, c.counts)), c.cm) << c.stitches;
    }
    // The vertical count is 7 per centimetre and the horizontal 14 with one thread, so 70 stitches
    // measure 10 cm down but 5 cm across.
    const ZClothCounts tall = ZClothCounts::Make(14, true, 7, true, 1, kCountPerCentimetre);
    EXPECT_EQ(FormatFixed2(CmFromStitchesV(70, tall)), "10.00");
    EXPECT_EQ(FormatFixed2(CmFromStitchesH(70, tall)), "5.00");
}

TEST(SizeArith, StitchesFromCentimetres) {
    struct Case {
        double cm;
        ZClothCounts counts;
        int stitches;
    };
    const Case cases[] = {
        {25.40, ZClothCounts::Make(14, false, 0, true, 1, kCountPerInch), 140},  // not 139
        {7.14, ZClothCounts::Make(28, false, 0, false, 2, kCountPerCentimetre), 99},
        {7.15, ZClothCounts::Make(28, false, 0, false, 2, kCountPerCentimetre), 100},
        {10, ZClothCounts::Make(14, false, 0, true, 1, kCountPerInch), 55},  // 55.1 truncated
        {42.33, ZClothCounts::Make(18, false, 0, true, 1, kCountPerInch), 299},
        {1e300, ZClothCounts::Make(14, false, 0, true, 1, kCountPerInch), 1000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StitchesFromCmH(c.cm, c.counts), c.stitches) << c.cm;
    }
    const ZClothCounts tall = ZClothCounts::Make(14, true, 7, true, 1, kCountPerCentimetre);
    EXPECT_EQ(StitchesFromCmV(10, tall), 70);
}

TEST(SizeArith, TruncationForgivesOnlyRealRoundingNoise) {
    struct Case {
        double value;
        int expected;
    };
    // 139.99999999999 is within tolerance and gives 140, while 139.9999 is not. Truncation goes
    // toward zero, so -0.5 gives 0, and ±1e12 clamps to ±1000000.
    const Case cases[] = {{139.99999999999, 140}, {139.9999, 139}, {140.0000001, 140}, {-0.5, 0},
                          {225.0, 225},           {0.99, 0},       {1e12, 1000000},    {-1e12, -1000000}};
    for (const Case& c : cases) EXPECT_EQ(TruncStitches(c.value), c.expected) << c.value;
}

TEST(SizeArith, ProportionsOfThePicture) {
    const ZClothCounts equal = ZClothCounts::Make(28, false, 0, false, 2, kCountPerInch);
    // 300 stitches across a 640 × 480 picture give 300 × 480 / 640 = 225 down.
    EXPECT_EQ(ProportionalHeight(300, equal, 640, 480), 225);
    EXPECT_EQ(ProportionalWidth(300, equal, 480, 640), 225);
    EXPECT_EQ(ProportionalHeight(20, equal, 0, 0), 20);  // no picture: 1 x 1
    // A finer vertical count needs more stitches down for the same picture.
    const ZClothCounts tall = ZClothCounts::Make(10, true, 20, true, 1, kCountPerInch);
    EXPECT_EQ(ProportionalHeight(100, tall, 200, 100), 100);
    EXPECT_EQ(ProportionalWidth(100, tall, 200, 100), 100);
    // Horizontal count 10, vertical 20: 100 stitches across are 10 inches, and a 300 × 100 picture
    // is then 3.33 inches tall. That is 66.7 stitches at 20 per inch, truncated to 66.
    EXPECT_EQ(ProportionalHeight(100, tall, 300, 100), 66);
    EXPECT_DOUBLE_EQ(ProportionalHeightCm(54.43, 640, 480), 40.8225);
    EXPECT_DOUBLE_EQ(ProportionalWidthCm(40.8225, 640, 480), 54.43);
}

TEST(SizeArith, Formats) {
    EXPECT_EQ(FormatFixed2(7.142857), "7.14");
    EXPECT_EQ(FormatFixed2(28), "28.00");
    // Rounding to two decimals keeps the minus sign of a small negative value.
    EXPECT_EQ(FormatFixed2(-0.004), "-0.00");
}
