#pragma once
// Opening a chart in a new window: another process of the program, started with the chart file.
#include <string>
#include <vector>

// The arguments (after the program itself) of a new instance that opens `chartPath`: the language
// switch of this run, so that the new window speaks the same language, and the chart's absolute
// path (which never starts with "-", so it cannot be taken for an option). Empty when the path is
// empty.
std::vector<std::string> NewInstanceArguments(const std::string& chartPath, int language);
