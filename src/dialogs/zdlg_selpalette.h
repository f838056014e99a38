#pragma once
// The palette of the colour choosing dialogs: a copy of a palette for one dialog, the marking of
// the colour to be changed and of the colours in use, which cells may be chosen, and the drawing
// of the cells (white frames, colour area, code, flag marks, the selected cell).
#include <cstdint>
#include <vector>

#include "lib/zcolor.h"
#include "lib/zrect.h"
#include "palette/zpalette.h"

class ZDrawSurface;

// Cells of the palette inside the colour selection dialog.
inline constexpr ZPaletteCellGeometry kSelColorCellGeometry{60, 15, 15, 10};

// A palette of its own for a dialog: the colours copied, fresh flags, the codes read again from
// the raw code text (so "|!" exclusions come back) and the given cell geometry.
bool CopyPaletteForDialog(const ZPalette& source, const ZPaletteCellGeometry& geometry, ZPalette& copy);

// Cells of the colour to be changed get flag 1; every other cell whose colour is one of the
// colours in use gets flag 2; the rest keep their flag.
void MarkPaletteCells(ZPalette& palette, ZColor colourToChange, const std::vector<ZColor>& coloursInUse);

// A cell the user may choose: selectable (not flag 1, not a hidden code "0") and, where the
// palette has codes, holding a thread code (an empty code marks an empty cell).
bool IsChoosableCell(const ZPalette& palette, int32_t x, int32_t y);

// The first choosable cell, column by column and top to bottom, whose colour is neither
// `avoid` nor white. Invalid cell when there is none.
ZPaletteCell FirstOfferedCell(const ZPalette& palette, ZColor avoid);

// Cell (x, y) in palette pixels (the grid's top-left at 0, 0).
ZRect PaletteCellRect(const ZPaletteCellGeometry& geometry, int32_t x, int32_t y);
// Size of the whole grid in pixels.
int32_t PaletteContentWidth(const ZPalette& palette);
int32_t PaletteContentHeight(const ZPalette& palette);
// The cell under a point in palette pixels; invalid outside the grid.
ZPaletteCell PaletteCellAt(const ZPalette& palette, int32_t px, int32_t py);

// Draws the cells that meet `visible` (palette pixels) with the grid's top-left at (originX,
// originY) on the surface. Codes are black, light grey when the window is disabled.
void DrawPaletteCells(ZDrawSurface& surface, const ZPalette& palette, const ZRect& visible, int32_t originX,
                      int32_t originY, bool enabled);
