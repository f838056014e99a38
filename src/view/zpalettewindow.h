#pragma once
// ZPaletteWindow: the palette window, a picture view over a thread palette. Its picture is the palette's
// colour image (one bitmap pixel per cell) with the cell-flag bitmap as second plane; the view
// scales stretch every cell to the cell width and height of the palette's cell geometry. Each
// cell is drawn as a colour area with the thread code on it and the mark of its flag.
//
// The ZPalette it holds is the state of record (colours, codes, flags, selection); the planes are
// a copy kept in step for the view chain. The owner hears of clicks and requests through its
// ZNotifyTarget: kPalNotifyCellClicked (11), kPalNotifyEnlarge (1), kPalNotifyEnsureInTable (12).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/zarray.h"
#include "palette/zpalette.h"
#include "palette/zpaletteload.h"
#include "view/zpictureview.h"

class ZColourList;

// Notification codes of the palette window.
enum ZPalWinNotify : uint16_t {
    kPalNotifyEnlarge = 1,         // the window asks to be enlarged or shrunk again (right click)
    kPalNotifyCellClicked = 11,    // the left button was released over a cell
    kPalNotifyEnsureInTable = 12,  // the owner should make sure the current colour is in the table
};

// Cell geometry of the palette window in the colour selection dialog.
inline constexpr ZPaletteCellGeometry kDialogCellGeometry{60, 15, 15, 10};

// Colours of the cell drawing.
inline constexpr ZColour kPalWinBackground = 0xFFFFFF;
inline constexpr ZColour kPalWinCodeColour = 0x000000;
inline constexpr ZColour kPalWinDisabledCodeColour = 0xC0C0C0;
inline constexpr ZColour kPalWinFlagCurrent = 0x0000FF;   // red X
inline constexpr ZColour kPalWinFlagUsed = 0xFF0000;      // blue outline
inline constexpr ZColour kPalWinFlagExcluded = 0xC0C0C0;  // light grey X

// Where the parts of one cell lie, in window pixels (inclusive rectangles).
struct ZPaletteCellLayout {
    ZRect cell;       // the whole cell
    ZRect outline1;   // the cell inset by 1: first white outline
    ZRect outline2;   // the cell inset by 2: second white outline, and the frame of the flag marks
    ZRect colour;     // the colour area: code offset + 2 from the left edge to the inner right edge
    int32_t codeX;    // left of the code text: 3 pixels into the colour area
    int32_t codeTop;  // top of the code text, centred in the cell
};

class ZPaletteWindow : public ZPictureView {
public:
    ZPaletteWindow();
    ~ZPaletteWindow() override;

    // A palette window for a dialog, showing the same palette as `source`: the colour image
    // copied, a new flag bitmap, the codes read again from the source's raw code text, and the
    // given cell geometry. Null when the copy cannot be made (memory).
    static std::unique_ptr<ZPaletteWindow> MakeCopy(const ZPaletteWindow& source, const ZPaletteCellGeometry& geometry);
    // The same into this window; false (window unchanged) when the source has no palette.
    bool CopyPaletteFrom(const ZPaletteWindow& source, const ZPaletteCellGeometry& geometry);

    // --- the palette ---------------------------------------------------------------------------
    const ZPalette& Palette() const { return palette_; }
    // Loads a palette from the palette data file (grid, colours, codes, flags, the loaded cell
    // geometry) and refills the candidate list when one is given. On failure the window keeps
    // the palette it showed.
    ZPaletteLoadStatus Load(int paletteId, const std::string& dataFilePath,
                            ZLArray<ZTaggedColour>* candidates);
    // Shows a palette made elsewhere (tests, palettes built in memory); its geometry is used.
    void SetPalette(ZPalette palette);
    // Changes how cells are laid out: view scales, code offset and code font.
    void SetCellGeometry(const ZPaletteCellGeometry& geometry);
    const ZPaletteCellGeometry& CellGeometry() const { return palette_.Geometry(); }
    // While codes "0" are hidden such cells show no code and cannot be selected (default on).
    void SetHideCodeZero(bool hide);
    // A disabled window draws its codes in light grey.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // --- cells ---------------------------------------------------------------------------------
    // The cell under a window point; invalid outside the grid and outside the picture area.
    ZPaletteCell CellAt(int32_t wx, int32_t wy) const;
    // Where a cell is drawn now (it may lie outside the window).
    ZPaletteCellLayout CellLayout(int32_t x, int32_t y) const;
    // Flag not 1 and, while codes "0" are hidden, code not "0".
    bool IsSelectable(int32_t x, int32_t y) const { return palette_.IsSelectable(x, y); }

