/*
 * Swaps one raw pixel value for another in place. 8-bit planes are compared byte by byte; every
 * other depth goes through GetRaw and SetRaw. The work sits between start and end notifications.
 */
#include "imaging/zimagefilter_replace.h"

bool ZReplaceFilter::FilterInPlace(ZDIB& dib) {
    if (!RequirePixels(dib)) return false;
    SendStart();
    if (dib.BitsPerPixel() == 8) {
        // Colour-index planes: compare bytes directly (a from value above 255 never matches).
        if (from_ <= 0xFF) {
            const uint8_t from = uint8_t(from_), to = uint8_t(to_);
            for (int32_t y = 0; y < dib.Height(); ++y) {
                uint8_t* row = dib.Row(y);
                for (int32_t x = 0; x < dib.Width(); ++x) {
                    if (row[x] == from) row[x] = to;
                }
            }
        }
    } else {
        for (int32_t y = 0; y < dib.Height(); ++y) {
            for (int32_t x = 0; x < dib.Width(); ++x) {
                if (dib.GetRaw(x, y) == from_) dib.SetRaw(x, y, to_);
            }
        }
    }
    SendEnd();
    return true;
}
