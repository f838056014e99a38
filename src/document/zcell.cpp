/*
 * Maps each chart cell onto a 2 x 2 block of quarters in the image plane and the two attribute
 * planes. Stitch commands are translated to partial kinds. Single quarters or whole cells can be
 * read and written. Cells are classified as full cross, mark-showing full cross, or empty from
 * their quarter values.
 */
#include "document/zcell.h"

uint8_t PartialKindForCommand(int command) {
    switch (command) {
        case kCmdStitchThreeQuarter: return kPartialThreeQuarter;
        case kCmdStitchHalf: return kPartialHalf;
        case kCmdStitchQuarter: return kPartialQuarter;
        case kCmdStitchPetite: return kPartialPetite;
        default: return kPartialNone;
    }
}

ZQuarter ReadQuarter(const ZPlaneSet& planes, int32_t column, int32_t row, int dx, int dy) {
    // Example: column 3, row 5, quarter dx 1, dy 0 is pixel (7, 10).
    const int32_t x = column * kCellUnit + dx;
    const int32_t y = row * kCellUnit + dy;
    ZQuarter q;
    q.colour = planes.Image().GetRaw(x, y);
    // The attribute values are stored as raw plane values and narrowed to one byte here.
    q.colourIndex = uint8_t(planes.Attr1().GetRaw(x, y));
    q.kind = uint8_t(planes.Attr2().GetRaw(x, y));
    return q;
}

void WriteQuarter(ZPlaneSet& planes, int32_t column, int32_t row, int dx, int dy, const ZQuarter& quarter) {
    const int32_t x = column * kCellUnit + dx;
    const int32_t y = row * kCellUnit + dy;
    planes.Image().SetRaw(x, y, quarter.colour);
    planes.Attr1().SetRaw(x, y, quarter.colourIndex);
    planes.Attr2().SetRaw(x, y, quarter.kind);
}

void WriteCell(ZPlaneSet& planes, int32_t column, int32_t row, const ZQuarter& quarter) {
    for (int dy = 0; dy < kCellUnit; ++dy)
        for (int dx = 0; dx < kCellUnit; ++dx) WriteQuarter(planes, column, row, dx, dy, quarter);
}

void ClearQuarter(ZPlaneSet& planes, int32_t column, int32_t row, int dx, int dy, ZColour clothColour) {
    // A cleared quarter has index 0 and kind none. Once all four quarters are cleared, IsEmptyCell
    // reports the cell as empty.
    WriteQuarter(planes, column, row, dx, dy, ZQuarter{clothColour, 0, kPartialNone});
}

bool IsFullCross(const ZPlaneSet& planes, int32_t column, int32_t row) {
    // Only the top-left quarter's index is tested; other quarters with indices do not make a full
    // cross without it.
    if (ReadQuarter(planes, column, row, 0, 0).colourIndex == 0) return false;
    for (int dy = 0; dy < kCellUnit; ++dy)
        for (int dx = 0; dx < kCellUnit; ++dx)
            if (ReadQuarter(planes, column, row, dx, dy).kind != kPartialNone) return false;
    return true;
}

bool FullCrossShowsMark(const ZPlaneSet& planes, int32_t column, int32_t row) {
    if (!IsFullCross(planes, column, row)) return false;
    // Every quarter is compared with the top-left colour. One differing quarter hides the mark
    // even though the cell is still a full cross.
    const ZColour first = ReadQuarter(planes, column, row, 0, 0).colour;
    for (int dy = 0; dy < kCellUnit; ++dy)
        for (int dx = 0; dx < kCellUnit; ++dx)
            if (ReadQuarter(planes, column, row, dx, dy).colour != first) return false;
    return true;
}

bool IsEmptyCell(const ZPlaneSet& planes, int32_t column, int32_t row) {
    for (int dy = 0; dy < kCellUnit; ++dy)
        for (int dx = 0; dx < kCellUnit; ++dx) {
            const ZQuarter q = ReadQuarter(planes, column, row, dx, dy);
            // The image colour is ignored, so a quarter with index 0 and kind 0 counts as empty
            // whatever colour it shows.
            if (q.colourIndex != 0 || q.kind != 0) return false;
        }
    return true;
}
