#pragma once
// The content of an OXS ("Open Cross Stitch") file as plain data: what the file says, before it
// meets this editor's chart. The reader (zoxsparse.h) fills it from XML, the writer (zoxswrite.h)
// turns it into XML; the chart mapping in both directions is zoxsimport.h and zoxsexport.h.
//
// Coordinates count cells from the chart's top-left, from 0: a stitch at (x, y) fills cell
// column x, row y; line and object positions are points of the cell grid in cells (2.5 is the
// middle of the third cell column).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lib/zcolour.h"

struct ZOxsProperties {
    int64_t width = -1;   // stitches; -1 when the file gives none
    int64_t height = -1;
    std::string title, author, copyright, instructions, software;  // UTF-8
    double stitchesPerInch = 0;   // 0 when not given
    double stitchesPerInchY = 0;  // 0 when not given (then the same as across)
};

struct ZOxsPaletteItem {
    int64_t index = 0;
    std::string number;   // brand and thread number, "DMC 310" or "DMC    310"
    std::string name;
    ZColour colour = 0;
    bool colourGiven = false;
    int strands = 0;      // 0 when not given
    std::string symbol;   // the character (UTF-8) when the file gives one
    std::string clothKind;  // "Aida", "Linen", ... (cloth item only)
    bool blend = false;   // a blend of threads ("[+]", blendcolor or blend elements)
};

struct ZOxsFullStitch {
    int64_t x = 0, y = 0, palIndex = 0;
};

// direction 1: palIndex1 the bottom-left three-quarter, palIndex2 the top-right one;
// direction 2: palIndex1 top-left, palIndex2 bottom-right; direction 3 a "/" half stitch and
// direction 4 a "\" half stitch, both in palIndex1. Index 0 means none.
struct ZOxsPartStitch {
    int64_t x = 0, y = 0, palIndex1 = 0, palIndex2 = 0, direction = 0;
};

struct ZOxsLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int64_t palIndex = 0;
    std::string objectType;  // "backstitch", "straightstitch", "daisy", "bugle", "curvedstitch", ...
    bool curved = false;     // more than two points
};

struct ZOxsObject {
    double x = 0, y = 0;
    int64_t palIndex = 0;
    std::string objectType;  // "knot", "bead", "quarter", "tent", ...
    int petit = -1;          // quarter objects: -1 not given, 0 a quarter stitch, 1 a petite stitch
    int64_t direction = 0;   // tent objects: 1 backward "\", 2 forward "/"
};

struct ZOxsChart {
    ZOxsProperties properties;
    std::vector<ZOxsPaletteItem> palette;  // in file order; the cloth is index 0
    std::vector<ZOxsFullStitch> fullStitches;
    std::vector<ZOxsPartStitch> partStitches;
    std::vector<ZOxsLine> lines;
    std::vector<ZOxsObject> objects;
    // Items that were present but could not be read (a missing or non-numeric coordinate or
    // index), by element name; and sections this editor has no use for, by name.
    std::map<std::string, int64_t> unreadable;
    std::map<std::string, int64_t> ignoredSections;
};

// Thread brand and number of a palette item's number text: the last blank-separated word is the
// number, the words before it the brand; a trailing "[+]" (a blend) is dropped first.
struct ZOxsThreadNumber {
    std::string brand;
    std::string number;
};
ZOxsThreadNumber SplitThreadNumber(const std::string& text);
