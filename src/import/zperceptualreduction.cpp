#include "import/zperceptualreduction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_map>
#include <vector>

#include "imaging/zcolourlab.h"

namespace {

// A rough CIEDE2000 without trigonometry keeps the nearest few; CIEDE2000 decides among them.
// Where the best of them is close (a CIEDE2000 difference up to 6) it is the best of all threads;
// farther away the two may rank threads differently and every thread is compared. The tests check the answers against a
// full CIEDE2000 search on the thread and bead palettes over a grid of the colour cube.
constexpr int kShortList = 12;
// Up to this CIEDE2000 difference the short list's best is the best of all threads.
constexpr float kShortListTrusted = 6.0f;
// Candidates for the k-medoids: the threads among the nearest few of any colour bin.
constexpr int kCandidatesPerBin = 4;
constexpr int kSwapPasses = 30;
// Error diffusion carries light up to this far below 0 or above 1.
constexpr float kDiffusionMargin = 0.25f;

struct Thread {
    ZColour colour;
    ZLab lab;
    ZLinearRgb linear;
    float chroma;
};

// CIEDE2000 squared without its trigonometry: the same lightness weight, the same stretch of
// the a axis near grey, the same chroma weight; the hue weight T and the blue rotation term are
// left out. Ranks threads almost as CIEDE2000 does, at a fraction of the cost.
inline float RoughDeltaE2000Squared(const ZLab& x, float cx, const ZLab& y, float cy) {
    const float meanC = 0.5f * (cx + cy);
    const float c2 = meanC * meanC, c7 = c2 * c2 * c2 * meanC;
    const float g = 1.0f + 0.5f * (1.0f - std::sqrt(c7 / (c7 + 6103515625.0f)));
    const float a1 = x.a * g, a2 = y.a * g;
    const float c1p = std::sqrt(a1 * a1 + x.b * x.b), c2p = std::sqrt(a2 * a2 + y.b * y.b);
    const float dL = x.L - y.L, dC = c1p - c2p, da = a1 - a2, db = x.b - y.b;
    const float dH2 = std::max(0.0f, da * da + db * db - dC * dC);
    const float l50 = (0.5f * (x.L + y.L) - 50.0f) * (0.5f * (x.L + y.L) - 50.0f);
    const float sl = 1.0f + 0.015f * l50 / std::sqrt(20.0f + l50);
    const float meanCp = 0.5f * (c1p + c2p);
    const float sc = 1.0f + 0.045f * meanCp, sh = 1.0f + 0.015f * meanCp;
    return dL * dL / (sl * sl) + dC * dC / (sc * sc) + dH2 / (sh * sh);
}

inline float Chroma(const ZLab& lab) { return std::sqrt(lab.a * lab.a + lab.b * lab.b); }

// Nearest of a set of threads: a short list by the rough measure, then CIEDE2000.
class NearestThread {
public:
    explicit NearestThread(const std::vector<Thread>& threads) : threads_(threads) {}
    int32_t Find(const ZLab& lab, float* difference = nullptr) const {
        const int32_t n = int32_t(threads_.size());
        const float chroma = Chroma(lab);
        int32_t ids[kShortList];
        float keys[kShortList];
        int kept = 0;
        for (int32_t i = 0; i < n; ++i) {
            const Thread& t = threads_[size_t(i)];
            const float d = RoughDeltaE2000Squared(lab, chroma, t.lab, t.chroma);
            if (kept == kShortList && d >= keys[kShortList - 1]) continue;
            int k = kept < kShortList ? kept++ : kShortList - 1;
            while (k > 0 && keys[k - 1] > d) {
                keys[k] = keys[k - 1];
                ids[k] = ids[k - 1];
                --k;
            }
            keys[k] = d;
            ids[k] = i;
        }
        int32_t best = -1;
        float bestDifference = std::numeric_limits<float>::max();
        for (int k = 0; k < kept; ++k) {
            const float d = DeltaE2000(lab, threads_[size_t(ids[k])].lab);
            if (d < bestDifference || (d == bestDifference && ids[k] < best)) {
                bestDifference = d;
                best = ids[k];
            }
        }
        // Far from every thread the two measures rank differently: then all threads are compared.
        if (bestDifference > kShortListTrusted && kept < n) {
            for (int32_t i = 0; i < n; ++i) {
                const float d = DeltaE2000(lab, threads_[size_t(i)].lab);
                if (d < bestDifference || (d == bestDifference && i < best)) {
                    bestDifference = d;
                    best = i;
                }
            }
        }
        if (difference) *difference = bestDifference;
        return best;
    }

private:
    const std::vector<Thread>& threads_;
};

Thread MakeThread(ZColour colour) {
    Thread t;
    t.colour = colour & 0xFFFFFF;
    t.linear = LinearOf(t.colour);
    t.lab = LabOfLinear(t.linear);
    t.chroma = std::sqrt(t.lab.a * t.lab.a + t.lab.b * t.lab.b);
    return t;
}

struct Bin {
    ZLab lab;
    double weight = 0;
};

// Colour bins of 5 bits per component (4 when a picture has very many colours), each at the
// mean CIELAB of its cells.
std::vector<Bin> GatherBins(const std::vector<ZLab>& cells, const std::vector<ZColour>& colours) {
    for (const int bits : {5, 4}) {
        const int shift = 8 - bits;
        std::unordered_map<uint32_t, size_t> index;
        std::vector<Bin> bins;
        std::vector<double> sumL, sumA, sumB;
        for (size_t i = 0; i < cells.size(); ++i) {
            const ZColour c = colours[i];
            const uint32_t key = (uint32_t(ZRed(c)) >> shift) << 16 | (uint32_t(ZGreen(c)) >> shift) << 8 |
                                 (uint32_t(ZBlue(c)) >> shift);
            auto [it, added] = index.try_emplace(key, bins.size());
            if (added) {
                bins.emplace_back();
                sumL.push_back(0);
                sumA.push_back(0);
                sumB.push_back(0);
            }
            const size_t b = it->second;
            bins[b].weight += 1;
            sumL[b] += cells[i].L;
            sumA[b] += cells[i].a;
            sumB[b] += cells[i].b;
        }
        if (bins.size() > 6000 && bits == 5) continue;
        for (size_t b = 0; b < bins.size(); ++b) {
            bins[b].lab = ZLab{float(sumL[b] / bins[b].weight), float(sumA[b] / bins[b].weight),
                               float(sumB[b] / bins[b].weight)};
        }
        return bins;
    }
    return {};
}

// Weighted k-medoids over the candidate threads: a greedy start, then best swaps.
class Medoids {
public:
    Medoids(const std::vector<Bin>& bins, const std::vector<Thread>& candidates)
        : bins_(bins), candidateCount_(candidates.size()), d_(bins.size() * candidates.size()) {
        for (size_t b = 0; b < bins.size(); ++b)
            for (size_t c = 0; c < candidates.size(); ++c) d_[b * candidateCount_ + c] = DeltaE2000(bins[b].lab, candidates[c].lab);
    }

