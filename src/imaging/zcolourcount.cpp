#include "imaging/zcolourcount.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <queue>
#include <vector>


namespace {

int64_t Distance2(ZColour a, ZColour b) {
    const int64_t dr = int64_t(ZRed(a)) - ZRed(b), dg = int64_t(ZGreen(a)) - ZGreen(b),
                  db = int64_t(ZBlue(a)) - ZBlue(b);
    return dr * dr + dg * dg + db * db;
}

bool Holds(const ZColourItems& list, ZColour c) {
    return std::any_of(list.begin(), list.end(), [c](const ZTaggedColour& i) { return i.col == c; });
}

// Pixels per list colour, each pixel counted for its nearest list colour.
std::vector<int64_t> PixelCounts(const ZDIB& work, const ZColourItems& list) {
    std::vector<int64_t> counts(list.size(), 0);
    const ZNearestColourFinder finder(list);
    if (!finder.Ok() || finder.Empty()) return counts;
    for (int32_t y = 0; y < work.Height(); ++y) {
        const uint8_t* row = work.Row(y);
        // Neighbouring pixels often share a colour: reuse the last answer.
        uint32_t lastColour = 0xFFFFFFFFu;
        size_t lastIndex = 0;
        for (int32_t x = 0; x < work.Width(); ++x) {
            const uint32_t colour = uint32_t(row[3 * x]) | uint32_t(row[3 * x + 1]) << 8 | uint32_t(row[3 * x + 2]) << 16;
            if (colour != lastColour) {
                lastColour = colour;
                lastIndex = size_t(finder.FindIndex(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
            }
            ++counts[lastIndex];
        }
    }
    return counts;
}

void Trim(const ZDIB& work, size_t wanted, ZColourItems& list) {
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
ZColour NearestCandidate(ZColour c, const ZColourItems* candidates) {
    if (candidates == nullptr || candidates->empty()) return c;
    return FindNearestColour(c, *candidates).colour;
}

// Adds, one at a time, the nearest candidate of the pixel colour farthest from every list colour;
// a colour whose nearest candidate the list already holds is passed over for the next farthest.
// Distances only shrink as colours join, so a heap of possibly stale distances finds the farthest
// colour without measuring every colour again (lazy greedy).
void TopUp(const ZDIB& work, const ZColourItems* candidates, size_t wanted, ZColourItems& list) {
    const std::vector<ZColour> colours = DistinctColours(work);

    struct Entry {
        int64_t distance;  // to the first `measured` list colours
        size_t measured;
        ZColour colour;
        bool operator<(const Entry& o) const { return distance < o.distance; }
    };
    auto distanceFrom = [&list](ZColour c, size_t from, int64_t known) {
        for (size_t i = from; i < list.size(); ++i) known = std::min(known, Distance2(c, list[i].col));
        return known;
    };
    std::priority_queue<Entry> heap;
    for (const ZColour c : colours) {
        const int64_t d = list.empty() ? 1 : distanceFrom(c, 0, std::numeric_limits<int64_t>::max());
        if (d > 0) heap.push({d, list.size(), c});
    }
    while (list.size() < wanted && !heap.empty()) {
        Entry top = heap.top();
        heap.pop();
        if (top.measured < list.size()) {
            top.distance = distanceFrom(top.colour, top.measured, top.distance);
            top.measured = list.size();
            if (top.distance > 0) heap.push(top);
            continue;
        }
        const ZColour thread = NearestCandidate(top.colour, candidates);
        if (!Holds(list, thread)) list.push_back(ZTaggedColour{thread, 0});
    }
}

}  // namespace

// The distinct colours of a 24-bit picture in ascending order. Small pictures sort their colours.
// Pictures of cells (up to 2^18 pixels) sort them by two counting passes of 12 bits, whose two
// arrays take no more memory than the bit per possible colour (2 MiB) that the largest pictures
// mark and read in order: that bitmap's pages would all be touched for any photo.
std::vector<ZColour> DistinctColours(const ZDIB& work) {
    constexpr size_t kSortBelow = 16384;
    constexpr size_t kRadixBelow = size_t(1) << 18;
    const size_t pixels = size_t(work.Width()) * size_t(work.Height());
    std::vector<ZColour> colours;
    if (pixels < kSortBelow) {
        colours.reserve(pixels);
        for (int32_t y = 0; y < work.Height(); ++y) {
            const uint8_t* row = work.Row(y);
            for (int32_t x = 0; x < work.Width(); ++x) colours.push_back(ZRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
        }
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        return colours;
    }
    if (pixels < kRadixBelow) {
        std::vector<ZColour> keys(pixels), sorted(pixels);
        std::vector<uint32_t> low(4097, 0), high(4097, 0);
        size_t k = 0;
        for (int32_t y = 0; y < work.Height(); ++y) {
            const uint8_t* row = work.Row(y);
            for (int32_t x = 0; x < work.Width(); ++x, ++k) {
                const ZColour c = ZRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                keys[k] = c;
                ++low[(c & 0xFFF) + 1];
                ++high[(c >> 12) + 1];
            }
        }
        for (size_t d = 1; d <= 4096; ++d) {
            low[d] += low[d - 1];
            high[d] += high[d - 1];
        }
        // Stable passes, low digit first: the second leaves the keys in ascending order.
        for (const ZColour c : keys) sorted[low[c & 0xFFF]++] = c;
        for (const ZColour c : sorted) keys[high[c >> 12]++] = c;
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }
    std::vector<uint64_t> seen(size_t(1) << 18, 0);  // one bit for each of the 2^24 colours
    size_t distinct = 0;
    for (int32_t y = 0; y < work.Height(); ++y) {
        const uint8_t* row = work.Row(y);
        for (int32_t x = 0; x < work.Width(); ++x) {
            const ZColour c = ZRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            uint64_t& word = seen[c >> 6];
            const uint64_t bit = uint64_t(1) << (c & 63);
            distinct += (word & bit) == 0;
            word |= bit;
        }
    }
    colours.reserve(distinct);
    for (size_t w = 0; w < seen.size(); ++w) {
        for (uint64_t word = seen[w]; word != 0; word &= word - 1)
            colours.push_back(ZColour((w << 6) | size_t(__builtin_ctzll(word))));
    }
    return colours;
}

void FitColourCount(const ZDIB& work, const ZColourItems* candidates, int colours, ZColourItems& list) {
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
