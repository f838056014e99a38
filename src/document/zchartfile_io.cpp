/*
 * Small file helpers: an RAII temporary file and whole-file reads and writes through stdio handles
 * that close on every return path.
 */
#include "document/zchartfile_io.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "lib/ztempfile.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

ZScopedTempFile::ZScopedTempFile() {
    // On failure the path is emptied, so Valid() is false and the destructor removes nothing.
    if (!CreateTempFile("", path_)) path_.clear();
}

ZScopedTempFile::~ZScopedTempFile() {
    if (path_.empty()) return;
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::filesystem::remove(path_, ec);
}

bool WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    if (size > 0 && std::fwrite(data, 1, size, f.get()) != size) return false;
    return std::fflush(f.get()) == 0;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, uint64_t limit) {
    bytes.clear();
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // Size is checked before allocating, so an oversized file never costs memory.
    if (ec || size > limit) return false;
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    bytes.resize(size_t(size));
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}
