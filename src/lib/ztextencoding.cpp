#include "lib/ztextencoding.h"

#include <cstdint>
#include <string>

#include "lib/zcodepage.h"
#include "lib/zstr.h"

namespace {

// Bytes with no character in code page 1252.
bool Undefined1252(uint8_t b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// Letters of 1252: ASCII letters, accented Latin letters and the few in the 0x80 .. 0xBF range.
bool Letter1252(uint8_t b) {
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
    if (b >= 0xC0) return b != 0xD7 && b != 0xF7;
    switch (b) {
        case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
        case 0xAA: case 0xB5: case 0xBA:
            return true;
        default:
            return false;
    }
}

// Quotation marks of 1252, which stand right beside letters ("“été”").
bool Quote1252(uint8_t b) {
    switch (b) {
        case 0x82: case 0x84: case 0x8B: case 0x91: case 0x92: case 0x93: case 0x94: case 0x9B:
        case 0xAB: case 0xBB:
            return true;
        default:
            return false;
    }
}

// Whether a run of characters outside ASCII reads as Western text: any single byte, or letters
// with quotation marks only at its ends and no more than two bytes above 127 in a row ("öß",
// "«é", "élég" of "élégant"). Symbols such as "‰" or "¶" next to other bytes, quotation marks
// inside, and long stretches of accented letters are what Japanese text looks like in 1252.
bool PlausibleRun1252(std::string_view run) {
    for (const char c : run)
        if (Undefined1252(uint8_t(c))) return false;
    if (run.size() == 1) return true;
    int highInARow = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        const uint8_t b = uint8_t(run[i]);
        highInARow = b >= 0x80 ? highInARow + 1 : 0;
        if (highInARow > 2) return false;
        const bool atEnd = i == 0 || i + 1 == run.size();
        if (!(Letter1252(b) || (Quote1252(b) && atEnd))) return false;
    }
    return true;
}

// Whether the bytes are whole characters of code page 932 that a Japanese system writes: no
// broken pairs, no user-defined characters (private use), no C1 controls.
bool Valid932(std::string_view bytes) {
    size_t replaced = 0;
    const std::u16string text = CodePageToUtf16(bytes, 932, &replaced);
    if (replaced != 0) return false;
    for (const char16_t c : text) {
        if ((c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF)) return false;
    }
    return true;
}

struct Evidence {
    bool anyHigh = false;          // some byte above 127
    bool valid932 = true;          // every segment is valid 932
    bool defined1252 = true;       // no byte is undefined in 1252
    int plausibleRuns1252 = 0;     // runs of high bytes that read as Western text
    int implausibleRuns1252 = 0;   // runs that do not
};

bool Trail932(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Runs of characters outside ASCII, cut as code page 932 cuts them: a lead byte takes its trail
// byte along even when that is an ASCII letter, so "大薔薇" is one run, not three.
void Gather(std::string_view segment, Evidence& e) {
    size_t i = 0;
    while (i < segment.size()) {
        if (uint8_t(segment[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < segment.size() && uint8_t(segment[i]) >= 0x80) {
            const bool pair = IsCodePageLeadByte(932, uint8_t(segment[i])) && i + 1 < segment.size() &&
                              Trail932(uint8_t(segment[i + 1]));
            i += pair ? 2 : 1;
        }
        const std::string_view run = segment.substr(start, i - start);
        for (const char c : run)
            if (Undefined1252(uint8_t(c))) e.defined1252 = false;
        e.anyHigh = true;
        ++(PlausibleRun1252(run) ? e.plausibleRuns1252 : e.implausibleRuns1252);
    }
    if (!Valid932(segment)) e.valid932 = false;
}

}  // namespace

int GuessTextCodePage(const std::vector<std::string_view>& styledTexts, int systemCodePage) {
    if (systemCodePage != 932 && systemCodePage != 1252) return systemCodePage;
    Evidence e;
    for (const std::string_view text : styledTexts) {
        ZStrRunIterator runs(text);
        ZStrRun run;
        while (runs.Next(run)) {
            if (run.kind == kZStrKindText) Gather(run.bytes, e);
        }
    }
    if (!e.anyHigh) return systemCodePage;
    if (systemCodePage == 1252) {
        const bool japanese = e.valid932 && e.implausibleRuns1252 > 0 && e.implausibleRuns1252 >= e.plausibleRuns1252;
        return japanese ? 932 : 1252;
    }
    const bool western = !e.valid932 && e.defined1252 && e.plausibleRuns1252 >= e.implausibleRuns1252;
    return western ? 1252 : 932;
}
