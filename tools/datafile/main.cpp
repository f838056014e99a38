// mkdatafile: builds the palette data file "ZTK7301.DAT" from the palette tables.
//
//   mkdatafile --output FILE [--texture-png FILE] ID=TABLE.csv ...
//
// Every ID=TABLE pair adds one palette (1 DMC, 2 Danish Flower Thread, 20 Delica, 21 Toho Best).
// --texture-png also saves the texture picture as a PNG for a look at it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codecs/zcodec.h"
#include "lib/zdurablefile.h"
#include "palette/zpalettecsv.h"
#include "palette/zpalettedatawriter.h"
#include "palette/ztexturegen.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "mkdatafile: %s\n", message.c_str());
    return 1;
}

// Reads the whole file in binary mode, so bytes reach the CSV reader untranslated. It returns
// false only if the file cannot be opened or a read fails; an empty file gives empty text and
// true.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteBytes(const std::string& path, const zcodec::Bytes& bytes) {
    return WriteFileDurably(path, bytes.data(), bytes.size());
}

// Splits only at '/', so "tables/dmc.csv" gives "dmc.csv", a path with no slash comes back whole,
// and a trailing slash gives an empty name.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ParsePaletteArgument(const std::string& argument, ZPaletteSource& palette, std::string& error) {
    // Splits at the first '=', so "1=a=b.csv" gives id "1" and path "a=b.csv". A leading '=' is
    // rejected, so the id is never empty.
    const size_t eq = argument.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "expected ID=TABLE.csv, got \"" + argument + "\"";
        return false;
    }
    const std::string id = argument.substr(0, eq);
    const std::string path = argument.substr(eq + 1);
    // Digits only and at most four of them, so std::stoi below cannot throw or overflow; "20"
    // becomes palette 20.
    if (id.find_first_not_of("0123456789") != std::string::npos || id.size() > 4) {
        error = "bad palette identifier \"" + id + "\"";
        return false;
    }
    palette.paletteId = std::stoi(id);
    palette.sourceName = BaseName(path);
    std::string text;
    if (!ReadText(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    if (!ReadPaletteCsv(text, palette.threads, error)) {
        // The CSV reader's message gets the table's path in front, so the user sees which file
        // failed.
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::string texturePng;
    std::vector<ZPaletteSource> palettes;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option is taken only when a value follows it. A trailing "--output" falls through to
        // palette parsing and fails for lack of '='. A repeated option keeps its last value.
        if ((argument == "--output" || argument == "--texture-png") && i + 1 < argc) {
            (argument == "--output" ? output : texturePng) = argv[++i];
            continue;
        }
        ZPaletteSource palette;
        std::string error;
        if (!ParsePaletteArgument(argument, palette, error)) return Fail(error);
        palettes.push_back(std::move(palette));
    }
    if (output.empty() || palettes.empty()) {
        return Fail("usage: mkdatafile --output FILE [--texture-png FILE] ID=TABLE.csv ...");
    }

    // One texture picture is made and goes into the data file. The PNG copy is encoded from it
    // only after that file is written.
    ZDIB texture;
    if (!MakeTextureImage(texture)) return Fail("cannot make the texture picture");
    std::string error;
    if (!WritePaletteDataFile(output, palettes, texture, error)) return Fail(error);
    if (!texturePng.empty()) {
        zcodec::Bytes png;
        if (zcodec::EncodePng(texture, png) != kPicOk || !WriteBytes(texturePng, png)) {
            return Fail("cannot write " + texturePng);
        }
    }
    return 0;
}
