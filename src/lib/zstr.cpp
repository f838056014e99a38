/*
 * Stores styled text as one byte string in which three-byte kind changes separate runs of
 * fixed-width characters. ZStrRunIterator reads any bytes run by run and keeps its position and
 * kind between calls. ZStr keeps three tail fields in step with its bytes: the kind in force at
 * the end, the offset of a trailing change back to kind 32, and the length up to the last whole
 * character or change. Assign rebuilds them through ScanTail. Each append that stores characters
 * goes through AppendWhole, which calls PrepareAppend before writing and CloseRun after it.
 */
#include "lib/zstr.h"

#include <array>

#include "lib/zstrunicode.h"

namespace {

// Bytes per character of every kind. Stored files rely on these widths.
constexpr std::array<uint8_t, 256> MakeWidthTable() {
    std::array<uint8_t, 256> width{};
    // Every kind starts at one byte wide; the set calls below raise inclusive ranges of kinds to 2
    // or 4.
    for (int k = 0; k < 256; ++k) width[k] = 1;
    const auto set = [&width](int from, int to, uint8_t w) {
        for (int k = from; k <= to; ++k) width[k] = w;
    };
    // Two bytes.
    set(33, 34, 2);
    set(36, 46, 2);
    set(48, 48, 2);
    set(50, 50, 2);
    set(52, 53, 2);
    set(55, 55, 2);
    set(57, 57, 2);
    set(59, 59, 2);
    set(61, 61, 2);
    set(65, 97, 2);
    set(99, 108, 2);
    set(110, 111, 2);
    set(247, 247, 2);
    set(250, 250, 2);
    set(253, 253, 2);
    // Four bytes.
    set(35, 35, 4);
    set(47, 47, 4);
    set(49, 49, 4);
    set(51, 51, 4);
    set(56, 56, 4);
    set(58, 58, 4);
    set(60, 60, 4);
    set(62, 64, 4);
    set(109, 109, 4);
    set(112, 112, 4);
    set(241, 241, 4);
    set(248, 249, 4);
    return width;
}

// Built at compile time, so a width lookup is one index into the array.
constexpr std::array<uint8_t, 256> kWidth = MakeWidthTable();

// The kind that holds a code point whose UTF-16 unit would start with the kind-change byte.
constexpr int kUtf32Kind = 64;
// Ordinary text 0x1B is kept as this control character code (c + 32).
constexpr uint8_t kEscapeAsControl = kZStrKindChange + 32;

// The most significant of the code's `width` bytes, which is the byte a reader meets first. For
// example, code 0x1B41 at width 2 gives 0x1B.
uint8_t FirstByte(uint32_t code, int width) {
    return uint8_t(code >> (8 * (width - 1)));
}

}  // namespace

int ZStrKindWidth(int kind) {
    // The uint8_t cast wraps any int into 0..255, so every kind indexes the table; -1, for
    // instance, reads entry 255.
    return kWidth[uint8_t(kind)];
}

// Only the four listed code pages have lead bytes. Any other code page returns false, so each of
// its bytes counts as one character.
bool IsCodePageLeadByte(int codePage, uint8_t byte) {
    switch (codePage) {
        case 932:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950:
            return byte >= 0x81 && byte <= 0xFE;
        default:
            return false;
    }
}

// Builds the code from `width` bytes, high byte first, starting at i * width. An index past the
// last whole character gives 0 instead of reading beyond the bytes. For example, width 2 with
// bytes 0x20 0x21 at i = 0 gives 0x2021.
uint32_t ZStrRun::Code(size_t i) const {
    const size_t width = size_t(ZStrKindWidth(kind));
    const size_t at = i * width;
    if (at + width > bytes.size()) return 0;
    uint32_t code = 0;
    for (size_t b = 0; b < width; ++b) code = (code << 8) | uint8_t(bytes[at + b]);
    return code;
}

// Kind changes are consumed first, each one updating kind_. Whole characters are then collected
// until a 0x1B appears at a character start or the bytes end. The check happens only at character
// starts, so a 0x1B inside a multi-byte character does not end the run.
bool ZStrRunIterator::Next(ZStrRun& run) {
    const size_t size = bytes_.size();
    while (pos_ < size) {
        if (uint8_t(bytes_[pos_]) == kZStrKindChange) {
            if (size - pos_ < 3) {  // a change cut off by the end: nothing follows it
                pos_ = size;
                return false;
            }
            // Only the new kind is needed for reading; the third byte, the kind being left, is
            // stepped over.
            kind_ = uint8_t(bytes_[pos_ + 1]);
            pos_ += 3;
            continue;
        }
        const size_t width = size_t(ZStrKindWidth(kind_));
        const size_t start = pos_;
        while (pos_ < size && uint8_t(bytes_[pos_]) != kZStrKindChange) {
            if (size - pos_ < width) {  // a character cut off by the end
                const size_t end = pos_;
                pos_ = size;
                // A run that would hold only a cut-off character is not reported.
                if (end == start) return false;
                run = ZStrRun{kind_, bytes_.substr(start, end - start), start};
                return true;
            }
            pos_ += width;
        }
        run = ZStrRun{kind_, bytes_.substr(start, pos_ - start), start};
        return true;
    }
    return false;
}

