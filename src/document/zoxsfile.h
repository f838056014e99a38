#pragma once
// OXS files on disk: opening one as a new chart and writing the chart as one. The main window and
// the batch conversion call these; the messages are zoxsmessages.h.
#include <string>

#include "document/zoxsimport.h"
#include "document/zoxsnotes.h"
#include "document/zoxsparse.h"

// A name ending in ".oxs", letter case ignored.
bool HasOxsExtension(const std::string& path);
// The file starts (after a byte-order mark and blanks) like XML, which a ".sth" never does.
bool LooksLikeXmlFile(const std::string& path);

enum class ZOxsLoadStatus : int {
    kOk = 0,
    kNotFound,
    kCannotRead,   // cannot be opened, or larger than kMaxOxsFileBytes
    kNotOxs,       // parse failure (see `parse`)
    kNotImported,  // the content does not fit a chart (see `import`)
};

struct ZOxsLoadResult {
    ZOxsLoadStatus status = ZOxsLoadStatus::kOk;
    ZOxsParseStatus parse = ZOxsParseStatus::kOk;
    int64_t line = 0;
    std::string detail;
    ZOxsImportResult import;
    bool Ok() const { return status == ZOxsLoadStatus::kOk; }
};

// Opens the file as a new, unnamed, modified chart. On any failure the open chart is unchanged.
// The title defaults to the file name.
ZOxsLoadResult LoadOxsChart(ZChart& chart, const std::string& path, const ZPaletteSource& palettes,
                            int64_t maxSide = kMaxOxsChartSide);

struct ZOxsSaveResult {
    bool written = false;
    ZOxsNotes notes;  // what was left out or written in another form
};

// What a save as OXS would leave out, for the message before writing.
ZOxsNotes OxsSaveLosses(const ZChart& chart);
// Writes the chart as OXS: into a new file beside the target, renamed over it only when whole.
// The chart itself (its file name, modified flag, format version) is not changed.
ZOxsSaveResult SaveOxsChart(const ZChart& chart, const std::string& path);
