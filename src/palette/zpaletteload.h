#pragma once
// Loading a palette from the palette data file: its colour image becomes the grid and colours,
// its code text the codes and exclusion flags; the candidate colour list for picture conversion
// is refilled when one is given.
#include <string>

#include "lib/zarray.h"
#include "lib/zcolour.h"
#include "palette/zpalette.h"

enum ZPaletteLoadStatus : int {
    kPaletteLoadOk = 0,
    kPaletteLoadNoPalette,          // nothing to load into (silent)
    kPaletteLoadNoTempFile,         // "Failed to create temporary file."
    kPaletteLoadNotExtracted,       // "Failed to extract data file."
    kPaletteLoadNotRead,            // "Failed to read palette."
    kPaletteLoadCodesNotExtracted,  // the code text block is missing (silent)
    kPaletteLoadCodesNotOpened,     // "Failed to lload palette file."
};

// Loads palette `paletteId` (an unknown identifier reads the DMC blocks) into `palette` and sets
// the loaded cell geometry. The palette is replaced only when the whole load succeeds, so a
// failed load leaves the previous palette whole. `candidates` may be null.
ZPaletteLoadStatus LoadPalette(int paletteId, const std::string& dataFilePath, ZPalette* palette,
                               ZLArray<ZTaggedColour>* candidates);

// The message box text of a failed load in the interface language (UTF-8); empty for success and
// for the failures that show no message.
std::string PaletteLoadMessage(ZPaletteLoadStatus status);
// The message box caption of load failures.
std::string PaletteLoadCaption();

// Whether a loaded palette offers any thread: a cell with a code.
bool PaletteHasThreads(const ZPalette& palette);
// Loads every known palette from the data file and notes which have no thread
// (NotePaletteThreads). Palettes that fail to load are not noted.
void NoteThreadsOfEveryPalette(const std::string& dataFilePath);
