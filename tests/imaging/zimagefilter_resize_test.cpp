/*
 * Tests the resize filters. ZResizeFilter chooses copy, shrink or enlarge from the source and
 * target sizes. ZDemagnifyFilter averages disjoint boxes of source pixels, ZEnlargeFilter averages
 * overlapping windows whose neighbours share a border pixel, and ZCopyFilter copies pixels one to
 * one. ReferenceDemagnify and ReferenceEnlarge spell the averaging out through GetColour, so the
 * faster filters can be checked pixel for pixel over many sizes and depths. Further cases cover
 * rectangles off the origin or past the bitmap, one bitmap as source and target, and absurd sizes.
 */
#include "imaging/zimagefilter_resize.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "filter_test_support.h"

namespace {

using filtertest::Grey;
using filtertest::MakePhoto;
using filtertest::MakePicture;
using filtertest::Pixels;

ZRect Whole(const ZDIB& dib) {
    return ZRect::FromSize(0, 0, dib.Width(), dib.Height());
}

// Shrinking written out step by step, pixel by pixel through GetColour, for whole bitmaps.
void ReferenceDemagnify(const ZDIB& s, ZDIB& t) {
    const int sw = s.Width(), sh = s.Height(), tw = t.Width(), th = t.Height();
    // fx and fy are source pixels per target pixel. For example, 97 columns into 13 give fx ≈
    // 7.46.
    const double fx = double(sw) / tw, fy = double(sh) / th;
    // Box ends are clamped to the last source row and column only for 24-bit targets reading 24-
    // or 1-bit sources. Otherwise a box may reach one past the edge, and the tests below expect
    // that read to give the edge pixel again.
    const bool limited = t.BitsPerPixel() == 24 && (s.BitsPerPixel() == 24 || s.BitsPerPixel() == 1);
    // e is the first source row of the current box row. Each box row starts one past where the
    // previous one ended, so the boxes tile without overlap.
    int e = 0;
    for (int c = 0; c < th; ++c) {
        // Example: sh = 5 and th = 2 give fy = 2.5. Row 0 spans 0..2, and row 1 spans 3..5, or
        // 3..4 when clamped.
        int end = int((c + 1) * fy);
        if (limited) end = std::min(end, sh - 1);
        int g = 0;
        for (int i = 0; i < tw; ++i) {
            int last = int((i + 1) * fx);
            if (limited) last = std::min(last, sw - 1);
            uint64_t r = 0, gr = 0, b = 0, n = 0;
            for (int y = e; y <= end; ++y) {
                for (int x = g; x <= last; ++x) {
                    ZColour col = s.GetColour(x, y);
                    // In the clamped case, a 1-bit source reads its raw bit as white or black and
                    // ignores its colour table.
                    if (limited && s.BitsPerPixel() == 1) col = s.GetRaw(x, y) ? Grey(255) : 0;
                    r += ZRed(col), gr += ZGreen(col), b += ZBlue(col), ++n;
                }
            }
            // A box is empty when its start has passed its end, as happens when a scale below 1
            // repeats an end. An empty box writes nothing, so its target pixel keeps its old
            // value.
            if (n) t.SetRaw(i, c, ZRgb(uint32_t(r / n), uint32_t(gr / n), uint32_t(b / n)));
            g = last + 1;
        }
        e = end + 1;
    }
}

// Each target pixel averages source columns int(j * fx) through int((j + 1) * fx) inclusive.
// Neighbouring windows therefore share the pixel at their border, and the last window may read one
// past the edge. Example: fx = 0.5 gives the windows {0}, {0, 1}, {1} and {1, 2}.
void ReferenceEnlarge(const ZDIB& s, ZDIB& t) {
    const double fx = double(s.Width()) / t.Width(), fy = double(s.Height()) / t.Height();
    for (int i = 0; i < t.Height(); ++i) {
        for (int j = 0; j < t.Width(); ++j) {
            uint64_t r = 0, g = 0, b = 0, n = 0;
            for (int y = int(i * fy); y <= int((i + 1) * fy); ++y) {
                for (int x = int(j * fx); x <= int((j + 1) * fx); ++x) {
                    const ZColour col = s.GetColour(x, y);
                    r += ZRed(col), g += ZGreen(col), b += ZBlue(col), ++n;
                }
            }
            t.SetRaw(j, i, ZRgb(uint32_t(r / n), uint32_t(g / n), uint32_t(b / n)));
        }
    }
}

// The unusual fill ZRgb(1, 2, 3) marks pixels that no filter wrote.
ZDIB Blank(int32_t w, int32_t h, int32_t bits = 24, ZColour fill = ZRgb(1, 2, 3)) {
    ZDIB dib;
    dib.Create(w, h, bits);
    dib.Fill(fill);
    return dib;
}

std::vector<ZColour> Greys(std::initializer_list<uint32_t> levels) {
    std::vector<ZColour> out;
    for (uint32_t v : levels) out.push_back(Grey(v));
    return out;
}

// In these cases, shrinking is chosen only when both width and height get smaller. Equal sizes
// copy, and shrinking just one axis enlarges.
TEST(ZImageFilterResize, ChoosesCopyDemagnifyOrEnlargeBySizes) {
    using Kind = ZResizeFilter::Kind;
    struct Case {
        int sw, sh, tw, th;
        Kind kind;
    };
    const Case cases[] = {
        {100, 50, 50, 50, Kind::kEnlarge},  // the height does not shrink
        {100, 50, 50, 49, Kind::kDemagnify}, {30, 30, 30, 30, Kind::kCopy},
        {10, 10, 20, 5, Kind::kEnlarge},     {10, 10, 5, 20, Kind::kEnlarge},
        {10, 10, 11, 11, Kind::kEnlarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZResizeFilter::ChooseKind(c.sw, c.sh, c.tw, c.th), c.kind)
            << c.sw << "x" << c.sh << "->" << c.tw << "x" << c.th;
}

TEST(ZImageFilterResize, HundredByFiftyToFiftySquareIsEnlarged) {
    const ZDIB source = MakePhoto(100, 50, 7);
    ZDIB resized = Blank(50, 50), enlarged = Blank(50, 50), demagnified = Blank(50, 50);
    ZResizeFilter resize;
    ASSERT_TRUE(resize.FilterRect(source, Whole(source), resized, Whole(resized)));
    ZEnlargeFilter().FilterRect(source, Whole(source), enlarged, Whole(enlarged));
    ZDemagnifyFilter().FilterRect(source, Whole(source), demagnified, Whole(demagnified));
    EXPECT_EQ(Pixels(resized), Pixels(enlarged));
    // The height stays 50, so the resize filter enlarges even though the width halves, and its
    // result differs from a forced shrink.
    EXPECT_NE(Pixels(resized), Pixels(demagnified));
}

TEST(ZImageFilterDemagnify, BoxesTileTheSourceWithTheFirstOneLarger) {
    struct Case {
        int sw, sh, tw, th, targetBits;
        std::vector<ZColour> source, expected;
    };
    const Case cases[] = {
        // fx = 2: columns 0..2 and 3..3.
        {4, 1, 2, 1, 24, Greys({10, 20, 60, 200}), Greys({30, 200})},
        // fx = 2.5: columns 0..2 and 3..4; at 32 bits the last box reads column 4 twice (3..5).
        {5, 1, 2, 1, 24, Greys({0, 30, 60, 0, 90}), Greys({30, 45})},
        {5, 1, 2, 1, 32, Greys({0, 30, 60, 0, 90}), Greys({30, 60})},
        {1, 5, 1, 2, 24, Greys({0, 30, 60, 0, 90}), Greys({30, 45})},
        {1, 5, 1, 2, 32, Greys({0, 30, 60, 0, 90}), Greys({30, 60})},
        // fx = fy = 1.5: boxes {0, 1} and {2} on both axes.
        {3, 3, 2, 2, 24, Greys({10, 20, 30, 40, 50, 60, 70, 80, 90}), Greys({30, 45, 75, 90})},
        // Components average separately, with integer division.
        {2, 1, 1, 1, 24, {ZRgb(1, 10, 255), ZRgb(2, 21, 0)}, {ZRgb(1, 15, 127)}},
    };
    for (const Case& c : cases) {
        const ZDIB source = MakePicture(c.sw, c.sh, c.source);
        ZDIB target = Blank(c.tw, c.th, c.targetBits);
        ASSERT_TRUE(ZDemagnifyFilter().FilterRect(source, Whole(source), target, Whole(target)));
        EXPECT_EQ(Pixels(target), c.expected)
            << c.sw << "x" << c.sh << "->" << c.tw << "x" << c.th << "@" << c.targetBits;
    }
}

TEST(ZImageFilterDemagnify, OneBitSourceReadsWhiteAndBlackIntoTwentyFourBits) {
    // The colour table says red and blue; a 24-bit target still sees 255 / 0 on every component.
    ZDIB source;
    ASSERT_TRUE(source.Create(4, 1, 1));
    source.SetTableColour(0, ZRgb(0, 0, 255));
    source.SetTableColour(1, ZRgb(255, 0, 0));
    // Pixels 0, 2 and 3 hold bit 1. Box 0 covers pixels 0..2: a 24-bit target averages 255, 0, 255
    // to 170, while a 32-bit target averages red, blue, red to (170, 0, 85).
    for (int x : {0, 2, 3}) source.SetRaw(x, 0, 1);
    source.SetRaw(1, 0, 0);

    ZDIB grey = Blank(2, 1, 24);
    ASSERT_TRUE(ZDemagnifyFilter().FilterRect(source, Whole(source), grey, Whole(grey)));
    EXPECT_EQ(Pixels(grey), Greys({170, 255}));

    ZDIB coloured = Blank(2, 1, 32);
    ASSERT_TRUE(ZDemagnifyFilter().FilterRect(source, Whole(source), coloured, Whole(coloured)));
    EXPECT_EQ(Pixels(coloured), (std::vector<ZColour>{ZRgb(170, 0, 85), ZRgb(255, 0, 0)}));
}

TEST(ZImageFilterEnlarge, NeighboursShareTheirBorderPixel) {
    struct Case {
        int sw, sh, tw, th, targetBits;
        std::vector<ZColour> source, expected;
    };
    // In the last case fy = 0.5, so target row 1 reads rows 0 and 1 of a one-row source. Both
    // target rows come out equal, which shows the row past the edge reads as row 0.
    const Case cases[] = {
        // fx = 0.5: columns {0}, {0, 1}, {1}, {1, 1 (edge read again)}.
        {2, 1, 4, 1, 24, Greys({10, 30}), Greys({10, 20, 30, 30})},
        {2, 1, 4, 1, 32, Greys({10, 30}), Greys({10, 20, 30, 30})},
        {1, 2, 1, 4, 24, Greys({10, 30}), Greys({10, 20, 30, 30})},
        // Stretch one way, shrink the other: fx = 2 reads columns 0..2 and 2..4 (4 = edge again).
        {4, 1, 2, 2, 24, Greys({0, 30, 60, 90}), Greys({30, 80, 30, 80})},
    };
    for (const Case& c : cases) {
        const ZDIB source = MakePicture(c.sw, c.sh, c.source);
        ZDIB target = Blank(c.tw, c.th, c.targetBits);
        ASSERT_TRUE(ZEnlargeFilter().FilterRect(source, Whole(source), target, Whole(target)));
        EXPECT_EQ(Pixels(target), c.expected) << c.sw << "x" << c.sh << "->" << c.tw << "x" << c.th;
    }
}

// The row-accumulating implementation against the step-by-step reference, over sizes and
// depths that take the byte path, the decoded path and the edge-rereading path.
TEST(ZImageFilterResize, MatchesThePixelByPixelReference) {
    struct Case {
        int sw, sh, tw, th, sourceBits, targetBits;
    };
    const Case cases[] = {
        {97, 61, 13, 7, 24, 24}, {97, 61, 13, 7, 24, 32}, {97, 61, 13, 7, 8, 24},     {97, 61, 13, 7, 1, 24},
        {50, 50, 49, 1, 24, 24}, {64, 48, 7, 5, 4, 32},   {300, 20, 299, 19, 24, 24}, {13, 7, 97, 61, 24, 24},
        {13, 7, 97, 61, 8, 32},  {7, 40, 30, 9, 24, 24},  {5, 5, 6, 6, 1, 24},
        // A chart thumbnail, boxes of hundreds of pixels, and one box of more than 2^24 pixels
        // (its sums no longer fit the 32-bit quotient path).
        {600, 374, 320, 199, 24, 24}, {2000, 300, 3, 2, 24, 24}, {4200, 4000, 1, 1, 24, 24},
    };
    for (const Case& c : cases) {
        // Seeding the photo with sw * th gives each case a different but fixed picture.
        const ZDIB source = MakePhoto(c.sw, c.sh, uint32_t(c.sw * c.th), c.sourceBits);
        ZDIB actual = Blank(c.tw, c.th, c.targetBits), expected = Blank(c.tw, c.th, c.targetBits);
        // Whole-bitmap resizing shrinks only when both axes get smaller, so the same test picks
        // the reference. None of these cases has equal sizes.
        const bool shrink = c.tw < c.sw && c.th < c.sh;
        ASSERT_TRUE(ZResizeFilter().FilterRect(source, Whole(source), actual, Whole(actual)));
        if (shrink)
            ReferenceDemagnify(source, expected);
        else
            ReferenceEnlarge(source, expected);
        EXPECT_EQ(Pixels(actual), Pixels(expected)) << c.sw << "x" << c.sh << "@" << c.sourceBits << " -> "
                                                    << c.tw << "x" << c.th << "@" << c.targetBits;
    }
}

TEST(ZImageFilterDemagnify, CalledToGrowLeavesPixelsOfEmptyBoxesUnchanged) {
    // Scale below 1 on an axis makes boxes past the source empty; the reference shows which.
    struct Case {
        int sw, sh, tw, th, targetBits;
    };
    // For 4 x 4 -> 6 x 3, fx ≈ 0.667 gives the column boxes 0, 1, 2, an empty one, 3, and finally
    // 4..4. The 24-bit clamp to column 3 leaves that last box empty.
    const Case cases[] = {{4, 4, 6, 3, 24}, {4, 4, 6, 3, 32}, {3, 5, 2, 9, 24}, {2, 2, 5, 5, 24}};
    for (const Case& c : cases) {
        const ZDIB source = MakePhoto(c.sw, c.sh, 17, 24);
        ZDIB actual = Blank(c.tw, c.th, c.targetBits), expected = Blank(c.tw, c.th, c.targetBits);
        ASSERT_TRUE(ZDemagnifyFilter().FilterRect(source, Whole(source), actual, Whole(actual)));
        ReferenceDemagnify(source, expected);
        EXPECT_EQ(Pixels(actual), Pixels(expected)) << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th;
        // With limited boxes the far corner's box is empty; at 32 bits it rereads the edge.
        const ZColour corner = actual.GetColour(c.tw - 1, c.th - 1);
        if (c.targetBits == 24)
            EXPECT_EQ(corner, ZRgb(1, 2, 3)) << "an untouched corner";
        else
            EXPECT_EQ(corner, source.GetColour(c.sw - 1, c.sh - 1));
    }
}

TEST(ZImageFilterResize, RectanglesAwayFromTheOriginMapOntoEachOther) {
    // Shrinking the 8 x 6 block at (5, 3) of a picture into the 4 x 3 block at (2, 1) of a target
    // gives what shrinking that block alone gives, placed at (2, 1); the rest stays.
    const ZDIB picture = MakePhoto(20, 12, 3);
    ZDIB block = Blank(8, 6);
    // CopyRect lifts the same 8 x 6 block into its own bitmap, so the expected values come from
    // shrinking it at the origin.
    block.CopyRect(picture, ZRect::FromSize(5, 3, 8, 6), 0, 0);
    ZDIB small = Blank(4, 3);
    ASSERT_TRUE(ZDemagnifyFilter().FilterRect(block, Whole(block), small, Whole(small)));

    ZDIB target = Blank(7, 5, 24, Grey(9));
    ASSERT_TRUE(ZDemagnifyFilter().FilterRect(picture, ZRect::FromSize(5, 3, 8, 6), target,
                                                    ZRect::FromSize(2, 1, 4, 3)));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            EXPECT_EQ(target.GetColour(x, y), inside ? small.GetColour(x - 2, y - 1) : Grey(9))
                << x << "," << y;
        }
    }
}

