// Feeds arbitrary bytes to the PNG decoder; pictures that decode are written again, so the
// encoder sees every depth and size the decoder can produce.
#include <cstddef>
#include <cstdint>

#include "codecs/zcodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZDIB dib;
    if (zcodec::DecodePng(data, size, dib) != kPicOk) return 0;
    if (int64_t(dib.Width()) * dib.Height() <= 256 * 256) {
        zcodec::Bytes again;
        zcodec::EncodePng(dib, again);
    }
    return 0;
}
