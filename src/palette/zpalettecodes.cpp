/*
 * Helpers for the code-text format: collecting kept lines into a vector, joining them with '\n',
 * and splitting one line into code and exclusion flag at its first '|'.
 */
#include "palette/zpalettecodes.h"

std::vector<std::string> ReadCodeTextLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachCodeTextLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string JoinCodeTextLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined.push_back('\n');
        joined += lines[i];
    }
    return joined;
}

ZPaletteCodeLine ParseCodeLine(std::string_view line) {
    ZPaletteCodeLine parsed;
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
        parsed.code = std::string(line);
        return parsed;
    }
    parsed.code = std::string(line.substr(0, bar));
    // Only an attribute of exactly "!" excludes; "!x" or " !" leave excluded false.
    parsed.excluded = line.substr(bar + 1) == "!";
    return parsed;
}

std::string FormatCodeLine(const ZPaletteCodeLine& line) {
    return line.excluded ? line.code + "|!" : line.code;
}
