#pragma once
// Batch export: the editor's two exports of a chart as a picture, without a window.
//
//   crossloom --batch export IN.sth OUT.(png|jpg|bmp|tif|gif|ico|tga|pcx|jp2) [--raw | --mag N [--real]]
//
// --raw writes the picture planes as stored (one pixel per cell, cross stitches only); otherwise
// the chart is drawn as the chart view draws it at magnification N (default 4), --real in the
// real view. The format follows the output's extension.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/zbatch.h"

inline constexpr char kUsageExport[] =
    "crossloom --batch export IN.sth OUT.(png|jpg|bmp|tif|gif|ico|tga|pcx|jp2) [--raw | --mag N [--real]]";

struct ZBatchExportRequest {
    std::string input;
    std::string output;
    int format = 0;
    bool raw = false;
    int magnification = kBatchDefaultMagnification;
    bool realView = false;
};

bool ParseBatchExportArguments(const std::vector<std::string>& arguments, ZBatchExportRequest& request,
                               std::string& error);

// Runs "export" (`arguments` starts with "export"); returns the exit code.
int RunBatchExport(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment,
                   std::ostream& err);
