#pragma once
// The code text of a palette: one line per palette cell in cell-number order. Lines whose first
// character is "#" are comments and take no cell; every other line, empty ones included, does.
// A line is a thread code, optionally followed by "|" and an attribute; the attribute "!"
// excludes the thread from picture conversion, any other attribute is ignored.
#include <string>
#include <string_view>
#include <vector>

// Calls visit(line) for every kept (non-comment) line in order. CR, LF and CR LF end a line; a
// final line end does not start another line.
template <class Visit>
void ForEachCodeTextLine(std::string_view text, Visit&& visit) {
    const auto keep = [&visit](std::string_view line) {
        if (line.empty() || line.front() != '#') visit(line);
    };
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        keep(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) keep(text.substr(start));
}

// The kept lines in order.
std::vector<std::string> ReadCodeTextLines(std::string_view text);
// The kept lines joined with "\n" (the palette's raw code text).
std::string JoinCodeTextLines(const std::vector<std::string>& lines);

struct ZPaletteCodeLine {
    std::string code;
    bool excluded = false;  // attribute "!": not offered to picture conversion
    bool operator==(const ZPaletteCodeLine&) const = default;
};
ZPaletteCodeLine ParseCodeLine(std::string_view line);
// The line the generator writes for one cell (the inverse of ParseCodeLine for codes without "|").
std::string FormatCodeLine(const ZPaletteCodeLine& line);
