#pragma once
// Batch import: a picture file becomes a chart file without any window, through the same path as
// the editor's File > Import (the picture read header first and cut down, the chart dialog's own
// proposal and checks, the same conversion):
//
//   crossloom --batch import PICTURE OUT.sth [--colors N] [--cells N | --width W --height H]
//       [--palette dmc|danish|delica|toho] [--method classic|perceptual] [--dither] [--cleanup]
//       [--count C] [--title T]
//
// --cells is the number of cells on the longer side; without a size the chart dialog's proposal
// is taken (at most 300 cells on the longer side). --count is the cloth count per inch.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/zbatch.h"

inline constexpr char kUsageImport[] =
    "crossloom --batch import PICTURE OUT.sth [--colors N] [--cells N | --width W --height H] "
    "[--palette dmc|danish|delica|toho] [--method classic|perceptual] [--dither] [--cleanup] "
    "[--count C] [--title T]";

struct ZBatchImportRequest {
    std::string picture;
    std::string output;
    int colours = 16;
    int cells = 0;             // cells on the longer side; 0: the dialog's proposal
    int width = 0, height = 0; // both or neither
    int paletteId = 1;
    bool perceptual = false;
    bool dithering = false;
    bool cleanup = false;
    double count = 0;          // 0: the dialog's default
    std::string title;
    bool titleGiven = false;
};

// Reads the arguments after "import". False with the reason (one line).
bool ParseBatchImportArguments(const std::vector<std::string>& arguments, ZBatchImportRequest& request,
                               std::string& error);

// Runs "import" (`arguments` starts with "import"); returns the exit code. Progress goes to `err`
// when `progress` is set (a terminal), the one error line in any case.
int RunBatchImport(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment,
                   std::ostream& err, bool progress);
