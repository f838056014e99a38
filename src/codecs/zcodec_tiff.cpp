// TIFF through libtiff, over memory: the file bytes for reading, a growable buffer for writing.
// Palette pictures in strips keep their indexes and colour map; every other kind (greyscale of
// any depth, min-is-white, RGB 8/16, RGBA, CMYK, YCbCr, strips or tiles, any compression libtiff
// knows) goes through libtiff's RGBA reader a band of rows at a time and becomes 24 bits with
// alpha over white. Only the first image of a multi-page file is read. libtiff's messages are
// swallowed by per-file handlers.
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zcodec_pixels.h"
#include "codecs/ztifflibrary.h"

namespace zcodec {
namespace {

// libtiff's own buffers (a strip, a tile) may not exceed this.
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t(1) << 30;
// Rows of the RGBA band buffer at least, to keep the per-band overhead small.
constexpr uint32_t kMinBandRows = 64;

struct MemFile {
    const uint8_t* data = nullptr;  // reading
    Bytes* out = nullptr;           // writing
    uint64_t size = 0;
    uint64_t pos = 0;
};

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t n) {
    auto* f = static_cast<MemFile*>(h);
    if (f->data == nullptr || n < 0 || f->pos >= f->size) return 0;
    const uint64_t count = std::min<uint64_t>(uint64_t(n), f->size - f->pos);
    std::memcpy(buf, f->data + f->pos, size_t(count));
    f->pos += count;
    return tmsize_t(count);
}

tmsize_t WriteProc(thandle_t h, void* buf, tmsize_t n) {
    auto* f = static_cast<MemFile*>(h);
    if (f->out == nullptr || n < 0) return -1;
    try {
        const uint64_t end = f->pos + uint64_t(n);
        if (end > f->out->size()) f->out->resize(size_t(end));
        std::memcpy(f->out->data() + f->pos, buf, size_t(n));
        f->pos = end;
        f->size = f->out->size();
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return n;
}

toff_t SeekProc(thandle_t h, toff_t off, int whence) {
    auto* f = static_cast<MemFile*>(h);
    uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = f->size;
    const uint64_t target = base + off;
    if (target < base) return toff_t(-1);
    f->pos = target;
    return target;
}

int CloseProc(thandle_t) {
    return 0;
}
toff_t SizeProc(thandle_t h) {
    return static_cast<MemFile*>(h)->size;
}
// Reading maps the caller's bytes (libtiff only reads mapped memory). Besides saving copies this
// avoids libtiff's buffered path, which rejects valid tiles smaller than its read-ahead.
int MapProc(thandle_t h, void** base, toff_t* size) {
    auto* f = static_cast<MemFile*>(h);
    if (f->data == nullptr) return 0;
    *base = const_cast<uint8_t*>(f->data);
    *size = f->size;
    return 1;
}
void UnmapProc(thandle_t, void*, toff_t) {}

// The loaded library; only called once a MemTiff has opened, which needs it loaded.
const ZTiffLibrary& Tiff() { return *ZTiffLibrary::Get(); }

int SwallowMessage(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// A TIFF handle over memory with quiet handlers; closed when it goes.
class MemTiff {
public:
    MemTiff(MemFile& file, const char* mode) {
        if (ZTiffLibrary::Get() == nullptr) return;
        TIFFOpenOptions* opts = Tiff().OpenOptionsAlloc();
        if (opts == nullptr) return;
        Tiff().OpenOptionsSetMaxSingleMemAlloc(opts, kMaxLibraryAllocation);
        Tiff().OpenOptionsSetErrorHandlerExtR(opts, SwallowMessage, nullptr);
        Tiff().OpenOptionsSetWarningHandlerExtR(opts, SwallowMessage, nullptr);
        tif_ = Tiff().ClientOpenExt("memory", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                 MapProc, UnmapProc, opts);
        Tiff().OpenOptionsFree(opts);
    }
    ~MemTiff() {
        if (tif_ != nullptr) Tiff().Close(tif_);
    }
    MemTiff(const MemTiff&) = delete;
    MemTiff& operator=(const MemTiff&) = delete;
    TIFF* get() const { return tif_; }
    // Closes now (flushing a file being written); false when the directory could not be written.
    void Close() {
        if (tif_ != nullptr) Tiff().Close(tif_);
        tif_ = nullptr;
    }

private:
    TIFF* tif_ = nullptr;
};

// Old writers stored 8-bit colour maps; libtiff hands them over unchanged.
bool ColourMapIsEightBit(const uint16_t* r, const uint16_t* g, const uint16_t* b, int n) {
    for (int i = 0; i < n; ++i)
        if (r[i] > 255 || g[i] > 255 || b[i] > 255) return false;
    return true;
}

int ReadPalettePicture(TIFF* tif, uint32_t width, uint32_t height, uint16_t bits, ZDIB& out) {
    uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (!Tiff().GetField(tif, TIFFTAG_COLORMAP, &r, &g, &b)) return kPicDecoderFailed;
    const int entries = 1 << bits;
    const int shift = ColourMapIsEightBit(r, g, b, entries) ? 0 : 8;

    const tmsize_t lineSize = Tiff().ScanlineSize(tif);
    const size_t packed = (size_t(width) * bits + 7) / 8;
    if (lineSize <= 0 || size_t(lineSize) < packed) return kPicDecoderFailed;
    ZDIB dib;
    if (!dib.Create(int32_t(width), int32_t(height), bits == 2 ? 4 : bits)) return kPicNoBitmap;
    for (int i = 0; i < dib.ColourTableEntries(); ++i) {
        const ZColour c = i < entries
                             ? ZRgb(uint32_t(r[i] >> shift), uint32_t(g[i] >> shift), uint32_t(b[i] >> shift))
                             : ZRgb(0, 0, 0);
        dib.SetTableColour(uint32_t(i), c);
    }
    std::vector<uint8_t> line;
    try {
        line.resize(size_t(lineSize));
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }
    for (uint32_t y = 0; y < height; ++y) {
        if (Tiff().ReadScanline(tif, line.data(), y, 0) < 0) return kPicDecoderFailed;
        uint8_t* dst = dib.Row(int32_t(y));
        if (bits != 2) {
            std::memcpy(dst, line.data(), packed);
            continue;
        }
        std::memset(dst, 0, size_t(dib.Stride()));
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t index = (line[x >> 2] >> (6 - 2 * (x & 3))) & 3u;
            dst[x >> 1] |= uint8_t(index << ((x & 1) ? 0 : 4));
        }
    }
    out = std::move(dib);
    return kPicOk;
}

// Rows libtiff decodes at once for the RGBA band: whole strips or tile rows, at least kMinBandRows.
uint32_t BandRows(TIFF* tif, uint32_t height) {
    uint32_t unit = 0;
    if (Tiff().IsTiled(tif))
        Tiff().GetField(tif, TIFFTAG_TILELENGTH, &unit);
    else
        Tiff().GetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &unit);
    unit = std::clamp<uint32_t>(unit, 1, height);
    const uint32_t units = std::max<uint32_t>(1, (kMinBandRows + unit - 1) / unit);
    return uint32_t(std::min<uint64_t>(uint64_t(unit) * units, height));
}

int ReadThroughRgba(TIFF* tif, ZDIB& out) {
    char message[1024] = {};
    if (!Tiff().RGBAImageOK(tif, message)) return kPicDecoderFailed;
    TIFFRGBAImage img;
    if (!Tiff().RGBAImageBegin(&img, tif, 0, message)) return kPicDecoderFailed;
    struct Ender {
        TIFFRGBAImage& img;
        ~Ender() { Tiff().RGBAImageEnd(&img); }
    } ender{img};
    img.req_orientation = ORIENTATION_TOPLEFT;
    const uint32_t w = img.width, h = img.height;
    if (!PictureSizeAllowed(w, h)) return kPicNoBitmap;
    // libtiff turns each band top side up; a file stored bottom first delivers its bands from
    // the bottom of the picture upwards.
    const bool bottomFirst =
        img.orientation == ORIENTATION_BOTLEFT || img.orientation == ORIENTATION_BOTRIGHT;

    ZDIB dib;
    if (!dib.Create(int32_t(w), int32_t(h), 24)) return kPicNoBitmap;
    const uint32_t band = BandRows(tif, h);
    std::vector<uint32_t> raster;
    try {
        raster.resize(size_t(w) * band);
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }
    for (uint32_t row = 0; row < h; row += band) {
        const uint32_t n = std::min(band, h - row);
        img.row_offset = int(row);
        img.col_offset = 0;
        if (!Tiff().RGBAImageGet(&img, raster.data(), w, n)) return kPicDecoderFailed;
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t* src = raster.data() + size_t(i) * w;
            uint8_t* dst = dib.Row(int32_t(bottomFirst ? h - row - n + i : row + i));
            for (uint32_t x = 0; x < w; ++x, dst += 3) {
                const uint32_t v = src[x], a = TIFFGetA(v);
                dst[0] = PremultipliedOverWhite(TIFFGetB(v), a);
                dst[1] = PremultipliedOverWhite(TIFFGetG(v), a);
                dst[2] = PremultipliedOverWhite(TIFFGetR(v), a);
            }
        }
    }
    out = std::move(dib);
    return kPicOk;
}

}  // namespace

