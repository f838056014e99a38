#pragma once
// The interface language, fixed once per run, and the code page class of the system.

enum ZLanguage : int { kLangUndecided = 0, kLangJapanese = 1, kLangEnglish = 2 };

// 1 (Japanese) or 2 (English). The first call decides from the code page class when nothing has
// set the language: class 512 (code page 932) gives Japanese, every other class English.
int GetLanguage();
void SetLanguage(int language);
// Forgets the decision (tests only: the program decides once).
void ResetLanguageForTests();

// Code page of the system: 932 when the locale (LC_ALL, LC_MESSAGES, LANG) is Japanese, else 1252.
int SystemCodePage();
// 932 -> 512, 949 -> 513, 936 -> 514, 950 -> 515, anything else 256.
int CodePageClass(int codePage);

// Picks the text of the current language.
inline const char* Tr(const char* japanese, const char* english) {
    return GetLanguage() == kLangJapanese ? japanese : english;
}
