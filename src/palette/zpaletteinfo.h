#pragma once
// The four palettes the system knows, and where each keeps its data in the palette data file.
#include <cstdint>
#include <string>

enum ZPaletteId : int {
    kPaletteDmc = 1,
    kPaletteDanishFlowerThread = 2,
    kPaletteDelica = 20,
    kPaletteTohoBest = 21,
};

// Every known identifier, in the order the palettes are offered.
inline constexpr int kPaletteIds[] = {kPaletteDmc, kPaletteDanishFlowerThread, kPaletteDelica,
                                      kPaletteTohoBest};

// The palette data file lies beside the program.
inline constexpr char kPaletteDataFileName[] = "ZTK7301.DAT";
// Application header of the data file package. Readers extract blocks by name and need not check it.
inline constexpr char kPaletteDataMagic[] = "ZTKLB/ZTK7301   /DAT";
inline constexpr uint16_t kPaletteDataValue = 257;
// The greyscale stitch texture picture of the real view.
inline constexpr char kTextureBlockName[] = "RIMG";

// Block names of one palette in the data file. The bead palettes share blocks between roles.
struct ZPaletteBlocks {
    const char* colourImage;    // PNG, one pixel per palette cell
    const char* codeText;      // one line per cell in cell-number order
    const char* oldTable;      // conversion table: colours older versions stored
    const char* currentTable;  // conversion table: the current colours at the same places
};

bool IsKnownPalette(int paletteId);
// An unknown identifier selects the blocks of DMC.
ZPaletteBlocks GetPaletteBlocks(int paletteId);
// The palette's name ("DMC", "Delica", ...); false and an empty name for an unknown identifier.
bool GetPaletteName(int paletteId, std::string& name);

// Palettes the palette data file holds without a single thread (Danish Flower Thread ships without
// colour data): the new chart dialogs offer them greyed out. Nothing is known until noted; the
// note lasts for the program's run.
void NotePaletteThreads(int paletteId, bool hasThreads);
bool PaletteKnownWithoutThreads(int paletteId);

// The block with the thread names of the palette (see palette/zthreadnames.h), or null for an
// unknown identifier. Data files made before it existed have no such block.
const char* GetPaletteNamesBlock(int paletteId);
