#include "imaging/zcolourcount.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>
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

// The candidate nearest to a colour (the colour itself without candidates).
ZColor NearestCandidate(ZColor c, const ZColorList* candidates) {
    if (candidates == nullptr || candidates->empty()) return c;
    return FindNearestColor(c, *candidates).color;
}

// Adds, one at a time, the nearest candidate of the pixel farthest from every list colour; a
// pixel whose nearest candidate the list already holds is passed over for the next farthest.
void TopUp(const ZDIB& work, const ZColorList* candidates, size_t wanted, ZColorList& list) {
    const size_t pixels = size_t(work.Width()) * size_t(work.Height());
    std::vector<std::pair<int64_t, ZColor>> far;
    std::unordered_set<ZColor> tried;
    while (list.size() < wanted) {
        const ZNearestColorFinder finder(list);
        if (!finder.Ok()) return;
        far.clear();
        far.reserve(pixels);
        for (int32_t y = 0; y < work.Height(); ++y) {
            const uint8_t* row = work.Row(y);
            for (int32_t x = 0; x < work.Width(); ++x) {
                const ZColor c = ZRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                const int64_t d =
                    list.empty() ? 1 : Distance2(c, finder.Find(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
                if (d > 0) far.emplace_back(d, c);
            }
        }
        // The farthest pixel first; usually its thread is new, so one pass finds it.
        bool added = false;
        while (!added) {
            const auto farthest = std::max_element(far.begin(), far.end());
            if (farthest == far.end() || farthest->first < 0) break;
            const ZColor colour = farthest->second;
            farthest->first = -1;
            if (!tried.insert(colour).second) continue;
            const ZColor thread = NearestCandidate(colour, candidates);
            if (Holds(list, thread)) continue;
            list.push_back(ZColTableItem{thread, 0});
            added = true;
        }
        if (!added) return;  // every pixel's nearest candidate is in the list already
    }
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
    TopUp(work, candidates, wanted, list);
}
