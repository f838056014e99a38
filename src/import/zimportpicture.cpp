#include "import/zimportpicture.h"

#include <utility>

#include "codecs/zexif.h"
#include "codecs/zpicture.h"
#include "codecs/zpicturerows.h"
#include "imaging/zimagefilter_resize.h"
#include "import/zarearowaverager.h"
#include "import/zimportpipeline.h"
#include "imaging/zrowdemagnifier.h"

namespace {

// Keeps every decoded row: for pictures that are not larger than the cut-down size.
class BitmapRowSink : public ZPictureRowSink {
public:
    bool Begin(int32_t width, int32_t height) override {
        row_ = 0;
        return bitmap.Create(width, height, 24);
    }
    void Row(const uint8_t* bgr) override {
        if (row_ >= bitmap.Height()) return;
        uint8_t* out = bitmap.Row(row_++);
        for (int32_t i = 0; i < bitmap.Width() * 3; ++i) out[i] = bgr[i];
    }
    bool Complete() const { return bitmap.HasPixels() && row_ == bitmap.Height(); }
    ZDIB bitmap;

private:
    int32_t row_ = 0;
};

// The whole picture resized into a new 24-bit bitmap of the given size (a copy when equal).
int ResizeInto(const ZDIB& source, int32_t width, int32_t height, ZDIB& out) {
    if (source.Width() == width && source.Height() == height && source.BitsPerPixel() == 24) {
        return out.CopyFrom(source) ? kPicOk : kPicNoBitmap;
    }
    ZDIB target;
    if (!target.Create(width, height, 24)) return kPicNoBitmap;
    ZResizeFilter resize;
    if (!resize.FilterRect(source, ZRect::FromSize(0, 0, source.Width(), source.Height()), target,
                           ZRect::FromSize(0, 0, width, height)))
        return kPicNoBitmap;
    out = std::move(target);
    return kPicOk;
}

// Decodes a picture whose rows come one by one (`decode` feeds a sink) into an upright picture of
// uprightW x uprightH: rows averaged into the target as they arrive when it is smaller both ways,
// else kept whole and resized.
template <class Averager, class Decode>
int DecodeRowsInto(const Decode& decode, const ZPictureHeader& header, int64_t decodedW, int64_t decodedH,
                   int32_t targetW, int32_t targetH, ZDIB& out) {
    ZDIB small;
    if (decodedW > targetW && decodedH > targetH) {
        Averager sink(targetW, targetH);
        if (const int status = decode(sink); status != kPicOk) return status;
        if (!sink.Complete()) return kPicDecoderFailed;
        small = std::move(sink.Result());
    } else {
        BitmapRowSink sink;
        if (const int status = decode(sink); status != kPicOk) return status;
        if (!sink.Complete()) return kPicDecoderFailed;
        if (const int resized = ResizeInto(sink.bitmap, targetW, targetH, small); resized != kPicOk) return resized;
    }
    if (!zcodec::OrientPicture(small, header.orientation)) return kPicNoBitmap;
    out = std::move(small);
    return kPicOk;
}

// Decodes a JPEG into an upright picture of uprightW x uprightH: DCT-scaled, rows averaged by area
// (the scaled pixels stand for blocks of the photo; see ZAreaRowAverager).
int DecodeJpegInto(zcodec::Bytes& bytes, const ZPictureHeader& header, int32_t uprightW, int32_t uprightH,
                   ZDIB& out, int& eighths) {
    const bool swaps = header.UprightWidth() != header.width;
    const int32_t targetW = swaps ? uprightH : uprightW;
    const int32_t targetH = swaps ? uprightW : uprightH;
    eighths = zcodec::JpegScaleEighths(header, targetW, targetH);
    const int scale = eighths;
    const int64_t decodedW = (int64_t(header.width) * eighths + 7) / 8;
    const int64_t decodedH = (int64_t(header.height) * eighths + 7) / 8;
    // Scans the scale does not read are let go before the decode needs its memory.
    zcodec::DropUnusedJpegScans(bytes, eighths);
    return DecodeRowsInto<ZAreaRowAverager>(
        [&](ZPictureRowSink& sink) { return zcodec::DecodeJpegRows(bytes.data(), bytes.size(), scale, sink); },
        header, decodedW, decodedH, targetW, targetH, out);
}

// Decodes a row-streamed PNG into a picture of width x height, rows averaged as they arrive.
int DecodePngInto(const zcodec::Bytes& bytes, const ZPictureHeader& header, int32_t width, int32_t height,
                  ZDIB& out) {
    // The same boxes as resizing the whole picture (ZDemagnifyFilter) give the same cells.
    return DecodeRowsInto<ZRowDemagnifier>(
        [&](ZPictureRowSink& sink) { return zcodec::DecodePngRows(bytes.data(), bytes.size(), sink); }, header,
        header.width, header.height, width, height, out);
}

// Fills the size and header of a JPEG or row-read PNG from its file; false for other pictures.
bool ReadHeaderOnly(const zcodec::Bytes& start, ZImportPicture& result) {
    const int format = PictureFormatFromContent(start.data(), start.size());
    if (format == kPicFormatJpeg) {
        if (zcodec::ReadJpegHeader(start.data(), start.size(), result.header) != kPicOk) return false;
        result.jpeg = true;
        result.width = result.header.UprightWidth();
        result.height = result.header.UprightHeight();
        return true;
    }
    if (format == kPicFormatPng) {
        if (zcodec::ReadPngHeader(start.data(), start.size(), result.header) != kPicOk || !result.header.rowsStream)
            return false;
        result.png = true;
        result.width = result.header.width;
        result.height = result.header.height;
        return true;
    }
    return false;
}

}  // namespace