    std::vector<size_t> Choose(size_t k) {
        k = std::min(k, candidateCount_);
        chosen_.clear();
        std::vector<char> taken(candidateCount_, 0);
        std::vector<float> nearest(bins_.size(), std::numeric_limits<float>::max());
        for (size_t step = 0; step < k; ++step) {
            double bestGain = -1;
            size_t best = 0;
            for (size_t c = 0; c < candidateCount_; ++c) {
                if (taken[c]) continue;
                double gain = 0;
                for (size_t b = 0; b < bins_.size(); ++b) {
                    const float d = D(b, c);
                    const float now = nearest[b] == std::numeric_limits<float>::max() ? 1e4f : nearest[b];
                    if (d < now) gain += bins_[b].weight * (now - d);
                }
                if (gain > bestGain) {
                    bestGain = gain;
                    best = c;
                }
            }
            taken[best] = 1;
            chosen_.push_back(best);
            for (size_t b = 0; b < bins_.size(); ++b) nearest[b] = std::min(nearest[b], D(b, best));
        }
        for (int pass = 0; pass < kSwapPasses && chosen_.size() > 0; ++pass) {
            if (!SwapOnce(taken)) break;
        }
        return chosen_;
    }

private:
    float D(size_t b, size_t c) const { return d_[b * candidateCount_ + c]; }

