#pragma once
// The memory of the last used colour per palette: the thread code under "LastColor_<id>" in the
// "[Default]" section of the settings store.
#include <string>

#include "palette/zpalette.h"

// "LastColor_" followed by the identifier in decimal.
std::string LastColourKey(int paletteId);
// Selects the cell of the stored code ("1" when the key is missing or empty); when no cell has it,
// the first cell with a real code (not empty, not "0"). False when nothing could be selected.
// The caller makes the selected cell's colour the current drawing colour.
bool RestoreLastColour(int paletteId, ZPalette& palette);
// Stores the code of the current colour for the palette.
bool SaveLastColour(int paletteId, const std::string& code);