TEST(ZImageFilterResize, TargetRectangleBeyondTheBitmapKeepsTheVisiblePart) {
    const ZDIB source = MakePhoto(40, 30, 5);
    ZDIB full = Blank(10, 8);
    // Shrinking 40 x 30 into 10 x 8 gives fx = 4 and fy = 3.75. The partial call must use the
    // factors of its full 10 x 8 rectangle, not those of the 6 x 5 visible part.
    ASSERT_TRUE(ZDemagnifyFilter().FilterRect(source, Whole(source), full, Whole(full)));
    ZDIB part = Blank(6, 5);  // the 10 x 8 rectangle hangs over the right and bottom edges
    ASSERT_TRUE(
        ZDemagnifyFilter().FilterRect(source, Whole(source), part, ZRect::FromSize(0, 0, 10, 8)));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(part.GetColour(x, y), full.GetColour(x, y));
}

TEST(ZImageFilterEnlarge, SameBitmapAsSourceAndTargetReadsTheOriginalPixels) {
    ZDIB dib = MakePicture(4, 1, Greys({10, 30, 0, 0}));
    // The source rectangle is the left two pixels, 10 and 30. Stretching them over all four must
    // use those values as they were before pixel 1 is overwritten.
    ASSERT_TRUE(ZEnlargeFilter().FilterRect(dib, ZRect::FromSize(0, 0, 2, 1), dib, Whole(dib)));
    EXPECT_EQ(Pixels(dib), Greys({10, 20, 30, 30}));
}

