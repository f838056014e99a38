// Feeds arbitrary bytes to the palette data file readers. The first byte chooses the form:
//  - even: the bytes are the whole data file (the package reader meets damaged containers);
//  - odd: the rest is cut at "\n--\n" into the blocks of one palette (colour image, code text,
//    old and current conversion table) and the texture picture, packed into a well-formed data
//    file, so the fuzzer works on the pictures and the code text rather than on the container.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lib/zdocpack.h"
#include "lib/ztempfile.h"
#include "palette/zpalette.h"
#include "palette/zpalettedatafile.h"
#include "palette/zpaletteinfo.h"
#include "palette/zpaletteload.h"
#include "palette/zpalettemap.h"

namespace {

bool WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    constexpr std::string_view kCut = "\n--\n";
    while (pieces.size() < 4) {
        const size_t at = text.find(kCut);
        if (at == std::string_view::npos) break;
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + kCut.size());
    }
    pieces.push_back(text);
    return pieces;
}

bool Pack(const std::string& dataFile, const std::string& blockFile, int paletteId, std::string_view rest) {
    if (!ZDocPack::Create(dataFile, kPaletteDataMagic, kPaletteDataValue)) return false;
    const ZPaletteBlocks blocks = GetPaletteBlocks(paletteId);
    const char* names[] = {blocks.colourImage, blocks.codeText, blocks.oldTable, blocks.currentTable,
                           kTextureBlockName};
    const std::vector<std::string_view> pieces = Pieces(rest);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(pieces[i].data());
        if (!WriteWhole(blockFile, bytes, pieces[i].size())) return false;
        // The code text is stored compressed in real data files; the rest plain.
        const uint16_t flags = i == 1 ? kDocPackGzip : kDocPackPlain;
        if (!ZDocPack::AddBlock(dataFile, names[i], blockFile, flags, 0)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string dataFile, blockFile;
    if (!CreateTempFile("fz", dataFile) || !CreateTempFile("fz", blockFile)) {
        if (!dataFile.empty()) unlink(dataFile.c_str());
        return 0;
    }
    const bool packed = (data[0] & 1) != 0;
    const int paletteId = (data[0] & 2) != 0 ? 20 : 1;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool ready = packed ? Pack(dataFile, blockFile, paletteId, rest)
                              : WriteWhole(dataFile, data + 1, size - 1);
    if (ready) {
        ZPalette palette;
        ZLArray<ZTaggedColour> candidates;
        LoadPalette(paletteId, dataFile, &palette, &candidates);
        ZPaletteMap map;
        map.Load(dataFile, paletteId);
        ZDIB texture;
        ReadPaletteDataPicture(dataFile, kTextureBlockName, texture);
    }
    unlink(dataFile.c_str());
    unlink(blockFile.c_str());
    return 0;
}
