// Windows icons (and cursors): a directory of images, each a bitmap body with an AND mask or a
// PNG stream. The largest image (by area, then depth) is read; an image that fails to decode
// gives way to the next best.
#include <algorithm>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zcodec_dib.h"
#include "lib/zbytes.h"

namespace zcodec {
namespace {

constexpr size_t kDirHeaderSize = 6;
constexpr size_t kDirEntrySize = 16;
constexpr int32_t kMaxIconSide = 256;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct Candidate {
    size_t offset = 0;
    bool png = false;
    int64_t area = 0;
    int depth = 0;
};

uint32_t GetBe32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Size and depth as the image itself states them: directories are often wrong.
bool Inspect(const uint8_t* p, size_t size, Candidate& c) {
    if (size >= 26 && std::equal(kPngSignature, kPngSignature + 8, p)) {
        static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};  // by PNG colour type
        const uint8_t colourType = p[25];
        c.png = true;
        // PNG sides are at most 2^31 - 1; larger values are damage and must not overflow here.
        const int64_t w = std::min<uint32_t>(GetBe32(p + 16), 0x7FFFFFFF);
        const int64_t h = std::min<uint32_t>(GetBe32(p + 20), 0x7FFFFFFF);
        c.area = w * h;
        c.depth = p[24] * (colourType < 7 ? kChannels[colourType] : 0);
        return true;
    }
    int64_t w = 0, h = 0;
    int bits = 0;
    if (!PeekDibHeader(p, size, w, h, bits)) return false;
    c.area = w * (h / 2);
    c.depth = bits;
    return true;
}

}  // namespace

int DecodeIco(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || size < kDirHeaderSize) return kPicDecoderFailed;
    const uint16_t type = GetLe16(data + 2);
    const size_t count = GetLe16(data + 4);
    if (GetLe16(data) != 0 || (type != 1 && type != 2) || count == 0) return kPicDecoderFailed;
    if ((size - kDirHeaderSize) / kDirEntrySize < count) return kPicDecoderFailed;

    std::vector<Candidate> candidates;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kDirHeaderSize + i * kDirEntrySize;
        Candidate c;
        c.offset = GetLe32(e + 12);
        if (c.offset < kDirHeaderSize || c.offset >= size) continue;
        if (Inspect(data + c.offset, size - c.offset, c)) candidates.push_back(c);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.area != b.area ? a.area > b.area : a.depth > b.depth;
    });

    int status = kPicDecoderFailed;
    for (const Candidate& c : candidates) {
        // The body runs to the end of the file at most: stated sizes are not trusted.
        const uint8_t* body = data + c.offset;
        const size_t bodySize = size - c.offset;
        DibReadOptions options;
        options.iconMask = true;
        const int st = c.png ? DecodePng(body, bodySize, out) : DecodeDibBody(body, bodySize, options, out);
        if (st == kPicOk) return kPicOk;
        if (status == kPicDecoderFailed) status = st;
    }
    return status;
}

int EncodeIco(const ZDIB& dib, Bytes& out) {
    out.clear();
    if (!dib.HasPixels()) return kPicNoBitmap;
    const int32_t w = dib.Width(), h = dib.Height();
    if (w > kMaxIconSide || h > kMaxIconSide) return kPicDecoderFailed;

    const int bits = DibWriteDepth(dib);
    // The body is followed by an all-zero AND mask: every pixel opaque.
    const size_t bodyStart = kDirHeaderSize + kDirEntrySize;
    const size_t maskBytes = size_t((w + 31) / 32) * 4 * size_t(h);
    out.assign(bodyStart + DibBodySize(dib) + maskBytes, 0);
    WriteDibBody(dib, 2, out.data() + bodyStart);

    uint8_t* p = out.data();
    PutLe16(p + 2, 1);  // icon
    PutLe16(p + 4, 1);  // one image
    uint8_t* e = p + kDirHeaderSize;
    e[0] = uint8_t(w % 256);  // 0 stands for 256
    e[1] = uint8_t(h % 256);
    e[2] = uint8_t(bits < 8 ? (1 << bits) : 0);
    PutLe16(e + 4, 1);
    PutLe16(e + 6, uint16_t(bits));
    PutLe32(e + 8, uint32_t(out.size() - kDirHeaderSize - kDirEntrySize));
    PutLe32(e + 12, uint32_t(kDirHeaderSize + kDirEntrySize));
    return kPicOk;
}

}  // namespace zcodec
