/*
 * Rebuilds attribute plane 1, which holds each quarter's colour index, from the colours in the
 * image plane. A Resolver maps each colour to a mark-table index and caches the answer per colour.
 * It first looks the colour up, then adds a thread from the palette cell of exactly that colour,
 * and then, when conversion tables are given, falls back to the nearest current colour.
 * RebuildColourIndexPlane walks the quarters by columns, clears cloth-coloured quarters and writes
 * the resolved colours and indices. MakeColourIndexRebuildHook wraps this as a callback on chart
 * parts. The callback takes the palette from a provider or loads it from a data file.
 */
#include "view/zcolortablerebuild.h"

#include <memory>
#include <unordered_map>

#include "document/zchartfile.h"
#include "document/zchartfile_inf.h"
#include "palette/zcloth.h"
#include "palette/zcolorlistbox.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "palette/zpaletteload.h"
#include "palette/zpalettemap.h"
#include "view/zcolortableplanes.h"

int AddPaletteThread(ZStitch_MarkTable& marks, ZListBox_Col& colours, const ZPalette* palette, ZColor colour,
                     bool repaint) {
    // A result of -1 means nothing was added: there is no palette, a row already has the colour,
    // or no palette cell has exactly this colour.
    if (palette == nullptr || colours.FindRow(colour) >= 0) return -1;
    std::string code;
    if (!palette->FindCellByColor(colour, nullptr, &code)) return -1;
    return AddThread(marks, colours, colour, code, repaint);
}

namespace {

// What a colour resolves to: the colour the quarter ends with and its index (0: leave it).
struct Resolution {
    ZColor colour = 0;
    int index = 0;
};

class Resolver {
public:
    explicit Resolver(const ZColourIndexRebuild& r) : r_(r) {}

    // Entries are only ever added during the rebuild, and a colour that could not be added once
    // cannot be added later, so every answer can be kept.
    const Resolution& Resolve(ZColor colour) {
        const auto found = cache_.find(colour);
        if (found != cache_.end()) return found->second;
        return cache_.emplace(colour, Compute(colour)).first->second;
    }

private:
    Resolution Compute(ZColor colour) {
        // Index 0 counts as not found, so each failed lookup falls through to the next step.
        if (const int index = r_.marks.Find(colour); index > 0) return {colour, index};
        AddPaletteThread(r_.marks, r_.colours, r_.palette, colour, false);
        if (const int index = r_.marks.Find(colour); index > 0) return {colour, index};
        ZColor nearest = colour;
        // The nearest colour is added as a thread as well. If it still has no index, the original
        // colour is kept with index 0.
        if (r_.tables != nullptr && r_.tables->NearestCurrentColor(colour, nearest)) {
            AddPaletteThread(r_.marks, r_.colours, r_.palette, nearest, false);
            if (const int index = r_.marks.Find(nearest); index > 0) return {nearest, index};
        }
        return {colour, 0};
    }

    const ZColourIndexRebuild& r_;
    std::unordered_map<ZColor, Resolution> cache_;
};

}  // namespace

void RebuildColourIndexPlane(const ZColourIndexRebuild& rebuild) {
    ZQuarterAccess quarters(rebuild.planes);
    if (!quarters.Valid() || !quarters.HasAttr1()) return;
    const bool clothFromPalette = rebuild.clothColourIndex == kClothFromDmc;
    Resolver resolver(rebuild);
    // Neighbouring quarters mostly share a colour: remember the last answer.
    ZColor lastColour = 0;
    // The pointer into the cache stays valid across later Resolve calls because inserting into an
    // unordered_map does not move existing elements.
    const Resolution* last = nullptr;
    quarters.ForEachByColumns([&](int32_t, int32_t, const ZQuarterAccess::Quarter& q) {
        const ZColor colour = q.Colour();
        // A cloth-coloured quarter becomes bare (index 0) unless the cloth takes a palette index
        // and the quarter already has one. With clothFromPalette false, every cloth quarter is
        // cleared.
        if (colour == rebuild.clothColour && !(clothFromPalette && q.attr1 != 0)) {
            q.attr1 = 0;
            return;
        }
        if (last == nullptr || colour != lastColour) {
            last = &resolver.Resolve(colour);
            lastColour = colour;
        }
        // An unresolved colour leaves the quarter's existing index untouched.
        if (last->index == 0) return;
        if (last->colour != colour) q.SetColour(last->colour);
        q.attr1 = uint8_t(last->index);
    });
}

std::function<void(ZChartParts&)> MakeColourIndexRebuildHook(std::string paletteDataFile,
                                                             ZPaletteProvider palettes) {
    return [dataFile = std::move(paletteDataFile), palettes = std::move(palettes)](ZChartParts& parts) {
        ZChartDoc& doc = parts.doc;
        const ZChartSettings& settings = doc.Info().settings;
        const ZPalette* palette = nullptr;
        // loaded lives until the callback returns, so palette may point at it for the whole
        // rebuild.
        ZPalette loaded;
        if (palettes) palette = palettes(settings.paletteId);
        if (palette == nullptr && !dataFile.empty() &&
            LoadPalette(settings.paletteId, dataFile, &loaded, nullptr) == kPaletteLoadOk)
            palette = &loaded;
        ZPaletteMap tables;
        // Conversion tables are loaded only for charts older than format 107, and they are passed
        // on only if they actually loaded.
        if (doc.Info().formatVersion < kChartVersion107 && !dataFile.empty())
            tables.Load(dataFile, settings.paletteId);
        RebuildColourIndexPlane(ZColourIndexRebuild{doc.Planes(), parts.marks, parts.colours, palette,
                                                    doc.ClothColour(), settings.clothColourIndex,
                                                    tables.IsLoaded() ? &tables : nullptr});
    };
}
