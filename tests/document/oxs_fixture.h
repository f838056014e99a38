#pragma once
// A chart with every part a chart file holds, a small stand-in for the DMC palette (real codes,
// made-up colours), and the OXS fixtures of the fuzz corpus.
#include <memory>
#include <string>

#include "document/zchartfile.h"
#include "document/zchartfile_shapes.h"
#include "document/zoxsimport.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "document/zshapeset.h"

namespace oxstest {

constexpr ZColour kBlack = 0x000000;
constexpr ZColour kRed = 0x2020C0;      // "321"
constexpr ZColour kGreen = 0x20C020;    // "702"
constexpr ZColour kBlue = 0xC02020;     // "797"
constexpr ZColour kYellow = 0x00FFFF;   // "307"
constexpr ZColour kBlanc = 0xF8FBFC;    // "BLANC"
constexpr ZColour kGrey = 0x808080;     // "414"
constexpr ZColour kMagenta = 0xFF00FF;  // "917"

struct Chart {
    Chart() = default;
    Chart(const Chart&) = delete;
    ZChart doc;
    // The chart's own parts, under the names the tests use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZShapeSet* const shapes = &doc.Shapes();
};

inline const ZPalette& SmallDmc() {
    static const ZPalette palette = [] {
        const ZColour colours[8] = {kBlack, kRed, kGreen, kBlue, kYellow, kBlanc, kGrey, kMagenta};
        ZDIB image;
        image.Create(4, 2, 24);
        for (int i = 0; i < 8; ++i) image.SetRaw(i / 2, i % 2, colours[i]);
        ZPalette p;
        p.SetColourImage(image);
        p.SetCodeText("310\n321\n702\n797\n307\nBLANC\n414\n917\n");
        return p;
    }();
    return palette;
}

inline ZPaletteSource SmallPalettes() {
    return [](int id) -> const ZPalette* { return id == 1 ? &SmallDmc() : nullptr; };
}

inline std::string CorpusFile(const std::string& name) {
    return std::string(CROSSLOOM_SOURCE_DIR) + "/fuzz/corpus/oxs/" + name;
}

}  // namespace oxstest
