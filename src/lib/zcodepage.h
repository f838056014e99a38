#pragma once
// The code-page boundary: conversions between bytes of an 8-bit or double-byte code page and
// Unicode, through iconv. Code page 932 is always iconv's "CP932" (the Windows variant: 0x5C is
// the backslash, 0x7E the tilde, 0x815F and 0x8160 the full-width backslash and tilde), never
// "SHIFT_JIS", which maps those bytes differently.
//
// Nothing here fails hard. Decoding turns every byte that does not start a valid character, and a
// lead byte cut off by the end of the text, into U+FFFD and goes on with the next byte. Encoding
// turns every character the code page cannot hold exactly into "?"; a character that the code page
// only approximates (U+00A5 YEN SIGN would become 0x5C, which reads back as a backslash) counts as
// unencodable, so nothing silently turns into another character.
#include <cstddef>
#include <string>
#include <string_view>

// Code pages with a converter: 874, 932, 936, 949, 950, 1250 .. 1258.
bool IsKnownCodePage(int codePage);
// The iconv name of a code page ("CP932", "CP1252", ...); nullptr for an unknown one.
const char* IconvCodePageName(int codePage);

// Code page bytes to Unicode. `replaced` (optional) receives the number of U+FFFD substitutions.
// An unknown code page decodes ASCII and replaces every other byte.
std::u16string CodePageToUtf16(std::string_view bytes, int codePage, size_t* replaced = nullptr);
std::string CodePageToUtf8(std::string_view bytes, int codePage, size_t* replaced = nullptr);

// Unicode to code page bytes; unencodable characters and unpaired surrogates become "?".
std::string Utf16ToCodePage(std::u16string_view text, int codePage, size_t* replaced = nullptr);
std::string Utf8ToCodePage(std::string_view text, int codePage, size_t* replaced = nullptr);

// The exact code page bytes of one code point (which must read back as the same code point).
// False, with `out` untouched, when the code page cannot hold it exactly.
bool EncodeCodePoint(char32_t codePoint, int codePage, std::string& out);

// UTF-8 <-> UTF-16 without iconv. Malformed UTF-8 sequences and unpaired surrogates become
// U+FFFD; `replaced` (optional) counts them.
std::u16string Utf8ToUtf16(std::string_view text, size_t* replaced = nullptr);
std::string Utf16ToUtf8(std::u16string_view text, size_t* replaced = nullptr);
// Appends one code point to UTF-16 / UTF-8 text (invalid code points as U+FFFD).
void AppendUtf16(std::u16string& out, char32_t codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);
