/*
 * Builds a chart from parsed OXS content and lists in notes whatever was dropped or changed.
 * ImportOxs runs an Importer whose steps share state and run in order. DecideSize fixes the size,
 * ChoosePalette picks a palette by brand votes, and IndexPalette and ResolveThreads map each OXS
 * palette index to a palette thread; only after that does MakeChart replace the chart. AddThreads
 * turns the resolved threads into colour-table indexes, which ThreadOf uses while stitches, lines
 * and objects are placed. Unreadable parts counted by the parser are copied into the notes last.
 */
#include "document/zoxsimport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "document/zcell.h"
#include "document/zchartfile_blocks.h"
#include "document/zchartfile_shapes.h"
#include "lib/zcolourdifference.h"
#include "lib/zstrunicode.h"
#include "palette/zcloth.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "document/zshapeset.h"
#include "document/zspecialfigures.h"

namespace {

// Back-stitch units per cell (hundredths of a plane pixel, two pixels a cell).
constexpr double kUnitsPerCell = 200.0;
// Items given without a colour are shown in magenta until the user changes them.
constexpr ZColour kMissingColour = ZRgb(0xFF, 0x00, 0xFF);

// Only ASCII letters are lowered.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// The bead palettes. Their full cells hold beads, and bead objects are placed only on them.
bool IsBeadPalette(int paletteId) { return paletteId == 20 || paletteId == 21; }

// A thread of a palette: its colour and code.
struct Thread {
    ZColour colour = 0;
    std::string code;
};

// The threads of a palette with their Lab colours, for code look-ups and nearest matches.
class PaletteThreads {
public:
    // Codes that are empty or "0" are skipped, as are colours in leaveOut. labs_ holds the Lab
    // colour of the thread at the same position in threads_.
    explicit PaletteThreads(const ZPalette& palette, const std::set<ZColour>& leaveOut = {}) {
        for (int32_t x = 0; x < palette.Width(); ++x)
            for (int32_t y = 0; y < palette.Height(); ++y) {
                const std::string& code = palette.CellCode(x, y);
                if (code.empty() || code == "0" || leaveOut.count(palette.CellColour(x, y))) continue;
                threads_.push_back(Thread{palette.CellColour(x, y), code});
                labs_.push_back(ColourToLab(threads_.back().colour));
            }
    }
    bool Empty() const { return threads_.empty(); }

