#pragma once
// The conversion of a picture into chart cells, as plain functions over bitmaps: the size proposed
// to the chart dialog, scaling into one pixel per cell, the reduction to a few palette colours
// (division, outliers, palette matching, optional dithering), the threads the colours become, and
// the writing of the cells into the image plane (2 x 2 quarters each, bead offset shifts).
//
// Nothing here allocates per pixel: every loop works on bitmaps made before it starts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/zcolouritems.h"
#include "lib/zdib.h"
#include "lib/znotify.h"
#include "palette/zthreadtable.h"

class ZPalette;

// Pictures are cut down to this many pixels on the longer side before the chart dialog.
constexpr int32_t kImportMaxProposedSide = 500;
// Colours proposed when the dialog gives none (a count below 1).
constexpr int kImportDefaultColours = 32;
// Outlier picking adds pixel colours farther than this (Euclidean RGB) from every list colour.
constexpr double kImportOutlierThreshold = 80.0;
// Error diffusion strength of the dithering option.
constexpr double kImportDitherStrength = 0.4;
// The code of a thread whose colour no palette cell has.
inline constexpr const char* kImportUnknownCode = "???";

struct ZImportSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const ZImportSize&) const = default;
};

// The picture size offered to the chart dialog: unchanged up to 500 on both sides, otherwise
// scaled so that the longer side is 500 (the other truncated, at least 1).
ZImportSize ProposedImportSize(int32_t pictureWidth, int32_t pictureHeight);

// Division levels for a colour count: 2^levels is the smallest power of two not below the count,
// 1 .. 7 (a count above 64 gives 7). A count below 1 is taken as kImportDefaultColours.
int ImportLevels(int colours);

// Scales the whole picture into a new 24-bit bitmap of cellsWidth x cellsHeight pixels (one
// pixel per cell). False when the sizes are not positive, the picture has no pixels or the
// bitmap cannot be made. The resize filter reports progress to `owner`.
bool ScalePictureToCells(const ZDIB& picture, int32_t cellsWidth, int32_t cellsHeight, ZDIB& work,
                         ZNotifyTarget* owner = nullptr);

// The points of the reduction where the status bar changes.
enum class ZImportStage { kLoading, kReducing, kConverting };

// How the colours are reduced: the classic colour division, or the perceptual choice of exactly
// N threads (zperceptualreduction.h). Stored in "[Image]" "Method" as 0 and 1.
enum class ZImportMethod : int { kClassic = 0, kPerceptual = 1 };

struct ZColourReduction {
    int colours = kImportDefaultColours;     // the colour count asked for (below 1: 32)
    ZImportMethod method = ZImportMethod::kClassic;
    bool dithering = false;                  // error diffusion instead of nearest colour
    bool cleanup = false;                    // perceptual: isolated single stitches cleaned up
    // Classic: the list brought to the count asked for (FitColourCount); false keeps the
    // division's own count, as the conversion did before (kept for comparisons).
    bool exactCount = true;
    const ZColourItems* candidates = nullptr;  // the palette's candidate colours; null or empty: none
    // Perceptual: the colours of the palette's threads (cells with a code); null: the candidates.
    const ZColourItems* threads = nullptr;
    ZNotifyTarget* owner = nullptr;          // receives the filters' progress notifications
    // Called with the stage and percentage at the steps 10, 20, 30 and 40; may be empty.
    std::function<void(ZImportStage, int)> step;
};

// Reduces the 24-bit work bitmap in place to a few colours and fills `list` with them, in order
// and without duplicates. Classic: colour division into 2^levels colours, outliers farther than
// 80 added, every colour replaced by its nearest candidate, exact duplicates removed, the list
// trimmed or topped up to the count asked for where the picture allows (zcolourcount.h), then
// every pixel replaced by its nearest list colour (or error-diffused onto the list with
// dithering). Perceptual: ReducePerceptual over the candidates (the classic way when there are
// none). A filter
// that fails leaves the bitmap as it was and the reduction goes on. False only when the work
// bitmap is not a 24-bit bitmap with pixels (list empty, bitmap unchanged).
bool ReduceColours(ZDIB& work, const ZColourReduction& reduction, ZColourItems& list);

// The candidates that are threads of the palette: a cell with exactly this colour and a code.
ZColourItems PaletteThreadColours(const ZColourItems& candidates, const ZPalette& palette);

// The threads the list colours become (colour and thread code; the table gives the rest when they
// are added): for every list colour in order, the code of the first palette cell with exactly
// this colour; a cell with an empty code gives no thread; a colour no cell has gets the code "???".
std::vector<ZThread> ImportThreads(const ZColourItems& list, const ZPalette& palette);

// Writes every work pixel as a cellUnit x cellUnit square into the image plane from (0, 0)
// (squares outside the plane are dropped), then shifts the squares for the bead offset mode (1:
// odd cell columns half a cell down; 2: odd cell rows half a cell right). Progress goes to
// `owner`. False when either bitmap has no pixels or the unit is below 1.
bool WriteImportCells(const ZDIB& work, ZDIB& imagePlane, int32_t cellUnit, int32_t beadMode,
                      ZNotifyTarget* owner = nullptr);

// The bead offset shift alone, on an image plane whose cells are uniform squares: mode 1 moves
// the cells of odd columns down by one pixel, mode 2 the cells of odd rows right by one pixel;
// writes past the plane are dropped, other modes change nothing.
void ShiftImportCellsForBeads(ZDIB& imagePlane, int32_t cellUnit, int32_t beadMode);
