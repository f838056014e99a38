#pragma once
// An OXS file's content onto this editor's chart: the size, information, cloth, threads of a
// palette the editor knows, cells with their full and part stitches, back stitches, French knots
// and beads. A thread whose brand is the chart palette's and whose number the palette holds
// becomes that thread; any other becomes the palette's nearest thread by CIEDE2000. Marks come
// from the editor's own sequence. Everything that cannot be carried is listed in the notes.
#include <functional>
#include <string>

#include "document/zchartfile.h"
#include "document/zoxs.h"
#include "document/zoxsnotes.h"

class ZPalette;

// The palette of an identifier (1 DMC, 2 Danish Flower Thread, 20 Delica, 21 Toho Best), or null
// when it cannot be had.
using ZPaletteSource = std::function<const ZPalette*(int paletteId)>;

enum class ZOxsImportStatus : int {
    kOk = 0,
    kBadSize,     // the size is 0, negative or above kMaxOxsChartSide
    kNoPalette,   // no palette to match the threads against
    kNoMemory,    // the planes cannot be made
};

// Charts of up to this many stitches a side are read (the largest a chart file holds).
inline constexpr int64_t kMaxOxsChartSide = kMaxChartPlaneSide / 2;
// Without a size in the file the chart covers every stitch, and is this size when there are none.
inline constexpr int64_t kOxsDefaultSide = 100;
// French knots take the box the knot stamp places (2 x 2 cells around the point).
inline constexpr double kOxsKnotBoxCells = 2.0;

struct ZOxsImportOptions {
    ZPaletteSource palettes;
    // The title when the file has none (the file name without its folder and extension).
    std::string fallbackTitle;
    // Refuse larger charts (the fuzz target keeps its runs small).
    int64_t maxSide = kMaxOxsChartSide;
};

struct ZOxsImportResult {
    ZOxsImportStatus status = ZOxsImportStatus::kOk;
    int64_t width = 0, height = 0;  // the size the file asked for (for the message)
    int paletteId = 1;
    ZOxsNotes notes;
    bool Ok() const { return status == ZOxsImportStatus::kOk; }
};

// Replaces the chart by the file's content. On failure the chart is untouched. On success the
// chart is editable, has no file name and is marked modified (nothing of the OXS is written over
// by a later Save).
ZOxsImportResult ImportOxs(const ZOxsChart& oxs, ZChart& chart, const ZOxsImportOptions& options);

// The palette an OXS brand names (1 DMC, 2 Danish Flower Thread, 20 Delica, 21 Toho), 0 for any
// other brand.
int PaletteOfBrand(const std::string& brand);
// The brand written for a palette's threads ("DMC", "Danish Flower Thread", "Delica", "Toho").
std::string BrandOfPalette(int paletteId);
