#pragma once
// Writing the palette data file "ZTK7301.DAT": per palette its colour image and code text, the
// conversion tables (this system's tables have no older colours, so the old table is the colour
// image itself) and the texture picture "RIMG". The file is written beside its final place and
// moved there only when complete, so a failed run never leaves a damaged data file.
#include <string>
#include <vector>

#include "lib/zdib.h"
#include "palette/zpalettecsv.h"

struct ZPaletteSource {
    int paletteId = 0;
    std::string sourceName;  // named in the code text's comment header
    std::vector<ZPaletteThread> threads;
};

// False with a message when a block cannot be made or the file cannot be written.
bool WritePaletteDataFile(const std::string& outputPath, const std::vector<ZPaletteSource>& palettes,
                          const ZDIB& texture, std::string& error);
