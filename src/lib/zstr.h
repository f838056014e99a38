#pragma once
// ZStr: the system's styled text. A byte string in the system's 8-bit code page that carries, in
// band, changes of character kind: "Symbol" characters, Unicode characters, built-in glyphs and
// formatting commands. The same bytes live in memory and in chart files.
//
// Byte form: the string starts in kind 32. A kind change is the three bytes 0x1B, new kind,
// previous kind. Between changes every character takes ZStrKindWidth(kind) bytes, high byte first.
// The append operations keep the form canonical: every run of a kind other than 32 is enclosed by
// exactly one pair of changes, and ordinary text never contains 0x1B.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The character kinds this system writes itself (any byte is a valid kind in stored text).
enum ZStrKind : int {
    kZStrKindText = 32,        // ordinary text, bytes of the system's 8-bit code page
    kZStrKindUnicode = 95,     // a UTF-16 code unit
    kZStrKindSymbol = 98,      // a character of the font "Symbol"
    kZStrKindCombining = 250,  // a combining mark, UTF-16 code unit
    kZStrKindControl = 252,    // a control character c < 32, stored as c + 32
    kZStrKindGlyph = 253,      // a built-in glyph, code 0x2021 .. 0x207B
    kZStrKindCommand = 255,    // formatting command characters
};

// Escape byte that starts a kind change.
constexpr uint8_t kZStrKindChange = 0x1B;
// Built-in glyph codes.
constexpr uint32_t kZStrFirstGlyph = 0x2021;
constexpr uint32_t kZStrLastGlyph = 0x207B;

// Bytes one character of the kind takes: 1, 2 or 4.
int ZStrKindWidth(int kind);

// Code page lead byte test for kind-32 text: in code page 932 (and the other double-byte code
// pages 936, 949, 950) a lead byte and its trail byte form one character.
bool IsCodePageLeadByte(int codePage, uint8_t byte);

// One run of characters of a single kind, kind changes removed. `bytes` views the string's own
// storage and holds whole characters only (a character cut off by the end of the string is left
// out).
struct ZStrRun {
    int kind = kZStrKindText;
    std::string_view bytes;
    size_t offset = 0;  // byte offset of the run's first character in the string

    // Number of characters: bytes / width. Kind 32 counts bytes; see ZStr::TextLength for
    // double-byte code pages.
    size_t CodeCount() const { return bytes.size() / size_t(ZStrKindWidth(kind)); }
    // The i-th character code (i < CodeCount()), high byte first.
    uint32_t Code(size_t i) const;
};

// Walks a byte string run by run without allocating. Empty runs (two changes in a row) are
// skipped; a truncated kind change at the end is ignored. Works on any bytes, canonical or not.
class ZStrRunIterator {
public:
    explicit ZStrRunIterator(std::string_view bytes) : bytes_(bytes) {}
    // Fills `run` with the next non-empty run; false at the end.
    bool Next(ZStrRun& run);

private:
    std::string_view bytes_;
    size_t pos_ = 0;
    int kind_ = kZStrKindText;
};

class ZStr {
public:
    ZStr() = default;
    // Takes stored bytes as they are (a chart file's string, a settings value, plain text in the
    // system code page). Text held as UTF-8, such as the interface texts in the source, goes
    // through ZStrFromUtf8 (lib/zstrunicode.h) instead. Chart files store Bytes() behind a 32-bit
    // length.
    explicit ZStr(std::string_view bytes);
    ZStr(const char* bytes) : ZStr(bytes != nullptr ? std::string_view(bytes) : std::string_view()) {}

    // Replaces the content with stored bytes as they are.
    void Assign(std::string_view bytes);
    void Clear();

    const std::string& Bytes() const { return bytes_; }
    const char* Data() const { return bytes_.data(); }
    size_t ByteSize() const { return bytes_.size(); }
    bool Empty() const { return bytes_.empty(); }

    // Appends one character of the kind; the code is ZStrKindWidth(kind) bytes wide. A character
    // whose first byte would be 0x1B cannot be stored as given, since readers take that byte for
    // a kind change: ordinary text 0x1B becomes the control character 0x1B (kind 252), a UTF-16
    // unit 0x1Bxx becomes the same code point in kind 64 (UTF-32), anything else is left out.
    // Codes wider than the kind, and kinds outside 0 .. 255, are left out. Returns true when the
    // character was stored exactly as given.
    bool AppendChar(int kind, uint32_t code);
    // Appends the characters in `bytes` (whole characters of the kind, high byte first) as one
    // run, each character treated as AppendChar does; a trailing partial character is left out.
    // Returns true when every byte was stored as given.
    bool AppendText(int kind, std::string_view bytes);
    // Ordinary text (kind 32) in the system code page.
    bool AppendText(std::string_view text) { return AppendText(kZStrKindText, text); }
    // UTF-16 code units as kind 95 characters.
    bool AppendUnicode(std::u16string_view units);
    // A command run such as "H017FA": 0x1B 255 32, the command characters, 0x1B 32 255.
    bool AppendCommand(std::string_view commands) { return AppendText(kZStrKindCommand, commands); }
    // Appends every run of another styled string by the rules above.
    void Append(const ZStr& other);
    ZStr& operator+=(const ZStr& other) {
        Append(other);
        return *this;
    }

    // The kind in force at the end of the string (32 for an empty string).
    int KindAtEnd() const { return endKind_; }

    // The runs in order (views into this string's bytes; valid until it changes).
    std::vector<ZStrRun> Runs() const;
    ZStrRunIterator RunIterator() const { return ZStrRunIterator(bytes_); }

    // Characters of every kind except commands (kind 255). Ordinary text counts a lead byte and
    // its trail byte of the given code page as one character.
    size_t TextLength(int codePage) const;
    // True when the string holds ordinary text only (no kind change at all).
    bool IsPlain() const;
    // The ordinary text (kind 32) bytes only, in order; all other kinds left out.
    std::string PlainText() const;

    friend bool operator==(const ZStr& a, const ZStr& b) { return a.bytes_ == b.bytes_; }
    friend bool operator!=(const ZStr& a, const ZStr& b) { return a.bytes_ != b.bytes_; }

private:
    // Re-reads the state at the end after the bytes were replaced wholesale.
    void ScanTail();
    // Makes the end of the string ready to take a character of `kind`.
    void PrepareAppend(int kind);
    void AppendWhole(int kind, std::string_view whole);
    void CloseRun();

    std::string bytes_;
    int endKind_ = kZStrKindText;
    // Offset of a kind change back to 32 that ends the string, or npos.
    size_t trailingCloseAt_ = std::string::npos;
    // Length of the bytes up to the last whole character or kind change; stored bytes may end in
    // a cut-off character, which appending drops first.
    size_t cleanSize_ = 0;
};
