/*
 * Converts a palette's thread names to and from the text block stored in the palette data file.
 * MakeThreadNamesText writes one "code, tab, name" line per named thread, and ParseThreadNamesText
 * splits such text back into a code-to-name map. ReadThreadNames fetches a palette's block and
 * parses it, and ThreadNameLookup wraps a finished map in a copyable look-up function.
 */
#include "palette/zthreadnames.h"

#include "palette/zpalettedatafile.h"
#include "palette/zpaletteinfo.h"

namespace {

// Tabs and line ends become blanks, so a code or name can never split its line or be mistaken for
// the separator when the text is parsed.
std::string OneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

std::string MakeThreadNamesText(const std::vector<ZPaletteThread>& threads) {
    std::string text;
    for (const ZPaletteThread& t : threads) {
        // Unnamed threads get no line, so on reading they are simply absent and look up as an
        // empty name.
        if (t.name.empty()) continue;
        text += OneLine(t.code) + '\t' + OneLine(t.name) + '\n';
    }
    return text;
}

ZThreadNames ParseThreadNamesText(std::string_view text) {
    ZThreadNames names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t tab = line.find('\t');
        // tab > 0 drops lines whose code is empty. For a repeated code the first line wins, since
        // map emplace does not replace an existing key.
        if (tab != std::string_view::npos && tab > 0)
            names.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
        start = end + 1;
    }
    return names;
}

ZThreadNames ReadThreadNames(const std::string& dataFilePath, int paletteId) {
    const char* block = GetPaletteNamesBlock(paletteId);
    if (!block) return {};
    std::vector<uint8_t> bytes;
    if (ReadPaletteDataBlock(dataFilePath, block, bytes) != kPaletteDataOk) return {};
    return ParseThreadNamesText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::function<std::string(const std::string& code)> ThreadNameLookup(ZThreadNames names) {
    // The map moves into shared const storage, so every copy of the returned function reads the
    // same map without copying it.
    auto shared = std::make_shared<const ZThreadNames>(std::move(names));
    return [shared](const std::string& code) {
        const auto found = shared->find(code);
        return found == shared->end() ? std::string() : found->second;
    };
}
