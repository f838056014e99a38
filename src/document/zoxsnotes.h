#pragma once
// What an OXS reading or writing could not carry over exactly: one entry per kind of loss, shown
// to the user in one message (zoxsmessages.h) and printed one per line by the batch conversion.
#include <cstdint>
#include <string>
#include <vector>

enum class ZOxsNoteKind : int {
    // reading
    kThreadReplaced,     // `what` (brand and number) became the nearest thread `detail`
    kThreadMerged,       // `what` is the same thread as an earlier palette item (`detail`)
    kBlend,              // `what` is a blend; carried as its first thread `detail`
    kNoColour,           // `what` gives no colour; shown in magenta, then matched to `detail`
    kClothColoured,      // `what` has the cloth's colour: its `count` stitches cannot be shown
    kTooManyColours,     // `count` threads beyond the last mark, with their stitches
    kOutside,            // `count` stitches outside the chart
    kUnknownIndex,       // `count` stitches of palette items the file does not have
    kUnreadable,         // `count` `what` elements with unreadable numbers
    kObjectLeftOut,      // `count` ornaments of the kind `what` that this editor has no stitch for
    kLineAsBackStitch,   // `count` lines of the kind `what` carried as back stitches
    kCurvedLeftOut,      // `count` curved stitches
    kBeadsOnThreads,     // `count` beads on a chart of threads
    kSectionIgnored,     // the section `what` (comment boxes, stitch models)
    kStrandsMixed,       // threads of different strand counts; the chart keeps `count`
    kUnknownDirection,   // `count` part stitches of a direction that is not 1..4
    // writing
    kSpecialtyLeftOut,   // `count` specialty stitches of the kind `what`
    kCutLinesLeftOut,    // `count` cut lines
    kShapesLeftOut,      // `count` shapes that are no stitches OXS knows
    kMixedCells,         // `count` cells of four differently coloured quarters, written whole
    kLoneHalfLegs,       // `count` half-cross legs without their other half, written as quarters
    kStrayQuarters,      // `count` quarters of a full stitch in a cell of part stitches, as petites
    kBeadOffsetLeftOut,  // the half-cell offset of the bead rows
};

struct ZOxsNote {
    ZOxsNoteKind kind;
    int64_t count = 0;
    std::string what;    // UTF-8
    std::string detail;  // UTF-8
};

using ZOxsNotes = std::vector<ZOxsNote>;