int DecodeTiff(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || size < 8) return kPicDecoderFailed;
    const bool classic = std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0;
    const bool big = std::memcmp(data, "II+\0", 4) == 0 || std::memcmp(data, "MM\0+", 4) == 0;
    if (!classic && !big) return kPicDecoderFailed;
    MemFile file;
    file.data = data;
    file.size = size;
    MemTiff tiff(file, "r");
    TIFF* tif = tiff.get();
    if (tif == nullptr) return kPicDecoderFailed;

    uint32_t width = 0, height = 0;
    if (!Tiff().GetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !Tiff().GetField(tif, TIFFTAG_IMAGELENGTH, &height))
        return kPicDecoderFailed;
    if (width == 0 || height == 0) return kPicDecoderFailed;
    if (!PictureSizeAllowed(width, height)) return kPicNoBitmap;

    uint16_t photometric = 0, bits = 1, samples = 1, planar = PLANARCONFIG_CONTIG;
    Tiff().GetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    Tiff().GetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    Tiff().GetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    Tiff().GetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    const bool indexedStrips = photometric == PHOTOMETRIC_PALETTE && samples == 1 &&
                               planar == PLANARCONFIG_CONTIG && !Tiff().IsTiled(tif) &&
                               (bits == 1 || bits == 2 || bits == 4 || bits == 8);
    if (indexedStrips) return ReadPalettePicture(tif, width, height, bits, out);
    return ReadThroughRgba(tif, out);
}

