/*
 * Tests the generated texture picture, an 8-bit grey image. For each magnification and stitch set,
 * GetTextureSlot gives a slot: a corner and a tile size. TextureTileX places tiles 0 to 2 side by
 * side within the slot, namely two cloth tiles and one stitch tile. The tests check the slot
 * table, that no two tiles overlap, the brightness and contrast of the cloth, stitch coverage and
 * shape, and that every run gives the same image. They also write pictures that show the texture
 * shaded on sample cloth.
 */
#include "palette/ztexturegen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codecs/zcodec.h"
#include "test_paths.h"

namespace {

// The shading of the real view: colour * (t + 30) / 256, full from t = 226.
ZColour Shade(ZColour colour, uint32_t texel) {
    // Texels from 226 up give full strength. Below that the factor is t + 30; for example, t = 100
    // gives colour * 130 / 256. Each channel is capped at 255.
    const uint32_t k = texel >= 226 ? 255 : texel + 30;
    const auto channel = [k](uint32_t c) { return std::min<uint32_t>(255, c * k / 256); };
    return ZRgb(channel(ZRed(colour)), channel(ZGreen(colour)), channel(ZBlue(colour)));
}

// Texel values in the thread range mark stitch pixels; all other values are cloth.
bool IsThread(uint32_t texel) {
    return texel >= kTextureThreadMin && texel <= kTextureThreadMax;
}

void SavePng(const ZDIB& dib, const std::string& name) {
    zcodec::Bytes png;
    ASSERT_EQ(zcodec::EncodePng(dib, png), kPicOk);
    testsupport::WriteFileBytes(testsupport::OutputPath(name), png);
}

TEST(TextureImage, SlotsFollowTheMagnificationTable) {
    struct Case {
        int magnification, set;
        ZTextureSlot slot;
    };
    // The size is twice the magnification up to 8 (2 gives 4, 8 gives 16) and 20 from 9 on;
    // magnification 12 shares 9's slot. Magnification 1 and set 3 have no slot.
    const Case cases[] = {
        {2, kTextureSetLinen, {1, 1, 4}},     {3, kTextureSetLinen, {1, 6, 6}},
        {4, kTextureSetLinen, {22, 1, 8}},    {5, kTextureSetLinen, {1, 13, 10}},
        {6, kTextureSetLinen, {1, 24, 12}},   {7, kTextureSetLinen, {51, 1, 14}},
        {8, kTextureSetLinen, {51, 16, 16}},  {9, kTextureSetLinen, {102, 1, 20}},
        {12, kTextureSetLinen, {102, 1, 20}}, {4, kTextureSetBeads, {22, 39, 8}},
        {6, kTextureSetAida, {1, 100, 12}},
    };
    for (const Case& c : cases) {
        ZTextureSlot slot;
        ASSERT_TRUE(GetTextureSlot(c.magnification, c.set, slot)) << c.magnification;
        EXPECT_EQ(slot.x, c.slot.x) << c.magnification;
        EXPECT_EQ(slot.y, c.slot.y) << c.magnification;
        EXPECT_EQ(slot.size, c.slot.size) << c.magnification;
        EXPECT_EQ(slot.size, TextureSizeForMagnification(c.magnification));
    }
    ZTextureSlot slot;
    EXPECT_FALSE(GetTextureSlot(1, kTextureSetLinen, slot));
    EXPECT_FALSE(GetTextureSlot(4, 3, slot));
    EXPECT_EQ(TextureSizeForMagnification(1), 0);
}

TEST(TextureImage, EveryTileFitsTheImageAndNoTwoTilesOverlap) {
    ZDIB owner;
    ASSERT_TRUE(owner.Create(kTextureImageWidth, kTextureImageHeight, 8));
    // Every pixel covered by a tile is set to 1. Finding a pixel that is already 1 means two tiles
    // overlap.
    owner.Fill(0);
    for (int m = 2; m <= 9; ++m) {
        for (int set = kTextureSetLinen; set <= kTextureSetAida; ++set) {
            ZTextureSlot slot;
            ASSERT_TRUE(GetTextureSlot(m, set, slot));
            for (int tile = 0; tile < 3; ++tile) {
                const int32_t left = TextureTileX(slot, tile);
                ASSERT_LE(left + slot.size, kTextureImageWidth);
                ASSERT_LE(slot.y + slot.size, kTextureImageHeight);
                for (int32_t y = slot.y; y < slot.y + slot.size; ++y) {
                    for (int32_t x = left; x < left + slot.size; ++x) {
                        ASSERT_EQ(owner.GetRaw(x, y), 0u) << "overlap at " << x << "," << y;
                        owner.SetRaw(x, y, 1);
                    }
                }
            }
        }
    }
}

TEST(TextureImage, ClothIsLightWithDarkHolesAndStitchesCoverTheirMiddle) {
    ZDIB image;
    ASSERT_TRUE(MakeTextureImage(image));
    ASSERT_EQ(image.BitsPerPixel(), 8);
    // Entry 200 of the colour table must be the grey of that level.
    EXPECT_EQ(image.TableColour(200), ZRgb(200, 200, 200));
    for (int m = 2; m <= 9; ++m) {
        for (int set = kTextureSetLinen; set <= kTextureSetAida; ++set) {
            ZTextureSlot slot;
            GetTextureSlot(m, set, slot);
            const int32_t s = slot.size;
            // Each cloth tile must average above 170. Except for the 4-texel bead ground, it must
            // also have a pixel darker than its mean by more than 25, or by more than 8 for beads.
            for (int tile = kTextureClothA; tile <= kTextureClothB; ++tile) {
                uint64_t sum = 0;
                uint32_t darkest = 255;
                for (int32_t y = 0; y < s; ++y) {
                    for (int32_t x = 0; x < s; ++x) {
                        const uint32_t t = image.GetRaw(TextureTileX(slot, tile) + x, slot.y + y);
                        sum += t;
                        darkest = std::min(darkest, t);
                    }
                }
                const double mean = double(sum) / (s * s);
                EXPECT_GT(mean, 170.0) << "cloth too dark m=" << m << " set=" << set;
                // The ground under beads is kept quiet (at 4 texels a cell its fine weave is one
                // even tone); linen and Aida show their holes at every size.
                if (set == kTextureSetBeads && s == 4) continue;
                const double contrast = set == kTextureSetBeads ? 8 : 25;
                EXPECT_LT(darkest, mean - contrast) << "cloth without texture m=" << m << " set=" << set;
            }
            // The stitch covers the cell's middle and leaves cloth visible somewhere.
            const int32_t stitchX = TextureTileX(slot, kTextureStitch);
            EXPECT_TRUE(IsThread(image.GetRaw(stitchX + s / 2, slot.y + s / 2 - 1)) ||
                        IsThread(image.GetRaw(stitchX + s / 2 - 1, slot.y + s / 2 - 1)))
                << "m=" << m << " set=" << set;
            int covered = 0;
            for (int32_t y = 0; y < s; ++y) {
                for (int32_t x = 0; x < s; ++x) covered += IsThread(image.GetRaw(stitchX + x, slot.y + y));
            }
            // More than a quarter of the stitch tile must be thread, but not all of it.
            EXPECT_GT(covered, s * s / 4) << "m=" << m << " set=" << set;
            EXPECT_LT(covered, s * s) << "m=" << m << " set=" << set;
        }
    }
}

TEST(TextureImage, CrossStitchLegsRunCornerToCornerAndBeadsHaveAHole) {
    ZDIB image;
    ASSERT_TRUE(MakeTextureImage(image));
    ZTextureSlot slot;
    GetTextureSlot(9, kTextureSetLinen, slot);
    const int32_t x0 = TextureTileX(slot, kTextureStitch);
    const int32_t s = slot.size;
    // Along both diagonals there is thread, midway along the edges there is none.
    for (int32_t i = 2; i < s - 2; ++i) {
        // At size 20 the loop checks diagonal positions 2 to 17, skipping two pixels at each
        // corner.
        EXPECT_TRUE(IsThread(image.GetRaw(x0 + i, slot.y + i))) << i;
        EXPECT_TRUE(IsThread(image.GetRaw(x0 + s - 1 - i, slot.y + i))) << i;
    }
    EXPECT_FALSE(IsThread(image.GetRaw(x0 + s / 2, slot.y)));
    EXPECT_FALSE(IsThread(image.GetRaw(x0, slot.y + s / 2)));

    GetTextureSlot(9, kTextureSetBeads, slot);
    const int32_t b0 = TextureTileX(slot, kTextureStitch);
    const uint32_t hole = image.GetRaw(b0 + s / 2, slot.y + s / 2);
    const uint32_t body = image.GetRaw(b0 + s / 4, slot.y + s / 4);
    EXPECT_TRUE(IsThread(hole));
    EXPECT_TRUE(IsThread(body));
    // The bead's hole is more than 100 levels darker than its body, though both lie in the thread
    // range.
    EXPECT_LT(hole + 100, body);
    EXPECT_FALSE(IsThread(image.GetRaw(b0, slot.y)));  // the corner shows the cloth
}

TEST(TextureImage, IsTheSameOnEveryRun) {
    ZDIB a, b;
    ASSERT_TRUE(MakeTextureImage(a));
    ASSERT_TRUE(MakeTextureImage(b));
    ASSERT_EQ(a.BlockSize(), b.BlockSize());
    // The two pixel blocks must be equal byte for byte.
    EXPECT_TRUE(std::equal(a.Block(), a.Block() + a.BlockSize(), b.Block()));
}

// Pictures for a human look: the texture picture enlarged, and for every size a patch of cloth
// with stitched cells, shaded the way the real view shades them.
TEST(TextureImage, WritesPicturesToLookAt) {
    ZDIB image;
    ASSERT_TRUE(MakeTextureImage(image));
    SavePng(image, "rimg-texture.png");

    constexpr int kZoom = 6;
    ZDIB big;
    // Each texel becomes a 6 x 6 block of its table colour.
    ASSERT_TRUE(big.Create(image.Width() * kZoom, image.Height() * kZoom, 24));
    for (int32_t y = 0; y < big.Height(); ++y) {
        for (int32_t x = 0; x < big.Width(); ++x) big.SetRaw(x, y, image.GetColour(x / kZoom, y / kZoom));
    }
    SavePng(big, "rimg-texture-x6.png");

    // Per set: one row of patches, one per magnification; 6 x 6 cells, stitched in a diamond.
    constexpr int kCells = 6;
    constexpr int kPatchZoom = 3;
    const ZColour cloths[] = {ZRgb(255, 250, 188), ZRgb(255, 255, 255), ZRgb(210, 250, 250)};
    const ZColour threads[] = {ZRgb(199, 43, 59), ZRgb(5, 101, 23), ZRgb(43, 36, 119)};
    int32_t width = 0;
    // Each patch is tile size times 6 cells times 3 wide, plus an 8-pixel gap. Each band's height
    // uses 20, the largest tile size, so every patch fits its band.
    for (int m = 2; m <= 9; ++m) width += TextureSizeForMagnification(m) * kCells * kPatchZoom + 8;
    ZDIB sheet;
    ASSERT_TRUE(sheet.Create(width, 3 * (20 * kCells * kPatchZoom + 8), 24));
    sheet.Fill(ZRgb(90, 90, 90));
    for (int set = kTextureSetLinen; set <= kTextureSetAida; ++set) {
        int32_t left = 0;
        const int32_t top = set * (20 * kCells * kPatchZoom + 8);
        for (int m = 2; m <= 9; ++m) {
            ZTextureSlot slot;
            GetTextureSlot(m, set, slot);
            const int32_t s = slot.size;
            for (int32_t cy = 0; cy < kCells; ++cy) {
                for (int32_t cx = 0; cx < kCells; ++cx) {
                    // A cell is stitched when the sum of its distances from (2.5, 2.5) across and
                    // down is under 3. This gives a diamond of 12 cells.
                    const bool stitched = std::abs(cx - 2.5) + std::abs(cy - 2.5) < 3;
                    // The two cloth tiles alternate in a checkerboard.
                    const int tile = (cx % 2) == (cy % 2) ? kTextureClothB : kTextureClothA;
                    for (int32_t y = 0; y < s * kPatchZoom; ++y) {
                        for (int32_t x = 0; x < s * kPatchZoom; ++x) {
                            const int32_t tx = x / kPatchZoom, ty = y / kPatchZoom;
                            const uint32_t t =
                                image.GetRaw(TextureTileX(slot, kTextureStitch) + tx, slot.y + ty);
                            // In stitched cells, pixels where the stitch tile has thread take the
                            // shaded thread colour. Every other pixel takes the shaded cloth
                            // colour from that cell's cloth tile.
                            const ZColour pixel =
                                stitched && IsThread(t)
                                    ? Shade(threads[set], t)
                                    : Shade(cloths[set],
                                            image.GetRaw(TextureTileX(slot, tile) + tx, slot.y + ty));
                            sheet.SetRaw(left + cx * s * kPatchZoom + x, top + cy * s * kPatchZoom + y,
                                         pixel);
                        }
                    }
                }
            }
            left += s * kCells * kPatchZoom + 8;
        }
    }
    SavePng(sheet, "rimg-real-view-patches.png");
}

}  // namespace
