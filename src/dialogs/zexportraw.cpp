/*
 * Reduces the chart planes to one 24-bit pixel per stitch cell. It samples the image plane at each
 * cell's top-left unit and uses the colour-index plane, when its size matches, to decide whether
 * the cell holds a full cross.
 */
#include "dialogs/zexportraw.h"

#include "document/zcell.h"
#include "document/zplaneset.h"

bool MakeRawExportPicture(const ZPlaneSet& planes, ZColour clothColour, ZDIB& picture) {
    // Integer division drops a trailing partial cell, and planes narrower than one cell give zero
    // columns and no picture.
    const int32_t columns = planes.Width() / kCellUnit;
    const int32_t rows = planes.Height() / kCellUnit;
    if (!planes.HasPixels() || columns <= 0 || rows <= 0) return false;
    if (!picture.Create(columns, rows, 24)) return false;
    const bool indexed = planes.Attr1().HasPixels() && planes.Attr1().Width() == planes.Width() &&
                         planes.Attr1().Height() == planes.Height();
    for (int32_t r = 0; r < rows; ++r) {
        uint8_t* out = picture.Row(r);
        for (int32_t c = 0; c < columns; ++c) {
            const ZColour colour = !indexed || IsFullCross(planes, c, r)
                                      ? planes.Image().GetColour(c * kCellUnit, r * kCellUnit)
                                      : clothColour;
            // ZDIB rows hold three bytes per pixel in blue, green, red order.
            out[3 * c] = uint8_t(ZBlue(colour));
            out[3 * c + 1] = uint8_t(ZGreen(colour));
            out[3 * c + 2] = uint8_t(ZRed(colour));
        }
    }
    return true;
}
