/*
 * Implements the mark table and the fixed mark sequence that new threads draw from. The sequence
 * is built once from four tables, and Assign and the lookups walk it in that order. Entries are
 * reached by colour index, which is the array position plus one, or by colour. With a colour, the
 * lowest-index entry in use that has it wins. The undo state is the whole array, copied out and
 * copied back.
 */
#include "palette/zmarktable.h"

#include <array>

#include "lib/zcodepage.h"
#include "lib/zstrunicode.h"

namespace {

// Low bytes of the 84 built-in glyph marks (code 0x2000 + byte), in the order they are handed out.
constexpr uint8_t kGlyphMarks[84] = {
    0x23, 0x26, 0x25, 0x21, 0x29, 0x2A, 0x22, 0x2B, 0x2C, 0x30, 0x31, 0x2F, 0x32, 0x34, 0x38, 0x3A, 0x3B,
    0x39, 0x3C, 0x36, 0x3D, 0x3E, 0x3F, 0x40, 0x35, 0x47, 0x33, 0x4F, 0x53, 0x57, 0x5F, 0x37, 0x62, 0x63,
    0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x2E, 0x5B, 0x41, 0x48, 0x50, 0x54,
    0x58, 0x5C, 0x60, 0x49, 0x51, 0x55, 0x59, 0x5D, 0x46, 0x4E, 0x52, 0x56, 0x5A, 0x5E, 0x61, 0x4B, 0x43,
    0x24, 0x2D, 0x27, 0x44, 0x28, 0x4C, 0x42, 0x45, 0x4D, 0x4A, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B,
};

// Marks 85 .. 92. The natural sign appears twice: the second can never be handed out while the
// first is in use, since marks are compared by code and kind.
constexpr uint16_t kUnicodeMarks[8] = {0x266A, 0x266B, 0x266D, 0x266E, 0x266E, 0x203B, 0x2605, 0x2606};

// Marks 93 .. 164: letters, signs (0xA7 is the section sign), digits.
constexpr char kTextMarks[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ@$%&?\xA7(){}0123456789";

// Marks 165 .. 228 in the "Symbol" font: Greek letters, then signs.
constexpr uint8_t kSymbolSigns[] = {0x46, 0x50, 0x51, 0x52, 0x53, 0x57, 0x58, 0x59, 0xA5, 0xA6,
                                    0xA7, 0xA8, 0xA9, 0xAA, 0xB5, 0xBB, 0xC0, 0xC1, 0xC2, 0xC3,
                                    0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
                                    0xA3, 0xB3, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0};

// Fills the 228 marks in table order: 84 glyphs, 8 Unicode codes, 72 text characters, the 26 codes
// 0x61 .. 0x7A as Symbol, then 38 more Symbol codes. The static_assert below checks that these
// counts fill the array.
std::array<ZMark, kMarkSequenceLength> BuildSequence() {
    std::array<ZMark, kMarkSequenceLength> marks{};
    size_t n = 0;
    for (const uint8_t low : kGlyphMarks) marks[n++] = ZMark{0x2000u + low, kMarkKindGlyph};
    for (const uint16_t code : kUnicodeMarks) marks[n++] = ZMark{code, kMarkKindUnicode};
    for (size_t i = 0; i + 1 < sizeof kTextMarks; ++i)
        marks[n++] = ZMark{uint8_t(kTextMarks[i]), kMarkKindText};
    for (uint32_t code = 0x61; code <= 0x7A; ++code) marks[n++] = ZMark{code, kMarkKindSymbol};
    for (const uint8_t code : kSymbolSigns) marks[n++] = ZMark{code, kMarkKindSymbol};
    return marks;
}

const std::array<ZMark, kMarkSequenceLength>& Sequence() {
    // A function-local static, so the sequence is built on first use and shared after that.
    static const std::array<ZMark, kMarkSequenceLength> marks = BuildSequence();
    return marks;
}

static_assert(sizeof kGlyphMarks + 8 + (sizeof kTextMarks - 1) + 26 + sizeof kSymbolSigns ==
              kMarkSequenceLength);

}  // namespace

ZMark MarkSequenceMark(int number) {
    if (number < 1 || number > kMarkSequenceLength) return kBlankMark;
    return Sequence()[size_t(number - 1)];
}

int MarkSequenceNumber(const ZMark& mark) {
    const auto& marks = Sequence();
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i] == mark) return int(i) + 1;
    return 0;
}

ZColour MarkTextColour(ZColour cellColour) {
    // White (255, 255, 255) gives 255 and black text. Mid grey (128, 128, 128) gives 128 and white
    // text. The weights sum to 256, so the result stays within 0 .. 255.
    const uint32_t lightness =
        (77 * ZRed(cellColour) + 151 * ZGreen(cellColour) + 28 * ZBlue(cellColour)) / 256;
    return lightness >= 130 ? 0x000000 : 0xFFFFFF;
}

void ZMarkTable::Reset() {
    entries_.fill(ZMarkEntry{});
}

