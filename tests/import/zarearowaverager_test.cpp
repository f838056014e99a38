// Area averaging of decoded rows: every target pixel is the mean of the source area it covers,
// edge pixels weighted by the share inside, rounded to the nearest value.
#include "import/zarearowaverager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Feeds a picture given as one grey value per pixel (all three components equal).
ZDIB Average(const std::vector<std::vector<int>>& grey, int32_t targetW, int32_t targetH) {
    ZAreaRowAverager averager(targetW, targetH);
    const int32_t w = int32_t(grey[0].size()), h = int32_t(grey.size());
    EXPECT_TRUE(averager.Begin(w, h));
    for (int32_t y = 0; y < h; ++y) {
        EXPECT_FALSE(averager.Complete());
        std::vector<uint8_t> row;
        for (const int v : grey[size_t(y)]) row.insert(row.end(), {uint8_t(v), uint8_t(v), uint8_t(v)});
        averager.Row(row.data());
    }
    EXPECT_TRUE(averager.Complete());
    return std::move(averager.Result());
}

int Grey(const ZDIB& dib, int32_t x, int32_t y) { return int(ZRed(dib.GetColour(x, y))); }

TEST(AreaRowAverager, EdgePixelsCountByTheirShareInside) {
    // Three columns into two: the middle one is half in each.
    const ZDIB two = Average({{0, 90, 210}}, 2, 1);
    EXPECT_EQ(Grey(two, 0, 0), 30);   // (0 + 45) / 1.5
    EXPECT_EQ(Grey(two, 1, 0), 170);  // (45 + 210) / 1.5
    // Five rows into two, and columns two into one.
    const ZDIB column = Average({{10, 10}, {20, 20}, {30, 30}, {40, 40}, {250, 250}}, 1, 2);
    EXPECT_EQ(Grey(column, 0, 0), 18);   // (10 + 20 + 15) / 2.5 = 18
    EXPECT_EQ(Grey(column, 0, 1), 122);  // (15 + 40 + 250) / 2.5
}

TEST(AreaRowAverager, WholeMultiplesAreBoxMeans) {
    std::vector<std::vector<int>> grey(8, std::vector<int>(12));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) grey[size_t(y)][size_t(x)] = (x * 37 + y * 11) % 256;
    const ZDIB out = Average(grey, 3, 2);
    for (int32_t ty = 0; ty < 2; ++ty)
        for (int32_t tx = 0; tx < 3; ++tx) {
            int sum = 0;
            for (int y = ty * 4; y < ty * 4 + 4; ++y)
                for (int x = tx * 4; x < tx * 4 + 4; ++x) sum += grey[size_t(y)][size_t(x)];
            EXPECT_EQ(Grey(out, tx, ty), int(std::lround(sum / 16.0))) << tx << "," << ty;
        }
}

TEST(AreaRowAverager, AFlatPictureStaysFlatAtAnyRatio) {
    for (const auto& [w, h, tw, th] : {std::array{705, 397, 300, 169}, std::array{455, 300, 300, 198},
                                       std::array{301, 7, 300, 7}}) {
        const ZDIB out = Average(std::vector<std::vector<int>>(size_t(h), std::vector<int>(size_t(w), 173)), tw, th);
        for (int32_t y = 0; y < th; ++y)
            for (int32_t x = 0; x < tw; ++x) ASSERT_EQ(Grey(out, x, y), 173) << w << " -> " << tw;
    }
}

TEST(AreaRowAverager, RefusesToEnlarge) {
    ZAreaRowAverager averager(10, 10);
    EXPECT_FALSE(averager.Begin(9, 20));
    EXPECT_FALSE(averager.Begin(20, 9));
    EXPECT_TRUE(averager.Begin(10, 10));
}

}  // namespace