    // Nearest and second nearest chosen thread of every bin.
    void Assign() {
        const size_t n = bins_.size();
        n1_.assign(n, 0);
        d1_.assign(n, 0);
        d2_.assign(n, 0);
        for (size_t b = 0; b < n; ++b) {
            float first = std::numeric_limits<float>::max(), second = std::numeric_limits<float>::max();
            size_t at = 0;
            for (size_t s = 0; s < chosen_.size(); ++s) {
                const float d = D(b, chosen_[s]);
                if (d < first) {
                    second = first;
                    first = d;
                    at = s;
                } else if (d < second) {
                    second = d;
                }
            }
            n1_[b] = at;
            d1_[b] = first;
            d2_[b] = second == std::numeric_limits<float>::max() ? first + 1e4f : second;
        }
    }

    // The swap of one chosen thread for one candidate that lowers the weighted sum the most
    // (FastPAM1's bookkeeping: all chosen threads at once per candidate). False when none does.
    bool SwapOnce(std::vector<char>& taken) {
        Assign();
        const size_t k = chosen_.size();
        std::vector<double> delta(k);
        double bestDelta = 0;
        size_t bestCandidate = 0, bestSlot = 0;
        for (size_t c = 0; c < candidateCount_; ++c) {
            if (taken[c]) continue;
            std::fill(delta.begin(), delta.end(), 0.0);
            double shared = 0;
            for (size_t b = 0; b < bins_.size(); ++b) {
                const double w = bins_[b].weight;
                const float d = D(b, c);
                if (d < d1_[b]) {
                    // The bin moves to the candidate whichever chosen thread leaves.
                    shared += w * (d - d1_[b]);
                } else {
                    delta[n1_[b]] += w * (std::min(d, d2_[b]) - d1_[b]);
                }
            }
            for (size_t s = 0; s < k; ++s) {
                const double total = shared + delta[s];
                if (total < bestDelta - 1e-6) {
                    bestDelta = total;
                    bestCandidate = c;
                    bestSlot = s;
                }
            }
        }
        if (bestDelta >= -1e-6) return false;
        taken[chosen_[bestSlot]] = 0;
        taken[bestCandidate] = 1;
        chosen_[bestSlot] = bestCandidate;
        return true;
    }

    const std::vector<Bin>& bins_;
    size_t candidateCount_;
    std::vector<float> d_;
    std::vector<size_t> chosen_;
    std::vector<size_t> n1_;
    std::vector<float> d1_, d2_;
};

// Cells whose four neighbours all hold other threads.
int64_t CountIsolated(const std::vector<int32_t>& thread, int32_t w, int32_t h) {
    int64_t isolated = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t t = thread[size_t(y) * size_t(w) + size_t(x)];
            const bool same = (x > 0 && thread[size_t(y) * size_t(w) + size_t(x - 1)] == t) ||
                              (x + 1 < w && thread[size_t(y) * size_t(w) + size_t(x + 1)] == t) ||
                              (y > 0 && thread[size_t(y - 1) * size_t(w) + size_t(x)] == t) ||
                              (y + 1 < h && thread[size_t(y + 1) * size_t(w) + size_t(x)] == t);
            if (!same && (w > 1 || h > 1)) ++isolated;
        }
    }
    return isolated;
}

void CleanUp(std::vector<int32_t>& thread, const std::vector<ZLab>& cells, const std::vector<Thread>& chosen,
             int32_t w, int32_t h) {
    const std::vector<int32_t> before = thread;
    auto at = [&](int32_t x, int32_t y) { return before[size_t(y) * size_t(w) + size_t(x)]; };
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t t = at(x, y);
            const bool same = (x > 0 && at(x - 1, y) == t) || (x + 1 < w && at(x + 1, y) == t) ||
                              (y > 0 && at(x, y - 1) == t) || (y + 1 < h && at(x, y + 1) == t);
            if (same) continue;
            // The thread most of the eight neighbours hold (ties: the nearer in colour).
            int32_t ids[8];
            int counts[8];
            int kinds = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || x + dx < 0 || y + dy < 0 || x + dx >= w || y + dy >= h) continue;
                    const int32_t n = at(x + dx, y + dy);
                    int k = 0;
                    while (k < kinds && ids[k] != n) ++k;
                    if (k == kinds) {
                        ids[kinds] = n;
                        counts[kinds++] = 0;
                    }
                    ++counts[k];
                }
            }
            if (kinds == 0) continue;
            const ZLab& cell = cells[size_t(y) * size_t(w) + size_t(x)];
            int best = 0;
            for (int k = 1; k < kinds; ++k) {
                if (counts[k] > counts[best] ||
                    (counts[k] == counts[best] && DeltaE2000(cell, chosen[size_t(ids[k])].lab) <
                                                      DeltaE2000(cell, chosen[size_t(ids[best])].lab)))
                    best = k;
            }
            const float cost = DeltaE2000(cell, chosen[size_t(ids[best])].lab) - DeltaE2000(cell, chosen[size_t(t)].lab);
            if (cost <= kCleanupMaxCost) thread[size_t(y) * size_t(w) + size_t(x)] = ids[best];
        }
    }
}

