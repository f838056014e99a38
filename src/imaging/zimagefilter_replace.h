#pragma once
// ZReplaceFilter: replaces one raw pixel value by another in place (colour indexes of an
// 8-bit plane, or colours of a 24-bit bitmap).
#include <cstdint>

#include "imaging/zimagefilter.h"

class ZReplaceFilter : public ZImageFilter {
public:
    using ZImageFilter::ZImageFilter;
    void Set(uint32_t fromValue, uint32_t toValue) {
        from_ = fromValue;
        to_ = toValue;
    }
    // Every pixel whose raw value equals the from value gets the to value.
    bool FilterInPlace(ZDIB& dib) override;

private:
    uint32_t from_ = 0;
    uint32_t to_ = 0;
};
