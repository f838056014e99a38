/*
 * Reads named blocks out of the palette data package by extracting each into a temporary file and
 * reading that file back into memory. ZPaletteDataReader makes the temporary file at its first
 * ReadBlock, reuses it for later blocks and removes it in its destructor. The one-block functions
 * wrap a short-lived reader. ReadPicture adds a size check on the PNG header before it decodes.
 */
#include "palette/zpalettedatafile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "codecs/zcodec.h"
#include "lib/zdocpack.h"
#include "lib/ztempfile.h"
#include "palette/zpaletteinfo.h"

namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // Opened at the end, so tellg gives the size; a negative value or one above
    // kMaxPaletteDataBlock is refused before any buffer is allocated.
    if (size < 0 || uint64_t(size) > kMaxPaletteDataBlock) return false;
    bytes.resize(size_t(size));
    in.seekg(0);
    // An empty block succeeds with no bytes, without a read.
    return size == 0 || bool(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

}  // namespace

bool PeekPngSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
    // Signature (8 bytes), then the IHDR chunk: length, type, width and height big-endian.
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), data)) return false;
    if (!std::equal(data + 12, data + 16, "IHDR")) return false;
    const auto be32 = [](const uint8_t* p) {
        // Four bytes assembled big-endian into at most 2^32 − 1, held in 64 bits so the result is
        // never negative.
        return int64_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    };
    width = be32(data + 16);
    height = be32(data + 20);
    return true;
}

ZPaletteDataReader::~ZPaletteDataReader() {
    if (!tempPath_.empty()) std::remove(tempPath_.c_str());
}

ZPaletteDataStatus ZPaletteDataReader::ReadBlock(const std::string& blockName, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Clearing the path on failure makes the next call try again and leaves the destructor nothing
    // to remove.
    if (tempPath_.empty() && !CreateTempFile("", tempPath_)) {
        tempPath_.clear();
        return kPaletteDataNoTempFile;
    }
    uint16_t value = 0;
    int error = 0;
    if (!ZDocPack::ExtractBlock(dataFilePath_, blockName, tempPath_, value, error)) {
        return kPaletteDataNotExtracted;
    }
    if (!ReadWholeFile(tempPath_, bytes)) {
        bytes.clear();
        return kPaletteDataNotRead;
    }
    return kPaletteDataOk;
}

ZPaletteDataStatus ZPaletteDataReader::ReadPicture(const std::string& blockName, ZDIB& picture,
                                                   int64_t maxPixels) {
    std::vector<uint8_t> bytes;
    const ZPaletteDataStatus status = ReadBlock(blockName, bytes);
    if (status != kPaletteDataOk) return status;
    int64_t width = 0, height = 0;
    // Sizes of up to 2^32 - 1 each: compared by division, since their product can overflow.
    if (!PeekPngSize(bytes.data(), bytes.size(), width, height) || width <= 0 || height <= 0 ||
        width > maxPixels / height) {
        return kPaletteDataNotRead;
    }
    ZDIB decoded;
    if (zcodec::DecodePng(bytes.data(), bytes.size(), decoded) != kPicOk) return kPaletteDataNotRead;
    picture = std::move(decoded);
    return kPaletteDataOk;
}

ZPaletteDataStatus ReadPaletteDataBlock(const std::string& dataFilePath, const std::string& blockName,
                                        std::vector<uint8_t>& bytes) {
    ZPaletteDataReader reader(dataFilePath);
    return reader.ReadBlock(blockName, bytes);
}

ZPaletteDataStatus ReadPaletteDataPicture(const std::string& dataFilePath, const std::string& blockName,
                                          ZDIB& picture, int64_t maxPixels) {
    ZPaletteDataReader reader(dataFilePath);
    return reader.ReadPicture(blockName, picture, maxPixels);
}

std::string PaletteDataFilePath(const std::string& programFolder) {
    std::string path = programFolder;
    // A '/' is added only to a non-empty folder that lacks one; an empty folder gives the bare
    // file name.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path + kPaletteDataFileName;
}
