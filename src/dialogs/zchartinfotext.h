#pragma once
// The information of a read-only chart as a message text: one line per item, each a bold label
// followed by its value. Command 601 shows it instead of the information dialog when the chart
// may not be edited.
#include <cstddef>
#include <string>
#include <vector>

#include "lib/zstr.h"

class ZChart;

struct ZChartInfoTextLine {
    std::string label;  // UTF-8, shown bold
    std::string value;  // UTF-8
};

struct ZChartInfoText {
    std::vector<ZChartInfoTextLine> lines;

    // A byte range of Plain() drawn bold.
    struct Span {
        size_t offset = 0;
        size_t length = 0;
        bool operator==(const Span&) const = default;
    };

    // Every line as label + value + "\n", UTF-8: the text for a message box.
    std::string Plain() const;
    // The labels' ranges in Plain(), in order.
    std::vector<Span> BoldSpans() const;
    // The same text as styled text: each label between the commands "b" and "b-".
    ZStr Styled() const;
};

// The lines of the chart's information in a language (1 Japanese, 2 English). `stitchCount` is
// the chart's total stitch count, `colourCount` the number of colour-list rows, `paletteName` the
// current palette's name (UTF-8; only the Japanese text shows it).
ZChartInfoText ChartInfoText(const ZChart& doc, int stitchCount, int colourCount,
                             const std::string& paletteName, int language);

// The message box caption: "Chart Information" / "図案情報".
const char* ChartInfoCaption(int language);