int ZMarkTable::Assign(ZColour colour) {
    // The free entry is the lowest index. The colour is not compared with entries already in use,
    // so later lookups by colour reach the lower one.
    int free = -1;
    for (int i = 0; i < kSize; ++i) {
        if (!entries_[size_t(i)].InUse()) {
            free = i;
            break;
        }
    }
    if (free < 0) return 0;
    for (const ZMark& mark : Sequence()) {
        // Marks are compared by code and kind, so a sequence mark that repeats an earlier one is
        // skipped while that one is in use.
        if (MarkInUse(mark)) continue;
        entries_[size_t(free)] = ZMarkEntry{colour, mark, 0, ZLinePattern{}};
        return free + 1;
    }
    return 0;
}

int ZMarkTable::IndexOfColour(ZColour colour) const {
    for (int i = 0; i < kSize; ++i) {
        const ZMarkEntry& entry = entries_[size_t(i)];
        if (entry.InUse() && entry.colour == colour) return i;
    }
    return -1;
}

int ZMarkTable::Find(ZColour colour, ZLinePattern* pattern) const {
    const int i = IndexOfColour(colour);
    if (i < 0) return 0;
    if (pattern != nullptr) *pattern = entries_[size_t(i)].pattern;
    return i + 1;
}

const ZMarkEntry* ZMarkTable::EntryAt(int colourIndex) const {
    // Index 0 and anything past 228 give null, which MarkOf turns into the space mark.
    if (colourIndex < 1 || colourIndex > kMaxColourIndex) return nullptr;
    return &entries_[size_t(colourIndex - 1)];
}

ZMark ZMarkTable::MarkOf(int colourIndex) const {
    const ZMarkEntry* entry = EntryAt(colourIndex);
    return entry != nullptr ? entry->mark : kSpaceMark;
}

bool ZMarkTable::SetEntry(int colourIndex, ZColour colour, const ZMark& mark) {
    if (colourIndex < 1 || colourIndex > kMaxColourIndex) return false;
    ZMarkEntry& entry = entries_[size_t(colourIndex - 1)];
    entry.colour = colour;
    entry.mark = mark;
    // The line pattern is left as it was; SetLinePattern sets it separately.
    entry.markExtra = 0;
    return true;
}

bool ZMarkTable::SetLinePattern(int colourIndex, const ZLinePattern& pattern) {
    if (colourIndex < 1 || colourIndex > kMaxColourIndex) return false;
    entries_[size_t(colourIndex - 1)].pattern = pattern;
    return true;
}

bool ZMarkTable::SetMark(ZColour colour, const ZMark& mark) {
    const int i = IndexOfColour(colour);
    if (i < 0) return false;
    entries_[size_t(i)].mark = mark;
    return true;
}

bool ZMarkTable::SetLinePatternOf(ZColour colour, const ZLinePattern& pattern) {
    const int i = IndexOfColour(colour);
    if (i < 0) return false;
    entries_[size_t(i)].pattern = pattern;
    return true;
}

bool ZMarkTable::ChangeKey(ZColour oldColour, ZColour newColour) {
    const int i = IndexOfColour(oldColour);
    if (i < 0) return false;
    entries_[size_t(i)].colour = newColour;
    return true;
}

bool ZMarkTable::Free(ZColour colour) {
    const int i = IndexOfColour(colour);
    if (i < 0) return false;
    // The default entry holds the blank mark, which InUse treats as free, so Assign can hand the
    // slot out again.
    entries_[size_t(i)] = ZMarkEntry{};
    return true;
}

bool ZMarkTable::MarkInUse(const ZMark& mark) const {
    for (const ZMarkEntry& entry : entries_)
        if (entry.InUse() && entry.mark == mark) return true;
    return false;
}

int ZMarkTable::CountInUse() const {
    int count = 0;
    for (const ZMarkEntry& entry : entries_) count += entry.InUse() ? 1 : 0;
    return count;
}

std::vector<ZMarkEntry> ZMarkTable::UndoState() const {
    return std::vector<ZMarkEntry>(entries_.begin(), entries_.end());
}

void ZMarkTable::RestoreUndoState(const std::vector<ZMarkEntry>& state) {
    // Resetting first leaves entries beyond a shorter state free. Entries past 228 in the state
    // are ignored.
    Reset();
    for (size_t i = 0; i < state.size() && i < entries_.size(); ++i) entries_[i] = state[i];
}

std::string MarkCharacterText(const ZMark& mark) {
    char32_t c = 0;
    switch (mark.kind) {
        case kMarkKindText:
            // Marks of this kind are Latin characters, drawn the same on every system.
            c = char32_t(mark.code & 0xFF);
            break;
        case kMarkKindSymbol:
            // Codes above 0xFF have no Symbol character and become 0, which the printable test
            // then rejects.
            c = mark.code <= 0xFF ? SymbolFontToUnicode(uint8_t(mark.code)) : 0;
            break;
        case kMarkKindUnicode:
            c = char32_t(mark.code);
            break;
        default:
            return std::string();
    }
    // Rejects controls, space, DEL, 0x80 .. 0xA0, surrogates and anything past U+10FFFF. So the
    // blank mark and the space mark both give an empty text.
    const bool printable = c > 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0xA0) && !(c >= 0xD800 && c <= 0xDFFF) &&
                           c <= 0x10FFFF;
    if (!printable) return std::string();
    std::string text;
    AppendUtf8(text, c);
    return text;
}
