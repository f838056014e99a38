// PNG through libpng. Palette pictures of up to 8 bits without transparency keep their indexes
// and colour table (the chart's 8-bit planes rely on this); everything else becomes 24 bits with
// any alpha composited over white. libpng reports errors by longjmp, so every function that
// sets a jump point holds only plain data: the bitmaps and buffers live in the callers.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zcodec_pixels.h"
#include "codecs/zpicturerows.h"

namespace zcodec {
namespace {

// Compared with the first eight bytes of the input before libpng is involved at all.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

void QuietWarning(png_structp, png_const_charp) {}
// libpng's error handler must not return, so it jumps back to the setjmp point of whichever
// function below is running, and that function then returns false.
void FailingError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

struct MemSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// The check is written as length > size - pos because pos never exceeds size, so it cannot
// overflow the way pos + length could. On a short read, png_error goes through FailingError and
// longjmps.
void ReadFromMemory(png_structp png, png_bytep dest, png_size_t length) {
    auto* src = static_cast<MemSource*>(png_get_io_ptr(png));
    if (length > src->size - src->pos) png_error(png, "truncated");
    std::memcpy(dest, src->data + src->pos, length);
    src->pos += length;
}

// The sizes in the IHDR chunk, which by rule directly follows the signature.
bool PeekIhdrSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
    // The eight signature bytes are followed by the chunk length (4 bytes) and type (at 12), then
    // width at 16 and height at 20, so 24 bytes are needed. The values are unsigned 32-bit numbers
    // held in int64_t, so huge sizes reach PictureSizeAllowed unwrapped.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
               uint32_t(data[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// How the picture's rows are delivered after libpng's transformations.
enum class RowKind {
    kIndexed,   // packed indexes of 1, 4 or 8 bits: exactly the bitmap's row layout
    kIndexed2,  // 2-bit indexes unpacked to one byte each (made 4-bit afterwards)
    kBgr,       // blue, green, red: the 24-bit row layout
    kBgra,      // blue, green, red, alpha: composited over white afterwards
};

// palette points into libpng's info structure and stays valid only while that structure lives.
struct ReadPlan {
    RowKind kind = RowKind::kBgr;
    int depth = 24;  // depth of the bitmap the rows are read into
    int passes = 1;
    uint32_t width = 0;
    uint32_t height = 0;
    int paletteSize = 0;
    png_colorp palette = nullptr;
};

bool ReadHeader(png_structp png, png_infop info, ReadPlan& plan) {
    // Everything after this runs under the jump point, so any libpng error while reading or
    // transforming the header makes this return false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    plan.width = png_get_image_width(png, info);
    plan.height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    // Only untransparent palette pictures keep their indexes. A palette picture with tRNS takes
    // the else branch and becomes BGRA.
    if (colourType == PNG_COLOR_TYPE_PALETTE && !hasTrns && bitDepth <= 8) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) == 0) return false;
        plan.palette = palette;
        plan.paletteSize = count;
        if (bitDepth == 2) {
            // PNG packs 2-bit indexes four to a byte, and png_set_packing spreads them to one byte
            // per pixel, so the rows fit an 8-bit bitmap.
            png_set_packing(png);
            plan.kind = RowKind::kIndexed2;
            plan.depth = 8;
        } else {
            plan.kind = RowKind::kIndexed;
            plan.depth = bitDepth;
        }
    } else {
        // png_set_expand turns palettes into RGB, widens grey below 8 bits to 8 bits, and turns
        // tRNS into an alpha channel. That is why hasTrns also counts as alpha below.
        png_set_expand(png);
        if (bitDepth == 16) png_set_scale_16(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        png_set_bgr(png);
        const bool alpha = hasTrns || (colourType & PNG_COLOR_MASK_ALPHA) != 0;
        plan.kind = alpha ? RowKind::kBgra : RowKind::kBgr;
        plan.depth = 24;
    }
    // This must come before png_read_update_info. It returns the number of passes: 7 for Adam7
    // interlacing and 1 otherwise.
    plan.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Checks that libpng's transformed row size matches the buffers the callers will give it. For
    // example, width 10 at 4 bits gives (40 + 7) / 8 = 5 bytes. Any other combination is refused,
    // so no row overruns a buffer.
    const size_t expectRowBytes = plan.kind == RowKind::kBgra  ? size_t(plan.width) * 4
                                  : plan.kind == RowKind::kBgr ? size_t(plan.width) * 3
                                  : plan.kind == RowKind::kIndexed2
                                      ? size_t(plan.width)
                                      : (size_t(plan.width) * size_t(plan.depth) + 7) / 8;
    return png_get_rowbytes(png, info) == expectRowBytes;
}

// Reads all passes; rows[y] is where picture row y is read (and, when interlaced, combined).
bool ReadRows(png_structp png, const ReadPlan& plan, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int pass = 0; pass < plan.passes; ++pass) {
        for (uint32_t y = 0; y < plan.height; ++y) png_read_row(png, rows[y], nullptr);
    }
    return true;
}

// Reads the rows one at a time into a scratch row and composites each over white.
bool ReadRowsOverWhite(png_structp png, const ReadPlan& plan, png_bytep scratch, ZDIB* out) {
    // One scratch row is enough only because the caller uses this path just for single-pass
    // pictures.
    if (setjmp(png_jmpbuf(png))) return false;
    for (uint32_t y = 0; y < plan.height; ++y) {
        png_read_row(png, scratch, nullptr);
        uint8_t* dst = out->Row(int32_t(y));
        for (uint32_t x = 0; x < plan.width; ++x) {
            const uint8_t* p = scratch + 4 * size_t(x);
            dst[3 * x] = OverWhite(p[0], p[3]);
            dst[3 * x + 1] = OverWhite(p[1], p[3]);
            dst[3 * x + 2] = OverWhite(p[2], p[3]);
        }
    }
    return true;
}

// Each component is blended with white by its alpha. For example, component 0 at alpha 128 gives
// (0 + 255 × 127 + 127) / 255 = 127.
void CompositeBgraOverWhite(const uint8_t* bgra, size_t bgraStride, ZDIB& out) {
    for (int32_t y = 0; y < out.Height(); ++y) {
        const uint8_t* src = bgra + size_t(y) * bgraStride;
        uint8_t* dst = out.Row(y);
        for (int32_t x = 0; x < out.Width(); ++x) {
            dst[3 * x] = OverWhite(src[4 * x], src[4 * x + 3]);
            dst[3 * x + 1] = OverWhite(src[4 * x + 1], src[4 * x + 3]);
            dst[3 * x + 2] = OverWhite(src[4 * x + 2], src[4 * x + 3]);
        }
    }
}

// Turns an 8-bit bitmap of 2-bit indexes into a 4-bit bitmap with the same indexes and table.
bool NarrowToFourBits(const ZDIB& wide, ZDIB& out) {
    // The 4-bit rows hold two pixels per byte, with the even pixel in the high nibble. For
    // example, indexes 1 and 3 become 0x13. Table entries 4 to 15 are set to black.
    ZDIB narrow;
    if (!narrow.Create(wide.Width(), wide.Height(), 4)) return false;
    for (uint32_t i = 0; i < 16; ++i) narrow.SetTableColour(i, i < 4 ? wide.TableColour(i) : ZRgb(0, 0, 0));
    for (int32_t y = 0; y < wide.Height(); ++y) {
        const uint8_t* src = wide.Row(y);
        uint8_t* dst = narrow.Row(y);
        // The pixels are ORed into place, so each row, including its stride padding, is cleared
        // first.
        std::memset(dst, 0, size_t(narrow.Stride()));
        for (int32_t x = 0; x < wide.Width(); ++x)
            dst[x >> 1] |= uint8_t((src[x] & 0x0F) << ((x & 1) ? 0 : 4));
    }
    out = std::move(narrow);
    return true;
}

struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // The destructor runs on every return, including early ones, and passes the info structure
    // only when it was created.
    ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

}  // namespace

