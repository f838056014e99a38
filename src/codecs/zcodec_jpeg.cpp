// JPEG through libjpeg(-turbo). Colour and greyscale pictures decode straight into the rows of a
// 24-bit bitmap (libjpeg-turbo writes blue, green, red, the bitmap's own order), so decoding costs
// what libjpeg costs. Greyscale pictures become 24-bit grey as well: every later step (resizing,
// colour reduction) works on 24 bits, and one depth keeps the EXIF turning simple. CMYK and YCCK
// pictures are converted through a scratch row; Adobe's inverted CMYK is recognised by its marker.
// Photos are turned upright by their EXIF orientation.
//
// For picture conversion the same decoder also reads the header alone and decodes at 1/2, 1/4
// or 1/8 of the size in the DCT domain (libjpeg's fast scaled inverse transforms), handing rows
// to a sink one batch at a time.
//
// libjpeg reports errors by longjmp: the functions that set a jump point hold only plain data.
// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jerror.h>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zcodec_pixels.h"
#include "codecs/zexif.h"
#include "codecs/zpicturerows.h"

namespace zcodec {
namespace {

// libjpeg keeps whole-image buffers for progressive pictures; beyond this it fails cleanly.
constexpr long kMaxDecoderMemory = 1536L << 20;

struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings stay quiet, except that data ending early is a failure: libjpeg would otherwise
// pad the missing lower part of the picture with grey and report success.
void EmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) ErrorExit(cinfo);
}

void OutputNothing(j_common_ptr) {}

void InstallErrorManager(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputNothing;
}

// A decompressor with its error manager; destroyed with the state once ReadHeader created it.
// Not copyable: the decompressor points at the state's own error manager.
struct DecodeState {
    DecodeState() {
        InstallErrorManager(err);
        cinfo.err = &err.pub;
    }
    ~DecodeState() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
    DecodeState(const DecodeState&) = delete;
    DecodeState& operator=(const DecodeState&) = delete;

    jpeg_decompress_struct cinfo;
    ErrorManager err;
    bool created = false;
    bool cmyk = false;
    bool adobeInverted = false;
    int orientation = 1;
};

bool ReadHeader(DecodeState* s, const uint8_t* data, size_t size) {
    if (setjmp(s->err.jump)) return false;
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    s->cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&s->cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&s->cinfo, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&s->cinfo, TRUE) != JPEG_HEADER_OK) return false;
    switch (s->cinfo.jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB:
            s->cinfo.out_color_space = JCS_EXT_BGR;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            s->cinfo.out_color_space = JCS_CMYK;
            s->cmyk = true;
            s->adobeInverted = s->cinfo.saw_Adobe_marker != 0;
            break;
        default:
            return false;
    }
    for (jpeg_saved_marker_ptr m = s->cinfo.marker_list; m != nullptr; m = m->next) {
        if (m->marker != JPEG_APP0 + 1) continue;
        const int orientation = ExifOrientation(m->data, m->data_length);
        if (orientation != 1) {
            s->orientation = orientation;
            break;
        }
    }
    return true;
}

bool StartDecompress(DecodeState* s) {
    if (setjmp(s->err.jump)) return false;
    jpeg_start_decompress(&s->cinfo);
    return true;
}

void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, uint32_t width, bool inverted) {
    for (uint32_t x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        // Adobe writes the inks inverted (255 = no ink); others write the ink amounts.
        uint32_t c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = uint8_t((y * k + 127) / 255);
        bgr[1] = uint8_t((m * k + 127) / 255);
        bgr[2] = uint8_t((c * k + 127) / 255);
    }
}

