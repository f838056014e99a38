#pragma once
// The perceptual conversion of a picture (one pixel per cell) to exactly N threads of a palette.
//
// Colour differences are CIEDE2000 in CIELAB. The threads are chosen directly from the palette:
// the cells are gathered into small colour bins weighted by their cell count, the palette threads
// near any bin become the candidates, and N of them are chosen as weighted k-medoids (a greedy
// start, then swaps of a chosen thread for a candidate while the summed difference falls). Every
// cell then takes its nearest chosen thread, or, with dithering, full-strength error diffusion in
// linear light along serpentine rows. The optional clean-up replaces isolated single stitches by
// their neighbours' thread when that costs little colour difference.
//
// Exactly N threads come out, fewer only when the picture's cells have fewer than N different
// nearest threads (a picture of three colours gives at most three).
#include <cstdint>

#include "imaging/zcolouritems.h"
#include "lib/zdib.h"

struct ZPerceptualOptions {
    int colours = 16;
    bool dithering = false;
    bool cleanup = false;
};

struct ZPerceptualReport {
    int threads = 0;                // threads chosen (the list's length)
    double isolatedBefore = 0;      // share of cells no 4-neighbour shares the thread with
    double isolatedAfter = 0;       // the same after the clean-up (equal without it)
};

// A clean-up replaces an isolated stitch only when its CIEDE2000 difference to the cell's colour
// grows by at most this much.
constexpr float kCleanupMaxCost = 6.0f;

// Replaces every pixel of the 24-bit work bitmap by a chosen thread colour of `palette` and fills
// `list` with the chosen colours (most used first). False, with nothing changed, when the bitmap
// is not a 24-bit bitmap with pixels, the palette is empty or memory runs out.
bool ReducePerceptual(ZDIB& work, const ZColourItems& palette, const ZPerceptualOptions& options, ZColourItems& list,
                      ZPerceptualReport* report = nullptr);

// The index of the list colour nearest to `colour` by CIEDE2000 (of equals, the first); -1 for an
// empty list. The reference search the fast path is checked against.
int32_t NearestByDeltaE2000(ZColour colour, const ZColourItems& list);
// The same answer as the conversion finds it: a short list by a rough CIEDE2000 first, then
// CIEDE2000 among them (all threads when the best of them is far).
int32_t NearestThreadIndex(ZColour colour, const ZColourItems& list);
