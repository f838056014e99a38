// Feeds arbitrary bytes to the package reader as a package file, and to the writer as a block's
// content that must come back unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "lib/zdocpack.h"
#include "lib/ztempfile.h"

namespace {

bool WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

bool SameContent(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buffer[4096];
    size_t offset = 0;
    bool same = true;
    for (size_t n; same && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0; offset += n) {
        same = offset + n <= size;
        for (size_t i = 0; same && i < n; ++i) same = buffer[i] == data[offset + i];
    }
    std::fclose(f);
    return same && offset == size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string package, output, repacked;
    if (!CreateTempFile("fz", package) || !CreateTempFile("fz", output) || !CreateTempFile("fz", repacked)) {
        for (const std::string* p : {&package, &output, &repacked}) {
            if (!p->empty()) unlink(p->c_str());
        }
        return 0;
    }

    // The bytes as a package.
    if (WriteWhole(package, data, size)) {
        ZDocPack::Check(package, "ZTKLB/ZTK7301   /APP", 257);
        for (const char* name : {"INF", "IMG", "ATTR"}) {
            uint16_t value = 0;
            int error = 0;
            ZDocPack::ExtractBlock(package, name, output, value, error);
        }
    }

    // The bytes as a block's content, plain and compressed: both must come back unchanged.
    if (ZDocPack::Create(repacked, "ZTKLB/FUZZ", 1) &&
        ZDocPack::AddBlock(repacked, "P", package, kDocPackPlain, 7) &&
        ZDocPack::AddBlock(repacked, "G", package, kDocPackGzip, 8)) {
        for (const char* name : {"G", "P"}) {
            uint16_t value = 0;
            int error = 0;
            if (!ZDocPack::ExtractBlock(repacked, name, output, value, error) ||
                !SameContent(output, data, size)) {
                __builtin_trap();
            }
        }
    }

    unlink(package.c_str());
    unlink(output.c_str());
    unlink(repacked.c_str());
    return 0;
}
