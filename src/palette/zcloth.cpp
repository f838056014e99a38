/*
 * Holds the table of built-in cloth colours and turns an index into a name in the interface
 * language and a colour; DMC cloths get a name built from their thread code.
 */
#include "palette/zcloth.h"

#include "lib/zlanguage.h"

const ZClothColour kClothColours[kClothColourCount] = {
    {"White", "白", ZRgb(255, 255, 255)},
    {"Off White", "生成り", ZRgb(255, 250, 188)},
    {"Unbleached", "未漂白", ZRgb(212, 191, 130)},
    {"Black", "黒", ZRgb(61, 61, 61)},
    {"Red", "赤", ZRgb(180, 60, 60)},
    {"Navy Blue", "紺", ZRgb(60, 60, 180)},
    {"Light Blue", "薄水色", ZRgb(210, 250, 250)},
    {"Light Pink", "薄ピンク", ZRgb(255, 220, 220)},
};

bool GetClothColour(int index, std::string& name, ZColour& colour) {
    if (index < 0 || index >= kClothColourCount) return false;
    const ZClothColour& cloth = kClothColours[index];
    // Tr receives both names, Japanese first, and returns the one for the interface language.
    name = Tr(cloth.japaneseName, cloth.englishName);
    colour = cloth.colour;
    return true;
}

std::string DmcClothName(const std::string& code) {
    // An empty code gives just the suffix.
    return code + " (DMC)";
}