// Reads the scanlines: straight into the bitmap rows, or through `scratch` for CMYK.
bool ReadScanlines(DecodeState* s, ZDIB* out, uint8_t* scratch) {
    if (setjmp(s->err.jump)) return false;
    jpeg_decompress_struct& ci = s->cinfo;
    const size_t scratchStride = size_t(ci.output_width) * 4;
    JSAMPROW rows[16];
    const JDIMENSION batch = JDIMENSION(std::clamp(ci.rec_outbuf_height, 1, 16));
    while (ci.output_scanline < ci.output_height) {
        const JDIMENSION first = ci.output_scanline;
        const JDIMENSION count = std::min(batch, ci.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = s->cmyk ? scratch + i * scratchStride : out->Row(int32_t(first + i));
        const JDIMENSION got = jpeg_read_scanlines(&ci, rows, count);
        if (got == 0) return false;
        if (s->cmyk) {
            for (JDIMENSION i = 0; i < got; ++i)
                CmykRowToBgr(rows[i], out->Row(int32_t(first + i)), ci.output_width, s->adobeInverted);
        }
    }
    return true;
}

}  // namespace

int DecodeJpeg(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return kPicDecoderFailed;
    DecodeState s;

    if (!ReadHeader(&s, data, size)) return kPicDecoderFailed;
    if (!PictureSizeAllowed(s.cinfo.image_width, s.cinfo.image_height)) return kPicNoBitmap;
    if (!StartDecompress(&s)) return kPicDecoderFailed;
    if (s.cinfo.output_width != s.cinfo.image_width || s.cinfo.output_height != s.cinfo.image_height ||
        s.cinfo.output_components != (s.cmyk ? 4 : 3)) {
        return kPicDecoderFailed;
    }

    ZDIB dib;
    if (!dib.Create(int32_t(s.cinfo.output_width), int32_t(s.cinfo.output_height), 24)) return kPicNoBitmap;
    std::vector<uint8_t> scratch;
    if (s.cmyk) {
        try {
            scratch.resize(size_t(s.cinfo.output_width) * 4 * 16);
        } catch (const std::bad_alloc&) {
            return kPicNoBitmap;
        }
    }
    if (!ReadScanlines(&s, &dib, scratch.data())) return kPicDecoderFailed;
    if (!OrientPicture(dib, s.orientation)) return kPicNoBitmap;
    out = std::move(dib);
    return kPicOk;
}

namespace {

struct EncodeState {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    bool created = false;
    unsigned char* buffer = nullptr;  // malloc'ed by libjpeg's memory destination
    unsigned long size = 0;
};

bool Compress(EncodeState* s, const ZDIB* dib, int quality, uint8_t* scratch) {
    if (setjmp(s->err.jump)) return false;
    jpeg_create_compress(&s->cinfo);
    s->created = true;
    jpeg_mem_dest(&s->cinfo, &s->buffer, &s->size);
    jpeg_compress_struct& ci = s->cinfo;
    ci.image_width = JDIMENSION(dib->Width());
    ci.image_height = JDIMENSION(dib->Height());
    const int depth = dib->BitsPerPixel();
    ci.input_components = depth == 32 ? 4 : 3;
    ci.in_color_space = depth == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&ci);
    jpeg_set_quality(&ci, quality, TRUE);
    jpeg_start_compress(&ci, TRUE);
    const bool direct = depth == 24 || depth == 32;
    while (ci.next_scanline < ci.image_height) {
        const int32_t y = int32_t(ci.next_scanline);
        JSAMPROW row;
        if (direct) {
            row = const_cast<uint8_t*>(dib->Row(y));
        } else {
            RowAsBgr(*dib, y, scratch);
            row = scratch;
        }
        jpeg_write_scanlines(&ci, &row, 1);
    }
    jpeg_finish_compress(&ci);
    return true;
}

}  // namespace

int EncodeJpeg(const ZDIB& dib, Bytes& out, int quality) {
    if (!dib.HasPixels()) return kPicNoBitmap;
    if (dib.Width() > JPEG_MAX_DIMENSION || dib.Height() > JPEG_MAX_DIMENSION) return kPicDecoderFailed;
    std::vector<uint8_t> scratch;
    try {
        scratch.resize(size_t(dib.Width()) * 3);
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }
    EncodeState s;
    InstallErrorManager(s.err);
    s.cinfo.err = &s.err.pub;
    const bool ok = Compress(&s, &dib, std::clamp(quality, 1, 100), scratch.data());
    if (s.created) jpeg_destroy_compress(&s.cinfo);
    int status = ok ? kPicOk : kPicDecoderFailed;
    if (ok) {
        try {
            out.assign(s.buffer, s.buffer + s.size);
        } catch (const std::bad_alloc&) {
            status = kPicNoBitmap;
        }
    }
    std::free(s.buffer);
    return status;
}

