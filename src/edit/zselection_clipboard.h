#pragma once
// The chart clipboard block: what the chart view puts on the clipboard under the private format
// "ZTKLB_CF_7301" and reads back. The block starts with that name, zero-terminated; then either
//   image:  the source chart's sheet colour (4 bytes, little-endian, 0x00BBGGRR), then for each
//           plane present a tag byte 'D' (image plane), 'A' (attribute plane 1) or 'B'
//           (attribute plane 2) and the plane as a packed device-independent bitmap (40-byte
//           information header, colour table, bottom-up rows);
//   shapes: the byte 'V', a 4-byte length n, then n bytes: shapes in the shape set's stored form,
//           relative to the top-left of their bounding box.
// A sheet colour whose red part is 86 starts with the byte 'V' too; the reader tells the two
// apart by the length (it must fit the block) and the shape stream's format number.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zdib.h"
#include "document/zplaneset.h"

inline constexpr char kChartClipboardName[] = "ZTKLB_CF_7301";

// The image layout of the area's planes. Pixels under the mask (when given) go out as the sheet
// colour with attribute values 0, so they stay transparent when the block is pasted. Empty when
// the area has no pixels.
std::vector<uint8_t> WriteImageBlock(ZColour sheetColour, const ZPlaneSet& area, const ZDIB* mask = nullptr);
// The shape layout around a shape stream.
std::vector<uint8_t> WriteShapeBlock(std::span<const uint8_t> shapeBytes);

enum class ZClipBlockKind : uint8_t {
    kInvalid,  // another name, a damaged block, or nothing in it
    kImage,
    kShapes,
};

struct ZClipBlock {
    ZClipBlockKind kind = ZClipBlockKind::kInvalid;
    // Image layout: the source's sheet colour and its planes. The image plane is always there
    // (24 bits); attribute planes the block leaves out are made and filled with 0.
    ZColour sheetColour = 0;
    ZPlaneSet planes;
    // Shape layout: the shape stream, a view into the block that was read.
    std::span<const uint8_t> shapes;
};

// Reads a block. Every length and bitmap size is checked against the block before anything is
// allocated; a block that does not hold what it claims gives kInvalid.
ZClipBlock ReadClipboardBlock(std::span<const uint8_t> block);
