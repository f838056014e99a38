/*
 * Converts a chart between the .sth and OXS formats in batch mode. RunBatchConvert first checks
 * both extensions, and a wrong one is a usage error with exit 2. It then loads the input through
 * LoadBatchOxs or LoadBatchChart and writes it through SaveOxsChart or ResaveBatchChart. Notes
 * from loading and saving go into one list, and each is printed as its own error line before any
 * write error, so they appear even when writing fails.
 */
#include "app/zbatch_convert.h"

#include <filesystem>
#include <ostream>

#include "document/zoxsfile.h"
#include "document/zoxsmessages.h"
#include "lib/zlanguage.h"
#include "palette/zpalettecache.h"

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool IsSth(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    // The extension includes the dot, so a size of 4 fits ".sth". OR-ing 0x20 lowers ASCII
    // capitals, so ".STH" and ".Sth" also pass. A path without an extension gives an empty string
    // and fails.
    return ext.size() == 4 && (ext[1] | 0x20) == 's' && (ext[2] | 0x20) == 't' && (ext[3] | 0x20) == 'h';
}

// The first line of a message (the file name line is added by the batch line itself).
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

void AppendNotes(const ZOxsNotes& notes, std::vector<std::string>* lines) {
    // A null list means the caller does not collect notes, so they are dropped.
    if (lines == nullptr) return;
    for (const ZOxsNote& note : notes) lines->push_back(OxsNoteText(note, kLangEnglish));
}

}  // namespace

bool LoadBatchOxs(const std::string& path, const std::string& dataFile, ZBatchChart& chart, std::string& error,
                  std::vector<std::string>* notes) {
    ZPaletteCache palettes(dataFile);
    const ZOxsLoadResult result =
        LoadOxsChart(chart.doc, path, [&](int id) { return palettes.Get(id); });
    if (!result.Ok()) {
        // Only the first line of the OXS message is kept, because the batch error line already
        // names the file and must stay one line.
        error = "cannot read chart " + Quoted(path) + ": " + FirstLine(OxsOpenErrorMessage(result, path, kLangEnglish));
        return false;
    }
    // LoadOxsChart reports a ZOxsLoadResult, so the chart's own load result is rebuilt here: it is
    // reset, then marked loaded and editable, with the palette the OXS import chose.
    chart.load = ZChartLoadResult{};
    chart.load.status = kChartLoaded;
    chart.load.editable = true;
    chart.load.paletteId = result.import.paletteId;
    AppendNotes(result.import.notes, notes);
    return true;
}

int RunBatchConvert(const ZBatchRequest& request, const ZBatchEnvironment& environment, std::ostream& err) {
    const bool inOxs = HasOxsExtension(request.input), outOxs = HasOxsExtension(request.output);
    if (!inOxs && !IsSth(request.input)) {
        err << BatchErrorLine("the input must end in .sth or .oxs; usage: " + std::string(kUsageConvert));
        return kBatchExitUsage;
    }
    if (!outOxs && !IsSth(request.output)) {
        err << BatchErrorLine("the output must end in .sth or .oxs; usage: " + std::string(kUsageConvert));
        return kBatchExitUsage;
    }
    ZBatchChart chart;
    std::string error;
    std::vector<std::string> notes;
    const bool loaded = inOxs ? LoadBatchOxs(request.input, environment.dataFile, chart, error, &notes)
                              : LoadBatchChart(request.input, environment.dataFile, chart, error);
    if (!loaded) {
        err << BatchErrorLine(error);
        return kBatchExitFailed;
    }
    bool written = false;
    if (outOxs) {
        const ZOxsSaveResult saved = SaveOxsChart(chart.doc, request.output);
        AppendNotes(saved.notes, &notes);
        written = saved.written;
        if (!written) error = "cannot write chart " + Quoted(request.output) + ": the file cannot be written";
    } else {
        written = ResaveBatchChart(chart, request.output, error);
    }
    for (const std::string& note : notes) err << BatchErrorLine("note: " + note);
    if (!written) {
        err << BatchErrorLine(error);
        return kBatchExitFailed;
    }
    return kBatchExitOk;
}
