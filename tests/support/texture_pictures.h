#pragma once
// The real view's texture picture ("RIMG") for tests, made once per test program.
#include <filesystem>
#include <string>

#include "lib/zdib.h"
#include "palette/zpalettedatafile.h"
#include "palette/ztexturegen.h"

namespace testsupport {

// The picture generated in memory: the same on every machine, for pictures compared with kept ones.
inline const ZDIB& GeneratedTextures() {
    static ZDIB textures;
    if (!textures.HasPixels()) MakeTextureImage(textures);
    return textures;
}

// The data file's picture beside the built program, as the editor shows it; generated when the
// file is missing or has none.
inline const ZDIB& DataFileTextures() {
    static ZDIB textures;
    if (!textures.HasPixels()) {
        const std::string path = std::string(CROSSLOOM_BINARY_DIR) + "/ZTK7301.DAT";
        if (!std::filesystem::exists(path) || ReadPaletteDataPicture(path, "RIMG", textures) != kPaletteDataOk)
            MakeTextureImage(textures);
    }
    return textures;
}

}  // namespace testsupport
