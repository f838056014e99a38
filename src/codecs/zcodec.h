#pragma once
// The per-format picture codecs. Every decoder works on bytes in memory (so that files, tests
// and fuzzers feed them alike) and every encoder produces bytes; the file layer (zpicture.h)
// reads and writes the files and picks the codec by format code.
//
// Decoders return kPicOk with the picture in `out`, or a status:
//   kPicDecoderFailed (308) for damaged, truncated or unsupported data,
//   kPicNoBitmap (305) when the bitmap cannot be made (sizes refused by PictureSizeAllowed
//   or an allocation that fails).
// A decoded picture keeps its depth where the bitmap has one (1, 4, 8 bits with their colour
// table, 24 bits); anything else becomes 24 bits. Transparency is composited over white.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/zdib.h"

enum ZPictureStatus : int {
    kPicOk = 0,
    kPicNotRead = 301,       // not read, or the format is unknown
    kPicCannotOpen = 302,    // the file cannot be opened
    kPicNoBitmap = 305,      // no bitmap could be created
    kPicDecoderFailed = 308, // the decoder (or encoder) failed
};

// Pictures larger than this are refused before any pixel memory is allocated.
constexpr int64_t kMaxPictureSide = 30000;
constexpr int64_t kMaxPicturePixels = 400'000'000;
constexpr bool PictureSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

namespace zcodec {

using Bytes = std::vector<uint8_t>;

int DecodeBmp(const uint8_t* data, size_t size, ZDIB& out);
int EncodeBmp(const ZDIB& dib, Bytes& out);
int DecodeJpeg(const uint8_t* data, size_t size, ZDIB& out);
int EncodeJpeg(const ZDIB& dib, Bytes& out, int quality = 90);
int DecodePng(const uint8_t* data, size_t size, ZDIB& out);
int EncodePng(const ZDIB& dib, Bytes& out);
// The same for pictures of few colours in large areas, such as the planes of a chart: no row filter,
// so repeated pixels stay repeated bytes for the matcher, and zlib's fast matcher (level 3) instead
// of libpng's adaptive filters at level 6. On the planes of a 300-cell chart it is three to seven
// times faster; the file is about as big (smaller for a chart made from a photo, a third bigger for
// the save benchmark's made-up chart).
int EncodeFlatAreasPng(const ZDIB& dib, Bytes& out);
int DecodeGif(const uint8_t* data, size_t size, ZDIB& out);
int EncodeGif(const ZDIB& dib, Bytes& out);
int DecodeTiff(const uint8_t* data, size_t size, ZDIB& out);
int EncodeTiff(const ZDIB& dib, Bytes& out);
int DecodeIco(const uint8_t* data, size_t size, ZDIB& out);
int EncodeIco(const ZDIB& dib, Bytes& out);
int DecodeTga(const uint8_t* data, size_t size, ZDIB& out);
int EncodeTga(const ZDIB& dib, Bytes& out);
int DecodePcx(const uint8_t* data, size_t size, ZDIB& out);
int EncodePcx(const ZDIB& dib, Bytes& out);
int DecodeJp2(const uint8_t* data, size_t size, ZDIB& out);
int EncodeJp2(const ZDIB& dib, Bytes& out);

}  // namespace zcodec