TEST(ZImageFilterCopy, CopiesColoursToTheTargetCornerAndDropsWhatFallsOutside) {
    const ZDIB source = MakePicture(3, 3, Greys({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ZDIB target = Blank(3, 3, 24, Grey(0));
    // The target rectangle at (-1, 1) maps source (x, y) to target (x - 1, y + 1). Source column 0
    // falls off the left, source row 2 falls below the bottom, and target (0, 1) gets source (1,
    // 0) = 2.
    ASSERT_TRUE(ZCopyFilter().FilterRect(source, Whole(source), target, ZRect::FromSize(-1, 1, 3, 3)));
    EXPECT_EQ(Pixels(target), Greys({0, 0, 0, 2, 3, 0, 5, 6, 0}));

    ZDIB wide = Blank(5, 2, 32, Grey(0));  // other depth: colours
    ASSERT_TRUE(ZCopyFilter().FilterRect(source, ZRect::FromSize(1, 1, 2, 2), wide,
                                               ZRect::FromSize(3, 0, 2, 2)));
    EXPECT_EQ(Pixels(wide), Greys({0, 0, 0, 5, 6, 0, 0, 0, 8, 9}));
}

TEST(ZImageFilterCopy, EqualIndexedDepthsCopyIndexesNotColours) {
    ZDIB source, target;
    ASSERT_TRUE(source.Create(2, 1, 8));
    ASSERT_TRUE(target.Create(2, 1, 8));
    source.SetRaw(0, 0, 5);
    source.SetRaw(1, 0, 200);
    target.Fill(0);
    ASSERT_TRUE(ZCopyFilter().FilterRect(source, Whole(source), target, Whole(target)));
    // Both bitmaps are 8-bit, so the raw indexes 5 and 200 arrive unchanged, whatever the colour
    // tables hold.
    EXPECT_EQ(target.GetRaw(0, 0), 5u);
    EXPECT_EQ(target.GetRaw(1, 0), 200u);
}

}  // namespace

namespace {

TEST(ZImageFilterResize, AbsurdRectanglesAreRefusedOrClippedWithoutHugeWork) {
    const ZDIB source = MakePhoto(8, 8, 2);
    ZDIB target = Blank(4, 4);
    const ZRect huge{0, 0, 999999999, 999999999};
    ZDemagnifyFilter demagnify;
    // The huge source rectangle goes far past the 8 x 8 source. It is refused with the
    // bad-argument code, and the target keeps its fill.
    EXPECT_FALSE(demagnify.FilterRect(source, huge, target, Whole(target)));
    EXPECT_EQ(demagnify.ErrorCode(), ZImageFilter::kErrorBadArgument);
    EXPECT_EQ(Pixels(target), std::vector<ZColour>(16, ZRgb(1, 2, 3)));

    // A vast target rectangle: only its visible corner is computed; it equals the same corner
    // of a real enlargement by the same factor.
    ZEnlargeFilter enlarge;
    // An 800000-wide target from 8 source pixels gives fx = 1e-5. For every pixel of the 4 x 4
    // visible corner, the window runs from int(j * fx) = 0 to int((j + 1) * fx) = 0, so each one
    // is source pixel (0, 0).
    ASSERT_TRUE(enlarge.FilterRect(source, Whole(source), target, ZRect{0, 0, 799999, 799999}));
    ZDIB reference = Blank(800, 800);
    ASSERT_TRUE(
        ZEnlargeFilter().FilterRect(source, Whole(source), reference, ZRect{0, 0, 799999, 799999}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(target.GetColour(x, y), reference.GetColour(x, y));
    EXPECT_EQ(target.GetColour(3, 3), source.GetColour(0, 0));
}

}  // namespace
