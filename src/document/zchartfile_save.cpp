// Writing the chart file: backups, then the blocks into a new file beside the old one, which takes
// its place only once every block is written.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "codecs/zcodec.h"
#include "document/zchartfile.h"
#include "document/zchartfile_blocks.h"
#include "document/zchartfile_inf.h"
#include "document/zchartfile_io.h"
#include "document/zchartfile_shapes.h"
#include "lib/zdocpack.h"
#include "imaging/zimagefilter_resize.h"
#include "lib/zdurablefile.h"
#include "palette/zcolourlist.h"

namespace fs = std::filesystem;

namespace {

int16_t TruncatedCount16(float count) {
    if (!std::isfinite(count) || count <= 0) return 0;
    if (count >= float(std::numeric_limits<int16_t>::max())) return std::numeric_limits<int16_t>::max();
    return int16_t(count);
}

int32_t TruncatedCount32(float count) {
    if (!std::isfinite(count) || count <= 0) return 0;
    if (count >= 2.0e9f) return 2000000000;
    return int32_t(count);
}

// The chart information as this save stores it.
ZChartInfo InfoForSave(const ZChart& chart, const ZChartSaveOptions& options) {
    ZChartInfo info = chart.Info();
    ZChartSettings& s = info.settings;
    info.updated = options.now;
    s.timeZoneBiasSaved = options.timeZoneBias;
    if (options.userId != 0) {
        if (s.creatorUserId == 0) s.creatorUserId = options.userId;
        s.lastSaverUserId = options.userId;
    }
    s.colourCount = chart.Threads().List().Counter() - 1;
    s.totalStitchCount = options.totalStitchCount;
    info.formatVersion = info.formatVersion2 = kChartFormatVersion;
    // The size stored is the chart's own, also after a size change was undone.
    if (const int cell = chart.CellUnit(); cell > 0 && chart.Planes().HasPixels()) {
        info.width = chart.Planes().Width() / cell;
        info.height = chart.Planes().Height() / cell;
    }
    // A count that was never set keeps the integer count older readers rely on.
    if (const int16_t h = TruncatedCount16(s.horizontalCount); h > 0) info.horizontalCountInt = h;
    s.verticalCountInt = TruncatedCount32(s.verticalCount);
    s.beadOffsetParity = options.beadOffsetParity;
    return info;
}

bool MakeThumbnail(const ZChart& doc, const ZDIB* drawn, ZDIB& thumbnail) {
    const ZDIB& source = drawn != nullptr && drawn->HasPixels() ? *drawn : doc.Planes().Image();
    int32_t drawnWidth = 0, drawnHeight = 0;
    if (drawn != nullptr && drawn->HasPixels()) {
        drawnWidth = drawn->Width();
        drawnHeight = drawn->Height();
    } else {
        ThumbnailDrawnSize(doc, drawnWidth, drawnHeight);
    }
    int32_t width = 0, height = 0;
    ThumbnailSize(drawnWidth, drawnHeight, width, height);
    if (!thumbnail.Create(width, height, 24)) return false;
    ZResizeFilter resize;
    resize.SetNotifyStartEnd(false);
    resize.SetNotifyProgress(false);
    return resize.FilterRect(source, ZRect{0, 0, source.Width() - 1, source.Height() - 1}, thumbnail,
                             ZRect{0, 0, width - 1, height - 1});
}

// Copies the file unless the target exists (keep) or replaces the target (not keep). The copy is
// durable: a failed copy never leaves a half backup, and never harms the file it copies.
bool CopyBackup(const std::string& from, const std::string& to, bool keepExisting, int& error) {
    std::error_code ec;
    if (keepExisting && fs::exists(to, ec)) return true;
    return CopyFileDurably(from, to, &error);
}

// False when a backup could not be made: the save then stops, since the disk that cannot take the
// backup will not take the chart either, and a save must not go on without its backup.
bool MakeBackups(const std::string& path, int32_t formatVersion, int& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return true;
    if (formatVersion != kChartFormatVersion &&
        !CopyBackup(path, VersionBackupPath(path, formatVersion), true, error))
        return false;
    return CopyBackup(path, path + ".bak", false, error);
}

// Appends the blocks to the package through one open file, straight from memory.
class BlockWriter {
public:
    explicit BlockWriter(ZDocPackWriter& package) : package_(package) {}
    bool Add(const char* name, const std::vector<uint8_t>& bytes, uint16_t flags = kDocPackPlain,
             uint16_t value = 0) {
        if (!ok_) return false;
        ok_ = package_.Add(name, bytes.data(), bytes.size(), flags, value);
        if (!ok_) error_ = errno;
        return ok_;
    }
    // A block that could not be made: nothing more is written and the save fails.
    void Fail(int error) {
        if (ok_) error_ = error;
        ok_ = false;
    }
    // Closes the package file; a close that reports a failed write fails the save.
    bool Close() {
        if (!package_.Close() && ok_) {
            error_ = errno;
            ok_ = false;
        }
        return ok_;
    }
    bool Ok() const { return ok_; }
    int Error() const { return error_; }

private:
    ZDocPackWriter& package_;
    bool ok_ = true;
    int error_ = 0;
};

// A picture block: its name, its picture and, once compressed, its PNG bytes.
struct PictureBlock {
    const char* name;
    const ZDIB* picture;
    zcodec::Bytes png;
    int status = kPicNotRead;
};

// Compresses the picture blocks at the same time, the one at `here` on this thread and each other
// on a thread of its own: compression is most of what a save costs. Where no thread can be
// started, the block is compressed here in turn.
void EncodePictureBlocks(std::vector<PictureBlock>& pictures, size_t here) {
    const auto encode = [](PictureBlock& block) {
        block.status = zcodec::EncodeFlatAreasPng(*block.picture, block.png);
    };
    std::vector<std::thread> threads;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (i == here) continue;
        try {
            threads.emplace_back(encode, std::ref(pictures[i]));
        } catch (const std::system_error&) {
            encode(pictures[i]);
        }
    }
    if (here < pictures.size()) encode(pictures[here]);
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

std::string ChartPackagePath(const std::string& path) {
    fs::path p(path);
    p.replace_extension(".sth");
    return p.string();
}

std::string VersionBackupPath(const std::string& path, int32_t formatVersion) {
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%x", uint32_t(formatVersion));
    return path + ".bak_" + hex;
}

void ThumbnailSize(int32_t drawnWidth, int32_t drawnHeight, int32_t& width, int32_t& height) {
    width = std::max(drawnWidth, 1);
    height = std::max(drawnHeight, 1);
    if (width <= kThumbnailMaxSide && height <= kThumbnailMaxSide) return;
    if (width > height) {
        height = std::max(int32_t(double(height) / double(width) * 320.0), 1);
        width = kThumbnailMaxSide;
    } else {
        width = std::max(int32_t(double(width) / double(height) * 320.0), 1);
        height = kThumbnailMaxSide;
    }
}

void ThumbnailDrawnSize(const ZChart& doc, int32_t& width, int32_t& height) {
    const ZChartSettings& s = doc.Info().settings;
    const double vertical = VerticalScale(2.0, s.horizontalCount, s.verticalCount);
    width = doc.Planes().Width() * 2;
    const double h = double(doc.Planes().Height()) * vertical;
    height = std::isfinite(h) && h < 1.0e6 ? int32_t(h) : 1000000;
}

ZChartSaveResult SaveChart(ZChart& chart, const std::string& path, const ZChartSaveOptions& options) {
    ZChartSaveResult result;
    result.packagePath = ChartPackagePath(path);
    ZChart& doc = chart;
    if (doc.ReadOnly() || !doc.ChartPresent() || !doc.Planes().HasPixels()) return result;

    // The backups are of the file this save replaces.
    if (!options.snapshot && !MakeBackups(result.packagePath, doc.Info().formatVersion, result.error)) {
        result.status = kChartSaveCannotCreate;
        return result;
    }

    // The package is built in a temporary file beside the old chart, which it replaces only once
    // every block is written and on the disk.
    ZDurableFile package(result.packagePath);
    ZDocPackWriter writer;
    if (!package.Open() || !writer.Create(package.TempPath(), kChartAppMagic, kChartAppValue)) {
        result.error = package.Error() != 0 ? package.Error() : errno;
        result.status = kChartSaveCannotCreate;
        return result;
    }
    const ZChartInfo info = InfoForSave(chart, options);
    BlockWriter blocks(writer);
    blocks.Add("INF", WriteChartInf(info));
    // The picture blocks in the order the file keeps them; the picture plane, the largest, is
    // compressed on this thread.
    ZDIB thumbnail;
    const ZPlaneSet& planes = doc.Planes();
    std::vector<PictureBlock> pictures;
    if (MakeThumbnail(doc, options.drawnChart, thumbnail)) pictures.push_back({"THUMBNAIL", &thumbnail, {}});
    if (planes.Attr1().HasPixels()) pictures.push_back({"ATTR", &planes.Attr1(), {}});
    const size_t image = pictures.size();
    pictures.push_back({"IMG", &planes.Image(), {}});
    if (planes.Attr2().HasPixels()) pictures.push_back({"ATTR2", &planes.Attr2(), {}});
    EncodePictureBlocks(pictures, image);
    for (const PictureBlock& picture : pictures) {
        if (picture.status != kPicOk) blocks.Fail(ENOMEM);
        blocks.Add(picture.name, picture.png);
    }
    blocks.Add("CTBL", WriteColourTableBlock(chart.Threads()));
    blocks.Add("BACKSTH2", WriteShapeBlock(chart.Shapes()), kDocPackGzip, 0);
    blocks.Add("COMMENT", WriteCommentBlock(doc.Comment()), kDocPackGzip, 1);

    if (!blocks.Close() || !package.Commit()) {
        result.error = blocks.Ok() ? package.Error() : blocks.Error();
        result.status = kChartSaveWriteFailed;
        return result;
    }
    if (!options.snapshot) {
        doc.Info() = info;
        doc.ClearModified();
    }
    result.status = kChartSaved;
    return result;
}