    // Exact code first, then letter case ignored, then without leading zeros ("0310"), then the
    // Delica form "DB-0001" of "DB1", "DB0001" or "DB 1".
    const Thread* FindCode(const std::string& code) const {
        if (code.empty()) return nullptr;
        for (const Thread& t : threads_)
            if (t.code == code) return &t;
        const std::string lower = Lower(code);
        for (const Thread& t : threads_)
            if (Lower(t.code) == lower) return &t;
        // After the exact and case-blind passes, the code is compared as a number. A leading "db"
        // is set aside together with one "-" or space after it, and then only threads whose code
        // starts with "db-" are compared. Example: "DB 1" gives the digits "1"; thread "DB-0001"
        // lowers to "db-0001", loses "db-" and trims to "1", which is a match.
        std::string digits = lower;
        std::string prefix;
        if (digits.starts_with("db")) {
            prefix = "db-";
            digits = digits.substr(2);
            if (!digits.empty() && (digits[0] == '-' || digits[0] == ' ')) digits.erase(0, 1);
        }
        // A code that is empty, or has any non-digit left, has no numeric match.
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return nullptr;
        const size_t first = digits.find_first_not_of('0');
        // Leading zeros are dropped, and an all-zero code stays "0": "0310" and "310" both give
        // "310".
        const std::string trimmed = first == std::string::npos ? "0" : digits.substr(first);
        for (const Thread& t : threads_) {
            std::string other = Lower(t.code);
            if (!prefix.empty()) {
                if (!other.starts_with(prefix)) continue;
                other = other.substr(prefix.size());
            }
            const size_t f = other.find_first_not_of('0');
            // Thread codes that are not all digits after the prefix are skipped, so without "db" a
            // Delica code never matches.
            if (!other.empty() && std::all_of(other.begin(), other.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                (f == std::string::npos ? "0" : other.substr(f)) == trimmed)
                return &t;
        }
        return nullptr;
    }

    // Compares CIEDE2000 distance to every thread; on a tie the earlier thread is kept. Returns
    // null only when the list is empty.
    const Thread* Nearest(ZColour colour) const {
        const ZLab lab = ColourToLab(colour);
        const Thread* best = nullptr;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < threads_.size(); ++i) {
            const double d = Ciede2000(lab, labs_[i]);
            if (d < bestDistance) {
                bestDistance = d;
                best = &threads_[i];
            }
        }
        return best;
    }

private:
    std::vector<Thread> threads_;
    std::vector<ZLab> labs_;
};

// The name used in notes: the number, else the name, else "#" and the index, such as "#7".
std::string ItemLabel(const ZOxsPaletteItem& item) {
    if (!item.number.empty()) return item.number;
    if (!item.name.empty()) return item.name;
    return "#" + std::to_string(item.index);
}

// The palette the chart takes: the one most threads of the file name by brand, DMC when none.
int ChoosePalette(const ZOxsChart& oxs, const ZPaletteSource& palettes) {
    // Item 0, the cloth, casts no vote, and items with an unknown brand or none cast none either.
    std::map<int, int64_t> votes;
    for (const ZOxsPaletteItem& item : oxs.palette) {
        if (item.index == 0) continue;
        if (const int id = PaletteOfBrand(SplitThreadNumber(item.number).brand); id != 0) ++votes[id];
    }
    int chosen = 1;
    int64_t best = 0;
    // Ties go to DMC, otherwise to the lower id, since the map runs in ascending order and a later
    // tie does not replace. Example: 3 DMC and 3 Delica votes give DMC; 2 Toho and 2 Delica give
    // Delica.
    for (const auto& [id, n] : votes)
        if (n > best || (n == best && id == 1)) {
            best = n;
            chosen = id;
        }
    // A palette without threads (Danish Flower Thread ships empty) cannot take the threads.
    const ZPalette* palette = palettes ? palettes(chosen) : nullptr;
    // An unavailable or threadless palette falls back to DMC; with no votes at all the result is
    // DMC as well.
    if (palette == nullptr || PaletteThreads(*palette).Empty()) chosen = 1;
    return chosen;
}

// Notes merge only when kind, subject and detail all match.
void AddNote(ZOxsNotes& notes, ZOxsNoteKind kind, int64_t count, std::string what = {}, std::string detail = {}) {
    if (count <= 0) return;
    for (ZOxsNote& n : notes)
        if (n.kind == kind && n.what == what && n.detail == detail) {
            n.count += count;
            return;
        }
    notes.push_back(ZOxsNote{kind, count, std::move(what), std::move(detail)});
}

// index is either a built-in cloth number or kClothFromDmc.
struct ClothChoice {
    int16_t index = 0;
    ZColour colour = 0xFFFFFF;
    std::string name;
};

// A built-in cloth colour when the file's cloth is one of them, else the nearest cloth colour
// of the DMC palette (index 255) that no thread of the chart has: a cloth of a thread's colour
// would hide that thread's stitches.
ClothChoice ChooseCloth(ZColour colour, const ZPalette* dmc, const std::set<ZColour>& threadColours) {
    ClothChoice choice;
    // An exact built-in colour wins, with its own name.
    for (int i = 0; i < kClothColourCount; ++i)
        if (kClothColours[i].colour == colour) {
            choice.index = int16_t(i);
            GetClothColour(i, choice.name, choice.colour);
            return choice;
        }
    if (dmc != nullptr) {
        // The DMC palette is searched without any colour that a thread of the chart uses.
        const PaletteThreads threads(*dmc, threadColours);
        if (const Thread* t = threads.Nearest(colour)) {
            choice.index = kClothFromDmc;
            choice.colour = t->colour;
            choice.name = DmcClothName(t->code);
            return choice;
        }
    }
    // Without a DMC palette, or when every DMC colour is taken by a thread, the first built-in
    // cloth is used.
    GetClothColour(0, choice.name, choice.colour);
    return choice;
}

class Importer {
public:
    Importer(const ZOxsChart& oxs, ZChart& chart, const ZOxsImportOptions& options, ZOxsImportResult& result)
        : oxs_(oxs), chart_(chart), options_(options), result_(result) {}

