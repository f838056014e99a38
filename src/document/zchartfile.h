#pragma once
// Saving and loading the chart file (".sth"): a package with the application magic
// "ZTKLB/ZTK7301   /APP" and value 257 whose blocks are, in this order, INF (chart information),
// THUMBNAIL (a PNG picture for other programs), ATTR, IMG and ATTR2 (the planes as PNG), CTBL
// (colour table), BACKSTH2 (shapes, gzip) and COMMENT (gzip, block value 1). Older files down to
// format 1.04 are read as well.
//
// These are plain operations on the chart: the main window shows the dialogs, prompts,
// wait cursor and messages (zchartfile_messages.h), stores the last folders and the recent files.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/zchart.h"
#include "lib/zcolour.h"
#include "lib/zdib.h"

inline constexpr char kChartAppMagic[] = "ZTKLB/ZTK7301   /APP";
inline constexpr char kChartAppMagicOld[] = "ZTKLB/ZTK7301   /I  ";
inline constexpr uint16_t kChartAppValue = 257;
// The first format version no longer read.
inline constexpr int32_t kChartFirstUnreadableVersion = 67849;
// Planes larger than this on either side are refused as damaged before any pixel is allocated
// (far beyond any chart the editor makes: 500 cells are 1000 pixels).
inline constexpr int32_t kMaxChartPlaneSide = 8000;
// The longer side of the stored thumbnail at most.
inline constexpr int32_t kThumbnailMaxSide = 320;

// ---- saving ------------------------------------------------------------------------------------

struct ZChartSaveOptions {
    // The total stitch count of the recount the caller runs before saving.
    int32_t totalStitchCount = 0;
    uint8_t beadOffsetParity = 0;
    uint32_t userId = CurrentUserIdentifier();
    int16_t timeZoneBias = CurrentTimeZoneBias();
    ZDateTime now = ZDateTime::Now();
    // The whole chart drawn at magnification 2 on the cloth colour (24 bits); when null the
    // thumbnail is made from the image plane at that size.
    const ZDIB* drawnChart = nullptr;
    // A copy of the open chart for crash recovery: no backups, and the chart in memory keeps its
    // information, format version and modified flags.
    bool snapshot = false;
};

enum ZChartSaveStatus : int {
    kChartSaved = 0,
    kChartSaveRefused = 1,       // read-only, or no chart
    kChartSaveCannotCreate = 2,  // the package, its temporary file or the backup cannot be made
    kChartSaveWriteFailed = 3,   // a block could not be written; the previous file is untouched
};

struct ZChartSaveResult {
    ZChartSaveStatus status = kChartSaveRefused;
    std::string packagePath;  // the path written: the given path with the extension ".sth"
    int error = 0;            // errno of a failed write, when known
    bool Ok() const { return status == kChartSaved; }
};

// The path a chart is written to: the extension of the file name replaced by ".sth".
std::string ChartPackagePath(const std::string& path);
// The older copy kept when a chart of another format version is saved over: path + ".bak_" +
// the version in lower-case hexadecimal.
std::string VersionBackupPath(const std::string& path, int32_t formatVersion);

// Size of the stored thumbnail for a drawn picture: pictures wider or higher than 320 pixels are
// scaled to fit 320 on their longer side (the other side truncated).
void ThumbnailSize(int32_t drawnWidth, int32_t drawnHeight, int32_t& width, int32_t& height);
// The size the chart is drawn at for its thumbnail: 2 pixels per plane pixel, the height scaled by
// horizontal ÷ vertical count when the chart has a vertical count of its own.
void ThumbnailDrawnSize(const ZChart& doc, int32_t& width, int32_t& height);

// Writes the chart. A file already at the package path is first copied to path + ".bak" (and,
// for a chart of another format version, once to VersionBackupPath); the new file is written
// beside it and takes its place only when complete. On success the chart information carries the
// save (format version 67848, updated time, counts, user identifiers) and the modified flags are
// cleared. The file name of the chart is not changed. Left to the caller: the stitch recount
// before the save (its total goes in the options), the folder "STH_LastSavedDir", the wait
// cursor, the status text ChartSavedStatusText(language) and the recent-file entry of the package path.
ZChartSaveResult SaveChart(ZChart& chart, const std::string& path, const ZChartSaveOptions& options = {});

// ---- loading -----------------------------------------------------------------------------------

enum ZChartLoadStatus : int {
    kChartLoaded = 0,
    kChartFileNotFound = 1,  // the open chart is unchanged
    kChartNotAChart = 2,     // the open chart is unchanged
    kChartDamaged = 3,       // the chart is closed; `errors` lists the missing blocks
    kChartNewerVersion = 4,  // the chart is closed
};

struct ZChartLoadOptions {
    // The palette data file, for the colour translation of files before 1.07.00 (none when empty).
    std::string paletteDataFile;
    uint32_t userId = CurrentUserIdentifier();
    // Recomputes attribute plane 1 from the image plane once the chart is loaded. When empty, each
    // quarter gets the colour index of its colour in the mark table (0 for the cloth colour);
    // colours the table does not hold keep their stored index.
    std::function<void(ZChart&)> rebuildColourIndexes;
    // The name shown for a cloth colour taken from the DMC palette (index 255).
    std::function<std::string(ZColour)> paletteClothName;
};

struct ZChartLoadResult {
    ZChartLoadStatus status = kChartFileNotFound;
    // The settings record was missing: its message is shown before the damaged-file message.
    bool settingsRecordMissing = false;
    std::vector<std::string> errors;  // kNoInfBlock, kNoSettingsBlock, kNoColourTableBlock, kNoImageBlock
    bool editable = false;            // the chart may be edited (password rule and chart flags)
    bool realBeads = false;           // the real-beads view is to be switched on
    int32_t paletteId = 1;            // the palette to select
    size_t skippedShapes = 0;
    bool shapesDamaged = false;  // the shape block was damaged and its shapes are left out
    bool Ok() const { return status == kChartLoaded; }
};

// Replaces the open chart by the file's. Fails without touching the open chart when the file does
// not exist or is not a chart file; any later failure leaves the no-chart state. Left to the
// caller: the folder "STH_LastLoadedDir", the wait cursor, the messages (the settings-record
// message first when `settingsRecordMissing`, then ChartLoadMessage with ChartOpenCaption), the
// window title, the palette to select, the real-beads view and bead offset parity, the command
// states from `editable`, and the recent-file entry.
ZChartLoadResult LoadChart(ZChart& chart, const std::string& path, const ZChartLoadOptions& options = {});

// The message a failed load shows (empty for a success), in the interface language.
std::string ChartLoadMessage(const ZChartLoadResult& result, const std::string& path, int language);
