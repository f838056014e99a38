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

struct DecodeState {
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
    InstallErrorManager(s.err);
    s.cinfo.err = &s.err.pub;
    struct Destroyer {
        DecodeState& s;
        ~Destroyer() {
            if (s.created) jpeg_destroy_decompress(&s.cinfo);
        }
    } destroyer{s};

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

}  // namespace

int ReadJpegHeader(const uint8_t* data, size_t size, ZPictureHeader& header) {
    if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return kPicDecoderFailed;
    DecodeState s;
    InstallErrorManager(s.err);
    s.cinfo.err = &s.err.pub;
    struct Destroyer {
        DecodeState& s;
        ~Destroyer() {
            if (s.created) jpeg_destroy_decompress(&s.cinfo);
        }
    } destroyer{s};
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
    InstallErrorManager(s.err);
    s.cinfo.err = &s.err.pub;
    struct Destroyer {
        DecodeState& s;
        ~Destroyer() {
            if (s.created) jpeg_destroy_decompress(&s.cinfo);
        }
    } destroyer{s};

    if (!ReadHeader(&s, data, size)) return kPicDecoderFailed;
    if (!PictureSizeAllowed(s.cinfo.image_width, s.cinfo.image_height)) return kPicNoBitmap;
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
