/*
 * Loads a palette in two reads from the data file, colour image then code text, into a scratch
 * ZPalette that replaces the caller's palette only on success, and turns each failure into a
 * status. The message functions map those statuses to interface text. NoteThreadsOfEveryPalette
 * loads every known palette once to record which ones offer no thread.
 */
#include "palette/zpaletteload.h"

#include <vector>

#include "lib/zlanguage.h"
#include "palette/zpalettedatafile.h"
#include "palette/zpaletteinfo.h"

ZPaletteLoadStatus LoadPalette(int paletteId, const std::string& dataFilePath, ZPalette* palette,
                               ZLArray<ZTaggedColour>* candidates) {
    if (palette == nullptr) return kPaletteLoadNoPalette;
    const ZPaletteBlocks blocks = GetPaletteBlocks(paletteId);
    ZPaletteDataReader reader(dataFilePath);

    ZDIB image;
    switch (reader.ReadPicture(blocks.colourImage, image, ZPalette::kMaxCells)) {
        case kPaletteDataOk:
            break;
        case kPaletteDataNoTempFile:
            return kPaletteLoadNoTempFile;
        case kPaletteDataNotExtracted:
            return kPaletteLoadNotExtracted;
        case kPaletteDataNotRead:
            return kPaletteLoadNotRead;
    }
    // Built apart so that any early return leaves *palette untouched; the hide-code-zero setting
    // is carried over from the palette being replaced.
    ZPalette loaded;
    if (!loaded.SetColourImage(image)) return kPaletteLoadNotRead;
    loaded.SetGeometry(kLoadedCellGeometry);
    loaded.SetHideCodeZero(palette->HideCodeZero());

    std::vector<uint8_t> bytes;
    switch (reader.ReadBlock(blocks.codeText, bytes)) {
        case kPaletteDataOk:
            break;
        case kPaletteDataNotExtracted:
            return kPaletteLoadCodesNotExtracted;
        // A missing temporary file and an unreadable block both report the codes as not opened
        // here, unlike the colour image read above.
        case kPaletteDataNoTempFile:
        case kPaletteDataNotRead:
            return kPaletteLoadCodesNotOpened;
    }
    loaded.SetCodeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

    *palette = std::move(loaded);
    // Candidates are filled from the new palette, after the move.
    if (candidates) palette->FillCandidateList(*candidates);
    return kPaletteLoadOk;
}

std::string PaletteLoadMessage(ZPaletteLoadStatus status) {
    switch (status) {
        case kPaletteLoadNoTempFile:
            return Tr("一時ファイルの作成ができませんでした。", "Failed to create temporary file.");
        case kPaletteLoadNotExtracted:
            return Tr("データファイルの取り出しができませんでした。", "Failed to extract data file.");
        case kPaletteLoadNotRead:
            return Tr("パレットの読込ができませんでした。", "Failed to read palette.");
        case kPaletteLoadCodesNotOpened:
            return Tr("パレットファイルの読み込みに失敗しました。", "Failed to lload palette file.");
        // Success and the silent statuses fall here and return no text.
        default:
            return {};
    }
}

std::string PaletteLoadCaption() {
    return Tr("パレットの読込", "Loading Palette");
}

bool PaletteHasThreads(const ZPalette& palette) {
    if (palette.IsEmpty()) return false;
    for (int32_t y = 0; y < palette.Height(); ++y)
        for (int32_t x = 0; x < palette.Width(); ++x)
            if (!palette.CellCode(x, y).empty()) return true;
    return false;
}

void NoteThreadsOfEveryPalette(const std::string& dataFilePath) {
    for (int id : kPaletteIds) {
        ZPalette palette;
        const ZPaletteLoadStatus status = LoadPalette(id, dataFilePath, &palette, nullptr);
        if (status == kPaletteLoadOk) {
            NotePaletteThreads(id, PaletteHasThreads(palette));
        } else if (status == kPaletteLoadNotRead || status == kPaletteLoadCodesNotExtracted) {
            NotePaletteThreads(id, false);  // the file holds no usable colours for it
        }
    }
}
