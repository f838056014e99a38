#pragma once
// ZColourDivisionFilter: finds a colour list for a 24-bit picture by recursive division of the
// colour cube. Each box is split on the component with the largest variance (ties go to the
// later component: green over red, blue over both) at that component's mean; after `levels`
// divisions every box contributes its mean colour, so the list holds exactly 2^levels colours
// (some may coincide).
#include <cstdint>

#include "imaging/zcolouritems.h"
#include "imaging/zimagefilter.h"

class ZColourDivisionFilter : public ZImageFilter {
public:
    // Deeper divisions are refused: the work doubles with every level and the interface gets
    // no progress in between.
    static constexpr int32_t kMaxLevels = 10;

    using ZImageFilter::ZImageFilter;

    // Clears both mode switches.
    void Reset() override;

    // Clears the list and fills it with 2^levels colours. Fails for a bitmap without pixels
    // (error field 1), a bitmap that is not 24 bits per pixel, levels outside 0 .. kMaxLevels
    // and when the working copy of the pixels cannot be allocated; the list is then empty.
    // Mode bits 0 and 1 set the two mode switches, which change nothing in the division.
    bool Divide(const ZDIB& dib, int32_t levels, ZColourItems& list, uint32_t modeBits = 0);

    bool ModeSwitch1() const { return modeSwitch1_; }
    bool ModeSwitch2() const { return modeSwitch2_; }

private:
    bool modeSwitch1_ = false;
    bool modeSwitch2_ = false;
};
