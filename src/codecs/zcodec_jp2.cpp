// JPEG-2000 through OpenJPEG, over memory streams. Reads the JP2 box format and bare J2K
// codestreams (told apart by their signatures); 1 to 4 components: grey, grey + alpha, RGB, RGB +
// alpha, sYCC/eYCC and CMYK; any precision is scaled to 8 bits and subsampled components are
// sampled at each pixel's position. Alpha is composited over white. Writes 24-bit pictures as
// lossless JP2 (reversible 5/3 wavelet, one quality layer).
#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zcodec_pixels.h"
#include "codecs/zopenjpeglibrary.h"

namespace zcodec {
namespace {

// The loaded library; only called once DecodeJp2 or EncodeJp2 found it loaded.
const ZOpenJpegLibrary& OpenJpeg() { return *ZOpenJpegLibrary::Get(); }

// DecodeJp2 compares the first twelve bytes of the data with these to choose OpenJPEG's JP2 box
// reader.
constexpr uint8_t kJp2Signature[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
// Tried only when the JP2 signature does not match; data starting with these bytes is read as a
// bare codestream, and anything else is refused before OpenJPEG is called.
constexpr uint8_t kJ2kSignature[4] = {0xFF, 0x4F, 0xFF, 0x51};
// OpenJPEG keeps every component as 32-bit samples; more than this is refused up front.
constexpr int64_t kMaxSampleBytes = int64_t(3) << 30;
// OpenJPEG sets up every tile (and every component of it) while reading the header, before any
// check of its own: a few bytes claiming tens of thousands of tiny tiles or thousands of
// components cost gigabytes and minutes. Both are refused from the raw header first.
constexpr int64_t kMaxTiles = 16384;
// Must not exceed four: CheckHeader refuses more than four components and DecodeJp2 has exactly
// four ComponentReaders, indexed by component.
constexpr uint32_t kMaxComponents = 4;

// Handler for OpenJPEG's error, warning and info messages: the text is dropped, and failures reach
// the caller only through OpenJPEG's return values.
void Quiet(const char*, void*) {}

// One struct serves both directions: `data` is set for reading and `out` for writing. `size` is
// the input length, or the output length so far, and `pos` is the next byte.
struct MemStream {
    const uint8_t* data = nullptr;  // reading
    Bytes* out = nullptr;           // writing
    uint64_t size = 0;
    uint64_t pos = 0;
    bool failed = false;
};

// At the end it returns (OPJ_SIZE_T)-1, OpenJPEG's end-of-stream value. Otherwise it copies what
// is left, up to n: with size 100, pos 90 and n 64 it copies 10 bytes.
OPJ_SIZE_T StreamRead(void* buffer, OPJ_SIZE_T n, void* user) {
    auto* s = static_cast<MemStream*>(user);
    if (s->data == nullptr || s->pos >= s->size) return OPJ_SIZE_T(-1);
    const uint64_t count = std::min<uint64_t>(n, s->size - s->pos);
    std::memcpy(buffer, s->data + s->pos, size_t(count));
    s->pos += count;
    return OPJ_SIZE_T(count);
}

// The vector grows to cover pos + n and never shrinks, so a write after a backward seek overwrites
// in place. A failed allocation sets `failed`, which EncodeJp2 turns into kPicNoBitmap.
OPJ_SIZE_T StreamWrite(void* buffer, OPJ_SIZE_T n, void* user) {
    auto* s = static_cast<MemStream*>(user);
    if (s->out == nullptr) return OPJ_SIZE_T(-1);
    try {
        if (s->pos + n > s->out->size()) s->out->resize(size_t(s->pos + n));
    } catch (const std::bad_alloc&) {
        s->failed = true;
        return OPJ_SIZE_T(-1);
    }
    std::memcpy(s->out->data() + s->pos, buffer, n);
    s->pos += n;
    s->size = s->out->size();
    return n;
}

// When reading, a skip past the end stops at the end and reports the bytes actually passed: size
// 100, pos 90 and n 50 give 10. A writing stream may skip beyond what was written.
OPJ_OFF_T StreamSkip(OPJ_OFF_T n, void* user) {
    auto* s = static_cast<MemStream*>(user);
    const int64_t target = int64_t(s->pos) + n;
    if (target < 0) return -1;
    if (s->data != nullptr && uint64_t(target) > s->size) {
        const OPJ_OFF_T skipped = OPJ_OFF_T(s->size - s->pos);
        s->pos = s->size;
        return skipped;
    }
    s->pos = uint64_t(target);
    return n;
}

// Refuses negative positions, and positions past the end of the input; a writing stream accepts
// any position ahead.
OPJ_BOOL StreamSeek(OPJ_OFF_T pos, void* user) {
    auto* s = static_cast<MemStream*>(user);
    if (pos < 0 || (s->data != nullptr && uint64_t(pos) > s->size)) return OPJ_FALSE;
    s->pos = uint64_t(pos);
    return OPJ_TRUE;
}

// The stream keeps only a pointer to `mem` and is given no function to free it, so `mem` stays
// owned by the caller.
opj_stream_t* MakeStream(MemStream& mem, bool input) {
    opj_stream_t* stream = OpenJpeg().stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE);
    if (stream == nullptr) return nullptr;
    OpenJpeg().stream_set_user_data(stream, &mem, nullptr);
    if (input) {
        // Only a reading stream gets a total length; a writing stream grows as StreamWrite is
        // called.
        OpenJpeg().stream_set_user_data_length(stream, mem.size);
        OpenJpeg().stream_set_read_function(stream, StreamRead);
    } else {
        OpenJpeg().stream_set_write_function(stream, StreamWrite);
    }
    OpenJpeg().stream_set_skip_function(stream, StreamSkip);
    OpenJpeg().stream_set_seek_function(stream, StreamSeek);
    return stream;
}

void Silence(opj_codec_t* codec) {
    OpenJpeg().set_error_handler(codec, Quiet, nullptr);
    OpenJpeg().set_warning_handler(codec, Quiet, nullptr);
    OpenJpeg().set_info_handler(codec, Quiet, nullptr);
}

// The stream, codec and image of one decode or encode, released together.
struct OpjObjects {
    opj_stream_t* stream = nullptr;
    opj_codec_t* codec = nullptr;
    opj_image_t* image = nullptr;
    // Releases only what was set, so an early return after any step leaves nothing behind.
    ~OpjObjects() {
        if (stream != nullptr) OpenJpeg().stream_destroy(stream);
        if (codec != nullptr) OpenJpeg().destroy_codec(codec);
        if (image != nullptr) OpenJpeg().image_destroy(image);
    }
};

// Reads one component as 8-bit values at every pixel of the picture.
class ComponentReader {
public:
    // Fails on a component without samples or sizes, or with a subsampling step of zero. A
    // precision of 1 to 31 keeps both shifts within int64. `offset_` moves signed samples into
    // 0..maxValue_: signed 8-bit -128..127 becomes 0..255.
    bool Init(const opj_image_t& image, const opj_image_comp_t& comp, uint32_t width) {
        comp_ = &comp;
        if (comp.data == nullptr || comp.w == 0 || comp.h == 0 || comp.dx == 0 || comp.dy == 0) return false;
        if (comp.prec < 1 || comp.prec > 31) return false;
        offset_ = comp.sgnd ? int64_t(1) << (comp.prec - 1) : 0;
        maxValue_ = (int64_t(1) << comp.prec) - 1;
        try {
            columns_.resize(width);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // The sample column of each picture column is worked out once here, so At needs no
        // division.
        for (uint32_t x = 0; x < width; ++x) columns_[x] = Index(image.x0 + x, comp.dx, comp.x0, comp.w);
        return true;
    }
    // Points the reader at picture row y.
    void SetRow(const opj_image_t& image, uint32_t y) {
        // Must be called for each row before At.
        row_ = comp_->data + size_t(Index(image.y0 + y, comp_->dy, comp_->y0, comp_->h)) * comp_->w;
    }
    uint8_t At(uint32_t x) const {
        // 8-bit samples are only clamped; other precisions are scaled with rounding. A 12-bit
        // sample has a maximum of 4095, and 2048 becomes (2048 * 255 + 2047) / 4095 = 128.
        const int64_t v = int64_t(row_[columns_[x]]) + offset_;
        if (maxValue_ == 255) return uint8_t(std::clamp<int64_t>(v, 0, 255));
        return uint8_t(std::clamp<int64_t>((v * 255 + maxValue_ / 2) / maxValue_, 0, 255));
    }

private:
    // The sample covering picture position `pos` along an axis subsampled by `step`.
    static uint32_t Index(uint32_t pos, uint32_t step, uint32_t first, uint32_t count) {
        // pos / step is the position on the component's own grid, counted from its first sample.
        // Clamping makes positions outside the component's area use its edge samples: dx 2 and x0
        // 0 map picture column 5 to sample 2.
        const int64_t i = int64_t(pos / step) - int64_t(first);
        return uint32_t(std::clamp<int64_t>(i, 0, int64_t(count) - 1));
    }
    const opj_image_comp_t* comp_ = nullptr;
    const OPJ_INT32* row_ = nullptr;
    std::vector<uint32_t> columns_;
    int64_t offset_ = 0;
    int64_t maxValue_ = 255;
};

enum class Layout { kGrey, kGreyAlpha, kRgb, kRgbAlpha, kYcc, kCmyk };

// With one or two components the colour space is ignored. YCC is chosen for three or more
// components, CMYK needs exactly four, and any other four-component picture is RGB with alpha.
Layout ChooseLayout(const opj_image_t& image) {
    const uint32_t n = image.numcomps;
    if (n <= 2) return n == 2 ? Layout::kGreyAlpha : Layout::kGrey;
    if (image.color_space == OPJ_CLRSPC_SYCC || image.color_space == OPJ_CLRSPC_EYCC) return Layout::kYcc;
    if (n == 4 && image.color_space == OPJ_CLRSPC_CMYK) return Layout::kCmyk;
    return n == 4 ? Layout::kRgbAlpha : Layout::kRgb;
}

// Rounds to the nearest integer and then clamps to 0..255, so out-of-range YCC results saturate
// instead of wrapping.
uint8_t Clamp8(double v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

void FillRow(Layout layout, const ComponentReader* c, uint32_t width, uint8_t* bgr) {
    for (uint32_t x = 0; x < width; ++x, bgr += 3) {
        uint8_t r, g, b;
        switch (layout) {
            case Layout::kGrey:
            case Layout::kGreyAlpha:
                r = g = b = c[0].At(x);
                break;
            case Layout::kYcc: {
                // Full-range YCbCr with the chroma centred on 128: y 128 with cr 255 gives r = 128
                // + 1.402 * 127, about 306, which is clamped to 255.
                const double y = c[0].At(x), cb = c[1].At(x) - 128.0, cr = c[2].At(x) - 128.0;
                r = Clamp8(y + 1.402 * cr);
                g = Clamp8(y - 0.344136 * cb - 0.714136 * cr);
                b = Clamp8(y + 1.772 * cb);
                break;
            }
            case Layout::kCmyk: {
                // The components are taken as ink amounts, and each channel is (255 - ink) * (255
                // - k) / 255 rounded: cyan 0 with k 128 gives red (255 * 127 + 127) / 255 = 127.
                const uint32_t k = 255u - c[3].At(x);
                r = uint8_t(((255u - c[0].At(x)) * k + 127) / 255);
                g = uint8_t(((255u - c[1].At(x)) * k + 127) / 255);
                b = uint8_t(((255u - c[2].At(x)) * k + 127) / 255);
                break;
            }
            default:
                r = c[0].At(x);
                g = c[1].At(x);
                b = c[2].At(x);
                break;
        }
        // The alpha component is component 1 for grey with alpha and component 3 for RGB with
        // alpha; the colour is composited before it is stored.
        if (layout == Layout::kGreyAlpha || layout == Layout::kRgbAlpha) {
            const uint8_t a = c[layout == Layout::kGreyAlpha ? 1 : 3].At(x);
            r = OverWhite(r, a);
            g = OverWhite(g, a);
            b = OverWhite(b, a);
        }
        // Stored in the bitmap's byte order: blue, green, red.
        bgr[0] = b;
        bgr[1] = g;
        bgr[2] = r;
    }
}

uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Where the codestream starts: at 0 for a bare codestream, inside the first "jp2c" box of a JP2
// file. `size` when there is none.
size_t CodestreamOffset(const uint8_t* data, size_t size, OPJ_CODEC_FORMAT format) {
    if (format == OPJ_CODEC_J2K) return 0;
    size_t at = 0;
    // Walks the top-level boxes. Each accepted box advances `at` by at least its header and by no
    // more than the bytes left, so the loop ends.
    while (size - at >= 8) {
        uint64_t length = Be32(data + at);
        size_t header = 8;
        // A length of 1 means a 64-bit length follows and the header takes 16 bytes; a length of 0
        // means the box runs to the end of the data.
        if (length == 1) {
            if (size - at < 16) return size;
            length = (uint64_t(Be32(data + at + 8)) << 32) | Be32(data + at + 12);
            header = 16;
        } else if (length == 0) {
            length = size - at;
        }
        if (length < header) return size;
        // The codestream box is accepted before its length is compared with the data, so a box
        // that claims more bytes than remain is still found.
        if (std::memcmp(data + at + 4, "jp2c", 4) == 0) return at + header;
        if (length > size - at) return size;
        at += size_t(length);
    }
    return size;
}

// The image and tile sizes and the component count of the SIZ segment, checked before OpenJPEG
// reads the header.
int CheckSizSegment(const uint8_t* data, size_t size, OPJ_CODEC_FORMAT format) {
    const size_t cs = CodestreamOffset(data, size, format);
    // 42 bytes cover the two-byte start marker and the SIZ fields through the component count at
    // siz + 39.
    if (cs >= size || size - cs < 42) return kPicDecoderFailed;
    const uint8_t* siz = data + cs + 2;  // after SOC
    if (siz[0] != 0xFF || siz[1] != 0x51) return kPicDecoderFailed;
    const uint32_t xsiz = Be32(siz + 6), ysiz = Be32(siz + 10), xo = Be32(siz + 14), yo = Be32(siz + 18);
    const uint32_t xt = Be32(siz + 22), yt = Be32(siz + 26), xto = Be32(siz + 30), yto = Be32(siz + 34);
    const uint32_t components = (uint32_t(siz[38]) << 8) | siz[39];
    // Besides an empty image, refuses tiles of size zero and a tile origin past the image origin.
    if (xsiz <= xo || ysiz <= yo || xt == 0 || yt == 0 || xto > xo || yto > yo) return kPicDecoderFailed;
    if (components < 1 || components > kMaxComponents) return kPicDecoderFailed;
    if (!PictureSizeAllowed(int64_t(xsiz) - xo, int64_t(ysiz) - yo)) return kPicNoBitmap;
    // Tiles per axis are ceil((size - tile origin) / tile size): a 1000 x 1000 picture in 7 x 7
    // tiles needs 143 * 143 = 20449 tiles and is refused.
    const int64_t tilesX = (int64_t(xsiz) - xto + xt - 1) / xt, tilesY = (int64_t(ysiz) - yto + yt - 1) / yt;
    return tilesX * tilesY > kMaxTiles ? kPicDecoderFailed : kPicOk;
}

// Sizes from the header, checked before OpenJPEG allocates the samples.
int CheckHeader(const opj_image_t& image) {
    if (image.x1 <= image.x0 || image.y1 <= image.y0) return kPicDecoderFailed;
    const int64_t w = int64_t(image.x1) - image.x0, h = int64_t(image.y1) - image.y0;
    if (image.numcomps < 1 || image.numcomps > 4 || image.comps == nullptr) return kPicDecoderFailed;
    if (!PictureSizeAllowed(w, h)) return kPicNoBitmap;
    int64_t bytes = 0;
    for (uint32_t i = 0; i < image.numcomps; ++i) {
        const opj_image_comp_t& c = image.comps[i];
        if (c.dx == 0 || c.dy == 0 || c.prec < 1 || c.prec > 31) return kPicDecoderFailed;
        // Each component costs ceil(w / dx) * ceil(h / dy) samples of 4 bytes. Three full
        // components of 16384 x 16384 come to exactly 3 GiB and pass this check.
        bytes += ((w + c.dx - 1) / c.dx) * ((h + c.dy - 1) / c.dy) * 4;
    }
    return bytes > kMaxSampleBytes ? kPicNoBitmap : kPicOk;
}

}  // namespace

int DecodeJp2(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || ZOpenJpegLibrary::Get() == nullptr) return kPicDecoderFailed;
    OPJ_CODEC_FORMAT format;
    if (size >= sizeof kJp2Signature && std::memcmp(data, kJp2Signature, sizeof kJp2Signature) == 0) {
        format = OPJ_CODEC_JP2;
    } else if (size >= sizeof kJ2kSignature && std::memcmp(data, kJ2kSignature, sizeof kJ2kSignature) == 0) {
        format = OPJ_CODEC_J2K;
    } else {
        return kPicDecoderFailed;
    }
    // Runs before any OpenJPEG call, because reading the header already sets up tiles and
    // components.
    const int siz = CheckSizSegment(data, size, format);
    if (siz != kPicOk) return siz;
    MemStream mem;
    mem.data = data;
    mem.size = size;
    OpjObjects o;
    o.stream = MakeStream(mem, true);
    o.codec = OpenJpeg().create_decompress(format);
    if (o.stream == nullptr || o.codec == nullptr) return kPicNoBitmap;
    Silence(o.codec);
    opj_dparameters_t params;
    OpenJpeg().set_default_decoder_parameters(&params);
    if (!OpenJpeg().setup_decoder(o.codec, &params)) return kPicDecoderFailed;
    // Strict: a codestream cut short is an error, not a blurred picture.
    OpenJpeg().decoder_set_strict_mode(o.codec, OPJ_TRUE);
    // read_header fills in sizes and components but allocates no samples; CheckHeader then decides
    // whether decoding may allocate them.
    if (!OpenJpeg().read_header(o.stream, o.codec, &o.image) || o.image == nullptr) return kPicDecoderFailed;
    const int header = CheckHeader(*o.image);
    if (header != kPicOk) return header;
    if (!OpenJpeg().decode(o.codec, o.stream, o.image) || !OpenJpeg().end_decompress(o.codec, o.stream))
        return kPicDecoderFailed;

