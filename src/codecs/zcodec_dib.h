#pragma once
// The device-independent bitmap body shared by BMP files and BMP-style icon entries: an
// information header (OS/2 core 12 bytes, BITMAPINFOHEADER 40 bytes and its longer V2..V5
// forms), optional colour masks, the colour table and the pixel rows.
#include <cstddef>
#include <cstdint>

#include "codecs/zcodec.h"

namespace zcodec {

struct DibReadOptions {
    // Offset of the pixel rows from the start of the header; 0 = right after the colour table.
    size_t pixelOffset = 0;
    // Icon entries store twice the picture height and an AND mask after the colour rows.
    bool iconMask = false;
};

// Decodes the body that starts at data[0] (the information header). Status as the decoders.
int DecodeDibBody(const uint8_t* data, size_t size, const DibReadOptions& options, ZDIB& out);

// Width, height and bits per pixel of a body, without decoding (icon entries are compared by
// them). The height is the stored one (doubled in icons). False when the header is unreadable.
bool PeekDibHeader(const uint8_t* data, size_t size, int64_t& width, int64_t& height, int& bitsPerPixel);

// Bytes of the body WriteDibBody writes for a bitmap.
size_t DibBodySize(const ZDIB& dib);
// Writes BITMAPINFOHEADER, colour table and rows of the bitmap to `dst` (DibBodySize bytes).
// 1, 4, 8 and 24 bits are written as they are; 16 and 32 bits become 24. `heightFactor` is 2
// for icon entries.
void WriteDibBody(const ZDIB& dib, int heightFactor, uint8_t* dst);
// The depth WriteDibBody writes for a bitmap.
int DibWriteDepth(const ZDIB& dib);

}  // namespace zcodec