namespace {

// Reads the scanlines in batches into `batchRows` and hands each row to the sink as blue,
// green, red bytes (CMYK converted through `scratch`).
bool StreamScanlines(DecodeState* s, ZPictureRowSink* sink, uint8_t* batchRows, uint8_t* scratch) {
    if (setjmp(s->err.jump)) return false;
    jpeg_decompress_struct& ci = s->cinfo;
    const size_t stride = size_t(ci.output_width) * size_t(ci.output_components);
    JSAMPROW rows[16];
    const JDIMENSION batch = JDIMENSION(std::clamp(ci.rec_outbuf_height, 1, 16));
    for (JDIMENSION i = 0; i < batch; ++i) rows[i] = batchRows + i * stride;
    while (ci.output_scanline < ci.output_height) {
        const JDIMENSION count = std::min(batch, ci.output_height - ci.output_scanline);
        const JDIMENSION got = jpeg_read_scanlines(&ci, rows, count);
        if (got == 0) return false;
        for (JDIMENSION i = 0; i < got; ++i) {
            if (s->cmyk) {
                CmykRowToBgr(rows[i], scratch, ci.output_width, s->adobeInverted);
                sink->Row(scratch);
            } else {
                sink->Row(rows[i]);
            }
        }
    }
    return true;
}

bool SetScale(DecodeState* s, int eighths) {
    if (setjmp(s->err.jump)) return false;
    s->cinfo.scale_num = unsigned(eighths);
    s->cinfo.scale_denom = 8;
    // Block-wise upsampling of the colour planes is what the scaled transforms are made for;
    // the smooth (fancy) kind costs a pass over every row and adds nothing after averaging.
    s->cinfo.do_fancy_upsampling = eighths == 8 ? TRUE : FALSE;
    jpeg_calc_output_dimensions(&s->cinfo);
    return true;
}

// ceil(size x eighths / 8 / divisor): the samples a plane subsampled by `divisor` keeps at a scale.
int64_t PlaneSamples(int64_t size, int eighths, int divisor) {
    const int64_t denominator = int64_t(8) * divisor;
    return (size * eighths + denominator - 1) / denominator;
}

// ---- Progressive pictures at 1/8: the DC coefficients alone ------------------------------------
//
// At 1/8 of the size every 8 x 8 block of a plane at full resolution becomes one pixel, its DC
// coefficient; its AC coefficients are never looked at. (Subsampled colour planes are decoded
// with a larger transform instead of being upsampled, and keep all their coefficients.) A
// progressive picture carries the DC coefficients in scans of their own and the AC coefficients
// in scans of one plane each, so the AC scans of the full-resolution planes are dropped from the
// data before libjpeg sees it: the pixels are the same, and those scans are most of the decoding
// work. libjpeg would still keep a whole-image buffer of 64 coefficients per block of those planes
// (48 MB for the brightness of 24 megapixels): their block arrays are replaced by ones that keep
// only the DC coefficient per block and expand the few block rows libjpeg asks for at a time.

// Component ids of the planes whose blocks become single pixels at 1/8 (up to 4 planes).
struct DcPlanes {
    int ids[MAX_COMPONENTS] = {};
    int count = 0;
    bool Has(int id) const { return std::find(ids, ids + count, id) != ids + count; }
};

bool FindDcPlanes(DecodeState* s, DcPlanes& planes) {
    if (setjmp(s->err.jump)) return false;
    jpeg_decompress_struct& ci = s->cinfo;
    ci.scale_num = 1;
    ci.scale_denom = 8;
    jpeg_calc_output_dimensions(&ci);
    for (int c = 0; c < ci.num_components && planes.count < MAX_COMPONENTS; ++c) {
#if JPEG_LIB_VERSION >= 70
        const int size = ci.comp_info[c].DCT_h_scaled_size;
#else
        const int size = ci.comp_info[c].DCT_scaled_size;
#endif
        if (size == 1) planes.ids[planes.count++] = ci.comp_info[c].component_id;
    }
    return planes.count > 0;
}

// The data with the AC scans of the DC-only planes removed (a scan of such a plane whose spectral
// start is above 0; AC scans hold one plane each). False when the markers do not parse to the end
// of the picture: the caller then decodes the data as it is, and libjpeg reports what is wrong.
bool KeepDcScans(const uint8_t* data, size_t size, const DcPlanes& planes, std::vector<uint8_t>& out,
                 bool& droppedAny) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    droppedAny = false;
    out.clear();
    out.reserve(size / 4 + 4096);
    out.insert(out.end(), data, data + 2);
    size_t at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xFF) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xD9) {  // end of image
            out.insert(out.end(), data + at, data + at + 2);
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) return false;  // no segment here
        if (at + 4 > size) return false;
        const size_t length = (size_t(data[at + 2]) << 8) | data[at + 3];
        if (length < 2 || at + 2 + length > size) return false;
        const size_t segmentEnd = at + 2 + length;
        if (marker != 0xDA) {
            out.insert(out.end(), data + at, data + segmentEnd);
            at = segmentEnd;
            continue;
        }
        // Start of scan: the count of planes, their ids and tables, then spectral start, end and
        // successive approximation.
        const size_t components = length >= 3 ? data[at + 4] : 0;
        if (components == 0 || length != 6 + 2 * components) return false;
        const uint8_t spectralStart = data[at + 5 + 2 * components];
        const bool dropped = spectralStart > 0 && components == 1 && planes.Has(data[at + 5]);
        // The entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart.
        size_t end = segmentEnd;
        while (true) {
            const void* found = std::memchr(data + end, 0xFF, size - end);
            if (found == nullptr) return false;
            end = size_t(static_cast<const uint8_t*>(found) - data);
            if (end + 1 >= size) return false;
            const uint8_t next = data[end + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                end += 2;
                continue;
            }
            break;
        }
        if (!dropped) out.insert(out.end(), data + at, data + end);
        droppedAny = droppedAny || dropped;
        at = end;
    }
    return false;
}

