#pragma once
// The colours of a palette table of the source tree (data/palettes/NAME.csv: code,r,g,b,name) as
// a candidate list, for tests that need a real thread palette without the data file.
#include <fstream>
#include <sstream>
#include <string>

#include "imaging/zcolouritems.h"

namespace testsupport {

inline ZColourItems PaletteColours(const std::string& name) {
    ZColourItems list;
    std::ifstream in(std::string(CROSSLOOM_SOURCE_DIR) + "/data/palettes/" + name + ".csv");
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string code, r, g, b;
        if (!std::getline(fields, code, ',') || !std::getline(fields, r, ',') || !std::getline(fields, g, ',') ||
            !std::getline(fields, b, ','))
            continue;
        list.push_back(ZTaggedColour{ZRgb(uint32_t(std::stoi(r)), uint32_t(std::stoi(g)), uint32_t(std::stoi(b))), 0});
    }
    return list;
}

}  // namespace testsupport
