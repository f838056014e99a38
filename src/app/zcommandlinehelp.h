#pragma once
// `crossloom --help` and `crossloom --version`: answered before anything of the editor starts,
// so they need no display, no settings file and no data file.
#include <iosfwd>
#include <string>
#include <vector>

enum class ZInfoRequest { kNone, kHelp, kVersion };

// The first of "--help" and "--version" among the arguments after the program (arguments[0]);
// the search stops at "--". Batch invocations are not asked: their arguments are the batch
// command's own.
ZInfoRequest InfoRequestFromArguments(const std::vector<std::string>& arguments);

// "1.9.8": the program's version as the package and the software centres know it.
std::string ProgramVersion();

// The texts printed on standard output, each ending with a line end.
std::string HelpText();
std::string VersionText();

// Writes the help or the version text to `out`; 0 when written, 1 (with one line on `err`) when
// standard output cannot take it (GNU programs fail on a full disk or a closed pipe too).
int AnswerInfoRequest(ZInfoRequest request, std::ostream& out, std::ostream& err);
