/*
 * Connects OXS parsing, import, export and writing with the file system. LoadOxsChart checks the
 * path, reads the bytes up to a size limit, parses them and then imports; it stops at the first
 * failing step and reports that step's status. SaveOxsChart exports once and writes through
 * WriteReplacing, and keeps the export notes whatever the write result.
 */
#include "document/zoxsfile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "document/zchartfile_io.h"
#include "document/zoxsexport.h"
#include "document/zoxswrite.h"

namespace fs = std::filesystem;

namespace {

// Only ASCII letters are lowered; other bytes pass through unchanged.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Writes the bytes into `path + ".saving~"`, flushes them to the disk and renames the file over
// the target, so that a failed or interrupted save leaves any earlier file whole.
bool WriteReplacing(const std::string& path, const std::string& bytes) {
    const std::string partial = path + ".saving~";
    // Mode 0666 is reduced by the process umask. O_TRUNC empties a partial file left over from an
    // earlier save.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried. A write of 0 bytes counts as a failure, so the loop
        // cannot spin.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    // fsync runs before the rename so the renamed file holds all its bytes. close runs even after
    // a failed write, and a failed close also fails the save.
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(partial.c_str(), path.c_str()) == 0;
    // On failure only the partial file is removed. The target is untouched because the rename is
    // the last step.
    if (!ok) ::unlink(partial.c_str());
    return ok;
}

}  // namespace

bool HasOxsExtension(const std::string& path) { return Lower(fs::path(path).extension().string()) == ".oxs"; }

bool LooksLikeXmlFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[256] = {};
    // At most 256 bytes are read. A missing or empty file gives a gcount of 0, and so false.
    in.read(head, sizeof(head));
    const std::streamsize n = in.gcount();
    std::streamsize i = 0;
    // A UTF-8 byte-order mark is skipped before the blanks; a head made only of blanks gives
    // false.
    if (n >= 3 && uint8_t(head[0]) == 0xEF && uint8_t(head[1]) == 0xBB && uint8_t(head[2]) == 0xBF) i = 3;
    while (i < n && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n')) ++i;
    return i < n && head[i] == '<';
}

ZOxsLoadResult LoadOxsChart(ZChart& chart, const std::string& path, const ZPaletteSource& palettes,
                            int64_t maxSide) {
    ZOxsLoadResult result;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        result.status = ZOxsLoadStatus::kNotFound;
        return result;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxOxsFileBytes)) {
        result.status = ZOxsLoadStatus::kCannotRead;
        return result;
    }
    ZOxsParseResult parsed = ParseOxs(bytes.data(), bytes.size());
    // The raw bytes are released before the import, since the parse result holds what is needed.
    bytes = {};
    if (!parsed.Ok()) {
        result.status = ZOxsLoadStatus::kNotOxs;
        result.parse = parsed.status;
        result.line = parsed.line;
        result.detail = parsed.detail;
        return result;
    }
    ZOxsImportOptions options;
    options.palettes = palettes;
    // For example, "/a/rose.oxs" gives the title "rose" when the file has none.
    options.fallbackTitle = fs::path(path).stem().string();
    options.maxSide = maxSide;
    result.import = ImportOxs(parsed.chart, chart, options);
    if (!result.import.Ok()) result.status = ZOxsLoadStatus::kNotImported;
    return result;
}

// Runs the whole export and keeps only the notes.
ZOxsNotes OxsSaveLosses(const ZChart& chart) { return ExportOxs(chart).notes; }

ZOxsSaveResult SaveOxsChart(const ZChart& chart, const std::string& path) {
    ZOxsSaveResult result;
    ZOxsExport exported = ExportOxs(chart);
    result.notes = std::move(exported.notes);
    // written is false when the file could not be replaced; the notes are returned either way.
    result.written = WriteReplacing(path, WriteOxs(exported.chart));
    return result;
}
