#pragma once
// The batch commands as `crossloom --help` and the manual page list them. A new batch command
// adds its row here, with the usage line its own error messages give (the tests compare them).
#include <span>

#include "app/zbatch_convert.h"
#include "app/zbatch_export.h"
#include "app/zbatch_import.h"
#include "app/zbatch_print.h"

struct ZBatchCommandHelp {
    const char* name;     // the word after --batch
    const char* usage;    // the whole command line, as in the command's "usage:" messages
    const char* summary;  // one line: what it does
};

inline constexpr ZBatchCommandHelp kBatchCommandHelp[] = {
    {"info", "crossloom --batch info FILE.sth", "print a JSON summary of the chart on standard output"},
    {"render", "crossloom --batch render FILE.sth OUT.png [--mag N] [--real]",
     "draw the chart into a PNG picture as the chart view does (--mag 1, 2, 4, 6, 8, 10 or 14)"},
    {"resave", "crossloom --batch resave IN.sth OUT.sth", "load a chart and save it in the current format"},
    {"print", kBatchPrintUsage, "write the chart's printed pages (chart, colour table, comment) as a PDF file"},
    {"import", kUsageImport, "make a chart from a picture, as File > Import does"},
    {"export", kUsageExport, "write the chart's picture planes (--raw) or the chart as drawn into a picture file"},
    {"convert", kUsageConvert, "convert a chart between the .sth and the Open Cross Stitch (.oxs) formats"},
};

inline std::span<const ZBatchCommandHelp> BatchCommandHelp() { return kBatchCommandHelp; }
