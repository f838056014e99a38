/*
 * Trims spaces and tabs from both ends of a string, and lowers ASCII letters byte by byte.
 */
#include "lib/zstrutil.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string TrimBlanks(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        // Only bytes A to Z change; every other byte, non-ASCII included, is copied as is.
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return folded;
}
