// Area averaging of decoded rows: every target pixel is the mean of the source area it covers,
// edge pixels weighted by the share inside, rounded to the nearest value.
#include "import/zarearowaverager.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// The exact area mean, straight from the definition: each source pixel weighs the overlap of its
// square with the target pixel's (in units of 1 / target size), rounded half up.
std::vector<uint8_t> ReferenceAverage(const std::vector<uint8_t>& bgr, int64_t w, int64_t h, int64_t tw, int64_t th) {
    std::vector<uint8_t> out(size_t(tw * th * 3));
    const auto overlap = [](int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
        return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
    };
    for (int64_t ty = 0; ty < th; ++ty)
        for (int64_t tx = 0; tx < tw; ++tx)
            for (int c = 0; c < 3; ++c) {
                uint64_t sum = 0;
                for (int64_t y = ty * h / th; y < h && y * th < (ty + 1) * h; ++y) {
                    const int64_t wy = overlap(y * th, (y + 1) * th, ty * h, (ty + 1) * h);
                    for (int64_t x = tx * w / tw; x < w && x * tw < (tx + 1) * w; ++x) {
                        const int64_t wx = overlap(x * tw, (x + 1) * tw, tx * w, (tx + 1) * w);
                        sum += uint64_t(bgr[size_t((y * w + x) * 3 + c)]) * uint64_t(wx * wy);
                    }
                }
                const uint64_t total = uint64_t(w * h);
                out[size_t((ty * tw + tx) * 3 + c)] = uint8_t((sum + total / 2) / total);
            }
    return out;
}

}  // namespace

// Noise in all three components at the ratios of DCT-scaled photos and odd ones: every target
// byte is the exact rounded mean.
TEST(AreaRowAverager, MatchesTheExactMeanOnNoise) {
    uint32_t seed = 12345;
    for (const auto& [w, h, tw, th] :
         {std::array{640, 400, 300, 187}, std::array{301, 211, 300, 7}, std::array{97, 89, 13, 89},
          std::array{5, 3, 1, 1}, std::array{1, 1, 1, 1}, std::array{255, 256, 17, 255}, std::array{40, 40, 40, 40}}) {
        std::vector<uint8_t> bgr(size_t(w) * size_t(h) * 3);
        for (uint8_t& b : bgr) b = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
        ZAreaRowAverager averager(tw, th);
        ASSERT_TRUE(averager.Begin(w, h));
        for (int32_t y = 0; y < h; ++y) averager.Row(bgr.data() + size_t(y) * size_t(w) * 3);
        ASSERT_TRUE(averager.Complete());
        const ZDIB& out = averager.Result();
        const std::vector<uint8_t> expected = ReferenceAverage(bgr, w, h, tw, th);
        for (int32_t y = 0; y < th; ++y)
            ASSERT_EQ(std::vector<uint8_t>(out.Row(y), out.Row(y) + size_t(tw) * 3),
                      std::vector<uint8_t>(expected.begin() + ptrdiff_t(y) * tw * 3,
                                           expected.begin() + ptrdiff_t(y + 1) * tw * 3))
                << w << "x" << h << " -> " << tw << "x" << th << " row " << y;
    }
}

// Above 16 megapixels the sums no longer fit 32 bits: a picture of 4100 x 4100 with all-white
// and all-black thirds still averages exactly (255 x 16.8 million overflows a 32-bit sum).
TEST(AreaRowAverager, LargePicturesKeepExactSums) {
    const int32_t side = 4100;
    std::vector<uint8_t> row(size_t(side) * 3);
    for (int32_t x = 0; x < side; ++x) {
        const uint8_t v = x < side / 3 ? 255 : x < 2 * side / 3 ? 0 : 128;
        row[size_t(x) * 3] = row[size_t(x) * 3 + 1] = row[size_t(x) * 3 + 2] = v;
    }
    ZAreaRowAverager averager(3, 2);
    ASSERT_TRUE(averager.Begin(side, side));
    for (int32_t y = 0; y < side; ++y) averager.Row(row.data());
    ASSERT_TRUE(averager.Complete());
    // Column 0 covers [0, 1366.67) of which 1366 pixels are white and 2/3 of a black one.
    for (int32_t y = 0; y < 2; ++y) {
        EXPECT_EQ(Grey(averager.Result(), 0, y), 255);
        EXPECT_EQ(Grey(averager.Result(), 1, y), int(std::lround(128.0 / 3 / (side / 3.0))));
        EXPECT_EQ(Grey(averager.Result(), 2, y), 128);
    }
}
