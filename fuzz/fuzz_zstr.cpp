// Arbitrary bytes as stored styled text, as command runs, as code-page text and as Unicode text.
// Besides not crashing, the conversions must keep their promises: Unicode text survives the trip
// through styled text, and appending the runs of a string rebuilds a canonical string unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lib/zcodepage.h"
#include "lib/zstr.h"
#include "lib/zstrcommand.h"
#include "lib/zstrunicode.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void StoredStyledText(std::string_view bytes) {
    ZStr text(bytes);
    Check(text.Bytes() == bytes);
    ZStrRunIterator it = text.RunIterator();
    ZStrRun run;
    size_t runs = 0;
    while (it.Next(run)) {
        Check(!run.bytes.empty() && run.offset + run.bytes.size() <= bytes.size());
        Check(run.bytes.size() % size_t(ZStrKindWidth(run.kind)) == 0);
        if (run.kind == kZStrKindCommand) {
            ZStrTextStyle style;
            ApplyZStrCommands(run.bytes, style);
        }
        ZStrRunToUtf16(run, 932);
        ZStrRunToUtf16(run, 1252);
        ++runs;
    }
    Check(runs <= bytes.size());
    Check(text.TextLength(932) <= bytes.size());

    // Appending the runs makes the canonical form, and the canonical form is a fixed point.
    ZStr canonical;
    canonical.Append(text);
    Check(canonical.KindAtEnd() == kZStrKindText);
    ZStr again;
    again.Append(canonical);
    Check(again == canonical);
    Check(ZStr(canonical.Bytes()).KindAtEnd() == kZStrKindText);

    // Appending to stored bytes keeps the string readable to its end.
    text.AppendChar(kZStrKindGlyph, 0x2021);
    text.AppendText("x");
    Check(text.KindAtEnd() == kZStrKindText);
    Check(ZStr(text.Bytes()).KindAtEnd() == kZStrKindText);
}

void CodePageText(std::string_view bytes) {
    for (int codePage : {932, 1252, 949}) {
        const std::u16string unicode = CodePageToUtf16(bytes, codePage);
        Check(unicode.size() <= bytes.size());
        Utf16ToCodePage(unicode, codePage);
    }
}

void UnicodeText(std::string_view bytes) {
    // As UTF-8: valid Unicode after decoding, so the round trip must be exact.
    const std::u16string unicode = Utf8ToUtf16(bytes);
    const ZStr styled = ZStrFromUtf16(unicode);
    Check(ZStrToUtf16(styled, 932) == unicode);
    Check(ZStrToUtf16(styled, 1252) == unicode);

    // As UTF-16 units, unpaired surrogates included: they come back as U+FFFD.
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    }
    const std::u16string sanitized = Utf8ToUtf16(Utf16ToUtf8(units));
    Check(ZStrToUtf16(ZStrFromUtf16(units), 932) == sanitized);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    StoredStyledText(bytes);
    ParseZStrCommands(bytes);
    CodePageText(bytes);
    UnicodeText(bytes);
    return 0;
}
