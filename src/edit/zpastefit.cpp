/*
 * Maps each colour of a pasted image onto this chart's threads. A colour the mark table holds
 * keeps its index. Any other colour is replaced by the nearest coded palette cell, whose index is
 * looked up or added through the callback. Each decision is cached per distinct colour, so the
 * lookup, the palette search and the callback run once per colour however large the area.
 */
#include "edit/zpastefit.h"

#include <unordered_map>

#include "lib/zdib.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"

bool NearestPaletteThread(const ZPalette& palette, ZColour colour, ZColour& nearest) {
    bool found = false;
    int best = 0;
    for (int32_t x = 0; x < palette.Width(); ++x) {
        for (int32_t y = 0; y < palette.Height(); ++y) {
            // Cells with an empty code can never be chosen.
            if (palette.CellCode(x, y).empty()) continue;
            const ZColour candidate = palette.CellColour(x, y);
            const int distance = ZColourDistance2(candidate, colour);
            // The strict less-than keeps the first cell on a tie, scanning x outer and y inner; an
            // exact match ends the search at once.
            if (!found || distance < best) {
                found = true;
                best = distance;
                nearest = candidate;
                if (distance == 0) return true;
            }
        }
    }
    return found;
}

int FitPastedColours(ZDIB& image, ZDIB& attr1, ZColour sheetColour, const ZMarkTable& marks,
                     const ZPalette& palette, const ZAddPastedThread& addThread) {
    struct Fit {
        ZColour colour = 0;
        int index = 0;
    };
    // One decision per distinct colour: the area may be large, its colours are few.
    std::unordered_map<ZColour, Fit> fits;
    int replaced = 0;
    const bool indexes = attr1.HasPixels() && attr1.Width() == image.Width() && attr1.Height() == image.Height();
    for (int32_t y = 0; y < image.Height(); ++y) {
        for (int32_t x = 0; x < image.Width(); ++x) {
            const ZColour colour = image.GetColour(x, y);
            if (colour == sheetColour || colour == 0x000000 || colour == 0xFFFFFF) continue;
            auto found = fits.find(colour);
            if (found == fits.end()) {
                Fit fit{colour, marks.Find(colour)};
                if (fit.index <= 0) {
                    ZColour thread = colour;
                    if (NearestPaletteThread(palette, colour, thread)) {
                        fit.colour = thread;
                        fit.index = marks.Find(thread);
                        if (fit.index <= 0 && addThread) fit.index = addThread(thread);
                    }
                    // Counted once per distinct colour. A failed palette search leaves the colour
                    // as it is, with no index written.
                    if (fit.colour != colour) ++replaced;
                }
                found = fits.emplace(colour, fit).first;
            }
            const Fit& fit = found->second;
            if (fit.colour != colour) image.SetRaw(x, y, fit.colour);
            if (indexes && fit.index > 0) attr1.SetRaw(x, y, uint32_t(fit.index));
        }
    }
    return replaced;
}
