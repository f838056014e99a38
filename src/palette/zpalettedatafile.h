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

// Reads several blocks of one data file through one temporary file, made at the first read and
// deleted with the reader.
class ZPaletteDataReader {
public:
    explicit ZPaletteDataReader(std::string dataFilePath) : dataFilePath_(std::move(dataFilePath)) {}
    ~ZPaletteDataReader();
    ZPaletteDataReader(const ZPaletteDataReader&) = delete;
    ZPaletteDataReader& operator=(const ZPaletteDataReader&) = delete;

    ZPaletteDataStatus ReadBlock(const std::string& blockName, std::vector<uint8_t>& bytes);
    // A block that holds a PNG picture, decoded; the picture is unchanged on failure.
    ZPaletteDataStatus ReadPicture(const std::string& blockName, ZDIB& picture);

private:
    std::string dataFilePath_;
    std::string tempPath_;
};

// One-block forms of the reader.
ZPaletteDataStatus ReadPaletteDataBlock(const std::string& dataFilePath, const std::string& blockName,
                                        std::vector<uint8_t>& bytes);
ZPaletteDataStatus ReadPaletteDataPicture(const std::string& dataFilePath, const std::string& blockName,
                                          ZDIB& picture);
// The data file's path beside the program (program folder + "ZTK7301.DAT").
std::string PaletteDataFilePath(const std::string& programFolder);
