/*
 * Lexical helpers for descriptions: the token reader and splitter cut text at ";" or at a given
 * separator into views of the caller's text, which must outlive them. The number readers turn
 * fields into clamped integers, reals, whole-field integers or colours, and the UTF-8 helpers step
 * through characters for measuring and mnemonic matching. The fixed measurer and its single shared
 * default give widths computable by hand.
 */
#include "uilang/zuilex.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

// "a;;b;" gives "a", "", "b" and then false; empty text gives no token.
bool ZUiTokenReader::Next(std::string_view& token) {
    if (pos_ >= text_.size()) return false;
    const size_t end = text_.find(';', pos_);
    if (end == std::string_view::npos) {
        token = text_.substr(pos_);
        pos_ = text_.size();
    } else {
        token = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
    }
    return true;
}

// "a,,b," gives "a", "", "b", "".
std::vector<std::string_view> ZUiSplit(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// " 12px" reads 12, "-" reads 0.
int32_t ZUiNumber(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    int64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        // Capping the accumulator at 2^31 keeps it from overflowing int64 and still lets
        // "-2147483648" reach INT32_MIN; "99999999999" gives INT32_MAX.
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;  // keep clamping cheap
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return int32_t(value);
}

double ZUiReal(std::string_view field, bool* ok) {
    // strtod needs a NUL-terminated string, which a string_view does not promise.
    const std::string copy(field);
    const char* begin = copy.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    // Any n, i or x rejects "nan", "inf" and hex forms; "1.5x" returns 1.5 with ok false, and a
    // NaN returns 0.
    const bool whole =
        end != begin && *end == '\0' && errno == 0 && copy.find_first_of("nNiIxX") == std::string::npos;
    if (ok) *ok = whole;
    if (end == begin || value != value) return 0.0;
    return value;
}

bool ZUiParseWholeInt(std::string_view field, int64_t& out) {
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    // No blanks are allowed; empty text or a lone sign fails, and `out` is untouched on any
    // failure.
    if (i == field.size()) return false;
    int64_t value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        value = value * 10 + (field[i] - '0');
        // The magnitude limit also rejects "-2147483648".
        if (value > INT32_MAX) return false;
    }
    out = negative ? -value : value;
    return true;
}

uint32_t ZUiHexRgb(std::string_view field) {
    uint32_t rgb = 0;
    // Stops at six digits or the first non-hex character, without padding: "ff" is read as
    // 0x0000FF and ends up in the top byte.
    for (size_t i = 0; i < field.size() && i < 6; ++i) {
        const char c = field[i];
        uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = uint32_t(c - 'A' + 10);
        else
            break;
        rgb = rgb * 16 + digit;
    }
    // RRGGBB as written becomes the system's 0x00BBGGRR.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

size_t ZUiUtf8CharLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    // A lone continuation byte, a lead of 0xF8 and above, a truncated sequence or a bad
    // continuation byte all step one byte; overlong forms are not checked.
    if (lead >= 0xF8 || pos + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

char32_t ZUiUtf8CharAt(std::string_view text, size_t pos) {
    const size_t length = ZUiUtf8CharLength(text, pos);
    if (length == 0) return 0;
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (length == 1) return lead < 0x80 ? char32_t(lead) : char32_t(0xFFFD);
    // The mask keeps 5, 4 or 3 payload bits for 2, 3 or 4 bytes: C3 A9 gives 0x03 << 6 | 0x29 =
    // U+00E9.
    char32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return code;
}

char32_t ZUiFoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // full-width Latin capitals
    return c;
}

// The role is ignored; with the default 7 pixels "aé" is 14 and one CJK character is 14.
int ZUiFixedTextMeasure::TextWidth(std::string_view utf8, ZUiFontRole) {
    int width = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = ZUiUtf8CharAt(utf8, pos);
        width += c >= 0x1100 ? 2 * charWidth_ : charWidth_;
        pos += ZUiUtf8CharLength(utf8, pos);
    }
    return width;
}

ZUiTextMeasure& ZUiDefaultTextMeasure() {
    // Built once with 7 and 16 and shared by every caller.
    static ZUiFixedTextMeasure measure;
    return measure;
}