    bool Run() {
        // Until MakeChart, each failure only sets the status and returns, so the open chart stays
        // as it was.
        if (!DecideSize()) return Fail(ZOxsImportStatus::kBadSize);
        result_.paletteId = ChoosePalette(oxs_, options_.palettes);
        const ZPalette* palette = options_.palettes ? options_.palettes(result_.paletteId) : nullptr;
        if (palette == nullptr) return Fail(ZOxsImportStatus::kNoPalette);
        threads_ = std::make_unique<PaletteThreads>(*palette);
        if (threads_->Empty()) return Fail(ZOxsImportStatus::kNoPalette);
        // options_.palettes is callable here, since a palette was obtained above; dmc may still be
        // null.
        const ZPalette* dmc = options_.palettes(1);

        IndexPalette();
        ResolveThreads();
        // The chart is replaced only now that the file proved usable.
        if (!MakeChart(dmc)) return Fail(ZOxsImportStatus::kNoMemory);
        AddThreads();
        PlaceFullStitches();
        PlacePartStitches();
        PlaceLines();
        PlaceObjects();
        CarryUnreadable();
        // The new chart is editable, unnamed and marked as modified.
        chart_.SetReadOnly(false);
        chart_.SetFileName("");
        chart_.SetModified(true);
        return true;
    }

private:
    bool Fail(ZOxsImportStatus status) {
        result_.status = status;
        return false;
    }

    bool DecideSize() {
        const ZOxsProperties& p = oxs_.properties;
        int64_t w = p.width, h = p.height;
        // A negative side means the file gave none, so the stitches set it. A full or part stitch
        // at (9, 4) needs 10 × 5, while line ends and object points count as given. Coordinates
        // that are negative, 1e9 or more, or NaN are ignored; if only one side is missing, only
        // that side is replaced.
        if (w < 0 || h < 0) {
            // No size given: the smallest that holds every stitch, or the usual default.
            int64_t ew = 0, eh = 0;
            auto cover = [&](double x, double y) {
                if (x >= 0 && x < 1e9) ew = std::max(ew, int64_t(std::ceil(x)));
                if (y >= 0 && y < 1e9) eh = std::max(eh, int64_t(std::ceil(y)));
            };
            for (const auto& s : oxs_.fullStitches) cover(double(s.x) + 1, double(s.y) + 1);
            for (const auto& s : oxs_.partStitches) cover(double(s.x) + 1, double(s.y) + 1);
            for (const auto& l : oxs_.lines) cover(std::max(l.x1, l.x2), std::max(l.y1, l.y2));
            for (const auto& o : oxs_.objects) cover(o.x, o.y);
            if (w < 0) w = ew > 0 ? ew : kOxsDefaultSide;
            if (h < 0) h = eh > 0 ? eh : kOxsDefaultSide;
        }
        result_.width = w;
        result_.height = h;
        // The side limit is the smaller of the caller's limit and kMaxOxsChartSide. result_.width
        // and result_.height are kept even when the size is rejected.
        const int64_t limit = std::min(options_.maxSide, kMaxOxsChartSide);
        if (w < 1 || h < 1 || w > limit || h > limit) return false;
        width_ = int32_t(w);
        height_ = int32_t(h);
        return true;
    }

    void IndexPalette() {
        // The first item with a given index wins; later duplicates are ignored.
        for (const ZOxsPaletteItem& item : oxs_.palette)
            if (!items_.count(item.index)) items_[item.index] = &item;
        // Without an item 0 the first item is the cloth.
        if (!items_.count(0) && !oxs_.palette.empty()) clothItem_ = &oxs_.palette.front();
        else if (items_.count(0)) clothItem_ = items_[0];
    }

    void ResolveThreads() {
        // Every indexed item except the cloth gets a thread. A code is looked up only when the
        // brand names the chosen palette or no brand is given; any other brand is matched by
        // colour. Example: "Anchor 403" with DMC chosen is matched by nearest colour and noted as
        // replaced.
        for (const auto& [index, item] : items_) {
            if (item == clothItem_) continue;
            const ZOxsThreadNumber number = SplitThreadNumber(item->number);
            // An item without a colour is matched as magenta and noted as having none.
            const ZColour colour = item->colourGiven ? item->colour : kMissingColour;
            const Thread* thread = nullptr;
            const int brandPalette = PaletteOfBrand(number.brand);
            if (brandPalette == result_.paletteId || (number.brand.empty() && brandPalette == 0))
                thread = threads_->FindCode(number.number);
            const std::string label = ItemLabel(*item);
            if (thread == nullptr) {
                // threads_ is not empty (Run checks this), so Nearest returns a thread here.
                thread = threads_->Nearest(colour);
                if (!item->colourGiven)
                    AddNote(result_.notes, ZOxsNoteKind::kNoColour, 1, label, CodeText(*thread));
                else
                    AddNote(result_.notes, ZOxsNoteKind::kThreadReplaced, 1, label, CodeText(*thread));
            }
            // A blend keeps only the resolved thread, and a note records this.
            if (item->blend) AddNote(result_.notes, ZOxsNoteKind::kBlend, 1, label, CodeText(*thread));
            resolved_[index] = *thread;
        }
    }