// A block array that keeps one DC coefficient per block; `window` holds the rows last asked for,
// as whole blocks whose AC coefficients stay zero.
struct DcBlockArray {
    JDIMENSION blocksPerRow = 0;
    JDIMENSION rows = 0;
    JDIMENSION maxAccess = 0;
    JCOEF* dc = nullptr;
    JBLOCKARRAY window = nullptr;
    JDIMENSION windowStart = 0;
    JDIMENSION windowRows = 0;  // 0: nothing loaded
    bool windowWritten = false;
    DcBlockArray* next = nullptr;
};

// Reached through cinfo->client_data while a DC-only decode runs. libjpeg asks for one block
// array per plane, in the order of the planes; the others stay libjpeg's own.
struct DcArrays {
    DcPlanes planes;
    int requested = 0;
    jpeg_memory_mgr own{};
    DcBlockArray* first = nullptr;
};

DcBlockArray* FindDcArray(const DcArrays& arrays, jvirt_barray_ptr handle) {
    for (DcBlockArray* a = arrays.first; a != nullptr; a = a->next)
        if (reinterpret_cast<jvirt_barray_ptr>(a) == handle) return a;
    return nullptr;
}

jvirt_barray_ptr RequestDcArray(j_common_ptr cinfo, int poolId, boolean preZero, JDIMENSION blocksPerRow,
                                JDIMENSION rows, JDIMENSION maxAccess) {
    auto* arrays = static_cast<DcArrays*>(cinfo->client_data);
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    const int plane = arrays->requested++;
    if (plane >= d->num_components || !arrays->planes.Has(d->comp_info[plane].component_id) ||
        poolId != JPOOL_IMAGE)
        return arrays->own.request_virt_barray(cinfo, poolId, preZero, blocksPerRow, rows, maxAccess);
    auto* array = static_cast<DcBlockArray*>((*cinfo->mem->alloc_small)(cinfo, JPOOL_IMAGE, sizeof(DcBlockArray)));
    *array = DcBlockArray{};
    array->blocksPerRow = blocksPerRow;
    array->rows = rows;
    array->maxAccess = maxAccess;
    array->next = arrays->first;
    arrays->first = array;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

void RealizeDcArrays(j_common_ptr cinfo) {
    auto* arrays = static_cast<DcArrays*>(cinfo->client_data);
    arrays->own.realize_virt_arrays(cinfo);
    for (DcBlockArray* a = arrays->first; a != nullptr; a = a->next) {
        if (a->dc != nullptr) continue;
        const size_t count = size_t(a->blocksPerRow) * a->rows;
        a->dc = static_cast<JCOEF*>((*cinfo->mem->alloc_large)(cinfo, JPOOL_IMAGE, count * sizeof(JCOEF)));
        std::memset(a->dc, 0, count * sizeof(JCOEF));
        a->window = (*cinfo->mem->alloc_barray)(cinfo, JPOOL_IMAGE, a->blocksPerRow, a->maxAccess);
        for (JDIMENSION r = 0; r < a->maxAccess; ++r)
            std::memset(a->window[r], 0, size_t(a->blocksPerRow) * sizeof(JBLOCK));
    }
}

JBLOCKARRAY AccessDcArray(j_common_ptr cinfo, jvirt_barray_ptr handle, JDIMENSION startRow, JDIMENSION rowCount,
                          boolean writable) {
    auto* arrays = static_cast<DcArrays*>(cinfo->client_data);
    DcBlockArray* a = FindDcArray(*arrays, handle);
    if (a == nullptr) return arrays->own.access_virt_barray(cinfo, handle, startRow, rowCount, writable);
    if (a->dc == nullptr || rowCount > a->maxAccess || startRow > a->rows || rowCount > a->rows - startRow)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    if (a->windowRows != rowCount || a->windowStart != startRow) {
        if (a->windowWritten) {
            for (JDIMENSION r = 0; r < a->windowRows; ++r) {
                JCOEF* dc = a->dc + size_t(a->windowStart + r) * a->blocksPerRow;
                const JBLOCKROW row = a->window[r];
                for (JDIMENSION b = 0; b < a->blocksPerRow; ++b) dc[b] = row[b][0];
            }
        }
        for (JDIMENSION r = 0; r < rowCount; ++r) {
            const JCOEF* dc = a->dc + size_t(startRow + r) * a->blocksPerRow;
            const JBLOCKROW row = a->window[r];
            for (JDIMENSION b = 0; b < a->blocksPerRow; ++b) row[b][0] = dc[b];
        }
        a->windowStart = startRow;
        a->windowRows = rowCount;
        a->windowWritten = false;
    }
    if (writable) a->windowWritten = true;
    return a->window;
}

// Makes libjpeg's coefficient buffers of the DC-only planes hold DC only; before
// jpeg_start_decompress.
void UseDcBlockArrays(jpeg_decompress_struct& cinfo, DcArrays& arrays) {
    arrays.own = *cinfo.mem;
    cinfo.client_data = &arrays;
    cinfo.mem->request_virt_barray = RequestDcArray;
    cinfo.mem->realize_virt_arrays = RealizeDcArrays;
    cinfo.mem->access_virt_barray = AccessDcArray;
    // Without their AC scans libjpeg would take the DC-only planes for unfinished and smooth their
    // blocks by guessed AC coefficients, which the 1/8 transform does not read: the plain output
    // pass gives the same pixels, as it does for the whole data.
    cinfo.do_block_smoothing = FALSE;
}

// The DC-only planes of a progressive picture at 1/8; false for other pictures.
bool DcOnlyPlanes(const uint8_t* data, size_t size, DcPlanes& planes) {
    if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    DecodeState probe;
    return ReadHeader(&probe, data, size) && probe.cinfo.progressive_mode && FindDcPlanes(&probe, planes);
}

}  // namespace

