#pragma once
// ZPaletteMap: the conversion tables that carry charts saved by older versions onto the current
// palette colours. Both tables are pictures of one grid: the colour at (x, y) of the old table is
// what older versions stored for the thread whose current colour is at (x, y) of the current table.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "lib/zcolour.h"
#include "lib/zdib.h"

class ZPaletteMap {
public:
    // Reads the palette's old and current table blocks from the palette data file. Only when both
    // decode, and have the same size, are the tables kept and the map loaded; otherwise the map
    // is left unloaded (no message: the chart keeps its colours).
    bool Load(const std::string& dataFilePath, int paletteId);
    // Same from pictures already in memory (any depth; colours are kept as 24 bits).
    bool SetTables(const ZDIB& oldTable, const ZDIB& currentTable);
    void Clear();

    bool IsLoaded() const { return loaded_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // The current colour of the first old-table pixel (row by row) equal to the colour. Not
    // found (or not loaded): the colour comes back unchanged and the result is false.
    bool MapOldColour(ZColour colour, ZColour& mapped) const;
    // The current-table colour nearest in RGB (first of equals in row order). Not loaded: the
    // colour comes back unchanged and the result is false.
    bool NearestCurrentColour(ZColour colour, ZColour& nearest) const;

private:
    bool loaded_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    ZDIB oldTable_;
    ZDIB currentTable_;
    // Old colour -> its current partner at the first occurrence in row order; old charts map
    // every pixel, so the scan is done once.
    std::unordered_map<ZColour, ZColour> firstPartner_;
};