    std::string CodeText(const Thread& t) const { return BrandOfPalette(result_.paletteId) + " " + t.code; }

    bool MakeChart(const ZPalette* dmc) {
        ZChart& doc = chart_;
        const ZOxsProperties& p = oxs_.properties;
        // A missing cloth item, or one without a colour, counts as white.
        const ZColour clothFileColour = clothItem_ != nullptr && clothItem_->colourGiven ? clothItem_->colour : 0xFFFFFF;
        std::set<ZColour> threadColours;
        // The colours of all resolved threads are kept away from the cloth choice.
        for (const auto& [index, thread] : resolved_) threadColours.insert(thread.colour);
        const ClothChoice cloth = ChooseCloth(clothFileColour, dmc, threadColours);
        cloth_ = cloth.colour;

        // Build the information first, so that a failure to make the planes leaves no half chart.
        ZChartInfo info = doc.Info();
        NewChartInfo(info, kCellUnit, width_, height_);
        const std::string title = p.title.empty() ? options_.fallbackTitle : p.title;
        info.title = ZStrFromUtf8(title).Bytes();
        info.author = ZStrFromUtf8(p.author).Bytes();
        ZChartSettings& s = info.settings;
        s.paletteId = result_.paletteId;
        s.clothColourIndex = cloth.index;
        s.paletteClothColour = cloth.colour;
        // A cloth kind that mentions linen or evenweave gives linen; anything else, or no cloth
        // item, gives Aida.
        const std::string kind = clothItem_ != nullptr ? Lower(clothItem_->clothKind) : std::string();
        const bool linen = kind.find("linen") != std::string::npos || kind.find("evenweave") != std::string::npos;
        s.clothKind = linen ? kClothLinen : kClothAida;
        // A name of "cloth" in any case, which the export writes when the chart has no cloth name,
        // is not kept.
        if (clothItem_ != nullptr && !clothItem_->name.empty() && Lower(clothItem_->name) != "cloth")
            info.clothName = ZStrFromUtf8(clothItem_->name).Bytes();
        // Linen is counted in cloth threads (two to a stitch), Aida in stitches.
        info.threadsPerStitch = linen ? 2 : StrandsOfThreads(2);
        const double perStitch = linen ? 2.0 : 1.0;
        // countUnit 1 means per inch (the export multiplies by 2.54 only when it is 0). Counts
        // strictly between 0 and 10000 are taken; for linen, stitches per inch are doubled into
        // threads, so 14 gives 28.
        info.countUnit = 1;
        if (p.stitchesPerInch > 0 && p.stitchesPerInch < 10000) {
            s.horizontalCount = float(p.stitchesPerInch * perStitch);
            // The whole-number count is clamped; for example, 0.5 gives 1.
            info.horizontalCountInt = int16_t(std::clamp(s.horizontalCount, 1.0f, 32767.0f));
            if (p.stitchesPerInchY > 0 && p.stitchesPerInchY < 10000 && p.stitchesPerInchY != p.stitchesPerInch)
                s.verticalCount = float(p.stitchesPerInchY * perStitch);
        }

        // If the planes cannot be made, the previous information is put back and the chart is
        // closed.
        ZChartInfo previous = doc.Info();
        doc.Info() = info;
        doc.SetClothColour(cloth.colour, cloth.name);
        if (!doc.NewEmptyChart(width_ * kCellUnit, height_ * kCellUnit)) {
            doc.Info() = previous;
            doc.CloseChart();
            return false;
        }
        doc.Info() = info;
        doc.Info().settings.paletteClothColour = cloth.colour;
        doc.Comment() = CommentText();
        // The colour table and the shapes start empty; AddThreads and PlaceLines fill them.
        ClearColourTable(chart_.Threads().Slots(), chart_.Threads().List());
        ClearShapes(chart_.Shapes());
        return true;
    }