int DecodePng(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || size < 8 || std::memcmp(data, kPngSignature, 8) != 0) return kPicDecoderFailed;
    int64_t peekWidth = 0, peekHeight = 0;
    if (!PeekIhdrSize(data, size, peekWidth, peekHeight)) return kPicDecoderFailed;
    // This size check comes from the raw IHDR bytes, before libpng allocates anything. After the
    // header is read, the size libpng reports is checked again.
    if (!PictureSizeAllowed(peekWidth, peekHeight)) return kPicNoBitmap;

    ReadStructs rs;
    rs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailingError, QuietWarning);
    if (rs.png == nullptr) return kPicNoBitmap;
    rs.info = png_create_info_struct(rs.png);
    if (rs.info == nullptr) return kPicNoBitmap;
    // Caps picture sides and the memory for any single chunk inside libpng itself.
    png_set_user_limits(rs.png, uint32_t(kMaxPictureSide), uint32_t(kMaxPictureSide));
    png_set_chunk_malloc_max(rs.png, 16u << 20);
    // The read callback keeps a pointer to src, which lives in this frame for all reads.
    MemSource src{data, size, 0};
    png_set_read_fn(rs.png, &src, ReadFromMemory);

    ReadPlan plan;
    if (!ReadHeader(rs.png, rs.info, plan)) return kPicDecoderFailed;
    if (!PictureSizeAllowed(plan.width, plan.height)) return kPicNoBitmap;

    ZDIB dib;
    if (!dib.Create(int32_t(plan.width), int32_t(plan.height), plan.depth)) return kPicNoBitmap;
    if (plan.kind == RowKind::kIndexed || plan.kind == RowKind::kIndexed2) {
        // Entries beyond the file's palette are black rather than the default table's colours.
        for (int i = 0; i < dib.ColourTableEntries(); ++i) {
            const png_color c = i < plan.paletteSize ? plan.palette[i] : png_color{0, 0, 0};
            dib.SetTableColour(uint32_t(i), ZRgb(c.red, c.green, c.blue));
        }
    }

    std::vector<png_bytep> rows;
    std::vector<uint8_t> scratch;
    // The buffers are allocated here, outside every setjmp function, so that a longjmp never skips
    // their destructors. A failed allocation reports kPicNoBitmap.
    try {
        rows.resize(plan.height);
        if (plan.kind == RowKind::kBgra) {
            // An interlaced BGRA picture needs all its rows kept, 4 × width × height bytes, until
            // the last pass. A single pass needs only one row.
            scratch.resize(size_t(plan.width) * 4 * (plan.passes > 1 ? plan.height : 1));
        }
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }

    bool ok;
    // There are three paths. A single-pass BGRA picture is composited row by row. An interlaced
    // BGRA picture is read whole and then composited. Every other kind is read straight into the
    // bitmap's rows.
    if (plan.kind == RowKind::kBgra && plan.passes == 1) {
        ok = ReadRowsOverWhite(rs.png, plan, scratch.data(), &dib);
    } else if (plan.kind == RowKind::kBgra) {
        for (uint32_t y = 0; y < plan.height; ++y) rows[y] = scratch.data() + size_t(y) * plan.width * 4;
        ok = ReadRows(rs.png, plan, rows.data());
        if (ok) CompositeBgraOverWhite(scratch.data(), size_t(plan.width) * 4, dib);
    } else {
        for (uint32_t y = 0; y < plan.height; ++y) rows[y] = dib.Row(int32_t(y));
        ok = ReadRows(rs.png, plan, rows.data());
    }
    if (!ok) return kPicDecoderFailed;

    // A 2-bit picture was read into an 8-bit bitmap and is narrowed now. out is assigned only on
    // success.
    if (plan.kind == RowKind::kIndexed2) {
        if (!NarrowToFourBits(dib, out)) return kPicNoBitmap;
        return kPicOk;
    }
    out = std::move(dib);
    return kPicOk;
}

