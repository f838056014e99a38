#pragma once
// Small byte-string helpers shared by the settings store, paths and command line.
#include <string>
#include <string_view>

// Removes blanks (spaces and tabs) at both ends.
std::string TrimBlanks(std::string_view text);
// ASCII letters to lower case; other bytes unchanged (safe for code-page 932 text).
std::string FoldCase(std::string_view text);
