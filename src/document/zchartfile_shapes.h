#pragma once
// The chart file's shape blocks ("BACKSTH2" and the older "BACKSTH"), kept apart from the colour
// table blocks so the loader sees the shape set only through this small interface.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class ZPaletteMap;
class ZShapeSet;

// A new, empty shape set, for callers that hold the shape set only by its forward declaration.
std::shared_ptr<ZShapeSet> MakeShapeSet();

// The decompressed content of block "BACKSTH2".
std::vector<uint8_t> WriteShapeBlock(const ZShapeSet& shapes);
void ClearShapes(ZShapeSet& shapes);
// Appends the shapes of "BACKSTH2" (format 1.05.00 on) or of the older "BACKSTH", unselected.
// False when the block is damaged; `skipped` counts shapes left out for coordinates that are not
// numbers.
bool ReadShapeBlock(std::span<const uint8_t> bytes, int32_t formatVersion, ZShapeSet& shapes,
                    size_t& skipped);
// Charts of formats before 1.07.00 hold the older palette colours: carries every shape's pen
// colour, and its fill colour where the shape fills with its thread, onto the current colours,
// sub-sets included. Colours the map does not know stay as they are; cut lines keep their marker
// colour, and kinds the chart does not draw are left alone. Returns how many shapes changed.
size_t TranslateOldShapeColours(ZShapeSet& shapes, const ZPaletteMap& map);