namespace {

// Sets up reading and reads the header into `plan`; kPicOk or the failure status.
int StartReading(const uint8_t* data, size_t size, ReadStructs& rs, MemSource& src, ReadPlan& plan) {
    if (data == nullptr || size < 8 || std::memcmp(data, kPngSignature, 8) != 0) return kPicDecoderFailed;
    int64_t peekWidth = 0, peekHeight = 0;
    if (!PeekIhdrSize(data, size, peekWidth, peekHeight)) return kPicDecoderFailed;
    if (!PictureSizeAllowed(peekWidth, peekHeight)) return kPicNoBitmap;
    rs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailingError, QuietWarning);
    if (rs.png == nullptr) return kPicNoBitmap;
    rs.info = png_create_info_struct(rs.png);
    if (rs.info == nullptr) return kPicNoBitmap;
    png_set_user_limits(rs.png, uint32_t(kMaxPictureSide), uint32_t(kMaxPictureSide));
    png_set_chunk_malloc_max(rs.png, 16u << 20);
    src = MemSource{data, size, 0};
    png_set_read_fn(rs.png, &src, ReadFromMemory);
    if (!ReadHeader(rs.png, rs.info, plan)) return kPicDecoderFailed;
    if (!PictureSizeAllowed(plan.width, plan.height)) return kPicNoBitmap;
    return kPicOk;
}

