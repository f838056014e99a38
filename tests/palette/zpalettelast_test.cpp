/*
 * Tests how a palette's last selected code is stored in the settings file and restored. SetUp
 * points the app paths at a scratch folder, and TearDown frees them, so each test writes its own
 * settings. SaveLastColour stores a code under a key made from the palette identifier.
 * RestoreLastColour reads that code back and selects the matching cell. When the code is absent or
 * gone, it falls back to code "1" and then to the first real code.
 */
#include "palette/zpalettelast.h"

#include <gtest/gtest.h>

#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "palette_fixture.h"

namespace {

using palettetest::ColumnImage;

class LastColour : public ::testing::Test {
protected:
    void SetUp() override {
        InitAppPaths("Threadhall/Crossloom LE",
                     ZAppPathEnvironment{dir_.file("bin/crossloom"), dir_.file("cfg"), ""});
    }
    void TearDown() override { FreeAppPaths(); }

    // Builds a 2 x 2 grid whose code lines fill it down the columns, so the third code sits at
    // cell (1, 0).
    static ZPalette Palette(const char* codes) {
        ZPalette palette;
        EXPECT_TRUE(palette.SetColourImage(
            ColumnImage(2, 2, {ZRgb(1, 1, 1), ZRgb(2, 2, 2), ZRgb(3, 3, 3), ZRgb(4, 4, 4)})));
        palette.SetCodeText(codes);
        return palette;
    }
    testsupport::ScratchDir dir_;
};

TEST_F(LastColour, KeyCarriesThePaletteIdentifier) {
    EXPECT_EQ(LastColourKey(1), "LastColor_1");
    EXPECT_EQ(LastColourKey(21), "LastColor_21");
}

TEST_F(LastColour, RestoresTheStoredCodeOrFallsBack) {
    struct Case {
        const char* stored;
        const char* codes;
        ZPaletteCell expected;
    };
    // Code "0" and empty lines do not count as real codes. The fallback skips them, and restoring
    // fails when the palette has only such codes.
    const Case cases[] = {
        {nullptr, "0\n1\n310\n", {0, 1}},      // no key: code "1"
        {nullptr, "0\n\n310\n699\n", {1, 0}},  // no key and no "1": first real code
        {"", "0\n1\n310\n", {0, 1}},           // empty value counts as "1"
        {"699", "0\n1\n310\n699\n", {1, 1}},   // stored code
        {"3865", "\n0\nBLANC\n", {1, 0}},      // stored code gone: first real code
    };
    for (const Case& c : cases) {
        if (c.stored) {
            ASSERT_TRUE(SaveLastColour(kPaletteDmc, c.stored));
        }
        ZPalette palette = Palette(c.codes);
        EXPECT_TRUE(RestoreLastColour(kPaletteDmc, palette)) << c.codes;
        EXPECT_EQ(palette.Selected(), c.expected) << c.codes;
        // Removing the settings file makes each case start without a stored key.
        std::filesystem::remove(GetAppPath(kAppPathSettingsFile));
    }
    ZPalette noCodes = Palette("0\n\n");
    EXPECT_FALSE(RestoreLastColour(kPaletteDmc, noCodes));
    EXPECT_FALSE(noCodes.HasSelection());
}

TEST_F(LastColour, EachPaletteKeepsItsOwnCode) {
    ASSERT_TRUE(SaveLastColour(kPaletteDelica, "DB-0010"));
    ASSERT_TRUE(SaveLastColour(kPaletteDmc, "310"));
    std::string value;
    // Delica's value sits under key LastColor_20 and DMC's under LastColor_1, so the second save
    // does not overwrite the first.
    ReadSetting("[Default]", "LastColor_20", "", value);
    EXPECT_EQ(value, "DB-0010");
    ReadSetting("[Default]", "LastColor_1", "", value);
    EXPECT_EQ(value, "310");
    ZPalette palette = Palette("DB-0001\nDB-0010\n310\n");
    ASSERT_TRUE(RestoreLastColour(kPaletteDelica, palette));
    EXPECT_EQ(palette.SelectedCode(), "DB-0010");
    ASSERT_TRUE(RestoreLastColour(kPaletteDmc, palette));
    EXPECT_EQ(palette.SelectedCode(), "310");
}

}  // namespace
