#pragma once
// The command line: splitting, the language switch "-L" and the chart file argument.
#include <string>
#include <vector>

// Splits at blanks; a stretch in double or single quotes is one argument without its quotes.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The first argument after the program that starts with "-L" gives the language word (the rest
// after "L", or after ":" when the third character is a colon): "eng" -> 2, "jpn" -> 1, anything
// else -> 0 (decide from the code page).
int LanguageFromArguments(const std::vector<std::string>& arguments);

// The first argument after the program that does not begin with "-"; empty when none.
std::string FileFromArguments(const std::vector<std::string>& arguments);
