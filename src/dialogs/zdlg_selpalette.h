#pragma once
// Which palette cells the choosing dialogs accept, and which cell the colour dialog offers first.
#include <cstdint>

#include "lib/zcolour.h"
#include "palette/zpalette.h"

// A cell the user may choose: selectable (not flag 1, not a hidden code "0") and, where the
// palette has codes, holding a thread code (an empty code marks an empty cell).
bool IsChoosableCell(const ZPalette& palette, int32_t x, int32_t y);

// The first choosable cell, column by column and top to bottom, whose colour is neither
// `avoid` nor white. Invalid cell when there is none.
ZPaletteCell FirstOfferedCell(const ZPalette& palette, ZColour avoid);
