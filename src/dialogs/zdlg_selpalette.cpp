/*
 * Sets the rule for which palette cells may be chosen and picks the cell offered first.
 */
#include "dialogs/zdlg_selpalette.h"

bool IsChoosableCell(const ZPalette& palette, int32_t x, int32_t y) {
    if (!palette.IsSelectable(x, y)) return false;
    // A palette without codes accepts every selectable cell; with codes, an empty code means an
    // empty cell.
    return !palette.CodesPresent() || !palette.CellCode(x, y).empty();
}

ZPaletteCell FirstOfferedCell(const ZPalette& palette, ZColour avoid) {
    // x is the outer loop, so the scan goes column by column; with no match it returns the
    // default, invalid cell.
    for (int32_t x = 0; x < palette.Width(); ++x) {
        for (int32_t y = 0; y < palette.Height(); ++y) {
            const ZColour colour = palette.CellColour(x, y);
            if (colour != avoid && colour != kPaletteWhite && IsChoosableCell(palette, x, y)) return {x, y};
        }
    }
    return {};
}
