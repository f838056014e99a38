#pragma once
// Rows of a picture averaged into a smaller 24-bit bitmap by area: every target pixel is the mean
// of the source area it covers, source pixels on its edges counted by the share of them inside.
// A DCT-scaled JPEG decode gives pixels that are the means of 2 x 2 to 8 x 8 blocks of the photo;
// whole-pixel boxes would move every cell's edges by up to half such a block, which shows as
// colour error on detailed photos. Weighting the edges keeps each cell on the part of the photo it
// stands for. Sums are exact integers (weights in units of 1/target size).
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
    void WriteTargetRow();

    int32_t targetWidth_, targetHeight_;
    int32_t sourceWidth_ = 0, sourceHeight_ = 0;
    ZDIB target_;
    // Per source column: the target column it starts in and the weight it gives that column (of
    // targetWidth_); the rest of it goes to the next column.
    std::vector<int32_t> columnTarget_;
    std::vector<uint32_t> columnWeight_;
    std::vector<uint32_t> rowSums_;   // the current source row, per target column and component
    std::vector<uint64_t> current_;   // the target row being filled
    std::vector<uint64_t> next_;      // the share of the source rows that reach into the next one
    int32_t sourceRow_ = 0;
    int32_t nextTargetRow_ = 0;
};
