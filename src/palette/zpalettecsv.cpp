/*
 * Parses a palette table's CSV text into threads. The text is split into physical lines, and each
 * non-blank line is split into fields. The first such line is the header, which records each known
 * column's position in a Columns record. Every later line becomes one thread, its fields checked
 * against those positions. Parsing stops at the first error; threads then holds the rows read so
 * far and error names the line.
 */
#include "palette/zpalettecsv.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "lib/zstrutil.h"

namespace {

// Splits one CSV record. False for an unterminated quote.
bool SplitRecord(std::string_view line, std::vector<std::string>& fields) {
    // Starting with one empty field means a line without commas still yields one field, and a
    // trailing comma adds an empty last field.
    fields.assign(1, std::string());
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back().push_back(c);
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back().push_back('"');
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return !quoted;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Running to text.size() inclusive pushes the text after the last line end too: "a\n" gives
    // "a" and an empty line, which the caller skips as blank.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

bool ParseChannel(const std::string& field, uint32_t& value) {
    const std::string text = TrimBlanks(field);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text such as "12a" fails the end check, a sign fails the unsigned parse and "256"
    // fails the range check.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value <= 255;
}

bool ParseExclude(const std::string& field, bool& excluded) {
    const std::string text = FoldCase(TrimBlanks(field));
    if (text.empty() || text == "0" || text == "no" || text == "false") {
        excluded = false;
        return true;
    }
    if (text == "1" || text == "yes" || text == "true") {
        excluded = true;
        return true;
    }
    return false;
}

struct Columns {
    int code = -1, r = -1, g = -1, b = -1, name = -1, exclude = -1;
    // One past the highest column index in use, so every known column can be indexed in a row this
    // long; optional columns left at -1 do not raise it.
    int Needed() const { return std::max({code, r, g, b, name, exclude}) + 1; }
};

bool ReadHeader(const std::vector<std::string>& fields, Columns& columns, std::string& error) {
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string name = FoldCase(TrimBlanks(fields[i]));
        int* slot = name == "code"      ? &columns.code
                    : name == "r"       ? &columns.r
                    : name == "g"       ? &columns.g
                    : name == "b"       ? &columns.b
                    : name == "name"    ? &columns.name
                    : name == "exclude" ? &columns.exclude
                                        : nullptr;
        // Only the first column of a given name counts; later ones are ignored.
        if (slot && *slot < 0) *slot = int(i);
    }
    if (columns.code < 0 || columns.r < 0 || columns.g < 0 || columns.b < 0) {
        error = "line 1: the header must name the columns code, r, g and b";
        return false;
    }
    return true;
}

}  // namespace

bool ReadPaletteCsv(std::string_view text, std::vector<ZPaletteThread>& threads, std::string& error) {
    threads.clear();
    error.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::vector<std::string_view> lines = SplitLines(text);

    Columns columns;
    bool haveHeader = false;
    std::set<std::string> seen;
    std::vector<std::string> fields;
    for (size_t n = 0; n < lines.size(); ++n) {
        // Line numbers are 1-based over physical lines, blank ones included.
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (TrimBlanks(lines[n]).empty()) continue;
        // Records never span lines: a quoted field holding a line break is already split by
        // SplitLines and so reports an unterminated quote.
        if (!SplitRecord(lines[n], fields)) {
            error = where + "unterminated quote";
            return false;
        }
        if (!haveHeader) {
            if (!ReadHeader(fields, columns, error)) return false;
            haveHeader = true;
            continue;
        }
        if (int(fields.size()) < columns.Needed()) {
            error = where + "too few fields";
            return false;
        }
        ZPaletteThread thread;
        thread.code = TrimBlanks(fields[size_t(columns.code)]);
        // Such codes could not stand as code-text lines: a leading '#' would make a comment and
        // '|' would start an attribute.
        if (thread.code.empty() || thread.code.front() == '#' || thread.code.find('|') != std::string::npos) {
            error = where + "the code \"" + thread.code + "\" cannot be used";
            return false;
        }
        if (!seen.insert(thread.code).second) {
            error = where + "the code \"" + thread.code + "\" appears twice";
            return false;
        }
        uint32_t r = 0, g = 0, b = 0;
        if (!ParseChannel(fields[size_t(columns.r)], r) || !ParseChannel(fields[size_t(columns.g)], g) ||
            !ParseChannel(fields[size_t(columns.b)], b)) {
            error = where + "r, g and b must be integers from 0 to 255";
            return false;
        }
        thread.colour = ZRgb(r, g, b);
        if (columns.name >= 0) thread.name = TrimBlanks(fields[size_t(columns.name)]);
        if (columns.exclude >= 0 && !ParseExclude(fields[size_t(columns.exclude)], thread.excluded)) {
            error = where + "exclude must be empty, 0, 1, yes, no, true or false";
            return false;
        }
        threads.push_back(std::move(thread));
    }
    if (!haveHeader) {
        error = "the table has no header line";
        return false;
    }
    return true;
}
