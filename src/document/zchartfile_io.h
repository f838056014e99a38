#pragma once
// File helpers shared by the chart writer and reader: a temporary file that is always deleted,
// and whole-file reads and writes with a size limit.
#include <cstdint>
#include <string>
#include <vector>

// A file from CreateTempFile, deleted when the object dies.
class ZScopedTempFile {
public:
    ZScopedTempFile();
    ~ZScopedTempFile();
    ZScopedTempFile(const ZScopedTempFile&) = delete;
    ZScopedTempFile& operator=(const ZScopedTempFile&) = delete;
    bool Valid() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Blocks larger than this are not read into memory (far beyond any chart the editor writes).
inline constexpr uint64_t kMaxChartBlockBytes = uint64_t(256) << 20;

// Replaces the file's content; false when it cannot be written whole.
bool WriteWholeFile(const std::string& path, const uint8_t* data, size_t size);
inline bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteWholeFile(path, bytes.data(), bytes.size());
}
// The whole file; false when it cannot be read or is larger than `limit`.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes,
                   uint64_t limit = kMaxChartBlockBytes);
