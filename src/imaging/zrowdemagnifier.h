#pragma once
// Demagnify fed row by row: a picture that arrives from a decoder one row at a time is averaged
// into a smaller 24-bit bitmap without ever being held whole. The boxes and the integer averages
// are those of ZDemagnifyFilter on a 24-bit source and target (boxes tile the source, ends
// limited to the last pixel), so both give the same pixels for the same picture.
#include <cstdint>
#include <memory>

#include "codecs/zpicturerows.h"
#include "imaging/zimagefilter_boxaverage.h"
#include "lib/zdib.h"

class ZRowDemagnifier : public ZPictureRowSink {
public:
    // The target size; it must be smaller than the source on both sides (Begin refuses others).
    ZRowDemagnifier(int32_t targetWidth, int32_t targetHeight);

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
    double fy_ = 1.0;
    ZDIB target_;
    std::unique_ptr<uint32_t[]> sums_;      // per source column and component, of the current box
    std::unique_ptr<int32_t[]> columnLast_; // last source column of every target column's box
    int32_t sourceRow_ = 0;
    int32_t boxFirst_ = 0;
    ZBoxSpan box_{};
    int32_t nextTargetRow_ = 0;
};
