#pragma once
// The names of a palette's threads ("White", "Very Dark Garnet"), kept in the palette data file
// beside the codes so that printouts can name the threads of their key. The block is UTF-8 text,
// one thread per line: the code, a tab, the name. Threads without a name have no line.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "palette/zpalettecsv.h"

// Thread code -> name.
using ZThreadNames = std::map<std::string, std::string>;

// The block's text for the threads (tabs and line ends inside a name become blanks).
std::string MakeThreadNamesText(const std::vector<ZPaletteThread>& threads);
// Reads the text back; lines without a tab or with an empty code are skipped, CR LF is accepted.
ZThreadNames ParseThreadNamesText(std::string_view text);
// The names of a palette from the data file; empty when the file has no names block for it.
ZThreadNames ReadThreadNames(const std::string& dataFilePath, int paletteId);
// A look-up of the names: code -> name, empty for an unknown code.
std::function<std::string(const std::string& code)> ThreadNameLookup(ZThreadNames names);
