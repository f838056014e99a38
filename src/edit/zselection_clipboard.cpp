/*
 * Builds and parses the chart clipboard block. WriteImageBlock and WriteShapeBlock both start with
 * NameBytes and then append one of the two layouts. The image layout is the sheet colour followed
 * by tagged bitmaps from zcodec. The shape layout is a tag, a length and the raw stream.
 * ReadClipboardBlock checks the name, tries the shape layout first and falls back to the image
 * layout. It releases any partly read planes when neither layout fits. The helpers check every
 * size against the bytes that remain before zcodec decodes anything.
 */
#include "edit/zselection_clipboard.h"

#include <cstring>

#include "codecs/zcodec.h"
#include "codecs/zcodec_dib.h"
#include "document/zshapeset.h"

namespace {

// Because the terminating zero is counted, a block whose name only begins with this one fails the
// memcmp in ReadClipboardBlock.
constexpr size_t kNameBytes = sizeof(kChartClipboardName);  // the name and its terminating zero
constexpr uint8_t kTagShapes = 'V';
// Index i of this table is plane i; the writer and ReadImageLayout both map tags to planes through
// this order.
constexpr uint8_t kPlaneTags[ZPlaneSet::kPlaneCount] = {'D', 'A', 'B'};
// 40 is both the value the header's first field must hold and the offset where the colour table
// starts.
constexpr uint32_t kInfoHeaderBytes = 40;

// Lowest byte first: 0x00112233 goes out as 33 22 11 00.
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Callers must make sure 4 bytes (2 for Le16) are readable at p.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

std::vector<uint8_t> NameBytes() {
    return std::vector<uint8_t>(kChartClipboardName, kChartClipboardName + kNameBytes);
}

// Bytes of the packed bitmap that starts at data, read from its header; 0 when the header is not
// an uncompressed bitmap this block can hold or the bitmap reaches past `size`.
size_t PackedBitmapSize(const uint8_t* data, size_t size) {
    // A header whose size field is not 40 is refused, so the field offsets read below always
    // apply.
    if (size < kInfoHeaderBytes || Le32(data) != kInfoHeaderBytes) return 0;
    const int64_t width = int32_t(Le32(data + 4));
    // A negative height marks top-down rows; only its magnitude counts towards the size.
    const int64_t rawHeight = int32_t(Le32(data + 8));
    const int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    const uint16_t bits = Le16(data + 14);
    const uint32_t compression = Le32(data + 16);
    const uint32_t coloursUsed = Le32(data + 32);
    // The planes field must be 1 and compression 0. Width and height must pass PictureSizeAllowed
    // before they enter the size arithmetic.
    if (Le16(data + 12) != 1 || compression != 0 || !PictureSizeAllowed(width, height)) return 0;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
    uint64_t entries = coloursUsed;
    // Indexed depths allow at most 2^bits palette entries, and 0 means all of them: 8 bits with 0
    // colours gives 256 entries, or 1024 bytes. At 16, 24 and 32 bits the stated count is used as
    // it is.
    if (bits <= 8) {
        if (coloursUsed > (1u << bits)) return 0;
        if (coloursUsed == 0) entries = 1u << bits;
    }
    // Rows are padded to whole 4-byte words: width 5 at 24 bits gives (120+31)/32 = 4 words, so 16
    // bytes.
    const uint64_t rowBytes = ((uint64_t(width) * bits + 31) / 32) * 4;
    // This is computed in 64 bits so it cannot wrap. Example: 5x3 at 24 bits with no colour table
    // gives 40 + 0 + 16*3 = 88 bytes, which must fit in size.
    const uint64_t total = kInfoHeaderBytes + entries * 4 + rowBytes * uint64_t(height);
    return total <= size ? size_t(total) : 0;
}

// The image plane as 24 bits and the attribute planes as 8 bits, whatever depth the block used.
bool Normalise(ZDIB& dib, int plane) {
    const int32_t want = plane == ZPlaneSet::kImage ? 24 : 8;
    if (dib.BitsPerPixel() == want) return true;
    // Attribute planes deeper than 8 bits are refused; shallower index planes are widened to 8
    // bits.
    if (plane != ZPlaneSet::kImage && dib.BitsPerPixel() > 8) return false;  // not an index plane
    ZDIB converted;
    if (!converted.Create(dib.Width(), dib.Height(), want)) return false;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x)
            converted.SetRaw(x, y, plane == ZPlaneSet::kImage ? dib.GetColour(x, y) : dib.GetRaw(x, y));
    // This replaces the decoded plane in place inside the caller's plane set.
    dib = std::move(converted);
    return true;
}

