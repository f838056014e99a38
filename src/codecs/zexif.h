#pragma once
// The EXIF orientation of photographs: reading the tag from an APP1 "Exif" segment and turning
// a decoded picture upright by it.
#include <cstddef>
#include <cstdint>

#include "lib/zdib.h"

namespace zcodec {

// The orientation tag (1 .. 8) of an APP1 segment's payload that starts with "Exif\0\0";
// 1 (upright) when the segment is not EXIF, has no orientation or is damaged.
int ExifOrientation(const uint8_t* payload, size_t size);

// Turns the picture upright for the given EXIF orientation: 2 mirror, 3 half turn, 4 flip,
// 5 transpose, 6 quarter turn clockwise, 7 transverse, 8 quarter turn anticlockwise. Other values
// leave it as it is. False (picture unchanged) when the turned bitmap cannot be allocated.
bool OrientPicture(ZDIB& dib, int orientation);

}  // namespace zcodec
