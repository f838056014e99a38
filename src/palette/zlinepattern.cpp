/*
 * Maps the 15 line pattern entries to patterns and to the text the list shows for each.
 * ParseLinePatternListText reads that text back into what the list draws, using ReadDigits for
 * each number.
 */
#include "palette/zlinepattern.h"

#include <cstdio>

namespace {

// Reads leading digits only and stops at the first character that is not a digit of the base. An
// empty text gives 0, and a value past INT32_MAX saturates there.
int32_t ReadDigits(std::string_view text, int base) {
    int64_t value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
        if (value > INT32_MAX) return INT32_MAX;
    }
    return int32_t(value);
}

}  // namespace

bool LookUpLinePattern(int entry, ZLinePattern& pattern) {
    if (entry < 0 || entry >= kLinePatternCount) return false;
    if (entry == 0) {
        pattern = ZLinePattern{};
    } else if (entry <= 12) {
        // The entry number itself is the decorated style, 1 .. 12.
        pattern = ZLinePattern{kLineDecorated, entry, 0};
    } else if (entry == 13) {
        pattern = ZLinePattern{kLineDash, 1, 2};
    } else {
        pattern = ZLinePattern{kLineDash, 3, 4};
    }
    return true;
}

std::string LinePatternListText(int entry) {
    ZLinePattern pattern;
    if (!LookUpLinePattern(entry, pattern)) return {};
    char text[64];
    if (pattern.type == kLineDash) {
        // Entry 13 shows "14\nPT:00000001:02" and entry 14 shows "15\nPT:00000003:04".
        std::snprintf(text, sizeof text, "%d\nPT:%08d:%02d", entry + 1, pattern.a, pattern.b);
    } else {
        std::snprintf(text, sizeof text, "%d\nBS:%d", entry + 1, pattern.a);
    }
    return text;
}

ZLinePatternSample ParseLinePatternListText(std::string_view text) {
    const size_t lineFeed = text.find('\n');
    // A text with no line feed yields an empty line and so the default sample: not dashed, style
    // 0.
    const std::string_view line =
        lineFeed == std::string_view::npos ? std::string_view() : text.substr(lineFeed + 1);
    ZLinePatternSample sample;
    if (line.substr(0, 3) == "PT:") {
        sample.dashed = true;
        // Characters are counted from 1: 4 .. 11 are the bits, 13 .. 14 the last bit.
        sample.bits = uint32_t(ReadDigits(line.size() > 3 ? line.substr(3, 8) : std::string_view(), 16));
        sample.lastBit = ReadDigits(line.size() > 12 ? line.substr(12, 2) : std::string_view(), 10);
    } else if (line.substr(0, 3) == "BS:") {
        sample.style = ReadDigits(line.substr(3), 10);
    }
    return sample;
}
