#pragma once
// Fitting pasted pixels to the chart: colours from another chart become threads of this one.
// Every pasted colour other than the chart's sheet colour, black and white that the colour table
// holds gets its colour index; any other colour is replaced, in the whole pasted area, by the
// palette's exact colour or else its nearest thread, which then joins the colour table.
#include <cstdint>
#include <functional>

#include "lib/zcolour.h"

class ZDIB;
class ZPalette;
class ZMarkTable;

// Adds a palette colour to the colour table; answers its colour index (0 when it could not).
using ZAddPastedThread = std::function<int(ZColour colour)>;

// The palette colour nearest to `colour` (Euclidean RGB; the first of equals in cell order);
// cells without a thread code are not threads. False for a palette without threads.
bool NearestPaletteThread(const ZPalette& palette, ZColour colour, ZColour& nearest);

// Rewrites the pasted image plane and attribute plane 1 (same size; attribute plane 1 may be
// empty, then only colours change). Returns how many colours were replaced.
int FitPastedColours(ZDIB& image, ZDIB& attr1, ZColour sheetColour, const ZMarkTable& marks,
                     const ZPalette& palette, const ZAddPastedThread& addThread);
