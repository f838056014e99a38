#include "document/zstitchcount.h"

#include <algorithm>
#include <array>

#include "palette/zcolourlist.h"
#include "document/zcell.h"
#include "palette/zmarktable.h"
#include "document/zplaneset.h"
#include "document/zshapeset.h"

namespace {

// The colours of the list, each once, numbered in order of first appearance; rows that share a
// colour share its counts. The look-up runs once per run of equal cells, so it is an open-
// addressing table of a few hundred slots rather than a node-based map.
class ColourSlots {
public:
    explicit ColourSlots(const ZColourList& colours) {
        size_t capacity = 16;
        while (capacity < 4 * size_t(colours.Count())) capacity *= 2;
        mask_ = capacity - 1;
        keys_.assign(capacity, 0);
        values_.assign(capacity, kEmpty);
        slotOfRow.reserve(size_t(colours.Count()));
        for (const ZColourListRow& row : colours.Rows()) {
            const size_t at = Probe(row.colour);
            if (values_[at] == kEmpty) {
                keys_[at] = row.colour;
                values_[at] = count_++;
            }
            slotOfRow.push_back(values_[at]);
        }
    }
    size_t Count() const { return count_; }
    // The slot of a colour; Count() when no row has it.
    size_t Find(ZColour colour) const {
        const size_t value = values_[Probe(colour)];
        return value == kEmpty ? count_ : value;
    }

    std::vector<size_t> slotOfRow;

private:
    static constexpr size_t kEmpty = ~size_t(0);
    // The position holding the colour, or the empty one where it would go.
    size_t Probe(ZColour colour) const {
        size_t at = (uint32_t(colour) * 0x9E3779B1u >> 7) & mask_;
        while (values_[at] != kEmpty && keys_[at] != colour) at = (at + 1) & mask_;
        return at;
    }

    size_t mask_ = 0;
    size_t count_ = 0;
    std::vector<ZColour> keys_;
    std::vector<size_t> values_;
};

// The stitches of one cell that holds a partial stitch, each added to its colour's slot: every
// petite, quarter and three-quarter stitch counts one wherever it lies, and a half cross counts
// one for its diagonal (both quarters of it, or the single quarter older charts wrote).
void CountPartialCell(const ZPlaneSet& planes, int32_t x, int32_t y, const ColourSlots& slots,
                      std::vector<int32_t>& cells) {
    const ZDIB& image = planes.Image();
    const ZDIB& kinds = planes.Attr2();
    auto colourAt = [&](int dx, int dy) { return image.GetColour(x + dx, y + dy); };
    auto kindAt = [&](int dx, int dy) { return uint8_t(kinds.GetRaw(x + dx, y + dy)); };
    for (int q = 0; q < 4; ++q) {
        const int dx = q & 1, dy = q >> 1;
        const uint8_t kind = kindAt(dx, dy);
        if (kind < kPartialPetite || kind > kPartialHalf) continue;
        const ZColour colour = colourAt(dx, dy);
        if (kind == kPartialHalf && dy == 1) {
            // The bottom quarter of a diagonal already counted with its top partner.
            const int px = 1 - dx;
            if (kindAt(px, 0) == kPartialHalf && colourAt(px, 0) == colour) continue;
        }
        ++cells[slots.Find(colour)];
    }
}

// Stitches per slot: a full cross counts one in the colour of its top-left quarter, and a cell
// with partial stitches counts each of them in its own colour.
std::vector<int32_t> CountCells(const ZPlaneSet& planes, int32_t unit, const ColourSlots& slots) {
    std::vector<int32_t> cells(slots.Count() + 1, 0);
    const ZDIB& image = planes.Image();
    const ZDIB& kinds = planes.Attr2();
    // Partial stitches live in quarters of the two-by-two cell; other grids have none.
    const bool partials = unit == kCellUnit && kinds.HasPixels() && kinds.BitsPerPixel() == 8 &&
                          kinds.Width() == image.Width() && kinds.Height() == image.Height();
    // Neighbouring cells mostly share a colour: cells are counted per run of one colour, so the
    // look-up and the add happen once a run.
    ZColour runColour = 0;
    size_t runSlot = slots.Find(0);
    int32_t run = 0;
    auto add = [&](ZColour colour) {
        if (colour != runColour) {
            cells[runSlot] += run;
            run = 0;
            runColour = colour;
            runSlot = slots.Find(colour);
        }
        ++run;
    };
    const int32_t width = image.Width();
    for (int32_t y = 0; y < image.Height(); y += unit) {
        const uint8_t* kindTop = partials ? kinds.Row(y) : nullptr;
        const uint8_t* kindBottom = partials && y + 1 < image.Height() ? kinds.Row(y + 1) : nullptr;
        // Straight from the row bytes where the plane allows, so the run stays in registers.
        const uint8_t* row = image.BitsPerPixel() == 24 ? image.Row(y) : nullptr;
        for (int32_t x = 0; x < width; x += unit) {
            if (kindTop != nullptr) {
                const bool right = x + 1 < width;
                const uint32_t any = uint32_t(kindTop[x]) | (right ? kindTop[x + 1] : 0u) |
                                     (kindBottom != nullptr ? uint32_t(kindBottom[x]) : 0u) |
                                     (kindBottom != nullptr && right ? kindBottom[x + 1] : 0u);
                if (any != 0) {
                    CountPartialCell(planes, x, y, slots, cells);
                    continue;
                }
            }
            if (row != nullptr) {
                const uint8_t* p = row + 3 * size_t(x);
                add(ZRgb(p[2], p[1], p[0]));
            } else {
                add(image.GetColour(x, y));
            }
        }
    }
    cells[runSlot] += run;
    cells.pop_back();  // colours without a row
    return cells;
}

}  // namespace