    // The strand count all threads share, else `fallback` (a note says when they differ).
    int16_t StrandsOfThreads(int16_t fallback) {
        // Strands come from all items except the cloth, ignoring values of zero or less. The
        // smallest is used, clamped to 1..6, and a note carrying that count is added when the
        // values differ. Example: {2, 3} gives 2 and a mixed-strands note with count 2. Only Aida
        // charts call this.
        std::set<int> strands;
        for (const ZOxsPaletteItem& item : oxs_.palette)
            if (&item != clothItem_ && item.strands > 0) strands.insert(item.strands);
        if (strands.empty()) return fallback;
        const int chosen = std::clamp(*strands.begin(), 1, 6);
        if (strands.size() > 1) AddNote(result_.notes, ZOxsNoteKind::kStrandsMixed, chosen);
        return int16_t(chosen);
    }

    // The copyright heads the comment on a line of its own, so that writing OXS again can give it
    // back; the instructions follow.
    std::string CommentText() const {
        std::string text;
        const ZOxsProperties& p = oxs_.properties;
        if (!p.copyright.empty()) text = "Copyright: " + p.copyright + (p.instructions.empty() ? "" : "\r\n");
        std::string instructions;
        // Every line end, whether "\r\n", a lone "\r" or a lone "\n", becomes "\r\n"; for example,
        // "a\nb" gives "a\r\nb". SplitComment in the export turns these back into "\n".
        for (size_t i = 0; i < p.instructions.size(); ++i) {
            const char c = p.instructions[i];
            if (c == '\r') {
                if (i + 1 < p.instructions.size() && p.instructions[i + 1] == '\n') ++i;
                instructions += "\r\n";
            } else if (c == '\n') {
                instructions += "\r\n";
            } else {
                instructions.push_back(c);
            }
        }
        text += instructions;
        return ZStrFromUtf8(text).Bytes();
    }

    // Threads used by stitches first (in palette order), then the rest: when the marks run out
    // the unused ones are the ones left out.
    void AddThreads() {
        // Index 0 can enter this set from a part stitch with one empty side; the cloth item is
        // never in resolved_, so it is never added.
        std::set<int64_t> used;
        for (const auto& s : oxs_.fullStitches) used.insert(s.palIndex);
        for (const auto& s : oxs_.partStitches) {
            used.insert(s.palIndex1);
            used.insert(s.palIndex2);
        }
        for (const auto& l : oxs_.lines) used.insert(l.palIndex);
        for (const auto& o : oxs_.objects) used.insert(o.palIndex);
        int64_t leftOut = 0;
        // Pass 0 takes the used threads and pass 1 the rest, each in ascending palette index.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [index, thread] : resolved_) {
                if ((used.count(index) != 0) != (pass == 0)) continue;
                // A thread of the cloth's colour gets no table entry; ThreadOf drops its stitches
                // with a cloth-coloured note.
                if (thread.colour == cloth_) {
                    clothColoured_.insert(index);
                    continue;
                }
                // Two items that resolve to one colour share the first one's colour index, with a
                // merge note.
                if (const int existing = chart_.Threads().Slots().Find(thread.colour); existing > 0) {
                    AddNote(result_.notes, ZOxsNoteKind::kThreadMerged, 1, ItemLabel(*items_[index]), CodeText(thread));
                    indexes_[index] = existing;
                    continue;
                }
                // Once the table is full, every further new colour is only counted. The total
                // becomes one too-many-colours note, or none when it is 0.
                if (full_) {
                    ++leftOut;
                    continue;
                }
                const int colourIndex = AddThread(chart_.Threads().Slots(), chart_.Threads().List(),
                                                  thread.colour, thread.code, false);
                // When AddThread returns 0, the last row of the list is removed and the table is
                // treated as full from then on.
                if (colourIndex == 0) {
                    chart_.Threads().List().DeleteRow(chart_.Threads().List().Count() - 1);
                    full_ = true;
                    ++leftOut;
                    continue;
                }
                indexes_[index] = colourIndex;
            }
        AddNote(result_.notes, ZOxsNoteKind::kTooManyColours, leftOut);
        chart_.Threads().List().Select(-1);
    }

