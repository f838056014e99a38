#pragma once
// ZPalette: the thread palette a palette window shows and edits. A rectangular grid of cells, each
// holding one thread: its colour (a pixel of the 24-bit colour image), its thread code and a cell
// flag (a pixel of the 8-bit flag bitmap). Cells are numbered from 1 column by column, top to
// bottom within a column: number = x * height + y + 1. The model knows no window; a palette
// window draws it and forwards clicks to SelectCell.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/zarray.h"
#include "lib/zcolour.h"
#include "lib/zdib.h"

enum ZPaletteCellFlag : uint8_t {
    kCellFlagNone = 0,
    kCellFlagCurrent = 1,   // the colour about to be changed (palette window)
    kCellFlagUsed = 2,      // used in the chart's colour table (palette window)
    kCellFlagExcluded = 3,  // not offered to picture conversion (set by loading only)
};

// Pure white offers no thread to picture conversion; the candidate list holds it once, first.
inline constexpr ZColour kPaletteWhite = 0xFFFFFF;

struct ZPaletteCell {
    int32_t x = -1;
    int32_t y = -1;
    bool IsValid() const { return x >= 0 && y >= 0; }
    bool operator==(const ZPaletteCell&) const = default;
};

// How a palette window lays its cells out on screen.
struct ZPaletteCellGeometry {
    int32_t cellWidth = 13;
    int32_t cellHeight = 13;
    int32_t codeOffset = 5;      // from the cell's left edge to the colour area and the code
    int32_t codeFontHeight = 8;  // "Arial" pixel height of the codes
    bool operator==(const ZPaletteCellGeometry&) const = default;
};
// The geometry a palette load sets.
inline constexpr ZPaletteCellGeometry kLoadedCellGeometry{52, 15, 13, 10};

class ZPalette {
public:
    // Larger grids are refused: a palette is a maker's range of threads, never a picture.
    static constexpr int64_t kMaxCells = 100000;

    ZPalette() = default;
    ZPalette(ZPalette&&) noexcept = default;
    ZPalette& operator=(ZPalette&&) noexcept = default;

    // Makes the grid from a colour image of any depth (one pixel per cell): the colours become a
    // 24-bit bitmap, every flag 0, every code empty, no selection. False (palette unchanged) for
    // an empty image or more than kMaxCells cells.
    bool SetColourImage(const ZDIB& image);
    // Assigns the code text to the cells in cell-number order (see zpalettecodes.h): surplus lines
    // are ignored, cells without a line keep an empty code, "|!" sets kCellFlagExcluded.
    void SetCodeText(std::string_view text);

    int32_t Width() const { return colours_.Width(); }
    int32_t Height() const { return colours_.Height(); }
    int64_t CellCount() const { return int64_t(Width()) * Height(); }
    bool IsEmpty() const { return !colours_.HasPixels(); }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    // 1-based cell number; 0 outside the grid.
    int64_t CellNumber(int32_t x, int32_t y) const;
    ZPaletteCell CellOfNumber(int64_t number) const;

    // Outside the grid: colour 0, flag 0, empty code.
    ZColour CellColour(int32_t x, int32_t y) const;
    uint8_t CellFlag(int32_t x, int32_t y) const;
    void SetCellFlag(int32_t x, int32_t y, uint8_t flag);
    const std::string& CellCode(int32_t x, int32_t y) const;

    const ZDIB& Colors() const { return colours_; }
    const ZDIB& Flags() const { return flags_; }
    ZDIB& Flags() { return flags_; }
    // One code per cell, indexed by cell number - 1.
    const std::vector<std::string>& Codes() const { return codes_; }
    // The joined non-comment lines of the code text, kept for palette copies.
    const std::string& RawCodeText() const { return rawCodeText_; }
    // True when the code text held any line (codes are then drawn and searched).
    bool CodesPresent() const { return codesPresent_; }
    bool HideCodeZero() const { return hideCodeZero_; }
    void SetHideCodeZero(bool hide) { hideCodeZero_ = hide; }

    const ZPaletteCellGeometry& Geometry() const { return geometry_; }
    void SetGeometry(const ZPaletteCellGeometry& geometry) { geometry_ = geometry; }

    // First cell (column by column, top to bottom) whose colour equals the colour exactly.
    bool FindCellByColour(ZColour colour, ZPaletteCell* cell = nullptr, std::string* code = nullptr) const;
    // Same, and the found cell becomes the selected cell.
    bool SelectCellByColour(ZColour colour, ZPaletteCell* cell = nullptr, std::string* code = nullptr);
    // First cell whose code equals the code (case-sensitive).
    bool FindCellByCode(std::string_view code, ZPaletteCell& cell) const;
    bool FindColourByCode(std::string_view code, ZColour& colour) const;
    bool SelectByCode(std::string_view code);
    // First cell whose code is a real thread code: not empty and not "0".
    bool FindFirstCodedCell(ZPaletteCell& cell) const;

    // A cell is selectable unless it holds flag 1 or, while codes "0" are hidden, the code "0".
    bool IsSelectable(int32_t x, int32_t y) const;
    // Any cell of the grid may be selected; outside the grid clears the selection (false).
    bool SelectCell(int32_t x, int32_t y);
    void ClearSelection() { selected_ = {}; }
    ZPaletteCell Selected() const { return selected_; }
    bool HasSelection() const { return selected_.IsValid(); }
    ZColour SelectedColour() const;
    // Empty when no cell is selected.
    const std::string& SelectedCode() const;

    // White first, then every cell colour that is not white and not excluded, column by column.
    void FillCandidateList(ZLArray<ZTaggedColour>& list) const;

private:
    ZDIB colours_;
    ZDIB flags_;
    std::vector<std::string> codes_;
    std::string rawCodeText_;
    bool codesPresent_ = false;
    bool hideCodeZero_ = true;
    ZPaletteCellGeometry geometry_;
    ZPaletteCell selected_;
};
