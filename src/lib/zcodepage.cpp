/*
 * Converts between code-page bytes and Unicode, using iconv for the code pages it names and
 * hand-written UTF-8/UTF-16 code for the rest. Converters are cached per thread and per code page,
 * and reset before each use. RunIconv drives one over a buffer and hands each rejected sequence to
 * a callback that picks the replacement and how far to skip. Encoding first runs a fast whole-text
 * pass, then falls back to a per-character pass whose output is checked by decoding it again.
 */
#include "lib/zcodepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
bool IsValidCodePoint(char32_t c) {
    return c <= 0x10FFFF && !IsSurrogate(c);
}

// One iconv converter per direction and code page, opened on first use and kept for the thread.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, so a converter that could not open is kept but
    // never used.
    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() {
        // Clears any shift state left by an earlier conversion on this descriptor.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return cd_;
    }

private:
    iconv_t cd_;
};

struct ConverterPair {
    int codePage = 0;
    Converter* decode = nullptr;  // code page -> UTF-16LE
    Converter* encode = nullptr;  // UTF-16LE -> code page
};

// Returns the converter for the direction, or nullptr when iconv has none for the code page.
Converter* FindConverter(int codePage, bool toUnicode) {
    struct Cache {
        ConverterPair pairs[16];
        int count = 0;
        ~Cache() {
            for (int i = 0; i < count; ++i) {
                delete pairs[i].decode;
                delete pairs[i].encode;
            }
        }
    };
    // Because the cache is thread_local, each thread opens its own descriptors, no conversion
    // state is shared between threads, and they are closed when the thread ends.
    thread_local Cache cache;
    const char* name = IconvCodePageName(codePage);
    if (name == nullptr) return nullptr;
    ConverterPair* pair = nullptr;
    for (int i = 0; i < cache.count; ++i) {
        if (cache.pairs[i].codePage == codePage) pair = &cache.pairs[i];
    }
    if (pair == nullptr) {
        if (cache.count == int(std::size(cache.pairs))) return nullptr;  // more code pages than exist
        pair = &cache.pairs[cache.count++];
        pair->codePage = codePage;
        // Both directions are opened together on first use; a failed open stays cached, so later
        // calls return nullptr without retrying.
        pair->decode = new Converter("UTF-16LE", name);
        pair->encode = new Converter(name, "UTF-16LE");
    }
    Converter* converter = toUnicode ? pair->decode : pair->encode;
    return converter->Ok() ? converter : nullptr;
}

void AppendUtf16LeBytes(std::u16string& out, const char* bytes, size_t size) {
    // An odd trailing byte is dropped.
    for (size_t i = 0; i + 1 < size; i += 2) {
        out.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    }
}

std::string ToUtf16LeBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t u : text) {
        bytes.push_back(char(uint8_t(u)));
        bytes.push_back(char(uint8_t(u >> 8)));
    }
    return bytes;
}

// Runs the converter over `in`. Output bytes go to `emit`; at a sequence the converter rejects,
// `reject(remaining input, cut off by the end)` is called and returns how many input bytes to
// skip (at least one), so the loop always moves on.
template <class Emit, class Reject>
void RunIconv(iconv_t cd, std::string_view in, Emit&& emit, Reject&& reject) {
    char buffer[1024];
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // errno is saved at once, before emit can change it.
        const int error = errno;
        // Output written before a stop is passed on even when iconv failed.
        emit(buffer, size_t(outPtr - buffer));
        // Any result other than (size_t)-1 means all input was converted.
        if (result != size_t(-1)) break;
        // E2BIG only means the 1024-byte buffer is full; the loop empties it and goes on.
        if (error == E2BIG) continue;
        // EINVAL marks an incomplete sequence at the end of the input; any other error marks an
        // invalid one.
        const bool cutOff = (error == EINVAL);
        size_t skip = reject(std::string_view(inPtr, inLeft), cutOff);
        // The skip is kept between 1 and the bytes left, so every pass makes progress and never
        // runs past the end.
        if (skip == 0) skip = 1;
        if (skip > inLeft) skip = inLeft;
        inPtr += skip;
        inLeft -= skip;
        // Resets the converter so that a half-read sequence does not affect the bytes after the
        // skip.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
}

