#pragma once
// Batch conversion between chart files and OXS files, and the OXS side of batch loading:
//
//   crossloom --batch convert IN OUT     IN and OUT end in ".sth" or ".oxs"
//
// Every item that could not be carried over is printed as one line on standard error
// ("crossloom: note: ..."); the exit code is 0 when OUT was written.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/zbatch.h"

inline constexpr char kUsageConvert[] = "crossloom --batch convert IN.sth|IN.oxs OUT.sth|OUT.oxs";

// Loads an OXS file into a batch chart; the notes of what could not be carried are appended.
bool LoadBatchOxs(const std::string& path, const std::string& dataFile, ZBatchChart& chart, std::string& error,
                  std::vector<std::string>* notes = nullptr);

int RunBatchConvert(const ZBatchRequest& request, const ZBatchEnvironment& environment, std::ostream& err);
