#pragma once
// Operations on colour lists (ZLArray<ZTaggedColour>): nearest colour, mapping one list onto
// another, removal of near duplicates, and a search object for the per-pixel loops.
#include <cstdint>
#include <memory>

#include "lib/zarray.h"
#include "lib/zcolour.h"

using ZColourItems = ZLArray<ZTaggedColour>;

struct ZNearestColour {
    int32_t index = 0;
    ZColour colour = 0;
    bool operator==(const ZNearestColour&) const = default;
};

// The entry with the smallest squared RGB distance; of equally near entries the first wins.
// An empty list gives index 0 and colour 0.
ZNearestColour FindNearestColour(ZColour colour, const ZColourItems& list);

// Replaces each colour of the list by its nearest colour in the palette list; tags stay. An
// empty palette leaves the list as it is (there is nothing to map onto).
void MapColourList(const ZColourItems& palette, ZColourItems& list);

// Walks the entries in order; for each entry still present, every later entry whose squared
// distance to it is below radius² (below 1 when the radius is under 1, so only equal colours)
// is removed. Survivors keep their order.
void RemoveNearDuplicates(ZColourItems& list, double radius);

// Nearest-colour search for loops over many pixels: the list is unpacked once into component
// arrays, so each search is a plain integer loop without allocation. Same answers as
// FindNearestColour.
class ZNearestColourFinder {
public:
    // Fails (Ok() false) only when the unpacked copy cannot be allocated.
    explicit ZNearestColourFinder(const ZColourItems& list);
    bool Ok() const { return ok_; }
    bool Empty() const { return count_ == 0; }
    int32_t Size() const { return count_; }

    int32_t FindIndex(int r, int g, int b) const {
        // Components inside 0..255 take the packed search (four entries per step); anything
        // else, and builds without SSE2, the plain loop. Both give the same index.
        if (packed_ && (unsigned(r) | unsigned(g) | unsigned(b)) <= 255u) return FindIndexPacked(r, g, b);
        return FindIndexPlain(r, g, b);
    }
    int32_t FindIndexPlain(int r, int g, int b) const {
        int32_t best = 0;
        int bestDistance = 999999;
        const Entry* e = entries_.get();
        for (int32_t i = 0; i < count_; ++i) {
            const int dr = r - e[i].r, dg = g - e[i].g, db = b - e[i].b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }
    // The colour of entry FindIndex(...); 0 for an empty list.
    ZColour Find(int r, int g, int b) const { return count_ == 0 ? 0 : entries_[FindIndex(r, g, b)].colour; }
    ZColour ColourAt(int32_t index) const { return entries_[index].colour; }

private:
    struct Entry {
        int r, g, b;
        ZColour colour;
    };
    // Groups of four entries as 16-bit lanes: red and green interleaved, then blue and zero, so
    // that one multiply-add per group gives dr² + dg² and db². Groups are padded with entries
    // far from every colour. Null where the packed search is not built in.
    int32_t FindIndexPacked(int r, int g, int b) const;
    std::unique_ptr<Entry[]> entries_;
    std::unique_ptr<int16_t[]> packed_;
    int32_t groups_ = 0;
    int32_t count_ = 0;
    bool ok_ = true;
};
