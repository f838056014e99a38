/*
 * Tests BlockMagnify, which draws a rectangle of a source picture into a target, each source pixel
 * as a square of block × block pixels, with the first square's corner at a target position.
 * Squares are clipped at the target's edges, and reads past the source's edges repeat the edge
 * pixels. Refused calls leave the target unchanged, set a status and send no notifications.
 * Rectangles are inclusive: ZRect{1, 0, 2, 1} is columns 1..2 of rows 0..1.
 */
#include "imaging/zblockmagnify.h"

#include <gtest/gtest.h>

#include "filter_test_support.h"

namespace {

using filtertest::MakePicture;
using filtertest::NotifyRecorder;
using filtertest::Pixels;

// Z is the target's fill, so pixels left unwritten show as Z in the expected grids.
const ZColour A = ZRgb(255, 0, 0), B = ZRgb(0, 255, 0), C = ZRgb(0, 0, 255), D = ZRgb(9, 9, 9),
             Z = ZRgb(1, 1, 1);

ZDIB Filled(int32_t w, int32_t h, ZColour c) {
    ZDIB dib;
    dib.Create(w, h, 24);
    dib.Fill(c);
    return dib;
}

TEST(ZBlockMagnify, LaysSquaresEdgeToEdgeFromThePosition) {
    const ZDIB source = MakePicture(3, 2, {Z, A, B, Z, C, D});
    struct Case {
        ZRect rect;
        int32_t x, y, block, w, h;
        std::vector<ZColour> expected;
    };
    // The expected pictures are laid out as grids.
    // clang-format off
    const Case cases[] = {
        // Columns 1..2 of both rows, 2 × 2 squares from (1, 1).
        {ZRect{1, 0, 2, 1}, 1, 1, 2, 5, 5,
         {Z, Z, Z, Z, Z,
          Z, A, A, B, B,
          Z, A, A, B, B,
          Z, C, C, D, D,
          Z, C, C, D, D}},
        // Squares cut by the left and bottom edges; the rest is dropped.
        {ZRect{1, 0, 2, 1}, -1, 1, 2, 3, 3,
         {Z, Z, Z,
          A, B, B,
          A, B, B}},
        // Block 1 is a plain copy; block 3 of one pixel.
        {ZRect{1, 1, 2, 1}, 0, 0, 1, 2, 1, {C, D}},
        {ZRect{2, 0, 2, 0}, 0, 0, 3, 3, 3, std::vector<ZColour>(9, B)},
        // A rectangle past the source's right edge repeats the edge column.
        {ZRect{1, 0, 3, 0}, 0, 0, 1, 3, 1, {A, B, B}},
        {ZRect{1, 1, 3, 1}, 0, 0, 2, 6, 2,
         {C, C, D, D, D, D,
          C, C, D, D, D, D}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh target for each case, so each grid shows only that call's squares.
        ZDIB target = Filled(c.w, c.h, Z);
        int32_t status = -1;
        ASSERT_TRUE(
            BlockMagnify(target, c.x, c.y, source, c.rect, c.block, nullptr, kProgressNotifyCode, &status));
        EXPECT_EQ(status, kBlockMagnifyOk);
        EXPECT_EQ(Pixels(target), c.expected) << "at " << c.x << "," << c.y << " block " << c.block;
    }
}

// The 8-bit source's raw values 4 and 5 index its colour table. The 32-bit target receives the
// table colours A and C, each as a 2 × 2 square.
TEST(ZBlockMagnify, WorksThroughColoursAtOtherDepths) {
    ZDIB source;
    ASSERT_TRUE(source.Create(2, 1, 8));
    source.SetTableColour(4, A);
    source.SetTableColour(5, C);
    source.SetRaw(0, 0, 4);
    source.SetRaw(1, 0, 5);
    ZDIB target;
    ASSERT_TRUE(target.Create(4, 2, 32));
    ASSERT_TRUE(BlockMagnify(target, 0, 0, source, ZRect{0, 0, 1, 0}, 2));
    EXPECT_EQ(Pixels(target), (std::vector<ZColour>{A, A, C, C, A, A, C, C}));
}

TEST(ZBlockMagnify, ReportsNoPixelsSameBitmapAndBadBlockSize) {
    ZDIB empty;
    ZDIB picture = Filled(2, 2, A);
    ZDIB target = Filled(4, 4, Z);
    struct Case {
        ZDIB* target;
        const ZDIB* source;
        int32_t block;
        int32_t status;
    };
    // Empty target, empty source, one bitmap as both source and target, and block 0.
    const Case cases[] = {
        {&empty, &picture, 2, kBlockMagnifyNoPixels},
        {&target, &empty, 2, kBlockMagnifyNoPixels},
        {&picture, &picture, 2, kBlockMagnifySameBitmap},
        {&target, &picture, 0, kBlockMagnifyBadBlockSize},
    };
    for (const Case& c : cases) {
        NotifyRecorder owner;
        int32_t status = -1;
        EXPECT_FALSE(BlockMagnify(*c.target, 0, 0, *c.source, ZRect{0, 0, 1, 1}, c.block, &owner,
                                  kProgressNotifyCode, &status));
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(owner.events.empty());
    }
    EXPECT_EQ(Pixels(target), std::vector<ZColour>(16, Z));
}

TEST(ZBlockMagnify, ReportsProgressEveryTwentySourceRowsToAnOwner) {
    const ZDIB source = Filled(2, 45, A);
    ZDIB target = Filled(4, 90, Z);
    NotifyRecorder owner;
    ASSERT_TRUE(BlockMagnify(target, 0, 0, source, ZRect{0, 0, 1, 44}, 2, &owner));
    // Between start 201 and end 202 come truncated percentages of the 45 source rows done, sent at
    // rows 0, 20 and 40: 0, 2000 / 45 = 44 and 4000 / 45 = 88. Without a code argument the
    // notifications carry 21006, the only code Values keeps.
    EXPECT_EQ(owner.Values(), (std::vector<int>{201, 0, 44, 88, 202}));
    EXPECT_EQ(owner.events.size(), 10u);  // each followed by pumping events
    EXPECT_EQ(Pixels(target), std::vector<ZColour>(4 * 90, A));
}

}  // namespace

namespace {

TEST(ZBlockMagnify, HugeBlocksAndRectanglesTouchOnlyTheTarget) {
    const ZDIB source = MakePicture(2, 1, {A, B});
    ZDIB target = Filled(3, 3, Z);
    // From (-1, -1) the first square alone covers the whole 3 × 3 target with A, and B's square
    // begins past the right edge.
    ASSERT_TRUE(BlockMagnify(target, -1, -1, source, ZRect{0, 0, 1, 0}, 1000000000));
    EXPECT_EQ(Pixels(target), std::vector<ZColour>(9, A));
    // A source rectangle a billion rows tall reads the clamped edge, only where it lands.
    ZDIB strip = Filled(2, 2, Z);
    // Rows 0 .. 999999999 of a one-row source all clamp to row 0. At block 1 the one-column
    // rectangle writes only column 0 of the strip.
    ASSERT_TRUE(BlockMagnify(strip, 0, 0, source, ZRect{1, 0, 1, 999999999}, 1));
    EXPECT_EQ(Pixels(strip), (std::vector<ZColour>{B, Z, B, Z}));
}

}  // namespace
