#pragma once
// The code page a chart's texts were written in. Ordinary text (kind 32) of styled text holds
// bytes of the writing system's 8-bit code page, so a title typed on a Japanese system (code page
// 932) reads as mojibake on a Western one (1252) and the reverse. The bytes themselves carry the
// evidence: Japanese text is a run of valid lead/trail byte pairs that make no sense as Western
// letters, and Western text has lone accented letters that break the pair structure of 932.
#include <string_view>
#include <vector>

// The code page to read the kind-32 bytes of `styledTexts` with, for a system whose code page is
// `systemCodePage`. Only the pair 932 / 1252 is decided; text without bytes above 127, text that
// fits the system's code page, and every other system code page give `systemCodePage`. The texts
// are looked at, never changed.
int GuessTextCodePage(const std::vector<std::string_view>& styledTexts, int systemCodePage);
