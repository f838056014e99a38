// Tiff codec: not written yet; every call reports a decoder failure.
#include "codecs/zcodec.h"

namespace zcodec {

int DecodeTiff(const uint8_t*, size_t, ZDIB&) { return kPicDecoderFailed; }
int EncodeTiff(const ZDIB&, Bytes&) { return kPicDecoderFailed; }

}  // namespace zcodec
