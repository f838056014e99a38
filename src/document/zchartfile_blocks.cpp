/*
 * Encodes and decodes the colour table block and the comment block of the chart file. Reading
 * upgrades older data according to the format version: glyph codes and mark kinds are shifted,
 * pattern fields are optional, and old comment kinds are renumbered. ApplyColourTable loads the
 * read entries into the mark table and the colour list. RebuildIndexesFromTable then recomputes
 * attribute plane 1 from the image colours through that mark table.
 */
#include "document/zchartfile_blocks.h"

#include <cstring>

#include "document/zchartfile_inf.h"
#include "lib/zbytes.h"
#include "lib/zcodepage.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"
#include "palette/zcolourlist.h"
#include "palette/zpalettemap.h"
#include "palette/zthreadtable.h"
#include "document/zplaneset.h"

namespace {

// The value is appended as four little-endian bytes, matching GetLe32 in BlockReader.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    PutLe32(b, v);
    out.insert(out.end(), b, b + 4);
}

// A forward cursor over a byte span. Each read fails without moving when too few bytes remain, so
// a truncated block ends reading at that entry.
class BlockReader {
public:
    explicit BlockReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t Left() const { return bytes_.size() - pos_; }
    bool U32(uint32_t& v) {
        if (Left() < 4) return false;
        v = GetLe32(bytes_.data() + pos_);
        pos_ += 4;
        return true;
    }
    bool U8(uint8_t& v) {
        if (Left() < 1) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool Bytes(size_t n, std::string& out) {
        if (Left() < n) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Reads one entry: colour, code, kind byte, extra byte, code length, code bytes, stored index,
// and, from kChartVersion105 on, three pattern values. It returns false at the first short read.
bool ReadEntry(BlockReader& in, int32_t formatVersion, ZColourTableEntry& entry) {
    uint32_t colour = 0, code = 0, codeLength = 0, index = 0;
    uint8_t kind = 0, extra = 0;
    if (!in.U32(colour) || !in.U32(code) || !in.U8(kind) || !in.U8(extra) || !in.U32(codeLength))
        return false;
    const int32_t length = int32_t(codeLength);
    // A zero length leaves `threadCode` as it was.
    if (length > 0 && !in.Bytes(size_t(length), entry.threadCode)) return false;
    if (!in.U32(index)) return false;
    if (formatVersion >= kChartVersion105) {
        uint32_t type = 0, a = 0, b = 0;
        if (!in.U32(type) || !in.U32(a) || !in.U32(b)) return false;
        entry.pattern = {int32_t(type), int32_t(a), int32_t(b)};
    }
    // Glyph codes are moved into the 0x2000 range; for example, a stored 0x71 becomes 0x2071.
    if (kind == kMarkKindGlyph && code < 0x2000) code += 0x2000;
    if (formatVersion < kChartVersion108 && kind == 35) kind = kMarkKindSymbol;
    // The top byte of the stored colour is dropped.
    entry.colour = colour & 0x00FFFFFF;
    entry.mark = {code, kind};
    entry.markExtra = extra;
    entry.storedIndex = int32_t(index);
    return true;
}

// How a kind number of comments before 1.08.00 reads today.
struct OldKindRule {
    int newKind;
    // The number of bytes one character of this kind occupies in an old comment line.
    int width;
    int codePage;  // non-zero: one byte of this code page, appended as its Unicode character
};

// Any kind without its own rule reads as one-byte text.
OldKindRule OldKind(int kind) {
    switch (kind) {
        case 0:
            return {240, 1, 0};
        case 33:
            return {54, 1, 0};
        case 34:
            return {53, 2, 0};
        case 35:
            return {98, 1, 0};
        case 37:
            return {33, 1, 1250};
        case 38:
            return {39, 1, 1251};
        case 39:
            return {36, 1, 1253};
        case 40:
            return {33, 1, 1254};
        case 41:
            return {46, 1, 1255};
        case 42:
            return {48, 1, 1256};
        case 43:
            return {33, 1, 1257};
        case 44:
            return {34, 1, 1258};
        case 48:
            return {57, 2, 0};
        case 49:
            return {61, 2, 0};
        case 50:
            return {59, 2, 0};
        case 51:
            return {52, 1, 874};
        case 249:
            return {249, 4, 0};
        case 250:
            return {250, 2, 0};
        case 251:
            return {248, 4, 0};
        case 252:
            return {252, 1, 0};
        case 253:
            return {253, 2, 0};
        case 254:
            return {254, 1, 0};
        case 255:
            return {255, 1, 0};
        default:
            return {kZStrKindText, 1, 0};
    }
}

bool StartsWith(std::span<const uint8_t> bytes, const char* text) {
    const size_t n = std::strlen(text);
    return bytes.size() >= n && std::memcmp(bytes.data(), text, n) == 0;
}

// Length of the line end at `pos` (CR LF, CR or LF), 0 when there is none.
size_t LineEndAt(std::string_view s, size_t pos) {
    if (pos >= s.size()) return 0;
    // Example: "\r\n" gives 2, a lone "\r" gives 1, a lone "\n" gives 1.
    if (s[pos] == '\r') return (pos + 1 < s.size() && s[pos + 1] == '\n') ? 2 : 1;
    return s[pos] == '\n' ? 1 : 0;
}

}  // namespace

std::vector<uint8_t> WriteColourTableBlock(const ZThreadTable& threads) {
    // The count is a placeholder, filled at the end, because rows with mark code 0 are skipped.
    // Example: three rows, one with code 0, give a count of 2.
    std::vector<uint8_t> out(4, 0);
    uint32_t written = 0;
    for (int row = 0; row < threads.Count(); ++row) {
        const ZThread thread = threads.Thread(row);
        if (thread.mark.code == 0) continue;
        PutU32(out, thread.colour);
        PutU32(out, thread.mark.code);
        out.push_back(thread.mark.kind);
        out.push_back(thread.markExtra);
        PutU32(out, uint32_t(thread.threadCode.size()));
        out.insert(out.end(), thread.threadCode.begin(), thread.threadCode.end());
        // The colour index goes into the stored-index field, which ReadEntry returns as
        // `storedIndex`.
        PutU32(out, uint32_t(thread.colourIndex));
        // The pattern is always written, which is the layout that readers of version
        // kChartVersion105 and later expect.
        PutU32(out, uint32_t(thread.pattern.type));
        PutU32(out, uint32_t(thread.pattern.a));
        PutU32(out, uint32_t(thread.pattern.b));
        ++written;
    }
    PutLe32(out.data(), written);
    return out;
}

std::vector<ZColourTableEntry> ReadColourTableBlock(std::span<const uint8_t> bytes, int32_t formatVersion) {
    std::vector<ZColourTableEntry> entries;
    BlockReader in(bytes);
    uint32_t count = 0;
    if (!in.U32(count)) return entries;
    for (int32_t i = 0; i < int32_t(count); ++i) {
        ZColourTableEntry entry;
        // Reading stops at the first incomplete entry, so fewer entries than the stored count can
        // come back.
        if (!ReadEntry(in, formatVersion, entry)) break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<uint8_t> WriteCommentBlock(const std::string& comment) {
    // The layout is: header line, body line, then the comment as is, each line ending in CR LF.
    std::string text = std::string(kCommentHeader002) + "\r\n" + kCommentBodyLine + "\r\n" + comment;
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string ReadCommentBlock(std::span<const uint8_t> bytes, int32_t formatVersion) {
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A block without either header is taken whole as the comment text.
    if (!StartsWith(bytes, kCommentHeader002) && !StartsWith(bytes, kCommentHeader001))
        return std::string(all);

    // Skip every line up to and including the body line.
    size_t pos = 0;
    bool bodyFound = false;
    // Any number of header lines is skipped until the body line is found.
    while (pos < all.size() && !bodyFound) {
        size_t end = pos;
        while (end < all.size() && LineEndAt(all, end) == 0) ++end;
        bodyFound = all.substr(pos, end - pos) == kCommentBodyLine;
        pos = end + LineEndAt(all, end);
    }
    // A header without a body line yields an empty comment.
    if (!bodyFound) return std::string();
    const std::string_view body = all.substr(pos);
    // From kChartVersion108 on, the body is already in today's kinds and is kept verbatim.
    if (formatVersion >= kChartVersion108) return std::string(body);

    std::string out;
    size_t lineStart = 0;
    while (lineStart < body.size()) {
        size_t end = lineStart;
        while (end < body.size() && LineEndAt(body, end) == 0) ++end;
        out += RenumberOldCommentKinds(body.substr(lineStart, end - lineStart));
        const size_t endLength = LineEndAt(body, end);
        // Each line's own ending is copied unchanged, so mixed CR, LF and CR LF endings survive.
        out += body.substr(end, endLength);
        lineStart = end + endLength;
    }
    return out;
}

// Walks the line byte by byte. A kind-change marker takes three bytes and sets the current kind
// from its second byte. Characters are read at the width their kind's rule gives and appended
// under the rule's new kind. An incomplete marker or character at the end of the line is dropped.
std::string RenumberOldCommentKinds(std::string_view line) {
    ZStr out;
    int kind = kZStrKindText;
    size_t pos = 0;
    while (pos < line.size()) {
        if (uint8_t(line[pos]) == kZStrKindChange) {
            if (pos + 3 > line.size()) break;
            kind = uint8_t(line[pos + 1]);
            pos += 3;
            continue;
        }
        const OldKindRule rule = OldKind(kind);
        if (pos + size_t(rule.width) > line.size()) break;
        if (rule.codePage != 0) {
            // The one byte is converted through the rule's code page, and each resulting UTF-16
            // unit is appended.
            for (char16_t unit : CodePageToUtf16(line.substr(pos, 1), rule.codePage))
                AppendUnicodeChar(out, unit, rule.newKind);
        } else {
            uint32_t code = 0;
            // The bytes are combined big-endian; for example, width 2 with bytes 0x12 0x34 gives
            // code 0x1234.
            for (int i = 0; i < rule.width; ++i) code = (code << 8) | uint8_t(line[pos + size_t(i)]);
            out.AppendChar(rule.newKind, code);
        }
        pos += size_t(rule.width);
    }
    return out.Bytes();
}

void ClearColourTable(ZMarkTable& marks, ZColourList& list) {
    marks.Reset();
    list.Clear();
    list.ResetCounter();
}

void ApplyColourTable(const std::vector<ZColourTableEntry>& entries, int32_t formatVersion,
                      const ZPaletteMap& map, ZMarkTable& marks, ZColourList& list) {
    // The table and list are always emptied first, so an empty entry vector leaves an empty colour
    // table with its counter reset.
    ClearColourTable(marks, list);
    int32_t sequence = 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZColourTableEntry& entry = entries[i];
        if (entry.mark.code == 0) continue;
        ZColour colour = entry.colour;
        // Files before kChartVersion107 have their colours translated through the palette map in
        // place.
        if (formatVersion < kChartVersion107) map.MapOldColour(colour, colour);
        // The colour index is the entry's position plus one, not its stored index. Example: codes
        // [5, 0, 7] give indices 1 and 3, while the list sequence numbers are 1 and 2.
        const int colourIndex = int(i) + 1;
        // The pattern is only set when the entry was accepted and the file carries pattern fields.
        if (marks.SetEntry(colourIndex, colour, entry.mark) && formatVersion >= kChartVersion105)
            marks.SetLinePattern(colourIndex, entry.pattern);
        list.AddRow(ZColourListRow::ForThread(colour, entry.mark, entry.threadCode, sequence++), false);
    }
    // The rows are added first and renumbered once at the end.
    list.Renumber();
}

void RebuildIndexesFromTable(ZPlaneSet& planes, ZColour clothColour, const ZMarkTable& marks) {
    // Neighbouring quarters mostly share a colour: remember the last look-up.
    ZColour lastColour = clothColour;
    // The cache starts as cloth colour with index 0, which matches how cloth quarters are treated
    // below.
    int lastIndex = 0;
    for (int32_t y = 0; y < planes.Height(); ++y)
        for (int32_t x = 0; x < planes.Width(); ++x) {
            const ZColour colour = planes.Image().GetColour(x, y);
            if (colour != lastColour) {
                lastColour = colour;
                lastIndex = marks.Find(colour);
            }
            // Cloth quarters always get index 0. Colours the table lacks (Find returns 0) keep
            // their stored index.
            if (colour == clothColour) {
                planes.Attr1().SetRaw(x, y, 0);
            } else if (lastIndex != 0) {
                planes.Attr1().SetRaw(x, y, uint32_t(lastIndex));
            }
        }
}
