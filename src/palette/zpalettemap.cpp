/*
 * Holds two conversion pictures of the same size and answers colour lookups on them. Load reads
 * both blocks from the data file and hands them to SetTables, which copies them at 24 bits and
 * builds the old-to-current lookup once. MapOldColour uses that lookup, and NearestCurrentColour
 * scans the current table.
 */
#include "palette/zpalettemap.h"

#include "palette/zpalette.h"
#include "palette/zpalettedatafile.h"
#include "palette/zpaletteinfo.h"

namespace {

bool CopyAs24Bits(const ZDIB& source, ZDIB& target) {
    if (!source.HasPixels() || !target.Create(source.Width(), source.Height(), 24)) return false;
    target.CopyRect(source, ZRect::FromSize(0, 0, source.Width(), source.Height()), 0, 0);
    return true;
}

}  // namespace

bool ZPaletteMap::Load(const std::string& dataFilePath, int paletteId) {
    const ZPaletteBlocks blocks = GetPaletteBlocks(paletteId);
    ZPaletteDataReader reader(dataFilePath);
    ZDIB oldTable;
    ZDIB currentTable;
    if (reader.ReadPicture(blocks.oldTable, oldTable, ZPalette::kMaxCells) != kPaletteDataOk) return false;
    if (reader.ReadPicture(blocks.currentTable, currentTable, ZPalette::kMaxCells) != kPaletteDataOk) {
        return false;
    }
    return SetTables(oldTable, currentTable);
}

bool ZPaletteMap::SetTables(const ZDIB& oldTable, const ZDIB& currentTable) {
    // The pairing is by position, so tables of different sizes cannot be matched.
    if (oldTable.Width() != currentTable.Width() || oldTable.Height() != currentTable.Height()) {
        return false;
    }
    ZDIB oldCopy;
    ZDIB currentCopy;
    if (!CopyAs24Bits(oldTable, oldCopy) || !CopyAs24Bits(currentTable, currentCopy)) return false;

    std::unordered_map<ZColour, ZColour> firstPartner;
    for (int32_t y = 0; y < oldCopy.Height(); ++y) {
        for (int32_t x = 0; x < oldCopy.Width(); ++x) {
            // try_emplace keeps the first partner. If an old colour sits at (3, 0) and at (1, 2),
            // row 0 is scanned first, so the current colour at (3, 0) stays.
            firstPartner.try_emplace(oldCopy.GetRaw(x, y), currentCopy.GetRaw(x, y));
        }
    }
    // State is replaced only here, after every check has passed, so a failed call keeps the
    // previous tables.
    oldTable_ = std::move(oldCopy);
    currentTable_ = std::move(currentCopy);
    firstPartner_ = std::move(firstPartner);
    width_ = oldTable_.Width();
    height_ = oldTable_.Height();
    loaded_ = true;
    return true;
}

void ZPaletteMap::Clear() {
    *this = ZPaletteMap();
}

bool ZPaletteMap::MapOldColour(ZColour colour, ZColour& mapped) const {
    // Preset so the caller gets the input colour back on every false result.
    mapped = colour;
    if (!loaded_) return false;
    const auto it = firstPartner_.find(colour);
    if (it == firstPartner_.end()) return false;
    mapped = it->second;
    return true;
}

bool ZPaletteMap::NearestCurrentColour(ZColour colour, ZColour& nearest) const {
    nearest = colour;
    if (!loaded_ || width_ <= 0 || height_ <= 0) return false;
    // Squared distances order like the distances; the first strictly nearer pixel wins.
    int64_t best = -1;
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            const ZColour candidate = currentTable_.GetRaw(x, y);
            const int64_t distance = ZColourDistance2(colour, candidate);
            // best starts at -1 so the first pixel is always taken; the strict < keeps the earlier
            // of equal distances.
            if (best < 0 || distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
    }
    return true;
}
