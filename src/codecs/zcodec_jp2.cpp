// Jp2 codec: not written yet; every call reports a decoder failure.
#include "codecs/zcodec.h"

namespace zcodec {

int DecodeJp2(const uint8_t*, size_t, ZDIB&) { return kPicDecoderFailed; }
int EncodeJp2(const ZDIB&, Bytes&) { return kPicDecoderFailed; }

}  // namespace zcodec
