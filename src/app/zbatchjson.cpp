/*
 * Builds indented JSON text in one string. Each value call first goes through BeforeValue, which
 * uses the stack of levels and the after-key flag to decide whether a comma and a new line come
 * first. Keys and strings pass through JsonQuote. Calls must follow JSON's order: Key before each
 * member of an object, and each Begin closed by its End. The writer keeps no check of that order.
 */
#include "app/zbatchjson.h"

#include <cmath>
#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence at the start of `s` (0 when it is not one): no overlong
// forms, no surrogates, nothing above U+10FFFF.
size_t Utf8SequenceLength(std::string_view s) {
    // Bytes are read as unsigned, so comparisons with 0x80 and above hold where char is signed.
    const auto b = [&](size_t i) { return uint8_t(s[i]); };
    const uint8_t lead = b(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Four leads narrow this range. 0xE0 needs at least 0xA0 and 0xF0 at least 0x90, which refuses
    // overlong forms. 0xED allows at most 0x9F, which refuses surrogates. 0xF4 allows at most
    // 0x8F, which keeps the character at or below U+10FFFF.
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Leads 0x80–0xC1 and 0xF5–0xFF are refused: these are continuation bytes, overlong
        // two-byte leads, and leads above the Unicode range.
        return 0;
    }
    // A sequence cut off by the end of the text is invalid. Its continuation bytes are not valid
    // leads either, so each byte becomes its own U+FFFD.
    if (s.size() < length || b(1) < low || b(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string JsonQuote(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out.push_back('"');
    size_t i = 0;
    while (i < utf8.size()) {
        const uint8_t c = uint8_t(utf8[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(utf8.substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid character
                ++i;
            } else {
                out.append(utf8.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof(escaped), "\\u%04x", unsigned(c));
                    out += escaped;
                } else {
                    out.push_back(char(c));
                }
        }
        ++i;
    }
    out.push_back('"');
    return out;
}

void ZJsonWriter::NewLine() {
    text_.push_back('\n');
    // Two spaces per open level. Close pops its level before calling this, so a closing bracket
    // sits at its parent's depth.
    text_.append(levels_.size() * 2, ' ');
}

void ZJsonWriter::BeforeValue() {
    // A value after a key stays on the key's line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Inside a container, every value but the first gets a leading comma, and each value starts on
    // its own line; at top level nothing is added.
    if (!levels_.empty()) {
        if (!levels_.back().empty) text_.push_back(',');
        levels_.back().empty = false;
        NewLine();
    }
}

void ZJsonWriter::Open(char bracket, bool array) {
    BeforeValue();
    text_.push_back(bracket);
    levels_.push_back(Level{array, true});
}

void ZJsonWriter::Close(char bracket) {
    // With nothing open, this does nothing. An empty container closes on the same line as "{}" or
    // "[]", and the outermost close ends the text with a line end.
    if (levels_.empty()) return;
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) NewLine();
    text_.push_back(bracket);
    if (levels_.empty()) text_.push_back('\n');
}

void ZJsonWriter::BeginObject() { Open('{', false); }
void ZJsonWriter::EndObject() { Close('}'); }
void ZJsonWriter::BeginArray() { Open('[', true); }
void ZJsonWriter::EndArray() { Close(']'); }

void ZJsonWriter::Key(std::string_view name) {
    BeforeValue();
    text_ += JsonQuote(name);
    text_ += ": ";
    afterKey_ = true;
}

void ZJsonWriter::String(std::string_view utf8) {
    BeforeValue();
    text_ += JsonQuote(utf8);
}

void ZJsonWriter::Int(int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
}

void ZJsonWriter::Number(double value) {
    BeforeValue();
    // NaN and infinities have no JSON form, so they are written as null.
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
    char buffer[40];
    // %.7g gives seven significant digits: 1234567.8 prints as 1234568, and 0.00001 as 1e-05,
    // which is still valid JSON.
    std::snprintf(buffer, sizeof(buffer), "%.7g", value);
    text_ += buffer;
}

void ZJsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void ZJsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}
