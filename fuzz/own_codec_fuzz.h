#pragma once
// The fuzz entry of the project's own codecs: arbitrary bytes go to the decoder; a picture that
// decodes (and is of moderate size) is written again with the same codec and read back, and
// the colours must survive exactly, since every own encoder is lossless.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "codecs/zcodec.h"

using OwnDecode = int (*)(const uint8_t*, size_t, ZDIB&);
using OwnEncode = int (*)(const ZDIB&, zcodec::Bytes&);

inline int FuzzOwnCodec(const uint8_t* data, size_t size, OwnDecode decode, OwnEncode encode) {
    ZDIB dib;
    if (decode(data, size, dib) != kPicOk) return 0;
    if (!dib.HasPixels()) std::abort();  // success must come with a picture
    if (int64_t(dib.Width()) * dib.Height() > 512 * 512) return 0;
    zcodec::Bytes again;
    if (encode(dib, again) != kPicOk) return 0;  // e.g. icons wider than 256
    ZDIB back;
    if (decode(again.data(), again.size(), back) != kPicOk) std::abort();
    if (back.Width() != dib.Width() || back.Height() != dib.Height()) std::abort();
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x)
            if (back.GetColour(x, y) != dib.GetColour(x, y)) std::abort();
    return 0;
}