namespace {

bool WriteTags(TIFF* tif, const ZDIB& dib, bool palette) {
    const int depth = dib.BitsPerPixel();
    bool ok = Tiff().SetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(dib.Width())) &&
              Tiff().SetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(dib.Height())) &&
              Tiff().SetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(palette ? depth : 8)) &&
              Tiff().SetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(palette ? 1 : 3)) &&
              Tiff().SetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              Tiff().SetField(tif, TIFFTAG_PHOTOMETRIC, palette ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB) &&
              Tiff().SetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              Tiff().SetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (ok && !palette) ok = Tiff().SetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (ok && palette) {
        std::vector<uint16_t> r(256), g(256), b(256);
        for (int i = 0; i < dib.ColourTableEntries(); ++i) {
            const ZColour c = dib.TableColour(uint32_t(i));
            r[size_t(i)] = uint16_t(ZRed(c) * 257);
            g[size_t(i)] = uint16_t(ZGreen(c) * 257);
            b[size_t(i)] = uint16_t(ZBlue(c) * 257);
        }
        ok = Tiff().SetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    return ok && Tiff().SetField(tif, TIFFTAG_ROWSPERSTRIP, Tiff().DefaultStripSize(tif, 0));
}

}  // namespace

int EncodeTiff(const ZDIB& dib, Bytes& out) {
    if (!dib.HasPixels()) return kPicNoBitmap;
    const bool palette = dib.BitsPerPixel() <= 8;
    const size_t lineBytes =
        palette ? (size_t(dib.Width()) * size_t(dib.BitsPerPixel()) + 7) / 8 : size_t(dib.Width()) * 3;
    Bytes encoded;
    std::vector<uint8_t> line;
    try {
        line.resize(lineBytes);
        encoded.reserve(4096);
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }
    MemFile file;
    file.out = &encoded;
    MemTiff tiff(file, "w");
    TIFF* tif = tiff.get();
    if (tif == nullptr || !WriteTags(tif, dib, palette)) return kPicDecoderFailed;
    for (int32_t y = 0; y < dib.Height(); ++y) {
        // libtiff may change the row in place (the predictor does), so it always gets a copy.
        if (palette) {
            std::memcpy(line.data(), dib.Row(y), lineBytes);
        } else {
            RowAsBgr(dib, y, line.data());
            for (size_t i = 0; i < lineBytes; i += 3) std::swap(line[i], line[i + 2]);
        }
        if (Tiff().WriteScanline(tif, line.data(), uint32_t(y), 0) < 0) return kPicDecoderFailed;
    }
    if (!Tiff().WriteDirectory(tif)) return kPicDecoderFailed;
    tiff.Close();
    out = std::move(encoded);
    return kPicOk;
}

}  // namespace zcodec