int LoadImportPicture(const std::string& path, int format, ZImportPicture& out, bool preview) {
    if (format == kPicFormatNone) format = PictureFormatFromPath(path);
    if (format < kPicFormatFirst || format > kPicFormatLast) return kPicNotRead;
    zcodec::Bytes bytes;
    ZImportPicture result;
    result.path = path;
    if (!preview) {
        // Without a preview a JPEG or 24-bit PNG needs its header alone. The conversion follows at
        // once, so the file is read whole here and kept for it: one read instead of two.
        if (const int status = ReadPictureFile(path, bytes); status != kPicOk) return status;
        if (ReadHeaderOnly(bytes, result)) {
            result.fileBytes = std::move(bytes);
            out = std::move(result);
            return kPicOk;
        }
        result = ZImportPicture{};
        result.path = path;
    }
    if (bytes.empty())
        if (const int status = ReadPictureFile(path, bytes); status != kPicOk) return status;

    if (PictureFormatFromContent(bytes.data(), bytes.size()) == kPicFormatJpeg) {
        if (const int status = zcodec::ReadJpegHeader(bytes.data(), bytes.size(), result.header); status != kPicOk)
            return status;
        result.jpeg = true;
        result.width = result.header.UprightWidth();
        result.height = result.header.UprightHeight();
        if (preview) {
            const ZImportSize size = ProposedImportSize(result.width, result.height);
            if (const int status =
                    DecodeJpegInto(bytes, result.header, size.width, size.height, result.preview, result.jpegScaleEighths);
                status != kPicOk)
                return status;
        }
        out = std::move(result);
        return kPicOk;
    }
    if (PictureFormatFromContent(bytes.data(), bytes.size()) == kPicFormatPng) {
        // A 24-bit PNG is read row by row into the sizes asked for, like a JPEG.
        if (const int status = zcodec::ReadPngHeader(bytes.data(), bytes.size(), result.header); status != kPicOk)
            return status;
        if (result.header.rowsStream) {
            result.png = true;
            result.width = result.header.width;
            result.height = result.header.height;
            if (preview) {
                const ZImportSize size = ProposedImportSize(result.width, result.height);
                if (const int status = DecodePngInto(bytes, result.header, size.width, size.height, result.preview);
                    status != kPicOk)
                    return status;
            }
            out = std::move(result);
            return kPicOk;
        }
        result.header = ZPictureHeader{};
    }
    if (const int status = DecodePictureBytes(format, bytes, result.whole); status != kPicOk) return status;
    bytes = zcodec::Bytes();
    result.width = result.whole.Width();
    result.height = result.whole.Height();
    if (preview) {
        const ZImportSize size = ProposedImportSize(result.width, result.height);
        if (const int status = ResizeInto(result.whole, size.width, size.height, result.preview); status != kPicOk)
            return status;
    }
    out = std::move(result);
    return kPicOk;
}

namespace {

int ScalePicture(ZImportPicture& picture, int32_t cellsWidth, int32_t cellsHeight, ZDIB& work,
                 ZNotifyTarget* owner) {
    if (cellsWidth < 1 || cellsHeight < 1) return kPicNoBitmap;
    if (!picture.jpeg && !picture.png) {
        if (!picture.whole.HasPixels()) return kPicNoBitmap;
        return ScalePictureToCells(picture.whole, cellsWidth, cellsHeight, work, owner) ? kPicOk : kPicNoBitmap;
    }
    // The file as read before the dialog, once; else (and after a first conversion) read again.
    zcodec::Bytes bytes = std::move(picture.fileBytes);
    picture.fileBytes = zcodec::Bytes();
    if (bytes.empty())
        if (const int status = ReadPictureFile(picture.path, bytes); status != kPicOk) return status;
    ZPictureHeader header;
    if (picture.png) {
        if (const int status = zcodec::ReadPngHeader(bytes.data(), bytes.size(), header); status != kPicOk)
            return status;
        // The file must still be the picture the dialog was shown.
        if (header.width != picture.header.width || header.height != picture.header.height || !header.rowsStream)
            return kPicDecoderFailed;
        return DecodePngInto(bytes, header, cellsWidth, cellsHeight, work);
    }
    if (const int status = zcodec::ReadJpegHeader(bytes.data(), bytes.size(), header); status != kPicOk) return status;
    // The file must still be the picture the dialog was shown.
    if (header.width != picture.header.width || header.height != picture.header.height) return kPicDecoderFailed;
    return DecodeJpegInto(bytes, header, cellsWidth, cellsHeight, work, picture.jpegScaleEighths);
}

}  // namespace

int ScaleImportPicture(ZImportPicture& picture, int32_t cellsWidth, int32_t cellsHeight, ZDIB& work,
                       ZNotifyTarget* owner) {
    picture.scaleStatus = ScalePicture(picture, cellsWidth, cellsHeight, work, owner);
    return picture.scaleStatus;
}
