#include "view/zstitchcount.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "palette/zcolorlistbox.h"
#include "palette/zmarktable.h"
#include "view/zplaneset.h"
#include "view/zshapeset.h"

namespace {

// The colours of the list, each once, numbered in order of first appearance; rows that share a
// colour share its counts.
struct ColourSlots {
    std::unordered_map<ZColor, size_t> slotOf;
    std::vector<size_t> slotOfRow;

    explicit ColourSlots(const ZListBox_Col& colours) {
        slotOfRow.reserve(size_t(colours.Count()));
        for (const ZLBItem_Col& row : colours.Rows()) {
            const auto inserted = slotOf.emplace(row.colour, slotOf.size());
            slotOfRow.push_back(inserted.first->second);
        }
    }
    size_t Count() const { return slotOf.size(); }
    // The slot of a colour; Count() when no row has it.
    size_t Find(ZColor colour) const {
        const auto found = slotOf.find(colour);
        return found == slotOf.end() ? Count() : found->second;
    }
};

// Cells per slot whose top-left quarter holds the slot's colour.
std::vector<int32_t> CountCells(const ZPlaneSet& planes, int32_t unit, const ColourSlots& slots) {
    std::vector<int32_t> cells(slots.Count() + 1, 0);
    const ZDIB& image = planes.Image();
    const bool direct = image.BitsPerPixel() == 24;
    // Neighbouring cells mostly share a colour: remember the last look-up.
    ZColor lastColour = 0;
    size_t lastSlot = slots.Find(0);
    for (int32_t y = 0; y < image.Height(); y += unit) {
        const uint8_t* row = direct ? image.Row(y) : nullptr;
        for (int32_t x = 0; x < image.Width(); x += unit) {
            ZColor colour;
            if (direct) {
                const uint8_t* p = row + 3 * size_t(x);
                colour = ZRgb(p[2], p[1], p[0]);
            } else {
                colour = image.GetColor(x, y);
            }
            if (colour != lastColour) {
                lastColour = colour;
                lastSlot = slots.Find(colour);
            }
            ++cells[lastSlot];
        }
    }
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
