#pragma once
// The rebuild of the colour-index plane (attribute plane 1) from the image plane, after a chart
// is loaded or a picture imported, and adding a palette thread for a colour the colour table
// lacks. Neither records undo: they run while recording is off.
#include <functional>
#include <string>

#include "lib/zcolour.h"

class ZColourList;
class ZPalette;
class ZPaletteMap;
class ZPlaneSet;
class ZMarkTable;
class ZChart;

// Adds the colour as a thread when no colour list row has it and a palette cell has exactly this
// colour (the first in column order gives the code); the palette's selection is not touched.
// Returns the colour index of the added thread (0 when the mark table is full and the row got
// the space mark), or -1 when nothing was added.
int AddPaletteThread(ZMarkTable& marks, ZColourList& colours, const ZPalette* palette, ZColour colour,
                     bool repaint);

struct ZColourIndexRebuild {
    ZPlaneSet& planes;
    ZMarkTable& marks;
    ZColourList& colours;
    // Threads for colours the table lacks come from here; null adds none.
    const ZPalette* palette = nullptr;
    ZColour clothColour = 0xFFFFFF;
    int clothColourIndex = 0;  // 255: the cloth colour is a palette colour (threads may share it)
    // Conversion tables of old charts: a colour no thread has moves to the nearest current palette
    // colour. Null (or not loaded) leaves such quarters as they are.
    const ZPaletteMap* tables = nullptr;
};

// For every quarter (column by column): the cloth colour gets index 0, except that with cloth
// index 255 a quarter that already had an index keeps it; a colour of the mark table gets its
// index; any other colour is added from the palette (or, with tables, moved to its nearest
// current colour and added) and then gets its index; a colour that cannot be added stays as it
// was. Nothing happens without an image plane or attribute plane 1.
void RebuildColourIndexPlane(const ZColourIndexRebuild& rebuild);

// Gives the palette of an identifier (null when there is none).
using ZPaletteProvider = std::function<const ZPalette*(int paletteId)>;

// The chart loader's rebuild (ZChartLoadOptions::rebuildColourIndexes): the chart's palette comes
// from `palettes` when given, else it is read from the palette data file; charts older than
// 1.07.00 use the palette's conversion tables from the data file for colours no thread has.
std::function<void(ZChart&)> MakeColourIndexRebuildHook(std::string paletteDataFile,
                                                             ZPaletteProvider palettes = {});