// Error diffusion in linear light, full strength, serpentine rows (Floyd-Steinberg weights).
void Diffuse(std::vector<int32_t>& thread, const std::vector<ZColour>& colours, const std::vector<Thread>& chosen,
             int32_t w, int32_t h) {
    const NearestThread finder(chosen);
    std::vector<ZLinearRgb> here(size_t(w) + 2), next(size_t(w) + 2);
    auto load = [&](std::vector<ZLinearRgb>& row, int32_t y) {
        for (int32_t x = 0; x < w; ++x) row[size_t(x) + 1] = LinearOf(colours[size_t(y) * size_t(w) + size_t(x)]);
    };
    load(here, 0);
    for (int32_t y = 0; y < h; ++y) {
        const bool last = y + 1 >= h;
        if (!last) load(next, y + 1);
        const bool backwards = y % 2 == 1;
        for (int32_t i = 0; i < w; ++i) {
            const int32_t x = backwards ? w - 1 - i : i;
            const int step = backwards ? -1 : 1;
            // The thread is chosen for the light the cell can show; the error carried on keeps a
            // margin beyond it (no error is lost at the edges of the range, and none piles up
            // without bound where the threads cannot reach a colour).
            ZLinearRgb v = here[size_t(x) + 1];
            v.r = std::clamp(v.r, -kDiffusionMargin, 1.0f + kDiffusionMargin);
            v.g = std::clamp(v.g, -kDiffusionMargin, 1.0f + kDiffusionMargin);
            v.b = std::clamp(v.b, -kDiffusionMargin, 1.0f + kDiffusionMargin);
            const ZLinearRgb shown{std::clamp(v.r, 0.0f, 1.0f), std::clamp(v.g, 0.0f, 1.0f), std::clamp(v.b, 0.0f, 1.0f)};
            const int32_t t = finder.Find(LabOfLinear(shown));
            thread[size_t(y) * size_t(w) + size_t(x)] = t;
            const ZLinearRgb& c = chosen[size_t(t)].linear;
            const float er = v.r - c.r, eg = v.g - c.g, eb = v.b - c.b;
            auto add = [](ZLinearRgb& p, float f, float r, float g, float b) {
                p.r += r * f;
                p.g += g * f;
                p.b += b * f;
            };
            const size_t s = size_t(x) + 1;
            if (x + step >= 0 && x + step < w) add(here[s + step], 7.0f / 16, er, eg, eb);
            if (!last) {
                if (x - step >= 0 && x - step < w) add(next[s - step], 3.0f / 16, er, eg, eb);
                add(next[s], 5.0f / 16, er, eg, eb);
                if (x + step >= 0 && x + step < w) add(next[s + step], 1.0f / 16, er, eg, eb);
            }
        }
        std::swap(here, next);
    }
}

}  // namespace

int32_t NearestByDeltaE2000(ZColour colour, const ZColourItems& list) {
    const ZLab lab = LabOf(colour);
    int32_t best = -1;
    float bestDifference = std::numeric_limits<float>::max();
    for (size_t i = 0; i < list.size(); ++i) {
        const float d = DeltaE2000(lab, LabOf(list[i].col));
        if (d < bestDifference) {
            bestDifference = d;
            best = int32_t(i);
        }
    }
    return best;
}

int32_t NearestThreadIndex(ZColour colour, const ZColourItems& list) {
    std::vector<Thread> threads;
    threads.reserve(list.size());
    for (const ZTaggedColour& item : list) threads.push_back(MakeThread(item.col));
    return NearestThread(threads).Find(LabOf(colour));
}

