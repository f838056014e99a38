/*
 * Checks the ZDIB bitmap against exact bytes and colours. The tests cover the row stride and
 * colour table size Create gives each depth, refusal of empty or oversized pictures, reads that
 * clamp to the edge and writes outside that are dropped, bit packing at indexed depths, CopyRect
 * choosing raw values or colours, and CopyFrom. Every bitmap is made with Create before its pixels
 * are touched.
 */
#include "lib/zdib.h"

#include <gtest/gtest.h>

namespace {

TEST(ZDIB, CreateLaysOutRowsBottomUpPaddedToFourBytes) {
    // stride is the byte length of one row after rounding up to a multiple of four, and entries is
    // the colour table size. For example, 33 pixels at 1 bit need 33 bits, which is 5 bytes and
    // rounds up to 8, and 9 pixels at 4 bits need 36 bits, which also rounds to 8.
    struct Case { int32_t w, h, bits, stride, entries; };
    const Case cases[] = {
        {1, 1, 1, 4, 2}, {33, 2, 1, 8, 2}, {3, 2, 4, 4, 16}, {9, 1, 4, 8, 16},
        {5, 3, 8, 8, 256}, {3, 2, 16, 8, 65536}, {3, 2, 24, 12, 0}, {2, 2, 32, 8, 0}, {3, 1, 7, 12, 0},
    };
    for (const Case& c : cases) {
        ZDIB dib;
        ASSERT_TRUE(dib.Create(c.w, c.h, c.bits)) << c.w << "x" << c.h << "@" << c.bits;
        EXPECT_EQ(dib.Stride(), c.stride) << c.bits;
        EXPECT_EQ(dib.ColourTableEntries(), c.entries) << c.bits;
        // BlockSize is a 40-byte header, plus four bytes per table entry, plus every row. For 5x3
        // at 8 bits that is 40 + 1024 + 8*3 = 1088.
        EXPECT_EQ(dib.BlockSize(), uint32_t(40 + 4 * c.entries + c.stride * c.h));
    }
    ZDIB dib;
    // At 2 pixels of 3 bytes each, a row of 6 bytes pads to a stride of 8, so with height 3
    // picture row 0 starts 16 bytes in.
    ASSERT_TRUE(dib.Create(2, 3, 24));
    dib.SetRaw(0, 0, ZRgb(1, 2, 3));
    // Picture row 0 is the last row in memory; a pixel is stored blue, green, red.
    const uint8_t* last = dib.Pixels() + 2 * dib.Stride();
    EXPECT_EQ(last[0], 3);
    EXPECT_EQ(last[1], 2);
    EXPECT_EQ(last[2], 1);
}

TEST(ZDIB, RefusesEmptyAndAbsurdSizes) {
    ZDIB dib;
    EXPECT_FALSE(dib.Create(0, 0, 24));
    EXPECT_FALSE(dib.Create(-1, 5, 24));
    // 100000 by 100000 pixels at 3 bytes each would need about 3e10 bytes of pixels.
    EXPECT_FALSE(dib.Create(100000, 100000, 24));
    // After three refused Creates the bitmap still has no pixels, and a read then yields 0 instead
    // of touching memory.
    EXPECT_FALSE(dib.HasPixels());
    EXPECT_EQ(dib.GetRaw(0, 0), 0u);
}

TEST(ZDIB, ReadsClampAndWritesOutsideAreIgnored) {
    ZDIB dib;
    ASSERT_TRUE(dib.Create(4, 4, 24));
    dib.Fill(ZRgb(9, 9, 9));
    dib.SetRaw(0, 3, ZRgb(255, 0, 0));
    // x = -5 clamps to column 0, and y = 99 clamps to the last row, 3, so both reads land on the
    // red pixel.
    EXPECT_EQ(dib.GetRaw(-5, 3), ZRgb(255, 0, 0));
    EXPECT_EQ(dib.GetRaw(-5, 99), ZRgb(255, 0, 0));
    dib.SetRaw(-5, 3, ZRgb(0, 255, 0));
    dib.SetRaw(4, 0, ZRgb(0, 255, 0));
    // Neither outside write may show up anywhere, not even at the clamped position (0, 3).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_NE(dib.GetRaw(x, y), ZRgb(0, 255, 0));
}

TEST(ZDIB, IndexedDepthsStoreIndexesAndMapThroughTheTable) {
    ZDIB one;
    ASSERT_TRUE(one.Create(10, 1, 1));
    one.Fill(0);
    one.SetRaw(0, 0, 1);
    // At 1 bit only bit 0 of 3 survives, so pixel 9 becomes 1. It is the second bit of byte 1,
    // 0x40, while pixel 0 is the top bit of byte 0, 0x80.
    one.SetRaw(9, 0, 3);  // low bit only
    EXPECT_EQ(one.Pixels()[0], 0x80);
    EXPECT_EQ(one.Pixels()[1], 0x40);
    EXPECT_EQ(one.GetColour(0, 0), ZRgb(255, 255, 255));
    EXPECT_EQ(one.GetColour(1, 0), ZRgb(0, 0, 0));

    ZDIB four;
    ASSERT_TRUE(four.Create(3, 1, 4));
    four.Fill(0xA);
    // At 4 bits pixel 0 sits in the high nibble and pixel 1 in the low one, so filling with 0xA
    // gives 0xAA. Setting pixel 1 to 3 then changes only the low nibble, giving 0xA3.
    EXPECT_EQ(four.Pixels()[0], 0xAA);
    four.SetRaw(1, 0, 0x3);
    EXPECT_EQ(four.Pixels()[0], 0xA3);
    EXPECT_EQ(four.GetColour(1, 0), ZRgb(128, 128, 0));

    ZDIB eight;
    ASSERT_TRUE(eight.Create(2, 2, 8));
    // The standard 8-bit table holds greys from entry 16 up, pinned here at three points.
    EXPECT_EQ(eight.TableColour(16), ZRgb(0, 0, 0));
    EXPECT_EQ(eight.TableColour(17), ZRgb(1, 1, 1));
    EXPECT_EQ(eight.TableColour(255), ZRgb(254, 254, 254));
    eight.SetRaw(1, 1, 300);
    // Only the low byte is kept: 300 & 0xFF is 44.
    EXPECT_EQ(eight.GetRaw(1, 1), 300u & 0xFF);
}

TEST(ZDIB, CopyRectUsesRawValuesForEqualDepthsAndColoursOtherwise) {
    ZDIB index;
    ASSERT_TRUE(index.Create(2, 2, 8));
    index.Fill(12);
    ZDIB sameDepth;
    ASSERT_TRUE(sameDepth.Create(3, 3, 8));
    sameDepth.Fill(0);
    // The inclusive rectangle (0,0)-(1,1) placed at (1,1) covers (1,1) to (2,2), so (2,2) receives
    // index 12 unchanged while (0,0) keeps 0.
    sameDepth.CopyRect(index, ZRect{0, 0, 1, 1}, 1, 1);
    EXPECT_EQ(sameDepth.GetRaw(2, 2), 12u);
    EXPECT_EQ(sameDepth.GetRaw(0, 0), 0u);

    ZDIB colour;
    ASSERT_TRUE(colour.Create(3, 3, 24));
    colour.Fill(0);
    colour.CopyRect(index, ZRect{0, 0, 1, 1}, 2, 2);  // partly outside: clipped by SetRaw
    EXPECT_EQ(colour.GetRaw(2, 2), ZRgb(0, 0, 255));  // entry 12 of the standard table
}

TEST(ZDIB, CopyFromDuplicatesEverything) {
    ZDIB a;
    ASSERT_TRUE(a.Create(3, 2, 8));
    // A custom entry is set before the copy, so GetColour on the copy can only return it if the
    // colour table was duplicated along with the pixels.
    a.SetTableColour(5, ZRgb(10, 20, 30));
    a.Fill(5);
    ZDIB b;
    ASSERT_TRUE(b.CopyFrom(a));
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.GetColour(2, 1), ZRgb(10, 20, 30));
}

}  // namespace
