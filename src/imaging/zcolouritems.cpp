/*
 * Implements the colour list operations as linear searches over the list. ZNearestColourFinder
 * unpacks a list once into integer components and, with SSE2, also into groups of four entries;
 * FindIndex then chooses the packed or the plain search for each query. MapColourList uses the
 * finder and falls back to FindNearestColour for each colour when the finder could not allocate.
 */
#include "imaging/zcolouritems.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

ZNearestColour FindNearestColour(ZColour colour, const ZColourItems& list) {
    ZNearestColour best;
    // The start value lies above 3 × 255² = 195075, the largest squared distance of 8-bit
    // components, and the strict comparison keeps the first of equally near entries.
    int bestDistance = 999999;
    for (size_t i = 0; i < list.size(); ++i) {
        const int d = ZColourDistance2(colour, list[i].col);
        if (d < bestDistance) {
            bestDistance = d;
            best.index = int32_t(i);
            best.colour = list[i].col;
        }
    }
    return best;
}

void MapColourList(const ZColourItems& palette, ZColourItems& list) {
    if (palette.empty()) return;
    ZNearestColourFinder finder(palette);
    if (!finder.Ok()) {
        for (ZTaggedColour& item : list) item.col = FindNearestColour(item.col, palette).colour;
        return;
    }
    for (ZTaggedColour& item : list)
        item.col = finder.Find(ZRed(item.col), ZGreen(item.col), ZBlue(item.col));
}

void RemoveNearDuplicates(ZColourItems& list, double radius) {
    // For radius 2 the limit is 4, so colours one step apart in two components (distance² 2)
    // merge, while colours two steps apart in one component (distance² 4) do not.
    const double limit = radius < 1.0 ? 1.0 : radius * radius;
    std::vector<bool> removed(list.size(), false);
    for (size_t i = 0; i < list.size(); ++i) {
        if (removed[i]) continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (!removed[j] && double(ZColourDistance2(list[i].col, list[j].col)) < limit) removed[j] = true;
        }
    }
    // The compaction works in place: kept never passes i, so survivors only move down and keep
    // their order.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!removed[i]) list[kept++] = list[i];
    }
    list.resize(kept);
}

ZNearestColourFinder::ZNearestColourFinder(const ZColourItems& list) {
    if (list.empty()) return;
    // An empty list leaves entries_ null with count 0 and Ok() true, and Find then answers 0.
    entries_.reset(new (std::nothrow) Entry[list.size()]);
    if (!entries_) {
        ok_ = false;
        return;
    }
    count_ = int32_t(list.size());
    for (int32_t i = 0; i < count_; ++i) {
        const ZColour c = list[size_t(i)].col;
        entries_[i] = Entry{int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c)), c};
    }
#if defined(__SSE2__)
    // A padding entry at 1000 is farther from any colour of 0..255 than every real entry, and
    // its squares still fit the 32-bit sums.
    constexpr int16_t kFar = 1000;
    // Five entries give two groups; the second holds one real entry and three padding lanes.
    groups_ = (count_ + 3) / 4;
    packed_.reset(new (std::nothrow) int16_t[size_t(groups_) * 16]);
    if (!packed_) return;  // the plain search still answers
    for (int32_t i = 0; i < groups_ * 4; ++i) {
        int16_t* group = packed_.get() + size_t(i / 4) * 16;
        const int lane = i % 4;
        const bool real = i < count_;
        // In each group the first eight lanes are r0 g0 r1 g1 r2 g2 r3 g3 and the last eight are
        // b0 0 b1 0 b2 0 b3 0.
        group[2 * lane] = real ? int16_t(entries_[i].r) : kFar;
        group[2 * lane + 1] = real ? int16_t(entries_[i].g) : kFar;
        group[8 + 2 * lane] = real ? int16_t(entries_[i].b) : kFar;
        group[8 + 2 * lane + 1] = 0;
    }
#endif
}

int32_t ZNearestColourFinder::FindIndexPacked(int r, int g, int b) const {
#if defined(__SSE2__)
    // Each lane keeps its smallest distance and, with the strict comparison, the first index
    // that reached it; of the four lanes the smallest distance wins, ties to the lower index.
    // That is the first entry at the smallest distance, as in the plain loop.
    const __m128i queryRg = _mm_set1_epi32(int((uint32_t(g) << 16) | uint32_t(r)));
    const __m128i queryB = _mm_set1_epi32(b);
    const __m128i four = _mm_set1_epi32(4);
    __m128i best = _mm_set1_epi32(INT_MAX);
    __m128i bestIndex = _mm_setzero_si128();
    __m128i index = _mm_setr_epi32(0, 1, 2, 3);
    const int16_t* group = packed_.get();
    for (int32_t k = 0; k < groups_; ++k, group += 16) {
        const __m128i drg = _mm_sub_epi16(queryRg, _mm_loadu_si128(reinterpret_cast<const __m128i*>(group)));
        const __m128i db = _mm_sub_epi16(queryB, _mm_loadu_si128(reinterpret_cast<const __m128i*>(group + 8)));
        // For query (10, 20, 30) and entry (12, 20, 27), madd gives 4 + 0 and 9, so d is 13.
        const __m128i d = _mm_add_epi32(_mm_madd_epi16(drg, drg), _mm_madd_epi16(db, db));
        const __m128i less = _mm_cmplt_epi32(d, best);
        // SSE2 has no blend, so masks select d where it is smaller. Lane j thereby scans entries
        // j, j+4, j+8 and so on.
        best = _mm_or_si128(_mm_and_si128(less, d), _mm_andnot_si128(less, best));
        bestIndex = _mm_or_si128(_mm_and_si128(less, index), _mm_andnot_si128(less, bestIndex));
        index = _mm_add_epi32(index, four);
    }
    alignas(16) int32_t distances[4], indices[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(distances), best);
    _mm_store_si128(reinterpret_cast<__m128i*>(indices), bestIndex);
    int lane = 0;
    for (int i = 1; i < 4; ++i) {
        if (distances[i] < distances[lane] || (distances[i] == distances[lane] && indices[i] < indices[lane]))
            lane = i;
    }
    return indices[lane];
#else
    return FindIndexPlain(r, g, b);
#endif
}
