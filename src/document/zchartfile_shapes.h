#pragma once
// The chart file's shape blocks, in a file of their own: the shape headers and the colour table's
// headers cannot share a translation unit (both name a line style kLineDecorated).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class ZShapeSet;

// A new, empty shape set for code that holds the colour table's headers and so cannot see the
// shape set's own.
std::shared_ptr<ZShapeSet> MakeShapeSet();

// The decompressed content of block "BACKSTH2".
std::vector<uint8_t> WriteShapeBlock(const ZShapeSet& shapes);
void ClearShapes(ZShapeSet& shapes);
// Appends the shapes of "BACKSTH2" (format 1.05.00 on) or of the older "BACKSTH", unselected.
// False when the block is damaged; `skipped` counts shapes left out for coordinates that are not
// numbers.
bool ReadShapeBlock(std::span<const uint8_t> bytes, int32_t formatVersion, ZShapeSet& shapes,
                    size_t& skipped);
