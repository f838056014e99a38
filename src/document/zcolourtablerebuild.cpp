#include "document/zcolourtablerebuild.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/zchartfile.h"
#include "document/zchartfile_inf.h"
#include "palette/zcloth.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "palette/zpaletteload.h"
#include "palette/zpalettemap.h"
#include "document/zcolourtableplanes.h"

int AddPaletteThread(ZMarkTable& marks, ZColourList& colours, const ZPalette* palette, ZColour colour,
                     bool repaint) {
    if (palette == nullptr || colours.FindRow(colour) >= 0) return -1;
    std::string code;
    if (!palette->FindCellByColour(colour, nullptr, &code)) return -1;
    return AddThread(marks, colours, colour, code, repaint);
}

namespace {

// What a colour resolves to: the colour the quarter ends with and its index (0: leave it).
struct Resolution {
    ZColour colour = 0;
    int index = 0;
};

// The answers for every colour of the picture, in a flat open-addressing table (a picture may
// hold many colours, and the look-up runs once per run of equal quarters).
class ResolutionTable {
public:
    struct Entry {
        ZColour colour = 0;
        bool used = false;
        bool pending = false;   // not in the mark table yet: resolved in order of first appearance
        int64_t firstSeen = 0;  // column-order position of its first quarter
        Resolution resolution;
    };

    ResolutionTable() { entries_.resize(1024); }

    // The entry of the colour; `added` tells whether it was just made (unused until filled in).
    Entry& FindOrAdd(ZColour colour, bool& added) {
        if (4 * (count_ + 1) > 3 * entries_.size()) Grow();  // at most three quarters full
        Entry& entry = entries_[Probe(entries_, colour)];
        added = !entry.used;
        if (added) {
            entry.used = true;
            entry.colour = colour;
            ++count_;
        }
        return entry;
    }
    std::vector<Entry*> Pending() {
        std::vector<Entry*> out;
        for (Entry& entry : entries_)
            if (entry.used && entry.pending) out.push_back(&entry);
        return out;
    }

private:
    static size_t Probe(const std::vector<Entry>& entries, ZColour colour) {
        const size_t mask = entries.size() - 1;
        size_t at = (uint64_t(colour) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (entries[at].used && entries[at].colour != colour) at = (at + 1) & mask;
        return at;
    }
    void Grow() {
        std::vector<Entry> bigger(entries_.size() * 2);
        for (const Entry& entry : entries_)
            if (entry.used) bigger[Probe(bigger, entry.colour)] = entry;
        entries_.swap(bigger);
    }

    std::vector<Entry> entries_;
    size_t count_ = 0;
};

// A colour of the mark table resolves to itself and its index whenever it is asked, so only the
// colours that need a thread added depend on the order; those are added in the order of their
// first quarter column by column.
Resolution Compute(const ZColourIndexRebuild& r, ZColour colour) {
    if (const int index = r.marks.Find(colour); index > 0) return {colour, index};
    AddPaletteThread(r.marks, r.colours, r.palette, colour, false);
    if (const int index = r.marks.Find(colour); index > 0) return {colour, index};
    ZColour nearest = colour;
    if (r.tables != nullptr && r.tables->NearestCurrentColour(colour, nearest)) {
        AddPaletteThread(r.marks, r.colours, r.palette, nearest, false);
        if (const int index = r.marks.Find(nearest); index > 0) return {nearest, index};
    }
    return {colour, 0};
}

}  // namespace

void RebuildColourIndexPlane(const ZColourIndexRebuild& rebuild) {
    ZQuarterAccess quarters(rebuild.planes);
    if (!quarters.Valid() || !quarters.HasAttr1()) return;
    const bool clothFromPalette = rebuild.clothColourIndex == kClothFromDmc;
    const int32_t height = quarters.Height();
    ResolutionTable table;

    // One pass row by row: bare cloth takes index 0 (with cloth from the palette a quarter that
    // has an index is a thread), a colour of the mark table its index; a colour that needs a
    // thread is only noted, with the column-order position of its first quarter, and left for
    // now. Neighbouring quarters mostly share a colour, so each run is looked up once.
    // Writing a quarter never changes the answer it gets, so a second pass may visit it again.
    bool anyPending = false;
    // Everything the loop reads lives in locals: the byte stores into the planes could otherwise
    // alias it and force a reload every quarter.
    const ZColour cloth = rebuild.clothColour;
    const int32_t width = quarters.Width();
    auto pass = [&](bool note) {
        ZDIB& image = rebuild.planes.Image();
        ZDIB& attr1 = rebuild.planes.Attr1();
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* rgb = image.Row(y);
            uint8_t* index = attr1.Row(y);
            bool inRun = false;  // every row starts a run
            ZColour runColour = 0;
            Resolution answer;
            for (int32_t x = 0; x < width; ++x, rgb += 3) {
                const ZColour colour = ZRgb(rgb[2], rgb[1], rgb[0]);
                if (colour == cloth && !(clothFromPalette && index[x] != 0)) {
                    index[x] = 0;
                    inRun = false;
                    continue;
                }
                if (!inRun || colour != runColour) {
                    bool added = false;
                    ResolutionTable::Entry& entry = table.FindOrAdd(colour, added);
                    const int64_t seen = int64_t(x) * height + y;
                    if (added) {
                        const int found = rebuild.marks.Find(colour);
                        entry.resolution = {colour, found};
                        entry.pending = found == 0;
                        entry.firstSeen = seen;
                        anyPending = anyPending || entry.pending;
                    } else if (note && entry.pending && seen < entry.firstSeen) {
                        entry.firstSeen = seen;
                    }
                    inRun = true;
                    runColour = colour;
                    answer = entry.resolution;
                }
                if (answer.index == 0) continue;
                if (answer.colour != colour) {
                    rgb[0] = uint8_t(ZBlue(answer.colour));
                    rgb[1] = uint8_t(ZGreen(answer.colour));
                    rgb[2] = uint8_t(ZRed(answer.colour));
                }
                index[x] = uint8_t(answer.index);
            }
        }
    };
    pass(true);
    if (!anyPending) return;