// Rows reach the sink one by one only where the whole decode gives a 24-bit picture row by row.
bool RowsStream(const ReadPlan& plan) {
    // Indexed kinds are excluded because the sink takes 24-bit rows. Interlaced pictures are
    // excluded because no row is final before the last pass.
    return plan.passes == 1 && (plan.kind == RowKind::kBgr || plan.kind == RowKind::kBgra);
}

// Reads every row into `scratch` and hands it to the sink as blue, green, red (alpha over white).
bool StreamRows(png_structp png, const ReadPlan& plan, png_bytep scratch, png_bytep bgr, ZPictureRowSink* sink) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (uint32_t y = 0; y < plan.height; ++y) {
        png_read_row(png, scratch, nullptr);
        if (plan.kind == RowKind::kBgra) {
            for (uint32_t x = 0; x < plan.width; ++x) {
                const uint8_t* p = scratch + 4 * size_t(x);
                bgr[3 * x] = OverWhite(p[0], p[3]);
                bgr[3 * x + 1] = OverWhite(p[1], p[3]);
                bgr[3 * x + 2] = OverWhite(p[2], p[3]);
            }
            sink->Row(bgr);
        } else {
            sink->Row(scratch);
        }
    }
    return true;
}

}  // namespace

// The result is built in h, so header is left unchanged when reading fails.
int ReadPngHeader(const uint8_t* data, size_t size, ZPictureHeader& header) {
    ReadStructs rs;
    MemSource src{};
    ReadPlan plan;
    if (const int status = StartReading(data, size, rs, src, plan); status != kPicOk) return status;
    ZPictureHeader h;
    h.width = int32_t(plan.width);
    h.height = int32_t(plan.height);
    // Tells the caller in advance whether DecodePngRows will deliver rows or return kPicNotRead.
    h.rowsStream = RowsStream(plan);
    header = h;
    return kPicOk;
}

int DecodePngRows(const uint8_t* data, size_t size, ZPictureRowSink& sink) {
    ReadStructs rs;
    MemSource src{};
    ReadPlan plan;
    if (const int status = StartReading(data, size, rs, src, plan); status != kPicOk) return status;
    if (!RowsStream(plan)) return kPicNotRead;
    std::vector<uint8_t> scratch, bgr;
    try {
        scratch.resize(size_t(plan.width) * 4);
        if (plan.kind == RowKind::kBgra) bgr.resize(size_t(plan.width) * 3);
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }
    // Begin is called only after the buffers exist. If decoding fails later, the sink may already
    // have received some rows.
    if (!sink.Begin(int32_t(plan.width), int32_t(plan.height))) return kPicNoBitmap;
    if (!StreamRows(rs.png, plan, scratch.data(), bgr.data(), &sink)) return kPicDecoderFailed;
    return kPicOk;
}

