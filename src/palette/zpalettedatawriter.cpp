/*
 * Builds the palette data file. It checks every palette identifier, encodes the texture picture,
 * writes each palette's colour image, code text, conversion tables and optional thread names into
 * a package at a temporary path, then closes the package and commits it to the output path.
 * PackageWriter wraps the package writer and remembers block names, so a name shared by several
 * roles is written once. AddPalette makes one palette's blocks, and WritePaletteDataFile fixes the
 * order: create, palettes in the given order, texture last, close, commit. The first failure stops
 * the chain and leaves its message in error.
 */
#include "palette/zpalettedatawriter.h"

#include <set>

#include "codecs/zcodec.h"
#include "lib/zdocpack.h"
#include "lib/zdurablefile.h"
#include "palette/zpalettebuild.h"
#include "palette/zpaletteinfo.h"
#include "palette/zthreadnames.h"

namespace {

// Writes the package's blocks from memory; a block name already written is skipped, since
// palettes share blocks between roles and readers find the first block only.
class PackageWriter {
public:
    explicit PackageWriter(std::string path) : path_(std::move(path)) {}

    bool Create(std::string& error) {
        if (!writer_.Create(path_, kPaletteDataMagic, kPaletteDataValue)) {
            error = "cannot create " + path_;
            return false;
        }
        return true;
    }

    // The name is recorded before the block is written, and a repeat returns true without writing.
    // For Toho Best the colour image, old table and current table are all "C41", so only the first
    // of those three calls writes.
    bool Add(const std::string& name, const void* data, size_t size, uint16_t flags, std::string& error) {
        if (!written_.insert(name).second) return true;
        if (!writer_.Add(name, static_cast<const uint8_t*>(data), size, flags, 0)) {
            error = "cannot add block " + name + " to " + path_;
            return false;
        }
        return true;
    }

    bool Close(std::string& error) {
        if (!writer_.Close()) {
            error = "cannot write " + path_;
            return false;
        }
        return true;
    }

private:
    std::string path_;
    ZDocPackWriter writer_;
    std::set<std::string> written_;
};

// Three comment lines for the code text header. An unknown identifier would give an empty name,
// but WritePaletteDataFile rejects unknown identifiers before any palette is added.
std::vector<std::string> CodeTextComments(const ZPaletteSource& palette, const ZPaletteLayout& layout) {
    std::string name;
    GetPaletteName(palette.paletteId, name);
    return {
        name + " (palette " + std::to_string(palette.paletteId) + "), generated from " + palette.sourceName,
        std::to_string(palette.threads.size()) + " codes on a grid of " + std::to_string(layout.width) +
            " x " + std::to_string(layout.height) + " cells, numbered column by column",
        "one line per cell: code, or code|! for a thread kept out of picture conversion",
    };
}

bool AddPalette(PackageWriter& package, const ZPaletteSource& palette, std::string& error) {
    // The layout depends only on the thread count and serves both the image and the header's grid
    // size.
    const ZPaletteLayout layout = ChoosePaletteLayout(palette.threads.size());
    ZDIB image;
    zcodec::Bytes png;
    if (!MakePaletteColourImage(palette.threads, layout, image) || zcodec::EncodePng(image, png) != kPicOk) {
        error = "cannot make the colour image of palette " + std::to_string(palette.paletteId);
        return false;
    }
    const std::string codeText = MakePaletteCodeText(palette.threads, CodeTextComments(palette, layout));
    const ZPaletteBlocks blocks = GetPaletteBlocks(palette.paletteId);
    // An empty names text skips its block and keeps the chain true. The && chain stops at the
    // first failing Add, whose message stays in error. For Delica the old and current table are
    // both "C31", so the second table add is skipped as a duplicate.
    const std::string names = MakeThreadNamesText(palette.threads);
    // The old table equals the current one: these tables carry no colours of older versions.
    return package.Add(blocks.colourImage, png.data(), png.size(), kDocPackPlain, error) &&
           package.Add(blocks.codeText, codeText.data(), codeText.size(), kDocPackGzip, error) &&
           package.Add(blocks.oldTable, png.data(), png.size(), kDocPackPlain, error) &&
           package.Add(blocks.currentTable, png.data(), png.size(), kDocPackPlain, error) &&
           (names.empty() ||
            package.Add(GetPaletteNamesBlock(palette.paletteId), names.data(), names.size(), kDocPackGzip, error));
}

}  // namespace

bool WritePaletteDataFile(const std::string& outputPath, const std::vector<ZPaletteSource>& palettes,
                          const ZDIB& texture, std::string& error) {
    // All identifiers are checked before anything is created, so an unknown one leaves no
    // temporary file and every later block lookup finds its palette.
    for (const ZPaletteSource& palette : palettes) {
        if (!IsKnownPalette(palette.paletteId)) {
            error = "unknown palette identifier " + std::to_string(palette.paletteId);
            return false;
        }
    }
    zcodec::Bytes texturePng;
    if (zcodec::EncodePng(texture, texturePng) != kPicOk) {
        error = "cannot encode the texture picture";
        return false;
    }

    // Built in a temporary file beside the output and moved into place durably, so an interrupted
    // build never leaves a damaged data file where a good one was.
    ZDurableFile output(outputPath);
    if (!output.Open()) {
        error = "cannot create a temporary file beside " + outputPath;
        return false;
    }
    // The package lives in its own scope, so it is closed and destroyed before the commit moves
    // the temporary file.
    bool ok = false;
    {
        PackageWriter package(output.TempPath());
        ok = package.Create(error);
        // Each step runs only while ok holds, so the first failure's message is kept and nothing
        // after it is written.
        for (size_t i = 0; ok && i < palettes.size(); ++i) ok = AddPalette(package, palettes[i], error);
        ok = ok && package.Add(kTextureBlockName, texturePng.data(), texturePng.size(), kDocPackPlain, error);
        ok = ok && package.Close(error);
    }
    // Commit is attempted only for a package that was fully written and closed.
    if (ok && !output.Commit()) {
        error = "cannot move the new data file into place at " + outputPath;
        ok = false;
    }
    return ok;
}