    // Threads are added in the order their colours first appear column by column, as a scan in
    // that order would add them; then the noted quarters take their answers.
    std::vector<ResolutionTable::Entry*> pending = table.Pending();
    std::sort(pending.begin(), pending.end(),
              [](const auto* a, const auto* b) { return a->firstSeen < b->firstSeen; });
    for (ResolutionTable::Entry* entry : pending) {
        entry->resolution = Compute(rebuild, entry->colour);
        entry->pending = false;
    }
    pass(false);
}

std::function<void(ZChart&)> MakeColourIndexRebuildHook(std::string paletteDataFile,
                                                             ZPaletteProvider palettes) {
    return [dataFile = std::move(paletteDataFile), palettes = std::move(palettes)](ZChart& chart) {
        ZChart& doc = chart;
        const ZChartSettings& settings = doc.Info().settings;
        const ZPalette* palette = nullptr;
        ZPalette loaded;
        if (palettes) palette = palettes(settings.paletteId);
        if (palette == nullptr && !dataFile.empty() &&
            LoadPalette(settings.paletteId, dataFile, &loaded, nullptr) == kPaletteLoadOk)
            palette = &loaded;
        ZPaletteMap tables;
        if (doc.Info().formatVersion < kChartVersion107 && !dataFile.empty())
            tables.Load(dataFile, settings.paletteId);
        ZThreadTable& threads = chart.Threads();
        RebuildColourIndexPlane(ZColourIndexRebuild{doc.Planes(), threads.Slots(), threads.List(), palette,
                                                    doc.ClothColour(), settings.clothColourIndex,
                                                    tables.IsLoaded() ? &tables : nullptr});
    };
}
