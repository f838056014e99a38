#pragma once
// Texts of the Help menu: the version box (command 22002) and the read-me files (command 990).
#include <string>
#include <string_view>

#include "app/zstartup.h"

namespace zapp {

// The credit lines of the thread and bead colour tables as shipped with the program (UTF-8, each
// line ended by "\n"). They are compiled in, so the version box shows them even when no data
// folder exists beside the program.
std::string_view ColourDataCredits();

// The version box of the language (1 Japanese, anything else English): program name, version,
// one line of description and the colour-data credits. Text and caption are UTF-8.
Message AboutMessage(int language);
// The same for the interface language of this run.
Message AboutMessage();

// "readme_j.txt" for Japanese, "readme_e.txt" for every other language.
const char* ReadmeFileName(int language);
// The read-me file of the language beside the program. Before the application paths are built
// only the file name is returned, which then resolves against the working directory.
std::string ReadmePath(int language);

}  // namespace zapp
