#pragma once
// The palettes of the palette data file, each loaded the first time it is asked for and kept.
// Used where threads must be matched against palettes other than the one on screen (opening
// OXS files, the batch conversion).
#include <map>
#include <memory>
#include <string>

#include "palette/zpalette.h"

class ZPaletteCache {
public:
    explicit ZPaletteCache(std::string dataFile) : dataFile_(std::move(dataFile)) {}
    // The palette, or null when the data file cannot give it.
    const ZPalette* Get(int paletteId);

private:
    std::string dataFile_;
    std::map<int, std::unique_ptr<ZPalette>> palettes_;
};