    const opj_image_t& image = *o.image;
    // Checked again on the decoded image before its sizes are used to index the samples.
    if (CheckHeader(image) != kPicOk) return kPicDecoderFailed;
    const uint32_t w = image.x1 - image.x0, h = image.y1 - image.y0;
    ComponentReader readers[4];
    for (uint32_t i = 0; i < image.numcomps; ++i) {
        // Only present components get a reader; the layout chosen below reads only components the
        // image has.
        if (!readers[i].Init(image, image.comps[i], w)) return kPicDecoderFailed;
    }
    ZDIB dib;
    if (!dib.Create(int32_t(w), int32_t(h), 24)) return kPicNoBitmap;
    const Layout layout = ChooseLayout(image);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t i = 0; i < image.numcomps; ++i) readers[i].SetRow(image, y);
        FillRow(layout, readers, w, dib.Row(int32_t(y)));
    }
    // `out` is replaced only after the whole picture is decoded.
    out = std::move(dib);
    return kPicOk;
}

int EncodeJp2(const ZDIB& dib, Bytes& out) {
    if (!dib.HasPixels()) return kPicNoBitmap;
    if (ZOpenJpegLibrary::Get() == nullptr) return kPicDecoderFailed;
    const uint32_t w = uint32_t(dib.Width()), h = uint32_t(dib.Height());
    // Three unsigned 8-bit components at full resolution: red, green and blue in sRGB.
    opj_image_cmptparm_t parts[3];
    std::memset(parts, 0, sizeof parts);
    for (auto& p : parts) {
        p.dx = p.dy = 1;
        p.w = w;
        p.h = h;
        p.prec = 8;
        p.sgnd = 0;
    }
    OpjObjects o;
    o.image = OpenJpeg().image_create(3, parts, OPJ_CLRSPC_SRGB);
    if (o.image == nullptr) return kPicNoBitmap;
    // The image area is set explicitly; the encoder takes the picture size from x0..x1 and y0..y1.
    o.image->x0 = o.image->y0 = 0;
    o.image->x1 = w;
    o.image->y1 = h;
    OPJ_INT32* red = o.image->comps[0].data;
    OPJ_INT32* green = o.image->comps[1].data;
    OPJ_INT32* blue = o.image->comps[2].data;
    for (uint32_t y = 0; y < h; ++y) {
        const size_t base = size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x) {
            // GetColour reads a pixel at any bitmap depth, so every depth is encoded as 24-bit
            // colour.
            const ZColour c = dib.GetColour(int32_t(x), int32_t(y));
            red[base + x] = OPJ_INT32(ZRed(c));
            green[base + x] = OPJ_INT32(ZGreen(c));
            blue[base + x] = OPJ_INT32(ZBlue(c));
        }
    }

    opj_cparameters_t params;
    OpenJpeg().set_default_encoder_parameters(&params);
    params.tcp_numlayers = 1;
    params.tcp_rates[0] = 0;  // lossless
    // Rate-based allocation with rate 0 for the single layer sets no rate limit.
    params.cp_disto_alloc = 1;
    // Every resolution level halves the picture; OpenJPEG refuses levels smaller than a pixel.
    int levels = 1;
    while (levels < 6 && (std::min(w, h) >> levels) > 0) ++levels;
    // With 100 x 40 pixels, 40 can be halved five times before reaching 0, so the loop stops at
    // its cap of 6; 3 x 3 gives 2, and a single pixel keeps 1.
    params.numresolution = levels;

    Bytes encoded;
    MemStream mem;
    mem.out = &encoded;
    o.codec = OpenJpeg().create_compress(OPJ_CODEC_JP2);
    o.stream = MakeStream(mem, false);
    if (o.codec == nullptr || o.stream == nullptr) return kPicNoBitmap;
    Silence(o.codec);
    if (!OpenJpeg().setup_encoder(o.codec, &params, o.image)) return kPicDecoderFailed;
    if (!OpenJpeg().start_compress(o.codec, o.image, o.stream) || !OpenJpeg().encode(o.codec, o.stream) ||
        !OpenJpeg().end_compress(o.codec, o.stream)) {
        // An allocation failure in StreamWrite is reported as kPicNoBitmap, any other failure as
        // kPicDecoderFailed.
        return mem.failed ? kPicNoBitmap : kPicDecoderFailed;
    }
    // `out` is replaced only on success.
    out = std::move(encoded);
    return kPicOk;
}

}  // namespace zcodec
