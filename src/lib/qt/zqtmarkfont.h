#pragma once
// Loading the mark font ("Crossloom Marks", lib/zmarkfontname.h) into the process's fonts. It is
// loaded once, the first time a drawing surface is asked for its family, from the first folder
// that holds it: the folder set for it, beside the program, or share/crossloom beside the
// program's bin folder when installed. Only printouts ask for it; the screen draws the glyphs.
#include <string>

// True when the family can be drawn (loaded now or before). A missing or unreadable file is
// written to the error log once and answers false every time after.
bool LoadMarkFont();

// The folder to look in first (tests and builds whose program lies elsewhere). Empty: none.
// Takes effect only before the font has been loaded.
void SetMarkFontFolder(const std::string& folder);
