/*
 * Loads a picture file for import as its real upright size plus a cut-down 24-bit bitmap. JPEG
 * content takes its own path: the header is read first, a DCT scale is chosen, and rows are
 * decoded straight into ZRowDemagnifier or into a full BitmapRowSink bitmap that ResizeInto then
 * sizes. Other formats are decoded whole and go through ResizeInto. Results are built in a local
 * ZImportPicture and moved into `out` only on success.
 */
#include "imaging/zimportpicture.h"

#include <utility>

#include "codecs/zexif.h"
#include "codecs/zpicture.h"
#include "codecs/zpicturerows.h"
#include "imaging/zimagefilter_resize.h"
#include "imaging/zimportpipeline.h"
#include "imaging/zrowdemagnifier.h"

namespace {

// Keeps every decoded row: for pictures that are not larger than the cut-down size.
class BitmapRowSink : public ZPictureRowSink {
public:
    bool Begin(int32_t width, int32_t height) override {
        row_ = 0;
        // Begin starts the row count again, so one sink could take a second decode.
        return bitmap.Create(width, height, 24);
    }
    void Row(const uint8_t* bgr) override {
        // Rows beyond the announced height are ignored instead of written.
        if (row_ >= bitmap.Height()) return;
        uint8_t* out = bitmap.Row(row_++);
        for (int32_t i = 0; i < bitmap.Width() * 3; ++i) out[i] = bgr[i];
    }
    // A decode that stops early leaves row_ short, so Complete is false.
    bool Complete() const { return bitmap.HasPixels() && row_ == bitmap.Height(); }
    ZDIB bitmap;

private:
    int32_t row_ = 0;
};

// The whole picture resized into a new 24-bit bitmap of the given size (a copy when equal).
int ResizeInto(const ZDIB& source, int32_t width, int32_t height, ZDIB& out) {
    // A 24-bit picture that already has the target size is copied rather than filtered.
    if (source.Width() == width && source.Height() == height && source.BitsPerPixel() == 24) {
        return out.CopyFrom(source) ? kPicOk : kPicNoBitmap;
    }
    ZDIB target;
    if (!target.Create(width, height, 24)) return kPicNoBitmap;
    ZImageFilter_Resize resize;
    if (!resize.FilterRect(source, ZRect::FromSize(0, 0, source.Width(), source.Height()), target,
                           ZRect::FromSize(0, 0, width, height)))
        return kPicNoBitmap;
    // out is replaced only when every step has succeeded.
    out = std::move(target);
    return kPicOk;
}

int LoadJpeg(const zcodec::Bytes& bytes, ZImportPicture& out) {
    ZPictureHeader header;
    if (const int status = zcodec::ReadJpegHeader(bytes.data(), bytes.size(), header); status != kPicOk)
        return status;
    const ZImportSize upright = ProposedImportSize(header.UprightWidth(), header.UprightHeight());
    // A stored width that differs from the upright width means the orientation turns the picture a
    // quarter. The target is then swapped into stored orientation for decoding, and OrientPicture
    // turns the result upright afterwards.
    const bool swaps = header.UprightWidth() != header.width;
    const int32_t targetW = swaps ? upright.height : upright.width;
    const int32_t targetH = swaps ? upright.width : upright.height;
    const int eighths = zcodec::JpegScaleEighths(header, targetW, targetH);
    // Decoded sizes round up; at one eighth, a stored width of 4001 decodes to (4001 + 7) / 8 =
    // 501 pixels.
    const int64_t decodedW = (int64_t(header.width) * eighths + 7) / 8;
    const int64_t decodedH = (int64_t(header.height) * eighths + 7) / 8;

    ZDIB small;
    // ZRowDemagnifier::Begin refuses a picture that is not larger on both axes, so any other case
    // decodes whole and is resized.
    if (decodedW > targetW && decodedH > targetH) {
        ZRowDemagnifier sink(targetW, targetH);
        const int status = zcodec::DecodeJpegRows(bytes.data(), bytes.size(), eighths, sink);
        if (status != kPicOk) return status;
        if (!sink.Complete()) return kPicDecoderFailed;
        small = std::move(sink.Result());
    } else {
        BitmapRowSink sink;
        const int status = zcodec::DecodeJpegRows(bytes.data(), bytes.size(), eighths, sink);
        if (status != kPicOk) return status;
        if (!sink.Complete()) return kPicDecoderFailed;
        if (const int resized = ResizeInto(sink.bitmap, targetW, targetH, small); resized != kPicOk) return resized;
    }
    if (!zcodec::OrientPicture(small, header.orientation)) return kPicNoBitmap;
    out.width = header.UprightWidth();
    out.height = header.UprightHeight();
    out.picture = std::move(small);
    out.jpegScaleEighths = eighths;
    return kPicOk;
}

}  // namespace

int LoadImportPicture(const std::string& path, int format, ZImportPicture& out) {
    if (format == kPicFormatNone) format = PictureFormatFromPath(path);
    if (format < kPicFormatFirst || format > kPicFormatLast) return kPicNotRead;
    zcodec::Bytes bytes;
    if (const int status = ReadPictureFile(path, bytes); status != kPicOk) return status;

    ZImportPicture result;
    // The content decides whether to use the JPEG path, whatever format code was given or taken
    // from the extension.
    if (PictureFormatFromContent(bytes.data(), bytes.size()) == kPicFormatJpeg) {
        if (const int status = LoadJpeg(bytes, result); status != kPicOk) return status;
        out = std::move(result);
        return kPicOk;
    }
    ZDIB whole;
    if (const int status = DecodePictureBytes(format, bytes, whole); status != kPicOk) return status;
    // The file bytes are released before the resize, so the encoded and decoded copies are not
    // both held any longer than needed.
    bytes = zcodec::Bytes();
    const ZImportSize size = ProposedImportSize(whole.Width(), whole.Height());
    if (const int status = ResizeInto(whole, size.width, size.height, result.picture); status != kPicOk)
        return status;
    result.width = whole.Width();
    result.height = whole.Height();
    out = std::move(result);
    return kPicOk;
}
