/*
 * Writes millimetre text by integer division and remainder: -1234 gives "-12.34", 5 gives "0.05".
 */
#include "print/zprintunits.h"

#include <cstdlib>

std::string HundredthsMmToText(int32_t hundredths) {
    // Widening to 64 bits lets the most negative int32_t be negated without overflow.
    const int64_t value = hundredths;
    const int64_t magnitude = value < 0 ? -value : value;
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    const int64_t fraction = magnitude % 100;
    if (fraction < 10) text += '0';
    text += std::to_string(fraction);
    return text;
}
