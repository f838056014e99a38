/*
 * Maps paper names to platform paper codes and custom sizes through one table, and maps paper and
 * orientation list positions to and from a chart's page options word through a second table. All
 * lookups are linear scans over these constant tables. Names and codes resolve to the first
 * matching entry, with "CUSTOM" as the answer when nothing matches. An out-of-range position falls
 * back to the interface language's default paper.
 */
#include "print/zpaper.h"

#include <array>

#include "lib/zlanguage.h"

namespace {

// The ten standard papers come first, then the custom sizes in 0.1 mm. PaperNameOfCode skips code
// 256, so the custom entries are reached only through their size in PaperNameOfSetup.
constexpr std::array<ZPaperKind, 14> kPaperKinds{{
    {"LETTER", 1, 0, 0},
    {"LEGAL", 5, 0, 0},
    {"A3", 8, 0, 0},
    {"A4", 9, 0, 0},
    {"A5", 11, 0, 0},
    {"B4", 12, 0, 0},
    {"B5", 13, 0, 0},
    {"A2", 66, 0, 0},
    {"HAGAKI", 69, 0, 0},
    {"A6", 70, 0, 0},
    {"4X6", kPaperCustom, 1016, 1524},
    {"5X7", kPaperCustom, 1270, 1778},
    {"L", kPaperCustom, 890, 1270},
    {"2L", kPaperCustom, 1270, 1780},
}};

struct PaperPosition {
    std::string_view name;
    int value;
};

// Stored with charts: the values must not change.
constexpr std::array<PaperPosition, kPaperPositions> kPaperPositionTable{{
    {"LETTER", 0x100},
    {"LEGAL", 0x110},
    {"A6", 0x260},
    {"A5", 0x250},
    {"B5", 0x350},
    {"A4", 0x240},
    {"B4", 0x340},
    {"A3", 0x230},
    {"HAGAKI", 0x400},
    {"CUSTOM", 0x1000},
}};

// Position 6 of kPaperPositionTable holds A4 (0x240): LETTER, LEGAL, A6, A5, B5, A4.
constexpr int kPositionA4 = 6;

}  // namespace

bool FindPaperKind(std::string_view name, ZPaperKind& kind) {
    for (const ZPaperKind& entry : kPaperKinds) {
        if (entry.name == name) {
            kind = entry;
            return true;
        }
    }
    return false;
}

std::string PaperNameOfCode(int code) {
    if (code != kPaperCustom) {
        for (const ZPaperKind& entry : kPaperKinds) {
            if (entry.code == code) return std::string(entry.name);
        }
    }
    return "CUSTOM";
}

std::string PaperNameOfSetup(int code, int32_t customWidth, int32_t customLength) {
    if (code != kPaperCustom) return PaperNameOfCode(code);
    // A custom size matches either way round: 1524 by 1016 gives "4X6" just as 1016 by 1524 does.
    for (const ZPaperKind& entry : kPaperKinds) {
        if (entry.code != kPaperCustom) continue;
        if ((entry.customWidth == customWidth && entry.customLength == customLength) ||
            (entry.customWidth == customLength && entry.customLength == customWidth))
            return std::string(entry.name);
    }
    return "CUSTOM";
}

std::string_view DefaultPaperName(int language) {
    return language == kLangJapanese ? "A4" : "LETTER";
}

// Only the first character counts, so "LANDSCAPE" and "L" both give landscape, and "XP" keeps the
// current orientation.
int OrientationFromName(std::string_view name, int current) {
    if (name.empty()) return kOrientationPortrait;
    switch (name.front()) {
        case 'X':
            return current;
        case 'H':
        case 'L':
            return kOrientationLandscape;
        default:
            return kOrientationPortrait;
    }
}

std::string_view OrientationName(int orientationCode) {
    return orientationCode == kOrientationLandscape ? "L" : "P";
}

std::string_view PaperNameAtPosition(int position) {
    if (position < 1 || position > kPaperPositions) return {};
    return kPaperPositionTable[size_t(position - 1)].name;
}

// Example: paper position 6 (A4, 0x240) with orientation position 2 gives 0x241. An orientation
// position outside 1..3 adds nothing, which leaves portrait.
int PageOptionsFromPositions(int paperPosition, int orientationPosition, int language) {
    int word = 0;
    if (paperPosition >= 1 && paperPosition <= kPaperPositions)
        word = kPaperPositionTable[size_t(paperPosition - 1)].value;
    else
        word = language == kLangJapanese ? 0x240 : 0x100;
    if (orientationPosition >= 1 && orientationPosition <= kOrientationPositions)
        word += orientationPosition - 1;
    return word;
}

ZPageOptionPositions PositionsFromPageOptions(int word, int language) {
    ZPageOptionPositions positions;
    positions.paper = language == kLangJapanese ? kPositionA4 : 1;
    // Clearing the low four bits leaves the paper value: 0x241 gives 0x240, which is found at
    // index 5, that is position 6.
    const int paperValue = word & ~0xF;
    for (size_t i = 0; i < kPaperPositionTable.size(); ++i) {
        if (kPaperPositionTable[i].value == paperValue) positions.paper = int(i) + 1;
    }
    const int orientation = word & 0xF;
    // Orientation bits 0..2 become positions 1..3. Any larger value, such as 0xF, falls back to
    // position 1.
    positions.orientation = orientation < kOrientationPositions ? orientation + 1 : 1;
    return positions;
}
