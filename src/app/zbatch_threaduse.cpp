/*
 * Writes one thread's use, or the chart's totals, as members of the JSON object the caller has
 * open. A bead chart gets only a bead count; thread gets metres and skeins rounded for reading,
 * and the skeins to buy as a whole number.
 */
#include "app/zbatch_threaduse.h"

#include <cmath>

namespace {
// Metres to one decimal, skeins to two: what a stitcher reads.
double Rounded(double value, double step) { return std::round(value / step) * step; }
}  // namespace

void WriteThreadUse(ZJsonWriter& json, const ZThreadUse& use) {
    if (use.beads) {
        json.Key("beads");
        json.Int(use.beadCount);
        return;
    }
    json.Key("threadMetres");
    // For example, 12.34 metres is written as 12.3, and 1.236 skeins as 1.24.
    json.Number(Rounded(use.metres, 0.1));
    json.Key("skeins");
    json.Number(Rounded(use.skeins, 0.01));
    json.Key("skeinsToBuy");
    json.Int(use.skeinsToBuy);
}

void WriteThreadUseTotals(ZJsonWriter& json, const ZChartThreadUse& use) {
    if (use.beadChart) {
        json.Key("beads");
        json.Int(use.beads);
        return;
    }
    json.Key("threadMetres");
    json.Number(Rounded(use.metres, 0.1));
    json.Key("skeinsToBuy");
    json.Int(use.skeinsToBuy);
}
