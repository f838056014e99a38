/*
 * Holds a palette grid as a 24-bit colour bitmap, an 8-bit flag bitmap of the same size and one
 * code string per cell. SetColourImage sizes all three, and SetCodeText must follow it, since it
 * fills only as many codes as codes_ already has slots. Index number − 1 in codes_ and pixel (x,
 * y) meet through CellNumber and CellOfNumber. Searches by colour or code scan in cell-number
 * order and return the first match. The selection is one cell in selected_; it is (-1, -1) when
 * cleared.
 */
#include "palette/zpalette.h"

#include "palette/zpalettecodes.h"

namespace {

// Returned by reference for cells outside the grid or with no selection, so it must outlive every
// call.
const std::string kNoCode;

}  // namespace

bool ZPalette::SetColourImage(const ZDIB& image) {
    if (!image.HasPixels()) return false;
    // Multiplied in 64 bits so two large 32-bit sides cannot overflow before the limit check; 400
    // × 300 = 120000 is refused.
    const int64_t cells = int64_t(image.Width()) * image.Height();
    if (cells > kMaxCells) return false;

    // Both bitmaps are built in locals and moved into the members only after every step succeeds,
    // which is what leaves the old palette intact on failure.
    ZDIB colours;
    ZDIB flags;
    flags.SetFlags(ZDIB::kFlagZeroFill);
    if (!colours.Create(image.Width(), image.Height(), 24)) return false;
    if (!flags.Create(image.Width(), image.Height(), 8)) return false;
    // CopyRect converts through colours when the image is indexed.
    colours.CopyRect(image, ZRect::FromSize(0, 0, image.Width(), image.Height()), 0, 0);
    flags.Fill(kCellFlagNone);

    colours_ = std::move(colours);
    flags_ = std::move(flags);
    codes_.assign(size_t(cells), std::string());
    rawCodeText_.clear();
    codesPresent_ = false;
    // The old selection may lie outside the new grid.
    selected_ = {};
    return true;
}

void ZPalette::SetCodeText(std::string_view text) {
    // Resetting every code and flag first leaves cells beyond the last line empty, and also wipes
    // any current or used flags the window had set.
    for (std::string& code : codes_) code.clear();
    flags_.Fill(kCellFlagNone);
    rawCodeText_.clear();
    rawCodeText_.reserve(text.size());
    // Lines are assigned as they are read, so a long text never becomes a long list of lines.
    size_t kept = 0;
    ForEachCodeTextLine(text, [this, &kept](std::string_view line) {
        if (kept > 0) rawCodeText_.push_back('\n');
        rawCodeText_ += line;
        if (kept < codes_.size()) {
            ZPaletteCodeLine parsed = ParseCodeLine(line);
            codes_[kept] = std::move(parsed.code);
            if (parsed.excluded) {
                // kept counts from 0 and cell numbers from 1, so the first line goes to cell 1 at
                // (0, 0).
                const ZPaletteCell cell = CellOfNumber(int64_t(kept) + 1);
                flags_.SetRaw(cell.x, cell.y, kCellFlagExcluded);
            }
        }
        ++kept;
    });
    codesPresent_ = kept > 0;
}

int64_t ZPalette::CellNumber(int32_t x, int32_t y) const {
    if (!Contains(x, y)) return 0;
    // Column by column: with height 20, cell (2, 3) is 2 × 20 + 3 + 1 = 44.
    return int64_t(x) * Height() + y + 1;
}

ZPaletteCell ZPalette::CellOfNumber(int64_t number) const {
    if (number < 1 || number > CellCount()) return {};
    const int64_t index = number - 1;
    // Inverse of CellNumber: with height 20, number 44 gives index 43, so x = 2 and y = 3.
    return {int32_t(index / Height()), int32_t(index % Height())};
}

ZColour ZPalette::CellColour(int32_t x, int32_t y) const {
    return Contains(x, y) ? colours_.GetRaw(x, y) : 0;
}

