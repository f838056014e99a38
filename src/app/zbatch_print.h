#pragma once
// The print command of batch mode: the chart's printout written as a PDF file, composed by the
// same page composer as the print preview.
//
//   crossloom --batch print IN.sth OUT.pdf [--paper A4|Letter|Legal|A3|A5|B4|B5] [--landscape]
//             [--mesh-size MM] [--pages LIST] [--fill] [--no-mark] [--no-mesh]
//             [--finished-image] [--separate-table] [--beads-table] [--for-apps] [--page-overlap] [--skeins]
//
// --for-apps writes the PDF for stitching apps (every mark a character of an embedded font, a
// plain grid, the key with the same characters); --page-overlap repeats two cells between
// neighbouring chart pages.
//
// This part is plain C++: the arguments and the run around loading; the pages are drawn by the
// program's PDF printer (app/qt/zbatchprint.h).
#include <iosfwd>
#include <string>
#include <vector>

#include "app/zbatch.h"

inline constexpr char kBatchPrintUsage[] =
    "crossloom --batch print IN.sth OUT.pdf [--paper A4|Letter|Legal|A3|A5|B4|B5] [--landscape] "
    "[--mesh-size MM] [--pages LIST] [--fill] [--no-mark] [--no-mesh] [--finished-image] "
    "[--separate-table] [--beads-table] [--for-apps] [--page-overlap] [--skeins]";

// Mesh sizes the command takes, in millimetres (the preview's Mesh Size range).
inline constexpr double kBatchMeshSizeMin = 0.1;
inline constexpr double kBatchMeshSizeMax = 30.0;

struct ZBatchPrintRequest {
    std::string input;
    std::string output;
    std::string paper;  // a paper name of the printer connection ("A4", "LETTER", ...); empty: the
                        // interface language's default
    bool landscape = false;
    double meshSize = 2.6;  // millimetres
    std::string pages;      // page list as typed ("1-3,5"); empty: every page
    bool fill = false;
    bool mark = true;
    bool mesh = true;
    bool finishedImage = false;
    bool separateTable = false;
    bool beadsTable = false;
    bool forApps = false;
    bool pageOverlap = false;
    bool skeins = false;  // the colour table shows the skeins to buy
    bool operator==(const ZBatchPrintRequest&) const = default;
};

// True for the arguments of the print command (the first one after "--batch" is "print").
bool IsBatchPrintCommand(const std::vector<std::string>& arguments);

// Reads the arguments after "--batch" ("print", files, options). False with the reason (one line).
bool ParseBatchPrintArguments(const std::vector<std::string>& arguments, ZBatchPrintRequest& request,
                              std::string& error);

// Runs the print command: parses, loads the chart, hands it to the environment's PDF printer.
// Exit codes and the error line as every batch command.
int RunBatchPrint(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment, std::ostream& err);
