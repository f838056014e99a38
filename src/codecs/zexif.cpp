/*
 * Reads the orientation value from the first IFD of the TIFF structure inside an EXIF payload, and
 * builds a new bitmap with the pixels rearranged for such a value. TiffReader holds the TIFF bytes
 * after the six-byte "Exif\0\0" prefix, and ExifOrientation sets its byte order from the "II" or
 * "MM" mark before reading any offset. OrientPicture assigns to the caller's bitmap only after
 * every pixel has been placed, so a failed allocation leaves it as it was.
 */
#include "codecs/zexif.h"

#include <cstring>

namespace zcodec {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kTypeShort = 3;

// Reads 16- and 32-bit values of the TIFF structure in its own byte order, bounds checked.
struct TiffReader {
    const uint8_t* data;
    size_t size;
    bool bigEndian;

    bool U16(size_t at, uint16_t& v) const {
        // Comparing at with size first keeps size - at from wrapping, whatever offset the file
        // supplies.
        if (at > size || size - at < 2) return false;
        v = bigEndian ? uint16_t((data[at] << 8) | data[at + 1]) : uint16_t(data[at] | (data[at + 1] << 8));
        return true;
    }
    bool U32(size_t at, uint32_t& v) const {
        if (at > size || size - at < 4) return false;
        const uint8_t* p = data + at;
        v = bigEndian ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]
                      : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        return true;
    }
};

}  // namespace

int ExifOrientation(const uint8_t* payload, size_t size) {
    static const uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
    // Besides the prefix, the 8-byte TIFF header (byte-order mark, magic number, first IFD offset)
    // must be present; anything shorter or without the prefix counts as upright.
    if (payload == nullptr || size < 6 + 8 || std::memcmp(payload, kExif, 6) != 0) return 1;
    // TIFF offsets count from the header's first byte, so the reader starts after the prefix,
    // little-endian until an "MM" mark says otherwise.
    TiffReader tiff{payload + 6, size - 6, false};
    if (std::memcmp(tiff.data, "MM\0*", 4) == 0) {
        tiff.bigEndian = true;
    } else if (std::memcmp(tiff.data, "II*\0", 4) != 0) {
        return 1;
    }
    uint32_t ifd = 0;
    uint16_t count = 0;
    // The first IFD's offset sits at byte 4, and the IFD opens with its 16-bit entry count.
    if (!tiff.U32(4, ifd) || !tiff.U16(ifd, count)) return 1;
    for (uint32_t i = 0; i < count; ++i) {
        // Entries of 12 bytes follow the count: tag, type, value count, then a field whose first
        // two bytes hold a single SHORT; with the IFD at 8, entry 1 starts at 8 + 2 + 12 = 22.
        const size_t entry = size_t(ifd) + 2 + size_t(i) * 12;
        uint16_t tag = 0, type = 0, value = 0;
        uint32_t n = 0;
        if (!tiff.U16(entry, tag) || !tiff.U16(entry + 2, type) || !tiff.U32(entry + 4, n) ||
            !tiff.U16(entry + 8, value)) {
            return 1;
        }
        if (tag != kOrientationTag) continue;
        // The first orientation entry decides: another type, a count other than 1 or a value
        // outside 1 to 8 gives 1 without searching further.
        if (type != kTypeShort || n != 1 || value < 1 || value > 8) return 1;
        return value;
    }
    return 1;
}

bool OrientPicture(ZDIB& dib, int orientation) {
    if (orientation < 2 || orientation > 8 || !dib.HasPixels()) return true;
    const int32_t w = dib.Width(), h = dib.Height();
    // Orientations 5 to 8 swap the sides: a 4 x 3 picture with orientation 6 becomes 3 x 4.
    const bool swaps = orientation >= 5;
    ZDIB turned;
    if (!turned.Create(swaps ? h : w, swaps ? w : h, dib.BitsPerPixel())) return false;
    for (int i = 0; i < dib.ColourTableEntries(); ++i)
        turned.SetTableColour(uint32_t(i), dib.TableColour(uint32_t(i)));
    const int32_t tw = turned.Width(), th = turned.Height();
    const bool bgr = dib.BitsPerPixel() == 24;
    for (int32_t ty = 0; ty < th; ++ty) {
        uint8_t* dst = turned.Row(ty);
        for (int32_t tx = 0; tx < tw; ++tx) {
            // The source pixel that lands on (tx, ty).
            int32_t sx = tx, sy = ty;
            // Each case maps a destination pixel back to a source inside w x h; for orientation 6
            // on 4 x 3, destination (0, 0) reads source (0, 2) and (2, 3) reads (3, 0).
            switch (orientation) {
                case 2:
                    sx = w - 1 - tx;
                    break;
                case 3:
                    sx = w - 1 - tx;
                    sy = h - 1 - ty;
                    break;
                case 4:
                    sy = h - 1 - ty;
                    break;
                case 5:
                    sx = ty;
                    sy = tx;
                    break;
                case 6:
                    sx = ty;
                    sy = h - 1 - tx;
                    break;
                case 7:
                    sx = w - 1 - ty;
                    sy = h - 1 - tx;
                    break;
                case 8:
                    sx = w - 1 - ty;
                    sy = tx;
                    break;
                default:
                    break;
            }
            if (bgr) {
                std::memcpy(dst + 3 * size_t(tx), dib.Row(sy) + 3 * size_t(sx), 3);
            } else {
                turned.SetRaw(tx, ty, dib.GetRaw(sx, sy));
            }
        }
    }
    dib = std::move(turned);
    return true;
}

}  // namespace zcodec
