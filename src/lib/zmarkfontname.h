#pragma once
// The name and file of the mark font, the built-in mark glyphs as a TrueType font made at build
// time (see palette/zglyphfont.h). The file lies beside the program, or in share/crossloom when
// the program is installed; drawing surfaces load it the first time text asks for its family.
inline constexpr char kMarkFontFamily[] = "Crossloom Marks";
inline constexpr char kMarkFontFileName[] = "CrossloomMarks.ttf";