    // --- selection -----------------------------------------------------------------------------
    // Makes the cell the selected one; with scrollIntoView the cell is scrolled to the middle of
    // the window where the scroll range allows. Outside the grid the selection is cleared (false).
    bool SelectCell(int32_t x, int32_t y, bool scrollIntoView);
    void ClearSelection();
    bool HasSelection() const { return palette_.HasSelection(); }
    ZPaletteCell Selected() const { return palette_.Selected(); }
    // 0 and empty when no cell is selected.
    ZColour SelectedColour() const { return palette_.SelectedColour(); }
    const std::string& SelectedCode() const { return palette_.SelectedCode(); }
    // The first cell of the colour is selected (and scrolled into view when asked).
    bool SelectByColour(ZColour colour, bool scrollIntoView, std::string* code = nullptr);
    // The first cell of the code is selected (and scrolled into view when asked).
    bool SelectByCode(std::string_view code, bool scrollIntoView);
    // Selects the cell of the palette's "LastColor_<id>" code (or the first real code) and scrolls
    // it into view; the owner then sets the current colour from the palette. False when nothing
    // could be selected.
    bool RestoreLastColour(int paletteId);
    // The cell the mouse hovers over, and the cell of the last released click.
    ZPaletteCell HoverCell() const { return hover_; }
    ZPaletteCell ClickedCell() const { return clicked_; }

    // The search field's look-up: the first cell whose code equals the text is selected and
    // scrolled into view (true); otherwise the first cell with a real code (not empty, not "0")
    // is (false). An empty text, and "0" while such codes are hidden, match no cell.
    bool Search(std::string_view text);

    // --- marks ---------------------------------------------------------------------------------
    // Every cell of the colour to be changed gets flag 1; every other cell whose colour is the
    // colour of a colour-list row gets flag 2. Marks of an earlier call are taken away first, so
    // a colour that left the table loses its mark; the other cells keep the flag they loaded with.
    void MarkCells(std::optional<ZColour> toChange, const std::vector<ZColour>& listColours);
    void MarkCells(std::optional<ZColour> toChange, const ZColourList& list);

    // --- requests to the owner ------------------------------------------------------------------
    // Double click on a cell (the window layer reports it): the cell is selected like a click,
    // then the owner is asked to put the colour into the table (12).
    void DoubleClick(const ZMouse& mouse);
    void RequestEnlarge() { Notify(kPalNotifyEnlarge); }

    // The code of the hovered cell ("0" and nothing shown while hidden).
    std::string StatusText() const override;

protected:
    void PaintPlaneBackground(ZPaintContext& context) override;
    void ToolMouseDown(int32_t tool, const ZMouse& mouse) override;
    void ToolMouseMove(int32_t tool, const ZMouse& mouse) override;
    void ToolMouseUp(int32_t tool, const ZMouse& mouse) override;
    void EndTool(int32_t /*tool*/) override {}
    ZViewCursor CursorForTool(int32_t tool, const ZMouse& mouse) const override;

private:
    // Rebuilds the planes from the palette and lays the view out again.
    void PaletteChanged();
    // Copies the flags into the second plane.
    void SyncFlagPlane();
    // The base view's selection frame follows the selected cell.
    void SyncSelectionFrame();
    void ScrollToCentre(int32_t x, int32_t y);
    void PaintCell(ZPaintContext& context, int32_t x, int32_t y);
    bool DrawsCode(const std::string& code) const;

    ZPalette palette_;
    // The flags as loaded (0 or 3), so that marking can take earlier marks away.
    std::vector<uint8_t> loadedFlags_;
    ZPaletteCell hover_;
    ZPaletteCell pressed_;
    ZPaletteCell clicked_;
    bool enabled_ = true;
};
