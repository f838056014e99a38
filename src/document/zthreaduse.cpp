#include "document/zthreaduse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "document/zchartinfo.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"

ZClothCell ClothCellOf(const ZChartInfo& info) {
    const ZChartSettings& s = info.settings;
    double across = s.horizontalCount > 0 ? s.horizontalCount : info.horizontalCountInt;
    double down = s.verticalCount > 0 ? s.verticalCount : across;
    const double perStitch = s.clothKind == kClothAida ? 1.0 : std::max<int>(info.threadsPerStitch, 1);
    // Counts per inch are turned into stitches per centimetre; a count not set reads as 14 per inch.
    const double inch = info.countUnit == 0 ? 1.0 : 2.54;
    auto side = [&](double count) {
        const double perCm = count > 0 && std::isfinite(count) ? count / perStitch / inch : 14.0 / 2.54;
        return 1.0 / perCm;
    };
    return ZClothCell{side(across), side(down)};
}

int StrandsOfChart(const ZChartInfo& info) { return std::clamp<int>(info.threadsPerStitch, 1, kSkeinStrands); }

double ReadAllowanceSetting() {
    std::string text;
    ReadSetting("[Default]", kAllowanceSettingKey, "", text);
    char* end = nullptr;
    const double value = text.empty() ? -1 : std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || *end != '\0' || !(value >= 0) || value > 200)
        return kDefaultAllowancePercent;
    return value;
}

ZThreadUse ComputeThreadUse(const ZThreadTally& t, const ZClothCell& cell, const ZThreadUseSettings& settings) {
    ZThreadUse use;
    const double w = cell.widthCm, h = cell.heightCm;
    const double diagonal = std::hypot(w, h);
    // A cross worked in rows: two diagonals on the front, two vertical passes on the back.
    const double cross = 2 * diagonal + 2 * h;
    const double half = diagonal + h;  // one diagonal and its pass on the back
    const double quarterLeg = half / 2;
    const double petite = cross / 2;   // a cross over a quarter cell: every length halved
    const double threeQuarter = half + quarterLeg;
    // Back stitch: each stitch goes back one length and forward two on the back.
    const double back = 3 * t.backStitchCells * w;
    // Long stitch: the length on the front and a cell of travel on the back.
    const double longLines = 2 * t.longStitchCells * w;
    const double specialty = 2 * t.specialtyCells * w;
    use.pathCm = t.fullCrosses * cross + double(t.petites) * petite + double(t.quarters) * quarterLeg +
                 double(t.halfLegs) * quarterLeg + double(t.threeQuarters) * threeQuarter + back + longLines +
                 double(t.knots) * kKnotCm + specialty;
    if (use.pathCm <= 0) return use;
    const double tails = kWorkingLengthCm / (kWorkingLengthCm - 2 * kTailCm);
    const double allowance = 1 + std::clamp(settings.allowancePercent, 0.0, 1000.0) / 100;
    use.metres = use.pathCm * tails * allowance / 100;
    const int strands = std::clamp(settings.strands, 1, kSkeinStrands);
    use.skeins = use.metres * strands / (kSkeinMetres * kSkeinStrands);
    use.skeinsToBuy = std::max<int64_t>(1, int64_t(std::ceil(use.skeins - 1e-9)));
    return use;
}

ZThreadUse BeadUse(int64_t beads) {
    ZThreadUse use;
    use.beads = true;
    use.beadCount = beads;
    return use;
}

std::string SkeinText(const ZThreadUse& use, int language) {
    if (use.beads) {
        if (use.beadCount <= 0) return std::string();
        return std::to_string(use.beadCount) + (language == kLangJapanese ? " 個" : " beads");
    }
    if (use.skeinsToBuy <= 0) return std::string();
    return std::to_string(use.skeinsToBuy);
}

std::string ThreadUseText(const ZThreadUse& use, int language) {
    const bool ja = language == kLangJapanese;
    if (use.beads) return std::to_string(use.beadCount) + (ja ? " 個" : " beads");
    char metres[32];
    std::snprintf(metres, sizeof(metres), "%.1f m", use.metres);
    const std::string n = std::to_string(use.skeinsToBuy);
    if (ja) return std::string(metres) + "、" + n + " かせ";
    return std::string(metres) + ", " + n + (use.skeinsToBuy == 1 ? " skein" : " skeins");
}
