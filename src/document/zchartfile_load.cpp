// Reading the chart file: every block is extracted into one temporary file and read from there;
// the open chart is replaced only after the file proved to be a chart file.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "codecs/zcodec.h"
#include "document/zchartfile.h"
#include "document/zchartfile_blocks.h"
#include "document/zchartfile_inf.h"
#include "document/zchartfile_io.h"
#include "document/zchartfile_messages.h"
#include "document/zchartfile_shapes.h"
#include "lib/zdocpack.h"
#include "lib/zlanguage.h"
#include "lib/ztextencoding.h"
#include "palette/zcloth.h"
#include "palette/zpalettemap.h"

namespace fs = std::filesystem;

namespace {

class BlockSource {
public:
    explicit BlockSource(std::string package) : package_(std::move(package)) {}
    // The block's content; false when it is missing, damaged or too large.
    bool Read(const char* name, std::vector<uint8_t>& bytes) {
        bytes.clear();
        if (!temp_.Valid()) return false;
        uint16_t value = 0;
        int error = 0;
        return ZDocPack::ExtractBlock(package_, name, temp_.Path(), value, error) &&
               ReadWholeFile(temp_.Path(), bytes);
    }

private:
    std::string package_;
    ZScopedTempFile temp_;
};

// The side lengths a PNG's header announces, so that absurd planes are refused before decoding.
bool PngSize(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (png.size() < 24 || std::memcmp(png.data(), kSignature, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

bool DecodePlane(const std::vector<uint8_t>& png, ZDIB& plane) {
    uint32_t width = 0, height = 0;
    if (!PngSize(png, width, height) || width == 0 || height == 0 || width > uint32_t(kMaxChartPlaneSide) ||
        height > uint32_t(kMaxChartPlaneSide))
        return false;
    return zcodec::DecodePng(png.data(), png.size(), plane) == kPicOk && plane.HasPixels();
}

// The image plane in 24 bits whatever depth the stored picture has.
bool ReadImagePlane(const std::vector<uint8_t>& png, ZDIB& image) {
    ZDIB decoded;
    if (!DecodePlane(png, decoded)) return false;
    if (decoded.BitsPerPixel() == 24) {
        image = std::move(decoded);
        return true;
    }
    if (!image.Create(decoded.Width(), decoded.Height(), 24)) return false;
    image.CopyRect(decoded, ZRect{0, 0, decoded.Width() - 1, decoded.Height() - 1}, 0, 0);
    return true;
}

// An attribute plane: the stored indexes when the picture is 8 bits at the image plane's size,
// otherwise a plane of zeros.
bool ReadAttributePlane(const std::vector<uint8_t>* png, const ZDIB& image, ZDIB& plane, bool* stored = nullptr) {
    if (png != nullptr && DecodePlane(*png, plane) && plane.BitsPerPixel() == 8 &&
        plane.Width() == image.Width() && plane.Height() == image.Height()) {
        if (stored) *stored = true;
        return true;
    }
    if (!plane.Create(image.Width(), image.Height(), 8)) return false;
    plane.Fill(0);
    return true;
}

void ClothColourOf(const ZChartSettings& s, const ZChartLoadOptions& options, ZColour& colour,
                   std::string& name) {
    if (s.clothColourIndex == kClothFromDmc) {
        colour = s.paletteClothColour & 0x00FFFFFF;
        name = options.paletteClothName ? options.paletteClothName(colour) : std::string();
        return;
    }
    if (!GetClothColour(s.clothColourIndex, name, colour)) GetClothColour(0, name, colour);
}

// Older palette colours to current ones: the stitched pixels (attribute plane 1 non-zero) of the
// image plane. A file without attribute plane 1 has no way to tell stitched pixels from cloth, so
// every pixel is mapped rather than none.
void TranslateOldColours(ZDIB& image, const ZDIB& attr1, bool attr1Stored, const ZPaletteMap& map) {
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            if (attr1Stored && attr1.GetRaw(x, y) == 0) continue;
            ZColour colour = image.GetColour(x, y);
            if (map.MapOldColour(colour, colour)) image.SetRaw(x, y, colour);
        }
}

// Older files kept partial stitches only as cells whose quarters hold different colour indexes;
// those stitched quarters become petite stitches (attribute plane 2 value 1).
void MarkOldMixedCells(const ZDIB& attr1, ZDIB& attr2, int32_t cell) {
    if (!attr2.HasPixels() || cell < 2) return;
    const int32_t width = std::min(attr1.Width(), attr2.Width()), height = std::min(attr1.Height(), attr2.Height());
    for (int32_t y = 0; y + 1 < height; y += cell)
        for (int32_t x = 0; x + 1 < width; x += cell) {
            const uint32_t a = attr1.GetRaw(x, y), b = attr1.GetRaw(x + 1, y), c = attr1.GetRaw(x, y + 1),
                           d = attr1.GetRaw(x + 1, y + 1);
            if (a == b && b == c && c == d) continue;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (attr1.GetRaw(x + dx, y + dy) != 0) attr2.SetRaw(x + dx, y + dy, 1);
        }
}

ZChartLoadResult Fail(ZChart& chart, ZChartLoadResult result, ZChartLoadStatus status) {
    result.status = status;
    chart.CloseChart();
    ClearColourTable(chart.Threads().Slots(), chart.Threads().List());
    ClearShapes(chart.Shapes());
    return result;
}

}  // namespace

ZChartLoadResult LoadChart(ZChart& chart, const std::string& path, const ZChartLoadOptions& options) {
    ZChartLoadResult result;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        result.status = kChartFileNotFound;
        return result;
    }
    if (!ZDocPack::Check(path, kChartAppMagicOld, kChartAppValue) &&
        !ZDocPack::Check(path, kChartAppMagic, kChartAppValue)) {
        result.status = kChartNotAChart;
        return result;
    }

    // From here on the open chart is replaced.
    BlockSource blocks(path);
    std::vector<uint8_t> bytes;
    ZChartInfo info = chart.Info();
    if (!blocks.Read("INF", bytes)) {
        result.errors.push_back(kNoInfBlock);
    } else {
        switch (ReadChartInf(bytes, info)) {
            case kInfRead:
                break;
            case kInfSettingsMissing:
                result.settingsRecordMissing = true;
                result.errors.push_back(kNoSettingsBlock);
                break;
            case kInfDamaged:
                result.errors.push_back(kNoInfBlock);
                break;
        }
    }
    const ZChartSettings& settings = info.settings;
    ZColour clothColour = 0xFFFFFF;
    std::string clothName;
    ClothColourOf(settings, options, clothColour, clothName);
    result.editable =
        (info.password.empty() || settings.lastSaverUserId == options.userId) && settings.Editable();
    result.realBeads = settings.RealBeads();
    result.paletteId = settings.paletteId;
    if (!result.errors.empty()) return Fail(chart, result, kChartDamaged);
    const int32_t version = info.formatVersion;
    if (version >= kChartFirstUnreadableVersion) return Fail(chart, result, kChartNewerVersion);

    ZPaletteMap map;
    if (version < kChartVersion107 && !options.paletteDataFile.empty())
        map.Load(options.paletteDataFile, settings.paletteId);

    std::vector<ZColourTableEntry> entries;
    if (blocks.Read("CTBL", bytes))
        entries = ReadColourTableBlock(bytes, version);
    else
        result.errors.push_back(kNoColourTableBlock);
    ZDIB image;
    // A picture smaller than one cell holds no chart.
    const int32_t cell = chart.CellUnit();
    if (!blocks.Read("IMG", bytes) || !ReadImagePlane(bytes, image) || image.Width() < cell ||
        image.Height() < cell)
        result.errors.push_back(kNoImageBlock);
    if (!result.errors.empty()) return Fail(chart, result, kChartDamaged);

    ZDIB attr1, attr2;
    const bool hasAttr1 = blocks.Read("ATTR", bytes);
    bool attr1Stored = false;
    const bool attr1Made = ReadAttributePlane(hasAttr1 ? &bytes : nullptr, image, attr1, &attr1Stored);
    const bool hasAttr2 = blocks.Read("ATTR2", bytes);
    if (!attr1Made || !ReadAttributePlane(hasAttr2 ? &bytes : nullptr, image, attr2)) {
        result.errors.push_back(kNoImageBlock);
        return Fail(chart, result, kChartDamaged);
    }

    // The new chart takes the picture's size; its planes are then replaced by the stored ones.
    ZChart& doc = chart;
    doc.SetClothColour(clothColour, clothName);
    if (!doc.NewEmptyChart(image.Width(), image.Height())) {
        result.errors.push_back(kNoImageBlock);
        return Fail(chart, result, kChartDamaged);
    }
    if (version < kChartVersion107 && map.IsLoaded()) {
        TranslateOldColours(image, attr1, attr1Stored, map);
        MarkOldMixedCells(attr1, attr2, cell);
    }
    doc.Planes().Image() = std::move(image);
    doc.Planes().Attr1() = std::move(attr1);
    doc.Planes().Attr2() = std::move(attr2);
    doc.Info() = info;

    ApplyColourTable(entries, version, map, chart.Threads().Slots(), chart.Threads().List());
    ClearShapes(chart.Shapes());
    const char* shapeBlock = version >= kChartVersion105 ? "BACKSTH2" : "BACKSTH";
    if (blocks.Read(shapeBlock, bytes))
        result.shapesDamaged = !ReadShapeBlock(bytes, version, chart.Shapes(), result.skippedShapes);
    // The shapes were drawn in the same older palette colours as the table and the image plane:
    // without this their threads would match no row of the table.
    if (version < kChartVersion107) TranslateOldShapeColours(chart.Shapes(), map);
    doc.Comment() = blocks.Read("COMMENT", bytes) ? ReadCommentBlock(bytes, version) : std::string();

    if (options.rebuildColourIndexes)
        options.rebuildColourIndexes(chart);
    else
        RebuildIndexesFromTable(doc.Planes(), doc.ClothColour(), chart.Threads().Slots());

    // Texts written on a system of the other language are read in its code page.
    doc.SetTextCodePage(GuessTextCodePage({doc.Info().title, doc.Info().author, doc.Info().clothName, doc.Comment()},
                                          SystemCodePage()));
    doc.SetFileName(path);
    doc.SetReadOnly(!result.editable);
    doc.ClearModified();
    result.status = kChartLoaded;
    return result;
}

std::string ChartLoadMessage(const ZChartLoadResult& result, const std::string& path, int language) {
    switch (result.status) {
        case kChartLoaded:
            return std::string();
        case kChartFileNotFound:
            return ChartFileNotFoundMessage(path, language);
        case kChartNotAChart:
            return NotAChartMessage(0, language);
        case kChartDamaged:
            return DamagedChartMessage(result.errors, language);
        case kChartNewerVersion:
            return NewerVersionMessage(language);
    }
    return std::string();
}
