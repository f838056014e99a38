#pragma once
// The cell encoding: what the three plane values of a cell's four quarters mean. Quarter (dx, dy)
// of cell (c, r), dx and dy in {0, 1}, is pixel (2c + dx, 2r + dy) of every plane.
#include <cstdint>

#include "lib/zcolour.h"
#include "document/zplaneset.h"

constexpr int kCellUnit = 2;

// Attribute plane 2 values. Each quarter is drawn from its own values alone.
enum ZPartialKind : uint8_t {
    kPartialNone = 0,          // full cross when attribute plane 1 of the top-left quarter is set
    kPartialPetite = 1,        // petite cross in the quarter
    kPartialQuarter = 2,       // leg from the quarter's outer corner to the centre
    kPartialThreeQuarter = 3,  // full diagonal through the two neighbouring quarters + this leg
    kPartialHalf = 4,          // half cross: "/" = top-right and bottom-left marked, "\" the others
};

// Stitch kind commands of the stitch kind toolbar and the partial kind they write.
enum ZStitchKindCommand : int {
    kCmdStitchFull = 650,
    kCmdStitchThreeQuarter = 651,
    kCmdStitchHalf = 652,
    kCmdStitchQuarter = 653,
    kCmdStitchPetite = 654,
};
// 651 -> 3, 652 -> 4, 653 -> 2, 654 -> 1; 650 (full cross) and anything else -> 0.
uint8_t PartialKindForCommand(int command);

struct ZQuarter {
    ZColour colour = 0;
    uint8_t colourIndex = 0;
    uint8_t kind = kPartialNone;
    bool operator==(const ZQuarter&) const = default;
};

// Quarters outside the planes read as the clamped edge (bitmap rule); writes there do nothing.
ZQuarter ReadQuarter(const ZPlaneSet& planes, int32_t column, int32_t row, int dx, int dy);
// Every tool writes all three planes of a quarter: colour, colour index, kind (0 for full stitches).
void WriteQuarter(ZPlaneSet& planes, int32_t column, int32_t row, int dx, int dy, const ZQuarter& quarter);
// Writes the same values into all four quarters (a full cross, or clearing the cell).
void WriteCell(ZPlaneSet& planes, int32_t column, int32_t row, const ZQuarter& quarter);
// Clears a quarter back to the bare cloth.
void ClearQuarter(ZPlaneSet& planes, int32_t column, int32_t row, int dx, int dy, ZColour clothColour);

// A full cross: the top-left quarter has a colour index and no quarter has a partial kind.
bool IsFullCross(const ZPlaneSet& planes, int32_t column, int32_t row);
// A full cross whose four image quarters hold one colour shows its mark.
bool FullCrossShowsMark(const ZPlaneSet& planes, int32_t column, int32_t row);
// No stitch at all: every quarter 0 in both attribute planes.
bool IsEmptyCell(const ZPlaneSet& planes, int32_t column, int32_t row);