// Used when no converter exists: every byte of 0x80 or above becomes one U+FFFD, so the output has
// one unit per input byte.
std::u16string DecodeAsciiOnly(std::string_view bytes, size_t& replaced) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (uint8_t(c) < 0x80) {
            out.push_back(char16_t(uint8_t(c)));
        } else {
            out.push_back(kReplacement);
            ++replaced;
        }
    }
    return out;
}

// Encodes without checking that the result reads back the same.
std::string EncodeLoose(std::u16string_view text, int codePage, size_t& replaced) {
    std::string out;
    Converter* converter = FindConverter(codePage, false);
    if (converter == nullptr) {
        // Without a converter only ASCII survives; a surrogate pair is one character, so it gives
        // a single "?".
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t u = text[i];
            if (u < 0x80) {
                out.push_back(char(u));
                continue;
            }
            out.push_back('?');
            ++replaced;
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF) {
                ++i;
            }
        }
        return out;
    }
    // iconv is fed the UTF-16LE byte form of the text.
    const std::string in = ToUtf16LeBytes(text);
    out.reserve(text.size());
    RunIconv(
        converter->Handle(), in, [&out](const char* bytes, size_t size) { out.append(bytes, size); },
        [&out, &replaced](std::string_view rest, bool) {
            out.push_back('?');
            ++replaced;
            // Skip the whole rejected character: a surrogate pair is two units.
            if (rest.size() >= 4) {
                const char16_t first = char16_t(uint8_t(rest[0]) | (uint8_t(rest[1]) << 8));
                const char16_t second = char16_t(uint8_t(rest[2]) | (uint8_t(rest[3]) << 8));
                if (first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF)
                    return size_t(4);
            }
            return size_t(2);
        });
    return out;
}

// Encodes character by character; a character that does not read back unchanged becomes "?".
std::string EncodeExact(std::u16string_view text, int codePage, size_t& replaced) {
    std::string out;
    out.reserve(text.size());
    // The count restarts here, dropping anything counted by the loose pass.
    replaced = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        // An unpaired surrogate reaches EncodeCodePoint, which refuses it, so it also becomes "?".
        if (!EncodeCodePoint(c, codePage, out)) {
            out.push_back('?');
            ++replaced;
        }
    }
    return out;
}

}  // namespace

bool IsKnownCodePage(int codePage) {
    return IconvCodePageName(codePage) != nullptr;
}

const char* IconvCodePageName(int codePage) {
    switch (codePage) {
        case 874:
            return "CP874";
        case 932:
            return "CP932";  // never "SHIFT_JIS": it maps 0x5C and 0x7E differently
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        case 1250:
            return "CP1250";
        case 1251:
            return "CP1251";
        case 1252:
            return "CP1252";
        case 1253:
            return "CP1253";
        case 1254:
            return "CP1254";
        case 1255:
            return "CP1255";
        case 1256:
            return "CP1256";
        case 1257:
            return "CP1257";
        case 1258:
            return "CP1258";
        default:
            return nullptr;
    }
}

std::u16string CodePageToUtf16(std::string_view bytes, int codePage, size_t* replaced) {
    size_t count = 0;
    std::u16string out;
    Converter* converter = FindConverter(codePage, true);
    if (converter == nullptr) {
        out = DecodeAsciiOnly(bytes, count);
    } else {
        out.reserve(bytes.size());
        RunIconv(
            converter->Handle(), bytes,
            [&out](const char* data, size_t size) { AppendUtf16LeBytes(out, data, size); },
            [&out, &count](std::string_view rest, bool cutOff) {
                out.push_back(kReplacement);
                ++count;
                // A lead byte cut off by the end stands for one broken character; otherwise the
                // byte that starts no valid character is replaced and the next byte read anew.
                return cutOff ? rest.size() : size_t(1);
            });
    }
    // Written even when zero, so the caller always gets this call's count.
    if (replaced != nullptr) *replaced = count;
    return out;
}

std::string CodePageToUtf8(std::string_view bytes, int codePage, size_t* replaced) {
    return Utf16ToUtf8(CodePageToUtf16(bytes, codePage, replaced));
}

std::string Utf16ToCodePage(std::u16string_view text, int codePage, size_t* replaced) {
    size_t count = 0;
    std::string out = EncodeLoose(text, codePage, count);
    // Converters approximate some characters (U+00A5 becomes 0x5C in code page 932). When anything
    // was refused or the result does not read back as the input, encode character by character,
    // exactly, so that approximations are refused too.
    if (count != 0 || CodePageToUtf16(out, codePage) != text) out = EncodeExact(text, codePage, count);
    if (replaced != nullptr) *replaced = count;
    return out;
}

