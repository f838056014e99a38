#pragma once
// Batch mode: the program run from users' scripts without any window.
//
//   crossloom --batch info FILE.sth                          JSON summary on standard output
//   crossloom --batch render FILE.sth OUT.png [--mag N] [--real]   the chart as the view draws it
//   crossloom --batch resave IN.sth OUT.sth                  load and save in the current format
//   crossloom --batch print IN.sth OUT.pdf [options]         the printout as PDF (app/zbatch_print.h)
//   crossloom --batch import PICTURE OUT.sth [...]            a picture becomes a chart (zbatch_import.h)
//   crossloom --batch export IN.sth OUT.png [...]             the chart as a picture (zbatch_export.h)
//   crossloom --batch convert IN OUT                         between ".sth" and ".oxs" (zbatch_convert.h)
//
// Every failure ends with a non-zero exit code and exactly one line on standard error, starting
// with "crossloom: ". Argument errors exit with 2, every other failure with 1.
//
// This part is plain C++: the argument parsing, loading, the info report and the resave. The
// render step draws through Qt and is handed in by the program (app/qt/zbatchrender.h).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "document/zchart.h"
#include "document/zchartfile.h"

inline constexpr char kBatchSwitch[] = "--batch";

enum ZBatchExitCode : int {
    kBatchExitOk = 0,
    kBatchExitFailed = 1,  // file not found, not a chart, damaged chart, write failure
    kBatchExitUsage = 2,   // unknown sub-command, missing or wrong arguments
};

enum ZBatchCommand : int { kBatchInfo = 1, kBatchRender = 2, kBatchResave = 3, kBatchConvert = 4 };

// Magnification of the render when --mag is not given.
inline constexpr int kBatchDefaultMagnification = 4;

struct ZBatchRequest {
    ZBatchCommand command = kBatchInfo;
    std::string input;
    std::string output;  // render and resave
    int magnification = kBatchDefaultMagnification;
    bool realView = false;
};

// True when the program was started in batch mode: "--batch" is its first argument
// (arguments[0] is the program).
bool IsBatchInvocation(const std::vector<std::string>& arguments);

// Reads the arguments that follow "--batch". On failure returns false with the reason (one line,
// without the "crossloom: " prefix).
bool ParseBatchArguments(const std::vector<std::string>& arguments, ZBatchRequest& request, std::string& error);

// One chart as loaded, with what the loading said.
struct ZBatchChart {
    ZChart doc;
    ZChartLoadResult load;
};

// Loads a chart. `dataFile` is the palette data file (for the colours of charts older than
// 1.07.00; may be empty). False with the reason, for example "cannot read chart 'x.sth': not a
// chart file".
bool LoadBatchChart(const std::string& path, const std::string& dataFile, ZBatchChart& chart, std::string& error);

// The JSON summary of a loaded chart (UTF-8, ends with a line end).
std::string ChartInfoJson(const ZBatchChart& chart);

// Saves a loaded chart in the current format. False with the reason.
bool ResaveBatchChart(ZBatchChart& chart, const std::string& output, std::string& error);

// Draws a loaded chart into a picture file; false with the reason.
using ZBatchRenderer = std::function<bool(ZBatchChart& chart, const ZBatchRequest& request, std::string& error)>;

struct ZBatchPrintRequest;
// Writes a loaded chart's printout as a PDF file; false with the reason.
using ZBatchPdfPrinter = std::function<bool(ZBatchChart& chart, const ZBatchPrintRequest& request, std::string& error)>;
// Draws a loaded chart into a bitmap at a magnification (real view or not); false with the reason.
using ZBatchPictureRenderer =
    std::function<bool(ZBatchChart& chart, int magnification, bool realView, ZDIB& picture, std::string& error)>;

struct ZBatchEnvironment {
    std::string dataFile;      // the palette data file beside the program
    ZBatchRenderer renderer;   // null: render is not available
    ZBatchPdfPrinter pdfPrinter;  // null: print is not available
    ZBatchPictureRenderer pictureRenderer;  // null: export of the drawn chart is not available
    bool progress = false;     // standard error is a terminal: long commands show a progress line
};

// The usage lines of every batch command, one per line ("--help").
std::string BatchUsageText();

// Runs one batch command (the arguments after "--batch"); writes the report to `out` and the one
// error line to `err`. Returns the exit code.
int RunBatch(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment, std::ostream& out,
             std::ostream& err);

// The error line as written: "crossloom: " + reason + "\n", with any control character of the
// reason (a line end inside a file name) shown as "?" so that it stays one line.
std::string BatchErrorLine(const std::string& reason);
