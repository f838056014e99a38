/*
 * Maps each known palette identifier to its name and block names through one fixed table, searched
 * linearly, and keeps a set for the program's run of palettes noted as having no threads.
 */
#include "palette/zpaletteinfo.h"

#include <set>

namespace {

struct PaletteEntry {
    int id;
    const char* name;
    ZPaletteBlocks blocks;
    const char* namesBlock;
};

// Stored data files rely on these block names.
constexpr PaletteEntry kPalettes[] = {
    {kPaletteDmc, "DMC", {"C11B", "C12", "C11", "C11B"}, "C13"},
    {kPaletteDanishFlowerThread, "Danish Flower Thread", {"C21B", "C22", "C21", "C21B"}, "C23"},
    {kPaletteDelica, "Delica", {"C31B", "C32B", "C31", "C31"}, "C33"},
    {kPaletteTohoBest, "Toho Best", {"C41", "C42", "C41", "C41"}, "C43"},
};

const PaletteEntry* FindPalette(int paletteId) {
    for (const PaletteEntry& entry : kPalettes) {
        if (entry.id == paletteId) return &entry;
    }
    return nullptr;
}

}  // namespace

bool IsKnownPalette(int paletteId) {
    return FindPalette(paletteId) != nullptr;
}

ZPaletteBlocks GetPaletteBlocks(int paletteId) {
    const PaletteEntry* entry = FindPalette(paletteId);
    // Falls back to the first table entry, DMC, so callers always receive usable block names.
    return entry ? entry->blocks : kPalettes[0].blocks;
}

bool GetPaletteName(int paletteId, std::string& name) {
    const PaletteEntry* entry = FindPalette(paletteId);
    name = entry ? entry->name : "";
    return entry != nullptr;
}

namespace {

// A function-local static, created on first use and starting empty, so no palette counts as
// thread-less until it is noted.
std::set<int>& PalettesWithoutThreads() {
    static std::set<int> palettes;
    return palettes;
}

}  // namespace

// The latest note wins: a palette noted false and later noted true is removed from the set again.
void NotePaletteThreads(int paletteId, bool hasThreads) {
    if (hasThreads) {
        PalettesWithoutThreads().erase(paletteId);
    } else {
        PalettesWithoutThreads().insert(paletteId);
    }
}

bool PaletteKnownWithoutThreads(int paletteId) {
    return PalettesWithoutThreads().count(paletteId) != 0;
}

const char* GetPaletteNamesBlock(int paletteId) {
    const PaletteEntry* entry = FindPalette(paletteId);
    return entry ? entry->namesBlock : nullptr;
}