ZStr::ZStr(std::string_view bytes) {
    Assign(bytes);
}

// ScanTail has to follow every wholesale replacement, because the append operations trust the tail
// fields.
void ZStr::Assign(std::string_view bytes) {
    bytes_.assign(bytes.data(), bytes.size());
    ScanTail();
}

// Resets the state to the one an empty string has, with no trailing change and nothing to trim.
void ZStr::Clear() {
    bytes_.clear();
    endKind_ = kZStrKindText;
    trailingCloseAt_ = std::string::npos;
    cleanSize_ = 0;
}

void ZStr::ScanTail() {
    // Walks the whole string the way a reader does: the last three bytes alone may be the codes
    // of a multi-byte character that merely look like a kind change.
    const size_t size = bytes_.size();
    size_t pos = 0;
    int kind = kZStrKindText;
    size_t closeAt = std::string::npos;
    size_t clean = 0;
    while (pos < size) {
        if (uint8_t(bytes_[pos]) == kZStrKindChange) {
            // A cut-off change or character stops the scan. `clean` stays at the last boundary, so
            // PrepareAppend drops the fragment before appending.
            if (size - pos < 3) break;
            const int next = uint8_t(bytes_[pos + 1]);
            // Only a change that names the kind really left may be undone to rejoin that run.
            const bool closes = next == kZStrKindText && uint8_t(bytes_[pos + 2]) == kind;
            // A change that is not a close of the kind in force overwrites any earlier closeAt, so
            // only the very last change can be undone.
            closeAt = closes ? pos : std::string::npos;
            kind = next;
            pos += 3;
            clean = pos;
            continue;
        }
        const size_t width = size_t(ZStrKindWidth(kind));
        if (size - pos < width) break;
        pos += width;
        clean = pos;
        // A character after a change means the string no longer ends in that change.
        closeAt = std::string::npos;
    }
    endKind_ = kind;
    trailingCloseAt_ = closeAt;
    cleanSize_ = clean;
}

void ZStr::PrepareAppend(int kind) {
    // Drops a cut-off tail left by Assign so the new bytes start at a character boundary.
    if (bytes_.size() != cleanSize_) bytes_.resize(cleanSize_);
    if (kind == endKind_) return;
    // Suppose the string ends in 0x1B 32 95 and kind 95 is requested. Those three bytes are cut
    // off and the 95 run continues, so two appends of kind 95 give one run.
    if (kind != kZStrKindText && trailingCloseAt_ != std::string::npos &&
        uint8_t(bytes_[trailingCloseAt_ + 2]) == kind) {
        // The string ends with the switch back from this very kind: reopen that run.
        bytes_.resize(trailingCloseAt_);
        trailingCloseAt_ = std::string::npos;
        endKind_ = kind;
        cleanSize_ = bytes_.size();
        return;
    }
    // Writes a change whose third byte is the kind being left. A change back to text is remembered
    // as trailingCloseAt_ so that it can be undone later.
    const size_t at = bytes_.size();
    bytes_.push_back(char(kZStrKindChange));
    bytes_.push_back(char(uint8_t(kind)));
    bytes_.push_back(char(uint8_t(endKind_)));
    trailingCloseAt_ = (kind == kZStrKindText) ? at : std::string::npos;
    endKind_ = kind;
    cleanSize_ = bytes_.size();
}

void ZStr::CloseRun() {
    // Closing a non-text run leaves the string ending in text; the close is recorded so that
    // PrepareAppend can remove it again.
    if (endKind_ == kZStrKindText) return;
    const size_t at = bytes_.size();
    bytes_.push_back(char(kZStrKindChange));
    bytes_.push_back(char(kZStrKindText));
    bytes_.push_back(char(uint8_t(endKind_)));
    trailingCloseAt_ = at;
    endKind_ = kZStrKindText;
    cleanSize_ = bytes_.size();
}

void ZStr::AppendWhole(int kind, std::string_view whole) {
    // An empty stretch writes nothing, not even a pair of changes.
    if (whole.empty()) return;
    PrepareAppend(kind);
    bytes_.append(whole.data(), whole.size());
    // The new characters mean the string no longer ends in a change. CloseRun then sets
    // trailingCloseAt_ again, but only for non-text kinds.
    trailingCloseAt_ = std::string::npos;
    cleanSize_ = bytes_.size();
    CloseRun();
}