std::string Utf8ToCodePage(std::string_view text, int codePage, size_t* replaced) {
    return Utf16ToCodePage(Utf8ToUtf16(text), codePage, replaced);
}

bool EncodeCodePoint(char32_t codePoint, int codePage, std::string& out) {
    if (!IsValidCodePoint(codePoint)) return false;
    if (codePoint < 0x80) {  // every supported code page keeps ASCII as it is
        out.push_back(char(codePoint));
        return true;
    }
    Converter* converter = FindConverter(codePage, false);
    // With no converter, only the ASCII handled above can be encoded.
    if (converter == nullptr) return false;
    std::u16string unit;
    AppendUtf16(unit, codePoint);
    std::string bytes;
    bool rejected = false;
    RunIconv(
        converter->Handle(), ToUtf16LeBytes(unit),
        [&bytes](const char* data, size_t size) { bytes.append(data, size); },
        [&rejected](std::string_view rest, bool) {
            rejected = true;
            // Skipping all remaining input ends the run after the first rejection.
            return rest.size();
        });
    // Empty output also counts as failure, so nothing is appended for a character the converter
    // dropped.
    if (rejected || bytes.empty()) return false;
    size_t bad = 0;
    // The bytes must decode, with no replacement, to exactly the same code units, so a character
    // the code page only approximates is refused and out stays untouched.
    if (CodePageToUtf16(bytes, codePage, &bad) != unit || bad != 0) return false;
    out += bytes;
    return true;
}

void AppendUtf16(std::u16string& out, char32_t c) {
    // Surrogate halves and values above 0x10FFFF become U+FFFD.
    if (!IsValidCodePoint(c)) {
        out.push_back(kReplacement);
    } else if (c < 0x10000) {
        out.push_back(char16_t(c));
    } else {
        // Example: U+1F600 leaves 0xF600, giving 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
        c -= 0x10000;
        out.push_back(char16_t(0xD800 + (c >> 10)));
        out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    // Invalid code points are written as U+FFFD, the bytes EF BF BD.
    if (!IsValidCodePoint(c)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Example: U+20AC gives E2, then 0x80 | 0x02 = 82, then 0x80 | 0x2C = AC.
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view text, size_t* replaced) {
    std::u16string out;
    out.reserve(text.size());
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t b0 = uint8_t(text[i]);
        int length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        // Leads C0 and C1 are left out because they could only start overlong forms of ASCII; F5
        // and above, and stray continuation bytes, leave length 0 and so are invalid.
        if (b0 < 0x80) {
            length = 1;
            c = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            c = b0 & 0x1F;
            minimum = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            c = b0 & 0x0F;
            minimum = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            c = b0 & 0x07;
            minimum = 0x10000;
        }
        // A sequence cut off by the end of the text is invalid too.
        bool valid = length > 0 && text.size() - i >= size_t(length);
        for (int k = 1; valid && k < length; ++k) {
            const uint8_t b = uint8_t(text[i + size_t(k)]);
            if ((b & 0xC0) != 0x80) valid = false;
            // Example: E2 82 AC builds 0x02, then 0x82, then 0x20AC.
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms (E0 80 80 gives 0, below the minimum 0x800), surrogates and values above
        // 0x10FFFF are refused.
        if (valid && (c < minimum || !IsValidCodePoint(c))) valid = false;
        if (!valid) {
            out.push_back(kReplacement);
            ++count;
            // Only one byte is skipped on error, so a truncated E2 82 at the end gives two U+FFFD:
            // one for the lead, then one for the stray continuation byte.
            ++i;
            continue;
        }
        AppendUtf16(out, c);
        i += size_t(length);
    }
    if (replaced != nullptr) *replaced = count;
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text, size_t* replaced) {
    std::string out;
    // At most three UTF-8 bytes per UTF-16 unit, since a pair takes two units and four bytes.
    out.reserve(text.size() * 3);
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsSurrogate(c)) {
            // A lone high or low surrogate becomes U+FFFD and is counted.
            c = kReplacement;
            ++count;
        }
        AppendUtf8(out, c);
    }
    if (replaced != nullptr) *replaced = count;
    return out;
}