uint8_t ZPalette::CellFlag(int32_t x, int32_t y) const {
    return Contains(x, y) ? uint8_t(flags_.GetRaw(x, y)) : 0;
}

void ZPalette::SetCellFlag(int32_t x, int32_t y, uint8_t flag) {
    if (Contains(x, y)) flags_.SetRaw(x, y, flag);
}

const std::string& ZPalette::CellCode(int32_t x, int32_t y) const {
    const int64_t number = CellNumber(x, y);
    return number > 0 ? codes_[size_t(number - 1)] : kNoCode;
}

bool ZPalette::FindCellByColour(ZColour colour, ZPaletteCell* cell, std::string* code) const {
    for (int32_t x = 0; x < Width(); ++x) {
        for (int32_t y = 0; y < Height(); ++y) {
            // x outer and y inner follows cell-number order, so the lowest-numbered cell with
            // exactly this value wins.
            if (colours_.GetRaw(x, y) != colour) continue;
            if (cell) *cell = {x, y};
            if (code) *code = CellCode(x, y);
            return true;
        }
    }
    return false;
}

bool ZPalette::SelectCellByColour(ZColour colour, ZPaletteCell* cell, std::string* code) {
    ZPaletteCell found;
    if (!FindCellByColour(colour, &found, code)) return false;
    selected_ = found;
    if (cell) *cell = found;
    return true;
}

bool ZPalette::FindCellByCode(std::string_view code, ZPaletteCell& cell) const {
    // Codes are stored in cell-number order, which is the scan order.
    for (size_t i = 0; i < codes_.size(); ++i) {
        if (codes_[i] == code) {
            cell = CellOfNumber(int64_t(i) + 1);
            return true;
        }
    }
    return false;
}

bool ZPalette::FindColourByCode(std::string_view code, ZColour& colour) const {
    ZPaletteCell cell;
    if (!FindCellByCode(code, cell)) return false;
    colour = CellColour(cell.x, cell.y);
    return true;
}

bool ZPalette::SelectByCode(std::string_view code) {
    ZPaletteCell cell;
    if (!FindCellByCode(code, cell)) return false;
    selected_ = cell;
    return true;
}

bool ZPalette::FindFirstCodedCell(ZPaletteCell& cell) const {
    for (size_t i = 0; i < codes_.size(); ++i) {
        // Code "0" counts as no thread here, like the cells IsSelectable hides.
        if (!codes_[i].empty() && codes_[i] != "0") {
            cell = CellOfNumber(int64_t(i) + 1);
            return true;
        }
    }
    return false;
}

bool ZPalette::IsSelectable(int32_t x, int32_t y) const {
    if (!Contains(x, y)) return false;
    if (CellFlag(x, y) == kCellFlagCurrent) return false;
    return !(hideCodeZero_ && CellCode(x, y) == "0");
}

bool ZPalette::SelectCell(int32_t x, int32_t y) {
    if (!Contains(x, y)) {
        selected_ = {};
        return false;
    }
    selected_ = {x, y};
    return true;
}

ZColour ZPalette::SelectedColour() const {
    return HasSelection() ? CellColour(selected_.x, selected_.y) : 0;
}

const std::string& ZPalette::SelectedCode() const {
    return HasSelection() ? CellCode(selected_.x, selected_.y) : kNoCode;
}

void ZPalette::FillCandidateList(ZLArray<ZTaggedColour>& list) const {
    list.clear();
    list.reserve(size_t(CellCount()) + 1);
    // White leads once with tag 0; white cells met in the scan are skipped, while repeated
    // non-white colours are each added.
    list.push_back({kPaletteWhite, 0});
    for (int32_t x = 0; x < Width(); ++x) {
        for (int32_t y = 0; y < Height(); ++y) {
            const ZColour colour = colours_.GetRaw(x, y);
            if (colour == kPaletteWhite || flags_.GetRaw(x, y) == kCellFlagExcluded) continue;
            list.push_back({colour, 0});
        }
    }
}
