// picconv: converts a picture file into another format, or prints what a picture holds.
//   picconv IN OUT [--in-format N] [--out-format N]
//   picconv --info IN [--in-format N]
// Format codes: 0 by extension, 1 BMP, 2 JPEG, 3 PNG, 4 GIF, 5 TIFF, 6 ICO, 7 TGA, 8 PCX, 9 JPEG-2000.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codecs/zpicture.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: picconv IN OUT [--in-format N] [--out-format N]\n"
        "       picconv --info IN [--in-format N]\n"
        "format codes: 0 by extension, 1 bmp, 2 jpeg, 3 png, 4 gif, 5 tiff, 6 ico, 7 tga, 8 pcx, 9 jp2\n");
    // Exit code 2 marks a command-line error, unlike the 1 returned when loading or saving fails.
    return 2;
}

bool ParseFormat(const char* text, int& format) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Fails on empty text, trailing characters ("3x" stops at 'x'), negatives or codes above
    // kPicFormatLast; format is left untouched then.
    if (end == text || *end != '\0' || value < 0 || value > kPicFormatLast) return false;
    format = int(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    int inFormat = 0, outFormat = 0;
    bool info = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--info") == 0) {
            info = true;
        } else if (std::strcmp(arg, "--in-format") == 0 || std::strcmp(arg, "--out-format") == 0) {
            // arg[2] is the letter after "--": 'i' routes the code to inFormat, 'o' to outFormat;
            // a missing value also ends in usage.
            if (i + 1 >= argc || !ParseFormat(argv[i + 1], arg[2] == 'i' ? inFormat : outFormat))
                return Usage();
            // Skips the value just consumed.
            ++i;
        } else if (arg[0] == '-' && arg[1] == '-') {
            return Usage();
        } else {
            paths.push_back(arg);
        }
    }
    // Flags and paths may come in any order; --info needs one path, conversion two, and
    // --out-format is ignored with --info.
    if (paths.size() != (info ? 1u : 2u)) return Usage();

    ZDIB picture;
    if (const int status = LoadPicture(paths[0], inFormat, picture); status != kPicOk) {
        std::fprintf(stderr, "picconv: load failed: status %d\n", status);
        return 1;
    }
    if (info) {
        std::printf("width %d\nheight %d\nbits per pixel %d\n", picture.Width(), picture.Height(),
                    picture.BitsPerPixel());
        return 0;
    }
    // Writes the loaded picture to the second path.
    if (const int status = SavePicture(picture, paths[1], outFormat); status != kPicOk) {
        std::fprintf(stderr, "picconv: save failed: status %d\n", status);
        return 1;
    }
    return 0;
}