// Gives every unused chosen slot a palette thread not chosen yet that is the nearest thread of
// some cell (so that cell will take it), trying the cells farthest from their own thread first.
// `nearest` and `nearestDifference` are every cell's nearest thread of the whole palette. Returns
// the slots filled.
size_t FillUnusedThreads(const std::vector<size_t>& unused, const std::vector<Thread>& threads,
                         const std::vector<int32_t>& nearest, const std::vector<float>& nearestDifference,
                         const std::vector<float>& difference, std::vector<Thread>& chosen) {
    const size_t cellCount = nearest.size();
    std::vector<size_t> farthest;
    for (size_t i = 0; i < cellCount; ++i)
        if (nearestDifference[i] < difference[i]) farthest.push_back(i);
    std::sort(farthest.begin(), farthest.end(),
              [&difference](size_t a, size_t b) { return difference[a] > difference[b]; });
    std::vector<char> taken(threads.size(), 0);
    for (size_t t = 0; t < threads.size(); ++t)
        taken[t] = std::any_of(chosen.begin(), chosen.end(),
                               [&](const Thread& c) { return c.colour == threads[t].colour; });
    size_t filled = 0, next = 0;
    for (const size_t slot : unused) {
        bool found = false;
        for (; next < farthest.size() && !found; ++next) {
            const size_t t = size_t(nearest[farthest[next]]);
            if (taken[t]) continue;
            chosen[slot] = threads[t];
            taken[t] = 1;
            found = true;
            ++filled;
        }
        if (!found) break;
    }
    return filled;
}