// Reads the image layout after the name: 4 bytes of sheet colour, then tagged bitmaps until the
// end or a zero tag. It returns false on any damage and may leave out partly filled;
// ReadClipboardBlock releases it.
bool ReadImageLayout(std::span<const uint8_t> rest, ZClipBlock& out) {
    if (rest.size() < 4) return false;
    // The top byte is dropped, so only 0x00BBGGRR is kept.
    out.sheetColour = Le32(rest.data()) & 0xFFFFFF;
    size_t pos = 4;
    bool seen[ZPlaneSet::kPlaneCount] = {false, false, false};
    while (pos < rest.size()) {
        const uint8_t tag = rest[pos];
        if (tag == 0) break;  // clipboards may hand back a block padded with zeros
        int plane = -1;
        for (int i = 0; i < ZPlaneSet::kPlaneCount; ++i)
            if (tag == kPlaneTags[i]) plane = i;
        // An unknown tag, or a plane given twice, makes the whole block invalid instead of
        // overwriting a plane.
        if (plane < 0 || seen[plane]) return false;
        seen[plane] = true;
        ++pos;
        // The bitmap's size is checked against the remaining bytes before DecodeDibBody sees them.
        const size_t bytes = PackedBitmapSize(rest.data() + pos, rest.size() - pos);
        if (bytes == 0) return false;
        ZDIB& dib = out.planes.PlaneAt(plane);
        if (zcodec::DecodeDibBody(rest.data() + pos, bytes, zcodec::DibReadOptions{}, dib) != kPicOk) return false;
        if (!Normalise(dib, plane)) return false;
        // The next tag follows the bitmap directly; there is no padding between planes.
        pos += bytes;
    }
    if (!seen[ZPlaneSet::kImage]) return false;
    const int32_t w = out.planes.Width(), h = out.planes.Height();
    // An attribute plane that was present must match the image plane exactly: an 'A' of 10x10
    // under a 'D' of 12x10 fails.
    for (int plane = ZPlaneSet::kAttr1; plane < ZPlaneSet::kPlaneCount; ++plane) {
        ZDIB& dib = out.planes.PlaneAt(plane);
        if (seen[plane]) {
            if (dib.Width() != w || dib.Height() != h) return false;
            continue;
        }
        // A missing attribute plane is created at the image size, 8 bits, all zero.
        if (!dib.Create(w, h, 8)) return false;
        dib.Fill(0);
    }
    return true;
}

// A sheet colour can also begin with 'V', so the shape layout is accepted only when n fits the
// block and the stream begins with the format number. n >= 4 guarantees that number is inside the
// span. For example, n = 20 needs at least 25 bytes.
bool LooksLikeShapes(std::span<const uint8_t> rest, std::span<const uint8_t>& shapes) {
    if (rest.size() < 5 || rest[0] != kTagShapes) return false;
    const uint32_t n = Le32(rest.data() + 1);
    if (n < 4 || n > rest.size() - 5) return false;
    if (Le32(rest.data() + 5) != uint32_t(ZShapeSet::kFormatNumber)) return false;
    // The result points into the caller's block and is valid only while that block lives.
    shapes = rest.subspan(5, n);
    return true;
}

}  // namespace

std::vector<uint8_t> WriteImageBlock(ZColour sheetColour, const ZPlaneSet& area, const ZDIB* mask) {
    if (!area.HasPixels()) return {};
    std::vector<uint8_t> out = NameBytes();
    PutLe32(out, sheetColour & 0xFFFFFF);
    // A mask with no pixels counts as no mask.
    const bool masked = mask != nullptr && mask->HasPixels();
    // Masked pixels become the sheet colour on the image plane and 0 on both attribute planes.
    const uint32_t maskedValues[ZPlaneSet::kPlaneCount] = {sheetColour & 0xFFFFFF, 0, 0};
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        const ZDIB& source = area.PlaneAt(plane);
        if (!source.HasPixels()) continue;
        const ZDIB* dib = &source;
        ZDIB copy;
        // Masking works on a copy, so the caller's planes are never altered.
        if (masked) {
            // If the copy fails, the whole block is abandoned and an empty vector is returned.
            if (!copy.CopyFrom(source)) return {};
            for (int32_t y = 0; y < copy.Height(); ++y)
                for (int32_t x = 0; x < copy.Width(); ++x)
                    if (mask->GetRaw(x, y) != 0) copy.SetRaw(x, y, maskedValues[plane]);
            dib = &copy;
        }
        out.push_back(kPlaneTags[plane]);
        const size_t at = out.size();
        // The vector is grown by exactly DibBodySize first, and WriteDibBody then fills that space
        // in place.
        out.resize(at + zcodec::DibBodySize(*dib));
        zcodec::WriteDibBody(*dib, 1, out.data() + at);
    }
    return out;
}

std::vector<uint8_t> WriteShapeBlock(std::span<const uint8_t> shapeBytes) {
    std::vector<uint8_t> out = NameBytes();
    out.push_back(kTagShapes);
    // The length is a 32-bit little-endian value; LooksLikeShapes checks it against the block.
    PutLe32(out, uint32_t(shapeBytes.size()));
    out.insert(out.end(), shapeBytes.begin(), shapeBytes.end());
    return out;
}

ZClipBlock ReadClipboardBlock(std::span<const uint8_t> block) {
    ZClipBlock out;
    // The name must match including its zero; otherwise the result stays kInvalid with nothing
    // filled.
    if (block.size() < kNameBytes || std::memcmp(block.data(), kChartClipboardName, kNameBytes) != 0) return out;
    const std::span<const uint8_t> rest = block.subspan(kNameBytes);
    // Shapes are tried first and the image layout only when that test fails, since both can start
    // with 'V'.
    if (LooksLikeShapes(rest, out.shapes)) {
        out.kind = ZClipBlockKind::kShapes;
        return out;
    }
    if (ReadImageLayout(rest, out)) {
        out.kind = ZClipBlockKind::kImage;
        return out;
    }
    // An image layout that failed partway may have decoded planes; they are released so kInvalid
    // carries no data.
    out.planes.Release();
    out.shapes = {};
    return out;
}