ZColour ZCountTableRow::MarkTextColour() const {
    return ::MarkTextColour(thread.colour);
}

ZCountTableRow ZCountTableRow::Header(int32_t stitchKind) {
    ZCountTableRow row;
    row.stitchKind = stitchKind;
    return row;
}

ZCountTableRow ZCountTableRow::ForThread(int32_t stitchKind, const ZThread& thread, int32_t count) {
    ZCountTableRow row;
    row.stitchKind = stitchKind;
    row.count = count;
    row.thread = thread;
    return row;
}

ZCountTableRow ZCountTableRow::Thread(int32_t stitchKind, ZColour colour, int32_t count, const ZMark& mark,
                                      const std::string& threadCode, const ZLinePattern& pattern) {
    ZThread thread;
    thread.colour = colour;
    thread.mark = mark;
    thread.threadCode = threadCode;
    thread.pattern = pattern;
    return ForThread(stitchKind, thread, count);
}

ZStitchCount CountStitches(const ZPlaneSet& planes, int32_t cellUnit, const ZShapeSet& shapes,
                           const ZThreadTable& threads, ZColour clothColour) {
    ZStitchCount count;
    const ZColourList& colours = threads.List();
    const int n = colours.Count();
    count.rows.assign(size_t(n), ZStitchCountRow{});

    if (n > 0 && planes.HasPixels()) {
        const ColourSlots slots(colours);
        const std::vector<int32_t> cells = CountCells(planes, std::max(cellUnit, 1), slots);
        // Shapes per kind and slot, in one pass over the shapes.
        std::array<std::vector<int32_t>, kStitchKindLast + 1> shapeCounts;
        for (auto& perSlot : shapeCounts) perSlot.assign(slots.Count(), 0);
        for (const ZShape& shape : shapes.Shapes()) {
            if (shape.category < 1 || shape.category > kStitchKindLast) continue;
            const size_t slot = slots.Find(shape.penColour);
            if (slot < slots.Count()) ++shapeCounts[size_t(shape.category)][slot];
        }

        // Every row's totals first: the table's rows carry them in their thread record.
        for (int i = 0; i < n; ++i) {
            const size_t slot = slots.slotOfRow[size_t(i)];
            ZStitchCountRow& rowCount = count.rows[size_t(i)];
            rowCount.cells = colours.Row(i).colour == clothColour ? 0 : cells[slot];
            for (int32_t kind = kStitchKindCells + 1; kind <= kStitchKindLast; ++kind)
                if (kind != kStitchKindCutLine) rowCount.shapes += shapeCounts[size_t(kind)][slot];
        }
        for (int32_t kind = kStitchKindCells; kind <= kStitchKindLast; ++kind) {
            if (kind == kStitchKindCutLine) continue;
            bool headerAdded = false;
            for (int i = 0; i < n; ++i) {
                const size_t slot = slots.slotOfRow[size_t(i)];
                const int32_t d =
                    kind == kStitchKindCells ? count.rows[size_t(i)].cells : shapeCounts[size_t(kind)][slot];
                count.total += d;
                if (d <= 0) continue;
                if (!headerAdded) {
                    count.table.push_back(ZCountTableRow::Header(kind));
                    headerAdded = true;
                }
                ZThread thread = threads.Thread(i);
                thread.cells = count.rows[size_t(i)].cells;
                thread.shapes = count.rows[size_t(i)].shapes;
                count.table.push_back(ZCountTableRow::ForThread(kind, thread, d));
            }
        }
    }

    count.cutLines = int32_t(shapes.CountCategory(kStitchKindCutLine));
    if (count.cutLines > 0) {
        count.table.push_back(ZCountTableRow::Header(kStitchKindCutLine));
        count.table.push_back(ZCountTableRow::Thread(kStitchKindCutLine, kCutLineRowColour, count.cutLines,
                                                     kBlankMark, std::string(), kCutLineRowPattern));
    }
    for (const ZStitchCountRow& row : count.rows)
        if (row.Used()) ++count.usedColours;
    return count;
}

std::string StitchCountText(const ZStitchCountRow& row) {
    return CountColumnText(row.cells, row.shapes);
}

std::string ColourTotalText(int32_t usedColours, int32_t total, int language) {
    if (language == 1)
        return " 全 " + std::to_string(usedColours) + " 色 / " + std::to_string(total) + " Count";
    return " Total " + std::to_string(usedColours) + " Color / " + std::to_string(total) + " Count";
}

void ApplyStitchCount(const ZStitchCount& count, ZColourList& colours) {
    // The list lets its rows be replaced as a whole (what its undo does); the selection stays.
    std::vector<ZColourListRow> rows = colours.Rows();
    const size_t counted = std::min(rows.size(), count.rows.size());
    for (size_t i = 0; i < counted; ++i) {
        ZColourListRow& row = rows[i];
        row.cells = count.rows[i].cells;
        row.shapes = count.rows[i].shapes;
        if (count.rows[i].Used())
            row.state |= kColourRowUsed;
        else
            row.state &= ~kColourRowUsed;
    }
    colours.RestoreUndoState(rows);
    colours.RefreshAfterUndo();
}
