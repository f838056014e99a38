// mkglyphoutlines: writes the outlines of the built-in mark glyphs in font units, drawn by the
// same glyph painter the screen uses, as the input of scripts/make_glyph_font.py.
//
//   mkglyphoutlines OUTPUT.txt
//
// A file that already holds the same outlines is left untouched, so that the font is made again
// only when a figure really changed. Otherwise the file is written beside its target and renamed
// into place: an interrupted build never leaves half a file that a later build takes as current.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "palette/zglyphfont.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkglyphoutlines OUTPUT.txt\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string temporary = path + ".tmp";
    const std::string text = GlyphFontOutlinesText();
    {
        std::ifstream in(path, std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in && old == text) return 0;
    }
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "mkglyphoutlines: cannot write %s\n", temporary.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "mkglyphoutlines: cannot rename %s to %s\n", temporary.c_str(), path.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