bool ReducePerceptual(ZDIB& work, const ZColourItems& palette, const ZPerceptualOptions& options, ZColourItems& list,
                      ZPerceptualReport* report) {
    if (!work.HasPixels() || work.BitsPerPixel() != 24) return false;
    try {
        std::vector<Thread> threads;
        for (const ZTaggedColour& item : palette) {
            const ZColour c = item.col & 0xFFFFFF;
            if (std::none_of(threads.begin(), threads.end(), [c](const Thread& t) { return t.colour == c; }))
                threads.push_back(MakeThread(c));
        }
        if (threads.empty()) return false;
        const int32_t w = work.Width(), h = work.Height();
        const size_t cellCount = size_t(w) * size_t(h);
        std::vector<ZColour> colours(cellCount);
        std::vector<ZLab> cells(cellCount);
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* row = work.Row(y);
            for (int32_t x = 0; x < w; ++x) {
                const ZColour c = ZRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                colours[size_t(y) * size_t(w) + size_t(x)] = c;
            }
        }
        // Photographs repeat colours; each distinct colour is converted once.
        {
            std::unordered_map<ZColour, ZLab> seen;
            for (size_t i = 0; i < cellCount; ++i) {
                auto [it, added] = seen.try_emplace(colours[i]);
                if (added) it->second = LabOf(colours[i]);
                cells[i] = it->second;
            }
        }

        // Candidates: threads among the nearest few of any bin.
        const std::vector<Bin> bins = GatherBins(cells, colours);
        std::vector<char> isCandidate(threads.size(), 0);
        for (const Bin& bin : bins) {
            std::vector<std::pair<float, size_t>> nearest;
            nearest.reserve(threads.size());
            const float chroma = Chroma(bin.lab);
            for (size_t t = 0; t < threads.size(); ++t)
                nearest.emplace_back(RoughDeltaE2000Squared(bin.lab, chroma, threads[t].lab, threads[t].chroma), t);
            const size_t keep = std::min<size_t>(kShortList * 2, nearest.size());
            std::partial_sort(nearest.begin(), nearest.begin() + long(keep), nearest.end());
            for (size_t i = 0; i < keep; ++i) nearest[i].first = DeltaE2000(bin.lab, threads[nearest[i].second].lab);
            std::sort(nearest.begin(), nearest.begin() + long(keep));
            for (size_t i = 0; i < std::min<size_t>(kCandidatesPerBin, keep); ++i) isCandidate[nearest[i].second] = 1;
        }
        std::vector<Thread> candidates;
        for (size_t t = 0; t < threads.size(); ++t)
            if (isCandidate[t]) candidates.push_back(threads[t]);
        const size_t wanted = size_t(std::max(1, options.colours));
        if (candidates.size() < wanted) candidates = threads;

        Medoids medoids(bins, candidates);
        std::vector<Thread> chosen;
        for (size_t c : medoids.Choose(wanted)) chosen.push_back(candidates[c]);

        // Every cell its nearest chosen thread. A chosen thread no cell takes is traded for a free
        // thread that some cell is nearer to than to its own, the cells farthest from their own
        // first: that cell then takes it. Only when no cell is nearer to any free thread (every
        // cell already has the nearest thread of the palette) are the unused threads dropped, so
        // fewer threads come out only for pictures with fewer distinct thread colours. Dithering
        // mixes the chosen threads instead, so there every chosen thread stays.
        std::vector<int32_t> thread(cellCount);
        std::vector<float> difference(cellCount);
        // Every cell's nearest thread of the whole palette, for the trading below (each colour once;
        // found when the first unused thread turns up).
        std::vector<int32_t> nearest;
        std::vector<float> nearestDifference;
        const auto findNearest = [&] {
            nearest.resize(cellCount);
            nearestDifference.resize(cellCount);
            const NearestThread all(threads);
            std::unordered_map<ZColour, std::pair<int32_t, float>> seen;
            for (size_t i = 0; i < cellCount; ++i) {
                auto [it, added] = seen.try_emplace(colours[i]);
                if (added) it->second.first = all.Find(cells[i], &it->second.second);
                nearest[i] = it->second.first;
                nearestDifference[i] = it->second.second;
            }
        };
        size_t mostUsed = 0, stalled = 0;
        for (size_t round = 0; round <= wanted + 8 && !options.dithering; ++round) {
            const NearestThread finder(chosen);
            for (size_t i = 0; i < cellCount; ++i) thread[i] = finder.Find(cells[i], &difference[i]);
            std::vector<int64_t> used(chosen.size(), 0);
            for (int32_t t : thread) ++used[size_t(t)];
            std::vector<size_t> unused;
            for (size_t s = 0; s < chosen.size(); ++s)
                if (used[s] == 0) unused.push_back(s);
            if (unused.empty()) break;
            // New threads can take the cells of others: rounds that use no more threads than the
            // best before are allowed twice, then the unused threads are dropped.
            const size_t usedCount = chosen.size() - unused.size();
            stalled = usedCount > mostUsed ? 0 : stalled + 1;
            mostUsed = std::max(mostUsed, usedCount);
            size_t filled = 0;
            if (nearest.empty()) findNearest();
            if (round < wanted + 8 && stalled <= 2)
                filled = FillUnusedThreads(unused, threads, nearest, nearestDifference, difference, chosen);
            if (filled == 0) {
                // The picture has no more different colours to give: drop the unused threads.
                std::vector<Thread> kept;
                for (size_t s = 0; s < chosen.size(); ++s)
                    if (used[s] > 0) kept.push_back(chosen[s]);
                chosen = kept;
                const NearestThread keptFinder(chosen);
                for (size_t i = 0; i < cellCount; ++i) thread[i] = keptFinder.Find(cells[i], &difference[i]);
                break;
            }
        }

        if (options.dithering) Diffuse(thread, colours, chosen, w, h);
        const double isolatedBefore = double(CountIsolated(thread, w, h)) / double(cellCount);
        if (options.cleanup) CleanUp(thread, cells, chosen, w, h);
        const double isolatedAfter = double(CountIsolated(thread, w, h)) / double(cellCount);

        // The list, most used first; the cells take their thread's colour.
        std::vector<int64_t> used(chosen.size(), 0);
        for (int32_t t : thread) ++used[size_t(t)];
        std::vector<size_t> order(chosen.size());
        for (size_t s = 0; s < order.size(); ++s) order[s] = s;
        std::stable_sort(order.begin(), order.end(), [&used](size_t a, size_t b) { return used[a] > used[b]; });
        list.clear();
        for (size_t s : order) list.push_back(ZTaggedColour{chosen[s].colour, 0});
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* row = work.Row(y);
            for (int32_t x = 0; x < w; ++x) {
                const ZColour c = chosen[size_t(thread[size_t(y) * size_t(w) + size_t(x)])].colour;
                row[3 * x] = uint8_t(ZBlue(c));
                row[3 * x + 1] = uint8_t(ZGreen(c));
                row[3 * x + 2] = uint8_t(ZRed(c));
            }
        }
        if (report) {
            report->threads = int(chosen.size());
            report->isolatedBefore = isolatedBefore;
            report->isolatedAfter = isolatedAfter;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