    // The colour index and colour of a palette index; false (with the reason counted) when the
    // stitch cannot be shown.
    bool ThreadOf(int64_t palIndex, ZQuarter& quarter, int64_t count = 1) {
        const auto found = indexes_.find(palIndex);
        if (found != indexes_.end()) {
            // The stitch takes the colour-table index and the resolved colour of the palette
            // index.
            quarter.colourIndex = uint8_t(found->second);
            quarter.colour = resolved_[palIndex].colour;
            return true;
        }
        // Failures fall into three cases. A cloth-coloured thread gets a note per item. A resolved
        // thread without an index was already counted as left out. Any other index is unknown to
        // the palette.
        if (clothColoured_.count(palIndex)) {
            AddNote(result_.notes, ZOxsNoteKind::kClothColoured, count, ItemLabel(*items_[palIndex]));
        } else if (resolved_.count(palIndex)) {
            // Its thread found no mark: counted with the threads left out.
        } else {
            AddNote(result_.notes, ZOxsNoteKind::kUnknownIndex, count);
        }
        return false;
    }

    // InChart tests cells. OnGrid tests points, and there the far edges (x equal to the width) are
    // allowed.
    bool InChart(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool OnGrid(double x, double y) const { return x >= 0 && y >= 0 && x <= width_ && y <= height_; }

    // A part stitch into a cell that holds a whole cross replaces the cross.
    void PrepareForPart(int32_t c, int32_t r) {
        ZPlaneSet& planes = chart_.Planes();
        // The cross is cleared to cloth with colour index 0, so the part stitch is drawn on an
        // empty cell. Cells that already hold parts keep their other quarters.
        if (IsFullCross(planes, c, r)) WriteCell(planes, c, r, ZQuarter{cloth_, 0, kPartialNone});
    }

    void WritePart(int32_t c, int32_t r, int dx, int dy, ZQuarter q) {
        WriteQuarter(chart_.Planes(), c, r, dx, dy, q);
    }

    void PlaceFullStitches() {
        // A later stitch at the same cell overwrites an earlier one.
        for (const ZOxsFullStitch& s : oxs_.fullStitches) {
            if (s.palIndex == 0) continue;  // the cloth: no stitch
            if (!InChart(s.x, s.y)) {
                AddNote(result_.notes, ZOxsNoteKind::kOutside, 1);
                continue;
            }
            ZQuarter q;
            if (!ThreadOf(s.palIndex, q)) continue;
            WriteCell(chart_.Planes(), int32_t(s.x), int32_t(s.y), q);
        }
    }

    void PlacePartStitches() {
        for (const ZOxsPartStitch& s : oxs_.partStitches) {
            // A part stitch with both indexes 0 is cloth only and is skipped without a note.
            if (s.palIndex1 == 0 && s.palIndex2 == 0) continue;
            if (!InChart(s.x, s.y)) {
                AddNote(result_.notes, ZOxsNoteKind::kOutside, 1);
                continue;
            }
            const int32_t c = int32_t(s.x), r = int32_t(s.y);
            ZQuarter q1, q2;
            switch (s.direction) {
                case 1:  // three-quarters: bottom-left (1), top-right (2)
                case 2: {  // top-left (1), bottom-right (2)
                    // Each side is resolved on its own: a side that fails is left out and the
                    // other is still written. Index 0 on a side means no stitch there.
                    const bool have1 = s.palIndex1 != 0 && ThreadOf(s.palIndex1, q1);
                    const bool have2 = s.palIndex2 != 0 && ThreadOf(s.palIndex2, q2);
                    if (!have1 && !have2) break;
                    PrepareForPart(c, r);
                    q1.kind = q2.kind = kPartialThreeQuarter;
                    // Direction 1 puts side 1 at the bottom-left (dx 0, dy 1) and side 2 at the
                    // top-right; direction 2 puts side 1 at the top-left and side 2 at the
                    // bottom-right.
                    if (s.direction == 1) {
                        if (have1) WritePart(c, r, 0, 1, q1);
                        if (have2) WritePart(c, r, 1, 0, q2);
                    } else {
                        if (have1) WritePart(c, r, 0, 0, q1);
                        if (have2) WritePart(c, r, 1, 1, q2);
                    }
                    break;
                }
                case 3:  // "/" half stitch
                case 4: {  // "\" half stitch
                    // A half stitch takes palIndex1, or palIndex2 when the first is 0.
                    const int64_t index = s.palIndex1 != 0 ? s.palIndex1 : s.palIndex2;
                    if (!ThreadOf(index, q1)) break;
                    PrepareForPart(c, r);
                    q1.kind = kPartialHalf;
                    PlaceHalf(c, r, s.direction == 3, q1);
                    break;
                }
                default:
                    AddNote(result_.notes, ZOxsNoteKind::kUnknownDirection, 1);
            }
        }
    }

    // A half stitch is two half-kind quarters on one diagonal: "/" fills the top-right and
    // bottom-left quarters, "\" the top-left and bottom-right.
    void PlaceHalf(int32_t c, int32_t r, bool forward, const ZQuarter& q) {
        if (forward) {
            WritePart(c, r, 1, 0, q);
            WritePart(c, r, 0, 1, q);
        } else {
            WritePart(c, r, 0, 0, q);
            WritePart(c, r, 1, 1, q);
        }
    }

    void PlaceLines() {
        for (const ZOxsLine& l : oxs_.lines) {
            if (l.palIndex == 0) continue;
            if (l.curved) {
                AddNote(result_.notes, ZOxsNoteKind::kCurvedLeftOut, 1);
                continue;
            }
            // Both ends must lie on the grid; the far edges count.
            if (!OnGrid(l.x1, l.y1) || !OnGrid(l.x2, l.y2)) {
                AddNote(result_.notes, ZOxsNoteKind::kOutside, 1);
                continue;
            }
            ZQuarter q;
            if (!ThreadOf(l.palIndex, q)) continue;
            const std::string& type = l.objectType;
            // Lines of other types are still drawn as back stitches, but a note records each type.
            if (!type.empty() && type != "backstitch" && type != "straightstitch")
                AddNote(result_.notes, ZOxsNoteKind::kLineAsBackStitch, 1, type);
            // Zero-length lines are dropped only after the colour check, so they add no note of
            // their own.
            if (l.x1 == l.x2 && l.y1 == l.y2) continue;  // a line of no length is no stitch
            // Cell positions are scaled to shape units; for example, (1.5, 2) gives (300, 400).
            ZShape shape = ZShape::MakeLine(ZPointF{l.x1 * kUnitsPerCell, l.y1 * kUnitsPerCell},
                                            ZPointF{l.x2 * kUnitsPerCell, l.y2 * kUnitsPerCell});
            shape.category = kCategoryBackStitch;
            shape.penColour = shape.fillColour = q.colour;
            chart_.Shapes().Append(std::move(shape));
        }
    }

    void PlaceObjects() {
        const bool beadChart = IsBeadPalette(result_.paletteId);
        ZPlaneSet& planes = chart_.Planes();
        for (const ZOxsObject& o : oxs_.objects) {
            if (o.palIndex == 0) continue;
            const std::string& type = o.objectType;
            // Any type beginning with "bead" counts as a bead.
            const bool bead = type.starts_with("bead");
            const bool known = type == "knot" || bead || type == "quarter" || type == "tent" || type == "fullcross";
            // Checks run in this order: known type, position, beads on a thread chart, then
            // thread. Each rejection adds only its own note.
            if (!known) {
                AddNote(result_.notes, ZOxsNoteKind::kObjectLeftOut, 1, type.empty() ? "?" : type);
                continue;
            }
            if (!OnGrid(o.x, o.y)) {
                AddNote(result_.notes, ZOxsNoteKind::kOutside, 1);
                continue;
            }
            if (bead && !beadChart) {
                AddNote(result_.notes, ZOxsNoteKind::kBeadsOnThreads, 1);
                continue;
            }
            ZQuarter q;
            if (!ThreadOf(o.palIndex, q)) continue;
            if (type == "knot") {
                // The knot is a box kOxsKnotBoxCells cells wide, centred on the point and filled
                // with the French-knot figure.
                const double half = kOxsKnotBoxCells / 2 * kUnitsPerCell;
                const double cx = o.x * kUnitsPerCell, cy = o.y * kUnitsPerCell;
                ZShape knot = ZShape::MakeBox(kShapeFigure, ZPointF{cx - half, cy - half}, ZPointF{cx + half, cy + half});
                knot.category = kCategoryFrenchKnot;
                knot.penColour = knot.fillColour = q.colour;
                BuildSpecialFigure(kFigureFrenchKnot, 0, knot.points);
                chart_.Shapes().Append(std::move(knot));
                continue;
            }
            // Cell-bound objects: the cell (or quarter) the point lies in; a point on the far edge
            // belongs to the last cell.
            const int64_t c = std::min<int64_t>(int64_t(std::floor(o.x)), width_ - 1);
            const int64_t r = std::min<int64_t>(int64_t(std::floor(o.y)), height_ - 1);
            if (bead || type == "fullcross") {
                // Full crosses must sit on a cell corner, while beads may lie anywhere in the
                // cell.
                if (type == "fullcross" && (o.x != std::floor(o.x) || o.y != std::floor(o.y))) {
                    AddNote(result_.notes, ZOxsNoteKind::kObjectLeftOut, 1, type);
                    continue;
                }
                WriteCell(planes, int32_t(c), int32_t(r), q);
                continue;
            }
            PrepareForPart(int32_t(c), int32_t(r));
            if (type == "tent") {
                q.kind = kPartialHalf;
                // Tent direction 1 gives "\"; any other direction gives "/".
                PlaceHalf(int32_t(c), int32_t(r), o.direction != 1, q);
                continue;
            }
            // "quarter": a petite stitch unless the file says petit="false".
            const int dx = std::clamp(int(std::floor(o.x * 2)) - int(c) * 2, 0, 1);
            const int dy = std::clamp(int(std::floor(o.y * 2)) - int(r) * 2, 0, 1);
            // petit 0 gives a plain quarter; 1 and -1 both give a petite stitch.
            q.kind = o.petit == 0 ? kPartialQuarter : kPartialPetite;
            WritePart(int32_t(c), int32_t(r), dx, dy, q);
        }
    }

    void CarryUnreadable() {
        // The parser's counts pass through by name; zero counts add nothing.
        for (const auto& [what, count] : oxs_.unreadable) AddNote(result_.notes, ZOxsNoteKind::kUnreadable, count, what);
        for (const auto& [what, count] : oxs_.ignoredSections)
            AddNote(result_.notes, ZOxsNoteKind::kSectionIgnored, count, what);
    }

    const ZOxsChart& oxs_;
    ZChart& chart_;
    const ZOxsImportOptions& options_;
    ZOxsImportResult& result_;
    // Set by DecideSize before anything is placed; the placing steps read them for bounds.
    int32_t width_ = 0, height_ = 0;
    ZColour cloth_ = 0xFFFFFF;
    std::unique_ptr<PaletteThreads> threads_;
    std::map<int64_t, const ZOxsPaletteItem*> items_;
    const ZOxsPaletteItem* clothItem_ = nullptr;
    std::map<int64_t, Thread> resolved_;
    // Maps an OXS palette index to a colour-table index and is filled by AddThreads. resolved_
    // holds the thread of every item except the cloth.
    std::map<int64_t, int> indexes_;
    std::set<int64_t> clothColoured_;
    // Once set, it stays set for the rest of AddThreads.
    bool full_ = false;
};

}  // namespace

// Brand names are compared without regard to case. 0 means no known brand, including an empty
// name.
int PaletteOfBrand(const std::string& brand) {
    const std::string b = Lower(brand);
    if (b == "dmc") return 1;
    if (b == "danish flower thread" || b == "danish") return 2;
    if (b == "delica" || b == "miyuki" || b == "miyuki delica") return 20;
    if (b == "toho" || b == "toho best") return 21;
    return 0;
}

// The inverse of PaletteOfBrand, used for item numbers; any unknown id reads as "DMC".
std::string BrandOfPalette(int paletteId) {
    switch (paletteId) {
        case 2: return "Danish Flower Thread";
        case 20: return "Delica";
        case 21: return "Toho";
        default: return "DMC";
    }
}

ZOxsImportResult ImportOxs(const ZOxsChart& oxs, ZChart& chart, const ZOxsImportOptions& options) {
    ZOxsImportResult result;
    Importer importer(oxs, chart, options, result);
    // A failed run that left the status unset is reported as no memory.
    if (!importer.Run() && result.status == ZOxsImportStatus::kOk) result.status = ZOxsImportStatus::kNoMemory;
    return result;
}
