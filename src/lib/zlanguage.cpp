/*
 * Decides the interface language lazily from the locale environment and keeps the decision in a
 * file-level variable. SetLanguage can fix it before or after the first GetLanguage, and the test
 * reset makes the next GetLanguage decide again.
 */
#include "lib/zlanguage.h"

#include <cstdlib>
#include <string>

namespace {
int g_language = kLangUndecided;
}  // namespace

int CodePageClass(int codePage) {
    switch (codePage) {
        case 932: return 512;
        case 949: return 513;
        case 936: return 514;
        case 950: return 515;
        default: return 256;
    }
}

int SystemCodePage() {
    // The locale that decides message texts: LC_ALL overrides LC_MESSAGES overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // Only the first non-empty variable counts, so LC_ALL=C with LANG=ja_JP gives 1252. The
        // prefix test is case-sensitive: "ja_JP.UTF-8" gives 932 and "JA" gives 1252.
        return std::string(value).rfind("ja", 0) == 0 ? 932 : 1252;
    }
    return 1252;
}

int GetLanguage() {
    if (g_language == kLangUndecided) {
        g_language = CodePageClass(SystemCodePage()) == 512 ? kLangJapanese : kLangEnglish;
    }
    return g_language;
}

void SetLanguage(int language) {
    // Any other value, kLangUndecided included, leaves the current choice unchanged.
    if (language == kLangJapanese || language == kLangEnglish) g_language = language;
}

void ResetLanguageForTests() { g_language = kLangUndecided; }
