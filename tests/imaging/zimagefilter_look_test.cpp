// The conversion chain of the picture import on a synthetic photograph, written as a PNG for a
// human look: original (shrunk), nearest colours, dithered, each magnified by 2.
#include <gtest/gtest.h>
#include <png.h>

#include "filter_test_support.h"
#include "imaging/zblockmagnify.h"
#include "imaging/zimagefilter_colour.h"
#include "imaging/zcolourdivisionfilter.h"
#include "imaging/zimagefilter_resize.h"
#include "support/test_paths.h"

namespace {

// Flattens the bitmap into packed 8-bit RGB triples in the order Pixels returns, then writes them
// with the libpng simplified API. A row stride of 0 means the rows are packed with no padding.
// Returns whether the write succeeded.
bool WritePng(const ZDIB& dib, const std::string& path) {
    std::vector<uint8_t> rgb;
    for (ZColour c : filtertest::Pixels(dib)) {
        rgb.push_back(uint8_t(ZRed(c)));
        rgb.push_back(uint8_t(ZGreen(c)));
        rgb.push_back(uint8_t(ZBlue(c)));
    }
    // The simplified API needs the struct zeroed, with its version field set, before the write.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(dib.Width());
    image.height = png_uint_32(dib.Height());
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

TEST(ZImageFilterLook, ImportChainOnASyntheticPhoto) {
    const ZDIB photo = filtertest::MakePhoto(480, 320, 21);
    ZDIB work;
    ASSERT_TRUE(work.Create(120, 80, 24));
    // The 480 x 320 photo shrinks by 4 on each axis into the 120 x 80 work bitmap. The rectangles
    // here give inclusive corners, 0..479 by 0..319.
    ASSERT_TRUE(ZResizeFilter().FilterRect(photo, ZRect{0, 0, 479, 319}, work, ZRect{0, 0, 119, 79}));

    ZColourItems list;
    ASSERT_TRUE(ZColourDivisionFilter().Divide(work, 4, list));
    // The division seeds the list, and Pick then adds work pixels more than 80 from every list
    // colour. Both results below use that final list.
    ASSERT_TRUE(ZPickColourFilter().Pick(work, list, 80));
    ZDIB replaced, dithered;
    ASSERT_TRUE(replaced.Create(120, 80, 24));
    ASSERT_TRUE(dithered.Create(120, 80, 24));
    ASSERT_TRUE(ZReplaceColourFilter().ReplaceColours(replaced, work, list));
    ASSERT_TRUE(ZErrorDiffusionFilter().Dither(dithered, work, 0.4, list));

    // Every pixel of both results is a list colour.
    for (const ZDIB* dib : {&replaced, &dithered}) {
        for (ZColour c : filtertest::Pixels(*dib)) {
            bool found = false;
            for (const ZTaggedColour& item : list) found = found || item.col == c;
            ASSERT_TRUE(found);
        }
    }

    ZDIB sheet;
    // Three 240-pixel-wide panels go at x = 0, 250 and 500, with 10-pixel white gaps between them.
    // The width 3 * 240 + 20 = 740 ends right after the third panel.
    ASSERT_TRUE(sheet.Create(3 * 240 + 20, 160, 24));
    sheet.Fill(ZRgb(255, 255, 255));
    const ZDIB* parts[3] = {&work, &replaced, &dithered};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(BlockMagnify(sheet, i * 250, 0, *parts[i], ZRect{0, 0, 119, 79}, 2));
    }
    EXPECT_EQ(sheet.GetColour(0, 0), work.GetColour(0, 0));
    // At magnification 2, sheet pixel (251, 3) is local (1, 3) of panel 1, which is source pixel
    // (0, 1). (245, 50) falls in the gap between panels 0 and 1, so it stays white.
    EXPECT_EQ(sheet.GetColour(251, 3), replaced.GetColour(0, 1));
    EXPECT_EQ(sheet.GetColour(245, 50), ZRgb(255, 255, 255));
    EXPECT_TRUE(WritePng(sheet, testsupport::OutputPath("filters_import_chain.png")));
}

}  // namespace