bool ZStr::AppendChar(int kind, uint32_t code) {
    if (kind < 0 || kind > 255) return false;
    const int width = ZStrKindWidth(kind);
    // A code wider than the kind is refused, while width 4 takes any uint32_t. At width 1, for
    // example, 0x141 >> 8 is 1, so 0x141 is refused.
    if (width < 4 && (code >> (8 * width)) != 0) return false;
    // Every path through this branch returns false, because the character is either stored in
    // another form or not stored at all.
    if (FirstByte(code, width) == kZStrKindChange) {
        if (kind == kZStrKindText) {
            AppendChar(kZStrKindControl, kEscapeAsControl);
        } else if (width == 2 && ZStrKindCodingOf(kind).form == ZStrCodeForm::kUtf16) {
            AppendChar(kUtf32Kind, code);
        }
        return false;
    }
    char buf[4];
    // Writes the bytes high first, the order Code and ZStrRunIterator read them in.
    for (int b = 0; b < width; ++b) buf[b] = char(uint8_t(code >> (8 * (width - 1 - b))));
    AppendWhole(kind, std::string_view(buf, size_t(width)));
    return true;
}

bool ZStr::AppendText(int kind, std::string_view bytes) {
    if (kind < 0 || kind > 255) return false;
    const size_t width = size_t(ZStrKindWidth(kind));
    bool exact = true;
    size_t start = 0;
    size_t pos = 0;
    // Whole characters go in as stretches; a character that would read as a kind change is
    // handed to AppendChar, which stores it in another form.
    while (bytes.size() - pos >= width) {
        if (uint8_t(bytes[pos]) == kZStrKindChange) {
            // Flushes the stretch before the character that starts with 0x1B, so the characters
            // keep their order.
            AppendWhole(kind, bytes.substr(start, pos - start));
            uint32_t code = 0;
            for (size_t b = 0; b < width; ++b) code = (code << 8) | uint8_t(bytes[pos + b]);
            AppendChar(kind, code);
            exact = false;
            pos += width;
            start = pos;
            continue;
        }
        pos += width;
    }
    AppendWhole(kind, bytes.substr(start, pos - start));
    // Also false when a trailing partial character was dropped. With 5 bytes at width 2, for
    // example, pos stops at 4.
    return exact && pos == bytes.size();
}

bool ZStr::AppendUnicode(std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        // Each unit becomes its high byte followed by its low byte, the big-endian form that kind
        // 95 characters take.
        bytes.push_back(char(uint8_t(u >> 8)));
        bytes.push_back(char(uint8_t(u)));
    }
    return AppendText(kZStrKindUnicode, bytes);
}

void ZStr::Append(const ZStr& other) {
    // Appending to itself would change the bytes the iterator views, so a copy is walked instead.
    if (&other == this) {
        const ZStr copy = other;
        Append(copy);
        return;
    }
    ZStrRunIterator it = other.RunIterator();
    ZStrRun run;
    while (it.Next(run)) AppendText(run.kind, run.bytes);
}

std::vector<ZStrRun> ZStr::Runs() const {
    std::vector<ZStrRun> runs;
    ZStrRunIterator it = RunIterator();
    ZStrRun run;
    while (it.Next(run)) runs.push_back(run);
    return runs;
}

size_t ZStr::TextLength(int codePage) const {
    size_t length = 0;
    ZStrRunIterator it = RunIterator();
    ZStrRun run;
    while (it.Next(run)) {
        // Command characters are formatting, not text, so they add nothing to the length.
        if (run.kind == kZStrKindCommand) continue;
        if (run.kind != kZStrKindText) {
            length += run.CodeCount();
            continue;
        }
        for (size_t i = 0; i < run.bytes.size(); ++length) {
            // A lead byte that is the run's last byte has no trail and counts alone. In code page
            // 932, the bytes 0x82 0xA0 0x41 count as 2.
            const bool pair = IsCodePageLeadByte(codePage, uint8_t(run.bytes[i])) && i + 1 < run.bytes.size();
            i += pair ? 2 : 1;
        }
    }
    return length;
}

bool ZStr::IsPlain() const {
    // Any 0x1B byte makes the string not plain, including a cut-off change in bytes taken by
    // Assign.
    return bytes_.find(char(kZStrKindChange)) == std::string::npos;
}

std::string ZStr::PlainText() const {
    std::string text;
    ZStrRunIterator it = RunIterator();
    ZStrRun run;
    while (it.Next(run)) {
        // Text split by other kinds is joined with nothing in between.
        if (run.kind == kZStrKindText) text.append(run.bytes.data(), run.bytes.size());
    }
    return text;
}
