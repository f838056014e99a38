// BMP files: the 14-byte file header ("BM", file size, pixel offset) and a bitmap body.
#include <cstring>

#include "codecs/zcodec.h"
#include "codecs/zcodec_dib.h"
#include "lib/zbytes.h"

namespace zcodec {
namespace {
constexpr size_t kFileHeaderSize = 14;
}

int DecodeBmp(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || size < kFileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M')
        return kPicDecoderFailed;
    DibReadOptions options;
    // The stated offset of the rows counts from the start of the file; an offset that points
    // into the headers is ignored and the rows are taken to follow the colour table.
    const uint32_t pixelOffset = GetLe32(data + 10);
    options.pixelOffset = pixelOffset > kFileHeaderSize ? pixelOffset - kFileHeaderSize : 0;
    return DecodeDibBody(data + kFileHeaderSize, size - kFileHeaderSize, options, out);
}

int EncodeBmp(const ZDIB& dib, Bytes& out) {
    out.clear();
    if (!dib.HasPixels()) return kPicNoBitmap;
    out.assign(kFileHeaderSize + DibBodySize(dib), 0);
    WriteDibBody(dib, 1, out.data() + kFileHeaderSize);
    const int bits = DibWriteDepth(dib);
    const uint32_t tableBytes = bits <= 8 ? (4u << bits) : 0;
    out[0] = 'B';
    out[1] = 'M';
    PutLe32(out.data() + 2, uint32_t(out.size()));
    PutLe32(out.data() + 10, uint32_t(kFileHeaderSize + 40 + tableBytes));
    return kPicOk;
}

}  // namespace zcodec
