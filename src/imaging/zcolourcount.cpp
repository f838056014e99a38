#include "imaging/zcolourcount.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>


namespace {

int64_t Distance2(ZColor a, ZColor b) {
    const int64_t dr = int64_t(ZRed(a)) - ZRed(b), dg = int64_t(ZGreen(a)) - ZGreen(b),
                  db = int64_t(ZBlue(a)) - ZBlue(b);
    return dr * dr + dg * dg + db * db;
}

bool Holds(const ZColorList& list, ZColor c) {
    return std::any_of(list.begin(), list.end(), [c](const ZColTableItem& i) { return i.col == c; });
}

// Pixels per list colour, each pixel counted for its nearest list colour.
std::vector<int64_t> PixelCounts(const ZDIB& work, const ZColorList& list) {
    std::vector<int64_t> counts(list.size(), 0);
    const ZNearestColorFinder finder(list);
    if (!finder.Ok() || finder.Empty()) return counts;
    for (int32_t y = 0; y < work.Height(); ++y) {
        const uint8_t* row = work.Row(y);
        for (int32_t x = 0; x < work.Width(); ++x)
            ++counts[size_t(finder.FindIndex(row[3 * x + 2], row[3 * x + 1], row[3 * x]))];
    }
    return counts;
}

void Trim(const ZDIB& work, size_t wanted, ZColorList& list) {
    std::vector<int64_t> counts = PixelCounts(work, list);
    while (list.size() > wanted && list.size() > 1) {
        size_t drop = 0, heir = 0;
        double cheapest = std::numeric_limits<double>::max();
        for (size_t i = 0; i < list.size(); ++i) {
            int64_t nearest = std::numeric_limits<int64_t>::max();
            size_t at = i;
            for (size_t j = 0; j < list.size(); ++j) {
                if (j == i) continue;
                const int64_t d = Distance2(list[i].col, list[j].col);
                if (d < nearest) {
                    nearest = d;
                    at = j;
                }
            }
            const double cost = double(counts[i]) * double(nearest);
            if (cost < cheapest) {
                cheapest = cost;
                drop = i;
                heir = at;
            }
        }
        counts[heir] += counts[drop];
        counts.erase(counts.begin() + long(drop));
        list.erase(list.begin() + long(drop));
    }
}

// Adds colours of `extra` that the list lacks, the farthest from the list first.
void TopUp(ZColorList extra, size_t wanted, ZColorList& list) {
    while (list.size() < wanted) {
        size_t best = extra.size();
        int64_t farthest = 0;
        for (size_t i = 0; i < extra.size(); ++i) {
            if (Holds(list, extra[i].col)) continue;
            int64_t nearest = std::numeric_limits<int64_t>::max();
            for (const ZColTableItem& item : list) nearest = std::min(nearest, Distance2(extra[i].col, item.col));
            if (list.empty()) nearest = 1;
            if (nearest > farthest) {
                farthest = nearest;
                best = i;
            }
        }
        if (best == extra.size()) return;
        list.push_back(ZColTableItem{extra[best].col, 0});
        extra.erase(extra.begin() + long(best));
    }
}

// The nearest candidate of every pixel (the pixels' own colours without candidates), each once.
ZColorList PixelThreads(const ZDIB& work, const ZColorList* candidates) {
    ZColorList found;
    const bool mapped = candidates != nullptr && !candidates->empty();
    std::vector<char> seen(mapped ? candidates->size() : 0, 0);
    const ZNearestColorFinder finder(mapped ? *candidates : ZColorList{});
    for (int32_t y = 0; y < work.Height(); ++y) {
        const uint8_t* row = work.Row(y);
        for (int32_t x = 0; x < work.Width(); ++x) {
            if (mapped) {
                const int32_t i = finder.FindIndex(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                if (!seen[size_t(i)]) {
                    seen[size_t(i)] = 1;
                    found.push_back(ZColTableItem{finder.ColorAt(i), 0});
                }
            } else {
                const ZColor c = ZRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                if (found.size() < 4096 && !Holds(found, c)) found.push_back(ZColTableItem{c, 0});
            }
        }
    }
    return found;
}

}  // namespace

void FitColourCount(const ZDIB& work, const ZColorList* candidates, int colours, ZColorList& list) {
    if (!work.HasPixels() || work.BitsPerPixel() != 24 || colours < 1) return;
    const size_t wanted = size_t(colours);
    if (list.size() > wanted) {
        Trim(work, wanted, list);
        return;
    }
    if (list.size() == wanted) return;
    // Only threads that some pixel has as its nearest: each one added takes at least that pixel.
    TopUp(PixelThreads(work, candidates), wanted, list);
}
