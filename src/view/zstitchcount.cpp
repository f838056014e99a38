#include "view/zstitchcount.h"

#include <algorithm>
#include <array>

#include "palette/zcolorlistbox.h"
#include "palette/zmarktable.h"
#include "view/zplaneset.h"
#include "view/zshapeset.h"

namespace {

// The colours of the list, each once, numbered in order of first appearance; rows that share a
// colour share its counts. The look-up runs once per run of equal cells, so it is an open-
// addressing table of a few hundred slots rather than a node-based map.
class ColourSlots {
public:
    explicit ColourSlots(const ZListBox_Col& colours) {
        size_t capacity = 16;
        while (capacity < 4 * size_t(colours.Count())) capacity *= 2;
        mask_ = capacity - 1;
        keys_.assign(capacity, 0);
        values_.assign(capacity, kEmpty);
        slotOfRow.reserve(size_t(colours.Count()));
        for (const ZLBItem_Col& row : colours.Rows()) {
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
    size_t Find(ZColor colour) const {
        const size_t value = values_[Probe(colour)];
        return value == kEmpty ? count_ : value;
    }

    std::vector<size_t> slotOfRow;

private:
    static constexpr size_t kEmpty = ~size_t(0);
    // The position holding the colour, or the empty one where it would go.
    size_t Probe(ZColor colour) const {
        size_t at = (uint32_t(colour) * 0x9E3779B1u >> 7) & mask_;
        while (values_[at] != kEmpty && keys_[at] != colour) at = (at + 1) & mask_;
        return at;
    }

    size_t mask_ = 0;
    size_t count_ = 0;
    std::vector<ZColor> keys_;
    std::vector<size_t> values_;
};

// Cells per slot whose top-left quarter holds the slot's colour.
std::vector<int32_t> CountCells(const ZPlaneSet& planes, int32_t unit, const ColourSlots& slots) {
    std::vector<int32_t> cells(slots.Count() + 1, 0);
    const ZDIB& image = planes.Image();
    // Neighbouring cells mostly share a colour: cells are counted per run of one colour, so the
    // look-up and the add happen once a run.
    ZColor runColour = 0;
    size_t runSlot = slots.Find(0);
    int32_t run = 0;
    auto add = [&](ZColor colour) {
        if (colour != runColour) {
            cells[runSlot] += run;
            run = 0;
            runColour = colour;
            runSlot = slots.Find(colour);
        }
        ++run;
    };
    if (image.BitsPerPixel() == 24) {
        // Straight from the row bytes, in a loop without calls so the run stays in registers.
        const size_t step = 3 * size_t(unit);
        const size_t rowBytes = 3 * size_t(image.Width());
        for (int32_t y = 0; y < image.Height(); y += unit) {
            const uint8_t* row = image.Row(y);
            for (size_t i = 0; i < rowBytes; i += step) add(ZRgb(row[i + 2], row[i + 1], row[i]));
        }
    } else {
        for (int32_t y = 0; y < image.Height(); y += unit)
            for (int32_t x = 0; x < image.Width(); x += unit) add(image.GetColor(x, y));
    }
    cells[runSlot] += run;
    cells.pop_back();  // colours without a row
    return cells;
}

}  // namespace

ZStitchCount CountStitches(const ZPlaneSet& planes, int32_t cellUnit, const ZShapeSet& shapes,
                           const ZListBox_Col& colours, const ZStitch_MarkTable& marks, ZColor clothColour) {
    ZStitchCount count;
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

        for (int32_t kind = kStitchKindCells; kind <= kStitchKindLast; ++kind) {
            if (kind == kStitchKindCutLine) continue;
            bool headerAdded = false;
            for (int i = 0; i < n; ++i) {
                const ZLBItem_Col& row = colours.Row(i);
                const size_t slot = slots.slotOfRow[size_t(i)];
                int32_t d;
                if (kind == kStitchKindCells) {
                    d = row.colour == clothColour ? 0 : cells[slot];
                    count.rows[size_t(i)].cells = d;
                } else {
                    d = shapeCounts[size_t(kind)][slot];
                    count.rows[size_t(i)].shapes += d;
                }
                count.total += d;
                if (d <= 0) continue;
                if (!headerAdded) {
                    count.table.push_back(ZStitch_ColTable_Item::Header(kind));
                    headerAdded = true;
                }
                ZLinePattern pattern;
                marks.Find(row.colour, &pattern);
                count.table.push_back(
                    ZStitch_ColTable_Item::Thread(kind, row.colour, d, row.mark, row.threadCode, pattern));
            }
        }
    }

    count.cutLines = int32_t(shapes.CountCategory(kStitchKindCutLine));
    if (count.cutLines > 0) {
        count.table.push_back(ZStitch_ColTable_Item::Header(kStitchKindCutLine));
        count.table.push_back(ZStitch_ColTable_Item::Thread(kStitchKindCutLine, kCutLineRowColour,
                                                            count.cutLines, kBlankMark, std::string(),
                                                            kCutLineRowPattern));
    }
    for (const ZStitchCountRow& row : count.rows)
        if (row.Used()) ++count.usedColours;
    return count;
}

std::string StitchCountText(const ZStitchCountRow& row) {
    std::string text = std::to_string(row.cells);
    if (row.shapes > 0) text += "+" + std::to_string(row.shapes);
    return text;
}

std::string ColourTotalText(int32_t usedColours, int32_t total, int language) {
    if (language == 1)
        return " 全 " + std::to_string(usedColours) + " 色 / " + std::to_string(total) + " Count";
    return " Total " + std::to_string(usedColours) + " Color / " + std::to_string(total) + " Count";
}

void ApplyStitchCount(const ZStitchCount& count, ZListBox_Col& colours) {
    // The list lets its rows be replaced as a whole (what its undo does); the selection stays.
    std::vector<ZLBItem_Col> rows = colours.Rows();
    const size_t counted = std::min(rows.size(), count.rows.size());
    for (size_t i = 0; i < counted; ++i) {
        ZLBItem_Col& row = rows[i];
        row.text = ReplaceRowColumn(row.text, kColumnCount, ZStr(StitchCountText(count.rows[i])));
        if (count.rows[i].Used())
            row.state |= kColourRowUsed;
        else
            row.state &= ~kColourRowUsed;
    }
    colours.RestoreUndoState(rows);
    colours.RefreshAfterUndo();
}
