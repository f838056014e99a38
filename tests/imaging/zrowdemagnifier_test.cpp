// Demagnify fed row by row gives exactly the pixels of ZDemagnifyFilter on the whole picture.
#include "imaging/zrowdemagnifier.h"

#include <gtest/gtest.h>

#include "filter_test_support.h"
#include "imaging/zimagefilter_resize.h"

namespace {

// Source width and height, then target width and height.
struct SizeCase {
    int32_t sw, sh, tw, th;
};

TEST(RowDemagnifier, GivesTheDemagnifyFiltersPixels) {
    // The sizes cover even and odd ratios, a near-equal 9 to 8, a three-row source squeezed to one
    // row, and a very tall thin picture.
    const SizeCase cases[] = {{100, 80, 50, 40}, {101, 79, 7, 5}, {640, 480, 500, 375}, {37, 1001, 3, 500},
                              {9, 9, 8, 8},      {500, 3, 2, 1}};
    for (const SizeCase& c : cases) {
        const ZDIB source = filtertest::MakePhoto(c.sw, c.sh, 3);
        ZDIB expected;
        ASSERT_TRUE(expected.Create(c.tw, c.th, 24));
        ZDemagnifyFilter demagnify;
        ASSERT_TRUE(demagnify.FilterRect(source, ZRect::FromSize(0, 0, c.sw, c.sh), expected,
                                         ZRect::FromSize(0, 0, c.tw, c.th)));
        // The target size is fixed when the sink is built; Begin supplies the source size, and
        // after that the rows arrive one per call, top to bottom.
        ZRowDemagnifier sink(c.tw, c.th);
        ASSERT_TRUE(sink.Begin(c.sw, c.sh));
        for (int32_t y = 0; y < c.sh; ++y) {
            // Complete stays false until the last source row has been fed.
            EXPECT_FALSE(sink.Complete());
            sink.Row(source.Row(y));
        }
        ASSERT_TRUE(sink.Complete()) << c.sw << "x" << c.sh;
        for (int32_t y = 0; y < c.th; ++y)
            for (int32_t x = 0; x < c.tw; ++x)
                ASSERT_EQ(sink.Result().GetColour(x, y), expected.GetColour(x, y)) << x << "," << y;
    }
}

TEST(RowDemagnifier, RefusesSizesItDoesNotShrink) {
    ZRowDemagnifier sink(50, 40);
    // A side equal to the target's counts as not shrinking, so both calls are refused.
    EXPECT_FALSE(sink.Begin(50, 80));
    EXPECT_FALSE(sink.Begin(100, 40));
    EXPECT_FALSE(sink.Begin(0, 0));
    // A target of zero width is refused whatever the source size.
    ZRowDemagnifier empty(0, 10);
    EXPECT_FALSE(empty.Begin(100, 100));
}

}  // namespace
