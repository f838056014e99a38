#pragma once
// Thread use: how much thread the stitches of one thread need, and how many skeins to buy. The
// formula, its allowances and the sources of its constants are written down in
// docs/thread-use.md; in short, per thread
//
//   path   = the thread's way through the cloth, front and back, in centimetres of the chosen
//            strand count (full crosses, part stitches, back and long stitches, knots and
//            specialty stitches, from the cell size of the cloth count);
//   thread = path x working length / (working length - two tails) x (1 + allowance);
//   skeins = thread x strands / (skein length x strands in a skein).
//
// Beads are counted, not measured.
#include <cstdint>
#include <string>

struct ZChartInfo;

// What one thread's stitches are, by kind. Cells count whole crosses (a cell of four quarter
// colours counts a quarter for each); the line lengths are in cells.
struct ZThreadTally {
    double fullCrosses = 0;
    int64_t petites = 0;        // quarter-size crosses
    int64_t quarters = 0;       // quarter stitches, and half-cross legs without their other half
    int64_t halfLegs = 0;       // quarters of half crosses (two make one half cross)
    int64_t threeQuarters = 0;
    double backStitchCells = 0; // back stitches: lines up to one cell diagonal
    double longStitchCells = 0; // longer lines
    int64_t knots = 0;
    double specialtyCells = 0;  // drawn length of specialty stitches
    bool Empty() const {
        return fullCrosses == 0 && petites == 0 && quarters == 0 && halfLegs == 0 && threeQuarters == 0 &&
               backStitchCells == 0 && longStitchCells == 0 && knots == 0 && specialtyCells == 0;
    }
};

// The size of one stitch cell on the cloth.
struct ZClothCell {
    double widthCm = 2.54 / 14;
    double heightCm = 2.54 / 14;
};
// The cell of the chart's cloth: Aida counts stitches, linen cloth threads (threads per stitch to
// a stitch), per inch or per centimetre. A count that is not set reads as 14 per inch.
ZClothCell ClothCellOf(const ZChartInfo& info);

// Constants of stranded cotton and of how stitchers work (sources in docs/thread-use.md).
inline constexpr double kSkeinMetres = 8.0;       // one skein of six-strand cotton
inline constexpr int kSkeinStrands = 6;
inline constexpr double kWorkingLengthCm = 45.0;  // one needleful (18 in)
inline constexpr double kTailCm = 2.5;            // started and ended on the back, each end
inline constexpr double kKnotCm = 2.0;            // one French knot, two wraps, with its way on the back
// The allowance for waste (travel between areas, mistakes, uneven tension): a setting, in per
// cent. Published calculators add 20 %.
inline constexpr double kDefaultAllowancePercent = 20.0;
inline constexpr char kAllowanceSettingKey[] = "ThreadAllowance";  // section "[Default]"

struct ZThreadUseSettings {
    int strands = 2;  // strands in the needle (the chart's threads per stitch)
    double allowancePercent = kDefaultAllowancePercent;
};

// The allowance setting ("[Default]" "ThreadAllowance"), 0 .. 200 per cent; the default when it
// is not stored or not a number in that range.
double ReadAllowanceSetting();
// Strands per stitch of a chart: its threads per stitch, 1 .. 6.
int StrandsOfChart(const ZChartInfo& info);

struct ZThreadUse {
    bool beads = false;
    int64_t beadCount = 0;     // beads
    double pathCm = 0;         // threads: the way through the cloth
    double metres = 0;         // threads: with tails and the allowance, in the strand count used
    double skeins = 0;         // exact
    int64_t skeinsToBuy = 0;   // whole skeins, at least 1 when any thread is used
};

ZThreadUse ComputeThreadUse(const ZThreadTally& tally, const ZClothCell& cell, const ZThreadUseSettings& settings);
// A bead thread: the number of beads (cells) it covers.
ZThreadUse BeadUse(int64_t beads);

// The "Skeins" column text: the skeins to buy ("2"), or the beads ("120 beads"); empty when the
// thread is not used. Also the text the printed colour table shows per thread.
std::string SkeinText(const ZThreadUse& use, int language);
// The fuller text of the information dialog and reports: "10.4 m, 2 skeins" / "120 beads".
std::string ThreadUseText(const ZThreadUse& use, int language);
