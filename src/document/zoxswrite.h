#pragma once
// Writing ZOxsChart as an OXS file: UTF-8 XML in the section order other programs write and
// read (format, properties, palette, fullstitches, partstitches, backstitches, ornaments), every
// section present even when empty, colours as "RRGGBB", numbers with "." and no exponent.
#include <string>

#include "document/zoxs.h"

std::string WriteOxs(const ZOxsChart& chart);

// A number as written: the shortest text that reads back to the same value ("2.5", "14").
std::string OxsNumberText(double value);