void DropUnusedJpegScans(Bytes& bytes, int scaleEighths) {
    if (scaleEighths != 1) return;
    DcPlanes planes;
    if (!DcOnlyPlanes(bytes.data(), bytes.size(), planes)) return;
    try {
        Bytes kept;
        bool droppedAny = false;
        if (KeepDcScans(bytes.data(), bytes.size(), planes, kept, droppedAny) && droppedAny) bytes = std::move(kept);
    } catch (const std::bad_alloc&) {
        // The data stays whole; the decode then drops the scans itself or reads them all.
    }
}

int ReadJpegHeader(const uint8_t* data, size_t size, ZPictureHeader& header) {
    if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return kPicDecoderFailed;
    DecodeState s;
    if (!ReadHeader(&s, data, size)) return kPicDecoderFailed;
    const jpeg_decompress_struct& ci = s.cinfo;
    if (!PictureSizeAllowed(ci.image_width, ci.image_height)) return kPicNoBitmap;
    ZPictureHeader h;
    h.width = int32_t(ci.image_width);
    h.height = int32_t(ci.image_height);
    h.orientation = s.orientation;
    h.progressive = ci.progressive_mode != 0;
    if (ci.num_components > 1 && ci.max_h_samp_factor > 0 && ci.max_v_samp_factor > 0) {
        for (int c = 0; c < ci.num_components; ++c) {
            const jpeg_component_info& comp = ci.comp_info[c];
            if (comp.h_samp_factor <= 0 || comp.v_samp_factor <= 0) return kPicDecoderFailed;
            h.chromaDivisorX = std::max(h.chromaDivisorX, ci.max_h_samp_factor / comp.h_samp_factor);
            h.chromaDivisorY = std::max(h.chromaDivisorY, ci.max_v_samp_factor / comp.v_samp_factor);
        }
    }
    header = h;
    return kPicOk;
}

