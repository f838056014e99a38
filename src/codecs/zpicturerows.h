#pragma once
// Reduced-size reading of pictures for conversion: the header alone (size and orientation,
// before any pixel memory is spent), and a JPEG decode scaled down in the DCT domain whose rows
// are handed one by one to a sink instead of being kept as a whole bitmap.
//
// Rows are given in the stored frame of the file (before the EXIF orientation is applied);
// the header tells the orientation so that the caller can turn the small result upright.
#include <cstddef>
#include <cstdint>

#include "codecs/zcodec.h"

struct ZPictureHeader {
    int32_t width = 0;   // stored frame, in pixels
    int32_t height = 0;
    int orientation = 1;  // EXIF orientation 1 .. 8
    // The coarsest colour plane's subsampling: 2 and 2 for 4:2:0, 1 and 1 without subsampling
    // (and for greyscale pictures, whose one plane carries all the detail).
    int chromaDivisorX = 1;
    int chromaDivisorY = 1;
    bool progressive = false;
    // PNG: whether DecodePngRows can hand the rows over as they are decoded (pictures that decode
    // to 24 bits and are not interlaced); others are decoded whole. Always true for JPEG.
    bool rowsStream = true;

    // The size as the picture is shown: orientations 5 to 8 swap the sides.
    int32_t UprightWidth() const { return orientation >= 5 && orientation <= 8 ? height : width; }
    int32_t UprightHeight() const { return orientation >= 5 && orientation <= 8 ? width : height; }
};

// Receives decoded rows from top to bottom as blue, green, red bytes.
class ZPictureRowSink {
public:
    virtual ~ZPictureRowSink() = default;
    // The size of the rows that follow; false refuses them (the decode then fails with 305).
    virtual bool Begin(int32_t width, int32_t height) = 0;
    virtual void Row(const uint8_t* bgr) = 0;
};

namespace zcodec {

// The header of a JPEG file: kPicOk, or kPicDecoderFailed for data that is no readable JPEG,
// or kPicNoBitmap for sizes no bitmap may have (PictureSizeAllowed).
int ReadJpegHeader(const uint8_t* data, size_t size, ZPictureHeader& header);

// The DCT scale (in eighths: 1, 2, 4 or 8) that decodes the fewest pixels while every colour
// plane keeps at least minWidth x minHeight samples (stored frame). A plane of a picture smaller
// than that keeps its full size (8).
int JpegScaleEighths(const ZPictureHeader& header, int32_t minWidth, int32_t minHeight);

// Decodes a JPEG at scale/8 of its size (scale 1, 2, 4 or 8) and feeds every row to the sink.
// kPicOk, kPicDecoderFailed (damaged or truncated data) or kPicNoBitmap (the sink refused).
int DecodeJpegRows(const uint8_t* data, size_t size, int scaleEighths, ZPictureRowSink& sink);

// Drops from a JPEG's data the scans that a decode at scale/8 never reads: at 1/8, the AC scans
// of a progressive picture's full-resolution planes, where every block becomes one pixel, its DC
// coefficient. DecodeJpegRows gives the same rows for the shorter data (it would drop them itself,
// from a copy); other pictures and scales keep their data.
void DropUnusedJpegScans(Bytes& bytes, int scaleEighths);

// The header of a PNG file (size; orientation 1): kPicOk, kPicDecoderFailed or kPicNoBitmap as above.
int ReadPngHeader(const uint8_t* data, size_t size, ZPictureHeader& header);

// Decodes a PNG whose header says rowsStream and feeds every row to the sink (transparency over
// white, as the whole decode gives it); kPicNotRead for a PNG that must be decoded whole.
int DecodePngRows(const uint8_t* data, size_t size, ZPictureRowSink& sink);

}  // namespace zcodec
