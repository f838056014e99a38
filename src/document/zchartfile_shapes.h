#pragma once
// The chart file's shape blocks ("BACKSTH2" and the older "BACKSTH"), kept apart from the colour
// table blocks so the loader sees the shape set only through this small interface.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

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
