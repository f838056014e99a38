#pragma once
// Cloth (background) colours of a chart. Indexes 0 .. 7 are built in; 255 means a colour taken
// from a cell of the DMC palette.
#include <string>

#include "lib/zcolour.h"

inline constexpr int kClothColourCount = 8;
inline constexpr int kClothFromDmc = 255;

struct ZClothColour {
    const char* englishName;
    const char* japaneseName;  // UTF-8
    ZColour colour;
};
// The built-in cloth colours in index order.
extern const ZClothColour kClothColours[kClothColourCount];

// Built-in index: its name in the interface language (UTF-8, like every interface text) and its
// colour. Any other index leaves name and colour unchanged and returns false.
bool GetClothColour(int index, std::string& name, ZColour& colour);
// The name of a cloth colour taken from a DMC cell: the thread code followed by " (DMC)".
std::string DmcClothName(const std::string& code);
