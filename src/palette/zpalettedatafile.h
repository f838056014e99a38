#pragma once
// Reading blocks of the palette data file "ZTK7301.DAT" (a package) into memory. A block is
// extracted into a fresh temporary file, read and the temporary file deleted again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/zdib.h"

enum ZPaletteDataStatus : int {
    kPaletteDataOk = 0,
    kPaletteDataNoTempFile,    // no temporary file could be made
    kPaletteDataNotExtracted,  // the block is missing or the package cannot be read
    kPaletteDataNotRead,       // the extracted block cannot be read, is too large or does not decode
};

// Blocks larger than this are refused: the data file's blocks are small pictures and texts.
inline constexpr size_t kMaxPaletteDataBlock = size_t(32) << 20;
// Pictures of the data file (palette grids, conversion tables, the texture picture) are small.
inline constexpr int64_t kMaxPaletteDataPixels = 1 << 20;

// The size a PNG's header declares; false when the bytes do not start like a PNG.
bool PeekPngSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height);

// Reads several blocks of one data file through one temporary file, made at the first read and
// deleted with the reader.
class ZPaletteDataReader {
public:
    explicit ZPaletteDataReader(std::string dataFilePath) : dataFilePath_(std::move(dataFilePath)) {}
    ~ZPaletteDataReader();
    ZPaletteDataReader(const ZPaletteDataReader&) = delete;
    ZPaletteDataReader& operator=(const ZPaletteDataReader&) = delete;

    ZPaletteDataStatus ReadBlock(const std::string& blockName, std::vector<uint8_t>& bytes);
    // A block that holds a PNG picture, decoded; the picture is unchanged on failure. A picture of
    // more than maxPixels pixels is refused (kPaletteDataNotRead) before it is decoded.
    ZPaletteDataStatus ReadPicture(const std::string& blockName, ZDIB& picture,
                                   int64_t maxPixels = kMaxPaletteDataPixels);

private:
    std::string dataFilePath_;
    std::string tempPath_;
};

// One-block forms of the reader.
ZPaletteDataStatus ReadPaletteDataBlock(const std::string& dataFilePath, const std::string& blockName,
                                        std::vector<uint8_t>& bytes);
ZPaletteDataStatus ReadPaletteDataPicture(const std::string& dataFilePath, const std::string& blockName,
                                          ZDIB& picture, int64_t maxPixels = kMaxPaletteDataPixels);
// The data file's path beside the program (program folder + "ZTK7301.DAT").
std::string PaletteDataFilePath(const std::string& programFolder);
