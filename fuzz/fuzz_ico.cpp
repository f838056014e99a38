// Feeds arbitrary bytes to the ICO decoder and writes what decodes again (own_codec_fuzz.h).
#include "own_codec_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzOwnCodec(data, size, zcodec::DecodeIco, zcodec::EncodeIco);
}