int JpegScaleEighths(const ZPictureHeader& header, int32_t minWidth, int32_t minHeight) {
    for (const int eighths : {1, 2, 4}) {
        if (PlaneSamples(header.width, eighths, header.chromaDivisorX) >= minWidth &&
            PlaneSamples(header.height, eighths, header.chromaDivisorY) >= minHeight)
            return eighths;
    }
    return 8;
}

int DecodeJpegRows(const uint8_t* data, size_t size, int scaleEighths, ZPictureRowSink& sink) {
    if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return kPicDecoderFailed;
    if (scaleEighths != 1 && scaleEighths != 2 && scaleEighths != 4) scaleEighths = 8;
    DecodeState s;

    // A progressive picture at 1/8 needs the DC scans only of its full-resolution planes.
    std::vector<uint8_t> dcOnly;
    DcArrays dcArrays;
    bool useDcOnly = false;
    if (scaleEighths == 1) {
        bool droppedAny = false;
        try {
            useDcOnly = DcOnlyPlanes(data, size, dcArrays.planes) &&
                        KeepDcScans(data, size, dcArrays.planes, dcOnly, droppedAny);
        } catch (const std::bad_alloc&) {
            useDcOnly = false;
        }
        if (useDcOnly && droppedAny) {
            data = dcOnly.data();
            size = dcOnly.size();
        } else {
            dcOnly = std::vector<uint8_t>();  // the data has no such scans (already dropped)
        }
    }
    if (!ReadHeader(&s, data, size)) return kPicDecoderFailed;
    if (!PictureSizeAllowed(s.cinfo.image_width, s.cinfo.image_height)) return kPicNoBitmap;
    if (useDcOnly) UseDcBlockArrays(s.cinfo, dcArrays);
    if (!SetScale(&s, scaleEighths)) return kPicDecoderFailed;
    if (!StartDecompress(&s)) return kPicDecoderFailed;
    const jpeg_decompress_struct& ci = s.cinfo;
    if (ci.output_width == 0 || ci.output_height == 0 || ci.output_components != (s.cmyk ? 4 : 3))
        return kPicDecoderFailed;
    std::vector<uint8_t> batch, scratch;
    try {
        batch.resize(size_t(ci.output_width) * size_t(ci.output_components) * 16);
        if (s.cmyk) scratch.resize(size_t(ci.output_width) * 3);
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }
    if (!sink.Begin(int32_t(ci.output_width), int32_t(ci.output_height))) return kPicNoBitmap;
    if (!StreamScanlines(&s, &sink, batch.data(), scratch.data())) return kPicDecoderFailed;
    return kPicOk;
}

}  // namespace zcodec
