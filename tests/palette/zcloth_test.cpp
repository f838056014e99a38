/*
 * Checks the cloth colour table. Each built-in index from 0 to 7 gives a name in the current
 * language and a fixed colour. Any other index returns false and leaves both outputs as they were.
 * A DMC cloth is named by its thread code followed by " (DMC)". The fixture resets the language
 * after every test, so a language set here does not carry into later tests.
 */
#include "palette/zcloth.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"

namespace {

class ClothColour : public ::testing::Test {
protected:
    void TearDown() override { ResetLanguageForTests(); }
};

TEST_F(ClothColour, BuiltInColoursInBothLanguages) {
    struct Case {
        int index;
        const char* english;
        const char* japanese;
        ZColour colour;
    };
    const Case cases[] = {
        {0, "White", "白", 0xFFFFFF},
        {1, "Off White", "生成り", 0xBCFAFF},
        {2, "Unbleached", "未漂白", 0x82BFD4},
        {3, "Black", "黒", 0x3D3D3D},
        {4, "Red", "赤", 0x3C3CB4},
        {5, "Navy Blue", "紺", 0xB43C3C},
        {6, "Light Blue", "薄水色", 0xFAFAD2},
        {7, "Light Pink", "薄ピンク", 0xDCDCFF},
    };
    for (const int language : {kLangEnglish, kLangJapanese}) {
        // Resetting before each SetLanguage makes the Japanese pass start from the same state as
        // the English one, not from the setting the English pass left behind.
        ResetLanguageForTests();
        SetLanguage(language);
        for (const Case& c : cases) {
            std::string name;
            ZColour colour = 0;
            ASSERT_TRUE(GetClothColour(c.index, name, colour)) << c.index;
            EXPECT_EQ(name, language == kLangEnglish ? c.english : c.japanese) << c.index;
            EXPECT_EQ(colour, c.colour) << c.index;
        }
    }
}

TEST_F(ClothColour, OtherIndexesLeaveNameAndColourUnchanged) {
    // Indexes 8, 254 and 255 lie past the table and -1 lies before it; the values 'kept' and
    // 0x123456 show that a refused index writes neither output.
    for (const int index : {8, 254, 255, -1}) {
        std::string name = "kept";
        ZColour colour = 0x123456;
        EXPECT_FALSE(GetClothColour(index, name, colour)) << index;
        EXPECT_EQ(name, "kept");
        EXPECT_EQ(colour, 0x123456u);
    }
}

TEST_F(ClothColour, DmcClothIsNamedAfterItsThread) {
    EXPECT_EQ(DmcClothName("3865"), "3865 (DMC)");
}

}  // namespace
