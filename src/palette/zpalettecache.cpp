/*
 * Get loads a palette on first request and stores the outcome, a failure as a null entry, so later
 * calls for that id never load again.
 */
#include "palette/zpalettecache.h"

#include "palette/zpaletteload.h"

const ZPalette* ZPaletteCache::Get(int paletteId) {
    auto found = palettes_.find(paletteId);
    if (found != palettes_.end()) return found->second.get();
    auto palette = std::make_unique<ZPalette>();
    if (dataFile_.empty() || LoadPalette(paletteId, dataFile_, palette.get(), nullptr) != kPaletteLoadOk) palette.reset();
    const ZPalette* result = palette.get();
    palettes_[paletteId] = std::move(palette);
    return result;
}
