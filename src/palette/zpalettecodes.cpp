#include "palette/zpalettecodes.h"

std::vector<std::string> ReadCodeTextLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    const auto keep = [&lines](std::string_view line) {
        if (line.empty() || line.front() != '#') lines.emplace_back(line);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        keep(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) keep(text.substr(start));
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
    parsed.excluded = line.substr(bar + 1) == "!";
    return parsed;
}

std::string FormatCodeLine(const ZPaletteCodeLine& line) {
    return line.excluded ? line.code + "|!" : line.code;
}
