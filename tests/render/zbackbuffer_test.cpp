// The back buffer: colour words as the window layer blits them, clipping of every primitive,
// storage that grows in steps.
#include "render/zbackbuffer.h"

#include <gtest/gtest.h>

namespace {

// A colour keeps red in its low byte (0x0000FF is red); the word swaps red and blue and sets the
// top byte, so 0x123456 becomes 0xFF563412, and ColourOf turns the word back into the same colour.
TEST(ZBackBuffer, WordsAreRgb32AndRoundTrip) {
    EXPECT_EQ(ZBackBuffer::Word(0x0000FF), 0xFFFF0000u);  // red
    EXPECT_EQ(ZBackBuffer::Word(0x008000), 0xFF008000u);
    EXPECT_EQ(ZBackBuffer::Word(0x123456), 0xFF563412u);
    EXPECT_EQ(ZBackBuffer::ColourOf(ZBackBuffer::Word(0x123456)), 0x123456u);
}

TEST(ZBackBuffer, PrimitivesClipToTheBuffer) {
    ZBackBuffer b;
    ASSERT_TRUE(b.Resize(10, 8));
    b.Fill(0xFFFFFF);
    // Right and bottom edges are inclusive: this rect is clipped to columns 0..2 and rows 0..1, so
    // (2, 1) is filled and (3, 1) is not.
    b.FillRect(ZRect{-5, -5, 2, 1}, 0x000001);
    // The span 8..20 is cut to the buffer's last columns 8..9 on row 7.
    b.HLine(8, 20, 7, 0x000002);
    b.VLine(-1, 0, 7, 0x000003);  // entirely outside: nothing
    // Dashes of 2 alternate from window row 0 whatever the start: rows 0-1 and 4-5 take the first
    // colour, rows 2-3 and 6-7 the second, and the start at -3 does not shift them.
    b.PatternVLine(9, -3, 100, 0x000004, 0x000005, 2);
    // Column 10 is one past the last column of a 10-wide buffer.
    b.SetPixel(10, 0, 0x000006);
    EXPECT_EQ(b.Pixel(0, 0), 0x000001u);
    EXPECT_EQ(b.Pixel(2, 1), 0x000001u);
    EXPECT_EQ(b.Pixel(3, 1), 0xFFFFFFu);
    EXPECT_EQ(b.Pixel(8, 7), 0x000002u);
    EXPECT_EQ(b.Pixel(9, 0), 0x000004u);
    EXPECT_EQ(b.Pixel(9, 1), 0x000004u);
    EXPECT_EQ(b.Pixel(9, 2), 0x000005u);
    EXPECT_EQ(b.Pixel(9, 4), 0x000004u);  // the dashes are anchored at window position 0
    EXPECT_EQ(b.Pixel(9, 7), 0x000005u);
    EXPECT_EQ(b.Pixel(0, 5), 0xFFFFFFu);
}

TEST(ZBackBuffer, StorageGrowsInStepsAndKeepsTheVisibleSize) {
    ZBackBuffer b;
    ASSERT_TRUE(b.Resize(100, 50));
    // Width 100 gives 96 + 33 = 129 words a row, so the resize to width 110 below reuses the same
    // storage.
    EXPECT_EQ(b.Pitch(), (100 / 32) * 32 + 33);
    uint32_t* data = b.Data();
    ASSERT_TRUE(b.Resize(110, 60));  // still fits the storage
    EXPECT_EQ(b.Data(), data);
    EXPECT_EQ(b.Width(), 110);
    EXPECT_EQ(b.Height(), 60);
    // A failed resize leaves an empty buffer, not the old size.
    EXPECT_FALSE(b.Resize(1 << 20, 10));
    EXPECT_EQ(b.Width(), 0);
    EXPECT_TRUE(b.Resize(0, 0));
}

TEST(ZBackBuffer, TrianglesPointAtTheRuler) {
    ZBackBuffer b;
    ASSERT_TRUE(b.Resize(20, 20));
    b.Fill(0xFFFFFF);
    // The base row 2 spans x 8..12 and each row down narrows by one on each side, so row 4 keeps
    // only the tip at x 10.
    b.FillTriangleDown(10, 2, 3, 0);
    EXPECT_EQ(b.Pixel(8, 2), 0u);
    EXPECT_EQ(b.Pixel(12, 2), 0u);
    EXPECT_EQ(b.Pixel(9, 4), 0xFFFFFFu);
    EXPECT_EQ(b.Pixel(10, 4), 0u);
    // The same shape on its side: column 2 spans y 8..12 and column 4 keeps only y 10.
    b.FillTriangleRight(2, 10, 3, 0x00FF00);
    EXPECT_EQ(b.Pixel(2, 8), 0x00FF00u);
    EXPECT_EQ(b.Pixel(4, 10), 0x00FF00u);
    EXPECT_EQ(b.Pixel(4, 9), 0xFFFFFFu);
}

}  // namespace
