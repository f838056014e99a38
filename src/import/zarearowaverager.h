#pragma once
// Rows of a picture averaged into a smaller 24-bit bitmap by area: every target pixel is the mean
// of the source area it covers, source pixels on its edges counted by the share of them inside.
// A DCT-scaled JPEG decode gives pixels that are the means of 2 x 2 to 8 x 8 blocks of the photo;
// whole-pixel boxes would move every cell's edges by up to half such a block, which shows as
// colour error on detailed photos. Weighting the edges keeps each cell on the part of the photo it
// stands for. Sums are exact integers (weights in units of 1/target size), and so is the rounded
// division at the end.
#include <cstdint>
#include <vector>

#include "codecs/zpicturerows.h"
#include "lib/zdib.h"

class ZAreaRowAverager : public ZPictureRowSink {
public:
    // The target size; the source must be at least as large on both sides (Begin refuses others).
    ZAreaRowAverager(int32_t targetWidth, int32_t targetHeight);

    bool Begin(int32_t width, int32_t height) override;
    void Row(const uint8_t* bgr) override;

    // True when every target row was written (all source rows arrived).
    bool Complete() const { return nextTargetRow_ >= targetHeight_; }
    // The averaged picture; valid after Complete().
    ZDIB& Result() { return target_; }

private:
    template <typename Sum>
    void AddRow(std::vector<Sum>& current, std::vector<Sum>& next, uint32_t inCurrent, uint32_t inNext);
    void WriteTargetRow();

    int32_t targetWidth_, targetHeight_;
    int32_t sourceWidth_ = 0, sourceHeight_ = 0;
    ZDIB target_;
    // Per source column: the weight it gives the target column it starts in and the rest, which
    // goes to the next column (of targetWidth_), and whether it is the last to start in its column.
    std::vector<uint32_t> columnWeight_;
    std::vector<uint32_t> columnRest_;
    std::vector<uint8_t> columnEnds_;
    std::vector<uint32_t> rowSums_;   // the current source row, per target column and component
    // The target row being filled and the share of the source rows that reach into the next one.
    // A target pixel gathers at most 255 x width x height: 32-bit sums hold that for pictures of
    // up to 16 megapixels (all DCT-scaled photos), 64-bit ones for larger.
    bool narrow_ = false;
    std::vector<uint32_t> current32_, next32_;
    std::vector<uint64_t> current64_, next64_;
    uint64_t reciprocal_ = 0;  // 2^64 / (width x height), rounded up: exact 32-bit division
    int32_t sourceRow_ = 0;
    int32_t nextTargetRow_ = 0;
};