namespace {

struct MemSink {
    Bytes* out;
    bool failed;
};

// bad_alloc is caught so the exception never passes through libpng's frames. The failed flag lets
// EncodeRows report out-of-memory rather than an encoder failure.
void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<MemSink*>(png_get_io_ptr(png));
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        sink->failed = true;
        png_error(png, "out of memory");
    }
}

void FlushNothing(png_structp) {}

// Writes the whole picture. `scratch` holds one 24-bit row for depths that need converting.
bool WriteAll(png_structp png, png_infop info, const ZDIB* dib, uint8_t* scratch, bool flatAreas) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (flatAreas) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 3);
    }
    const int depth = dib->BitsPerPixel();
    const bool indexed = depth <= 8;
    // Bitmaps of up to 8 bits are written as palette PNGs at their own depth. All others are
    // written as 8-bit RGB.
    png_set_IHDR(png, info, uint32_t(dib->Width()), uint32_t(dib->Height()), indexed ? depth : 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        // The palette takes one entry per colour-table entry, so a table must not have more than
        // 256 entries.
        png_color palette[256];
        const int entries = dib->ColourTableEntries();
        for (int i = 0; i < entries; ++i) {
            const ZColour c = dib->TableColour(uint32_t(i));
            palette[i] = png_color{uint8_t(ZRed(c)), uint8_t(ZGreen(c)), uint8_t(ZBlue(c))};
        }
        png_set_PLTE(png, info, palette, entries);
    }
    png_write_info(png, info);
    // png_set_bgr is set after png_write_info, so the PLTE/IHDR setup is not affected. For 32-bit
    // rows, png_set_filler with PNG_FILLER_AFTER drops the fourth byte of each pixel as it is
    // written.
    if (!indexed) png_set_bgr(png);
    if (depth == 32) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int32_t y = 0; y < dib->Height(); ++y) {
        // 16-bit rows are converted to BGR in scratch. Rows of any other depth already have the
        // written layout.
        if (depth == 16) {
            RowAsBgr(*dib, y, scratch);
            png_write_row(png, scratch);
        } else {
            png_write_row(png, const_cast<uint8_t*>(dib->Row(y)));
        }
    }
    png_write_end(png, info);
    return true;
}

struct WriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteStructs() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// The picture is encoded into a local buffer that is moved into out only on success, so a failed
// encode leaves out unchanged.
int EncodeRows(const ZDIB& dib, Bytes& out, bool flatAreas) {
    if (!dib.HasPixels()) return kPicNoBitmap;
    std::vector<uint8_t> scratch;
    Bytes encoded;
    try {
        if (dib.BitsPerPixel() == 16) scratch.resize(size_t(dib.Width()) * 3);
        // The reserve is only a size estimate (a quarter of the raw size plus 1024), and the
        // buffer grows beyond it as needed.
        encoded.reserve(size_t(dib.Stride()) * size_t(dib.Height()) / 4 + 1024);
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }
    WriteStructs ws;
    ws.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailingError, QuietWarning);
    if (ws.png == nullptr) return kPicNoBitmap;
    ws.info = png_create_info_struct(ws.png);
    if (ws.info == nullptr) return kPicNoBitmap;
    MemSink sink{&encoded, false};
    png_set_write_fn(ws.png, &sink, WriteToMemory, FlushNothing);
    if (!WriteAll(ws.png, ws.info, &dib, scratch.data(), flatAreas))
        return sink.failed ? kPicNoBitmap : kPicDecoderFailed;
    out = std::move(encoded);
    return kPicOk;
}

}  // namespace

// Uses libpng's default filtering and compression.
int EncodePng(const ZDIB& dib, Bytes& out) {
    return EncodeRows(dib, out, false);
}

// Writes with no row filtering and compression level 3.
int EncodeFlatAreasPng(const ZDIB& dib, Bytes& out) {
    return EncodeRows(dib, out, true);
}

}  // namespace zcodec
