/*
 * Stores and restores the last used thread code per palette in the settings store.
 */
#include "palette/zpalettelast.h"

#include "lib/zinifile.h"

namespace {

constexpr char kSection[] = "[Default]";
constexpr char kDefaultCode[] = "1";

}  // namespace

std::string LastColourKey(int paletteId) {
    return "LastColor_" + std::to_string(paletteId);
}

bool RestoreLastColour(int paletteId, ZPalette& palette) {
    std::string code;
    ReadSetting(kSection, LastColourKey(paletteId), kDefaultCode, code);
    // A stored empty value is treated like a missing key, so "1" is tried first, then the first
    // coded cell.
    if (code.empty()) code = kDefaultCode;
    if (palette.SelectByCode(code)) return true;
    ZPaletteCell cell;
    if (!palette.FindFirstCodedCell(cell)) return false;
    return palette.SelectCell(cell.x, cell.y);
}

bool SaveLastColour(int paletteId, const std::string& code) {
    return WriteSetting(kSection, LastColourKey(paletteId), code);
}
