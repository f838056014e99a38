/*
 * Draws a thread palette as a grid of scaled cells and turns mouse input into cell selection and
 * owner notifications. PaletteChanged rebuilds the view's planes from the ZPalette (colour image
 * and flag bitmap) and snapshots the loaded flags. MarkCells later restores those flags before
 * adding the current and used marks, and SyncFlagPlane copies the result into the plane. Selection
 * goes through SelectCell, which updates the palette, scrolls when asked, mirrors the cell into
 * the base view's selection frame and repaints the old and new cells. Painting walks the visible
 * bitmap pixels and draws each one as a cell placed by CellLayout.
 */
#include "view/zpalettewindow.h"

#include "palette/zmarktable.h"

#include <algorithm>
#include <cstdlib>

#include "palette/zcolourlist.h"
#include "palette/zpalettelast.h"

namespace {

// Inclusive rectangles, e.g. {0,0,9,9} and {5,5,20,20} give {5,5,9,9}; rectangles that do not
// overlap give an empty result.
ZRect Intersect(const ZRect& a, const ZRect& b) {
    return ZRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
}

// Bounds are inclusive, so right == left is one pixel wide and not empty.
bool IsEmpty(const ZRect& r) {
    return r.right < r.left || r.bottom < r.top;
}

// A rectangle too small for the inset turns empty: {0,0,3,3} inset by 2 gives left 2, right 1.
ZRect Inset(const ZRect& r, int32_t by) {
    return ZRect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// One-pixel outline clipped to `clip`.
void Frame(ZBackBuffer& buffer, const ZRect& r, const ZRect& clip, ZColour colour) {
    if (IsEmpty(r)) return;
    auto hline = [&](int32_t y) {
        // An edge outside the clip is skipped whole; the part that remains is clamped to the
        // clip's span.
        if (y < clip.top || y > clip.bottom) return;
        const int32_t x0 = std::max(r.left, clip.left);
        const int32_t x1 = std::min(r.right, clip.right);
        if (x0 <= x1) buffer.HLine(x0, x1, y, colour);
    };
    auto vline = [&](int32_t x) {
        if (x < clip.left || x > clip.right) return;
        const int32_t y0 = std::max(r.top, clip.top);
        const int32_t y1 = std::min(r.bottom, clip.bottom);
        if (y0 <= y1) buffer.VLine(x, y0, y1, colour);
    };
    hline(r.top);
    hline(r.bottom);
    vline(r.left);
    vline(r.right);
}

// A line from (x0, y0) to (x1, y1), both ends drawn, clipped to `clip`.
void Line(ZBackBuffer& buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const ZRect& clip,
          ZColour colour) {
    // Integer Bresenham stepping, with dy kept negative so that one error term serves both axes.
    // From (0,0) to (3,1) the error starts at 2, and the pixels plotted are (0,0), (1,0), (2,1),
    // (3,1).
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = -std::abs(y1 - y0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int32_t sy = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        // Clipping is tested per pixel, so the path is the same whether or not its ends lie inside
        // the clip.
        if (clip.Contains(x0, y0)) buffer.SetPixel(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int32_t e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        // Both branches can fire in one step, which makes a diagonal move.
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// An outline with both diagonals.
void Cross(ZBackBuffer& buffer, const ZRect& r, const ZRect& clip, ZColour colour) {
    Frame(buffer, r, clip, colour);
    Line(buffer, r.left, r.top, r.right, r.bottom, clip, colour);
    Line(buffer, r.right, r.top, r.left, r.bottom, clip, colour);
}

}  // namespace

ZPaletteWindow::ZPaletteWindow() {
    // Ruler numbers, when the owner turns the rulers on, go on every cell.
    SetLabelStep(1);
    SetBackgroundColour(kPalWinBackground);
    SetCellGeometry(palette_.Geometry());
}

ZPaletteWindow::~ZPaletteWindow() = default;

std::unique_ptr<ZPaletteWindow> ZPaletteWindow::MakeCopy(const ZPaletteWindow& source, const ZPaletteCellGeometry& geometry) {
    auto copy = std::make_unique<ZPaletteWindow>();
    // On failure the new window is discarded and the caller gets null.
    if (!copy->CopyPaletteFrom(source, geometry)) return nullptr;
    return copy;
}

bool ZPaletteWindow::CopyPaletteFrom(const ZPaletteWindow& source, const ZPaletteCellGeometry& geometry) {
    ZPalette palette;
    // SetColourImage makes a new flag bitmap (all 0); the code text brings back the exclusions.
    if (!palette.SetColourImage(source.palette_.Colors())) return false;
    palette.SetHideCodeZero(source.palette_.HideCodeZero());
    // Without codes in the source, the copy is left with no code text.
    if (source.palette_.CodesPresent()) palette.SetCodeText(source.palette_.RawCodeText());
    // The caller's geometry, not the source's, lays out the copy.
    palette.SetGeometry(geometry);
    // SetPalette runs PaletteChanged, which builds the copy's planes and snapshot.
    SetPalette(std::move(palette));
    return true;
}

ZPaletteLoadStatus ZPaletteWindow::Load(int paletteId, const std::string& dataFilePath,
                                 ZLArray<ZTaggedColour>* candidates) {
    const ZPaletteLoadStatus status = LoadPalette(paletteId, dataFilePath, &palette_, candidates);
    // Only a successful load rebuilds the planes, snapshot and layout.
    if (status == kPaletteLoadOk) PaletteChanged();
    return status;
}

void ZPaletteWindow::SetPalette(ZPalette palette) {
    palette_ = std::move(palette);
    PaletteChanged();
}

void ZPaletteWindow::PaletteChanged() {
    // An empty palette gives size 0, so the loops do nothing and the planes are released.
    const int32_t width = palette_.IsEmpty() ? 0 : palette_.Width();
    const int32_t height = palette_.IsEmpty() ? 0 : palette_.Height();
    loadedFlags_.assign(size_t(palette_.CellCount()), 0);
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
            loadedFlags_[size_t(palette_.CellNumber(x, y) - 1)] = palette_.CellFlag(x, y);
    // Hover, press and click positions may not exist in the new grid, so all three are reset.
    hover_ = {};
    pressed_ = {};
    clicked_ = {};
    ZPlaneSet& planes = Planes();
    // A failed Create also releases the planes, and painting then skips the window because
    // HasPixels is false.
    if (width > 0 && planes.Create(width, height, kPalWinBackground)) {
        planes.Image().CopyRect(palette_.Colors(), ZRect::FromSize(0, 0, width, height), 0, 0);
        planes.Attr1().CopyRect(palette_.Flags(), ZRect::FromSize(0, 0, width, height), 0, 0);
    } else {
        planes.Release();
    }
    SetCellGeometry(palette_.Geometry());
    PictureChanged();
    // The frame follows whatever selection the new palette carries.
    SyncSelectionFrame();
}

void ZPaletteWindow::SyncFlagPlane() {
    ZPlaneSet& planes = Planes();
    // This does nothing while the planes are released or sized for another grid.
    if (!planes.HasPixels() || planes.Width() != palette_.Width() || planes.Height() != palette_.Height())
        return;
    planes.Attr1().CopyRect(palette_.Flags(), ZRect::FromSize(0, 0, palette_.Width(), palette_.Height()), 0,
                            0);
}

void ZPaletteWindow::SetCellGeometry(const ZPaletteCellGeometry& geometry) {
    ZPaletteCellGeometry g = geometry;
    // The clamps keep the view scale at least one pixel per cell and the code offset non-negative.
    g.cellWidth = std::max(g.cellWidth, 1);
    g.cellHeight = std::max(g.cellHeight, 1);
    g.codeOffset = std::max(g.codeOffset, 0);
    g.codeFontHeight = std::max(g.codeFontHeight, 1);
    palette_.SetGeometry(g);
    // One bitmap pixel per cell is stretched to the cell size.
    SetViewScale(double(g.cellWidth), double(g.cellHeight));
}

void ZPaletteWindow::SetHideCodeZero(bool hide) {
    palette_.SetHideCodeZero(hide);
    InvalidateAll();
}

void ZPaletteWindow::SetEnabled(bool enabled) {
    enabled_ = enabled;
    InvalidateAll();
}

// --- cells -------------------------------------------------------------------------------------

ZPaletteCell ZPaletteWindow::CellAt(int32_t wx, int32_t wy) const {
    // Points in the window margin are rejected first, even if they would map into the grid.
    if (!PictureClip().Contains(wx, wy)) return {};
    const ZPoint p = WindowToBitmap(wx, wy);
    if (!palette_.Contains(p.x, p.y)) return {};
    return {p.x, p.y};
}

ZPaletteCellLayout ZPaletteWindow::CellLayout(int32_t x, int32_t y) const {
    const ZViewGeometry& g = Geometry();
    const ZPaletteCellGeometry& cells = palette_.Geometry();
    ZPaletteCellLayout layout;
    // Right and bottom are the next cell's start minus 1, so neighbouring cells touch without
    // overlapping.
    layout.cell = ZRect{g.WindowX(x), g.WindowY(y), g.WindowX(x + 1) - 1, g.WindowY(y + 1) - 1};
    layout.outline1 = Inset(layout.cell, 1);
    layout.outline2 = Inset(layout.cell, 2);
    const ZRect inner = Inset(layout.cell, 3);
    // With a cell whose left edge is 0 and a code offset of 15, the colour area starts at 17 and
    // the code text at 20.
    layout.colour = ZRect{layout.cell.left + cells.codeOffset + 2, inner.top, inner.right, inner.bottom};
    layout.codeX = layout.colour.left + 3;
    layout.codeTop = layout.cell.top + (layout.cell.Height() - cells.codeFontHeight) / 2;
    return layout;
}

// --- selection ---------------------------------------------------------------------------------

bool ZPaletteWindow::SelectCell(int32_t x, int32_t y, bool scrollIntoView) {
    // The old cell is read before selecting, so it can be repainted afterwards.
    const ZPaletteCell old = palette_.Selected();
    const bool ok = palette_.SelectCell(x, y);
    if (ok && scrollIntoView) ScrollToCentre(x, y);
    SyncSelectionFrame();
    // The rectangles are in cell (bitmap) coordinates, one cell each.
    if (old.IsValid()) Invalidate(ZRect{old.x, old.y, old.x, old.y});
    if (ok) Invalidate(ZRect{x, y, x, y});
    return ok;
}

void ZPaletteWindow::ClearSelection() {
    palette_.ClearSelection();
    SyncSelectionFrame();
    InvalidateAll();
}

bool ZPaletteWindow::SelectByColour(ZColour colour, bool scrollIntoView, std::string* code) {
    ZPaletteCell cell;
    if (!palette_.FindCellByColour(colour, &cell, code)) return false;
    return SelectCell(cell.x, cell.y, scrollIntoView);
}

bool ZPaletteWindow::SelectByCode(std::string_view code, bool scrollIntoView) {
    ZPaletteCell cell;
    if (!palette_.FindCellByCode(code, cell)) return false;
    return SelectCell(cell.x, cell.y, scrollIntoView);
}

bool ZPaletteWindow::RestoreLastColour(int paletteId) {
    // The free function sets the palette's selection; SelectCell then repeats it through the
    // window to scroll, update the frame and repaint.
    if (!::RestoreLastColour(paletteId, palette_)) return false;
    const ZPaletteCell cell = palette_.Selected();
    return SelectCell(cell.x, cell.y, true);
}

void ZPaletteWindow::ScrollToCentre(int32_t x, int32_t y) {
    // Half a page back centres the cell: cell 20 with 10 cells per page scrolls to 15.
    SetScroll(x - PageCellsX() / 2, y - PageCellsY() / 2);
}

void ZPaletteWindow::SyncSelectionFrame() {
    const ZPaletteCell cell = palette_.Selected();
    if (cell.IsValid()) {
        MutableSelection().Select(ZRect{cell.x, cell.y, cell.x, cell.y});
    } else {
        MutableSelection().Clear();
    }
}

bool ZPaletteWindow::Search(std::string_view text) {
    // An empty text would find the first empty cell, which holds no thread; a hidden "0" is no
    // thread either. Both fall back like a miss.
    ZPaletteCell cell;
    const bool usable = !text.empty() && !(palette_.HideCodeZero() && text == "0");
    if (usable && palette_.FindCellByCode(text, cell)) {
        SelectCell(cell.x, cell.y, true);
        return true;
    }
    // With no coded cell at all, the selection stays as it was, and the result is still false.
    if (palette_.FindFirstCodedCell(cell)) SelectCell(cell.x, cell.y, true);
    return false;
}

// --- marks -------------------------------------------------------------------------------------

void ZPaletteWindow::MarkCells(std::optional<ZColour> toChange, const std::vector<ZColour>& listColours) {
    std::vector<ZColour> used(listColours);
    // The sorted copy allows a binary search per cell.
    std::sort(used.begin(), used.end());
    for (int32_t x = 0; x < palette_.Width(); ++x) {
        for (int32_t y = 0; y < palette_.Height(); ++y) {
            const ZColour colour = palette_.CellColour(x, y);
            // Each cell starts from its loaded flag, which drops marks from an earlier call.
            uint8_t flag = loadedFlags_[size_t(palette_.CellNumber(x, y) - 1)];
            // The colour to change wins over the used mark when both apply.
            if (toChange && colour == *toChange) {
                flag = kCellFlagCurrent;
            } else if (std::binary_search(used.begin(), used.end(), colour)) {
                flag = kCellFlagUsed;
            }
            palette_.SetCellFlag(x, y, flag);
        }
    }
    // Flags changed only in the palette become visible to the view chain once copied into the
    // plane.
    SyncFlagPlane();
    InvalidateAll();
}

void ZPaletteWindow::MarkCells(std::optional<ZColour> toChange, const ZColourList& list) {
    std::vector<ZColour> colours;
    colours.reserve(size_t(list.Count()));
    for (const ZColourListRow& row : list.Rows()) colours.push_back(row.colour);
    MarkCells(toChange, colours);
}

// --- mouse -------------------------------------------------------------------------------------

void ZPaletteWindow::ToolMouseDown(int32_t /*tool*/, const ZMouse& mouse) {
    // The pressed cell is recorded for every button, even though only the left one selects.
    pressed_ = CellAt(mouse.x, mouse.y);
    if (mouse.button != kButtonLeft) return;
    // A click outside every cell, or on a cell that cannot be chosen, leaves the selection.
    if (pressed_.IsValid() && IsSelectable(pressed_.x, pressed_.y)) SelectCell(pressed_.x, pressed_.y, false);
}

void ZPaletteWindow::ToolMouseMove(int32_t /*tool*/, const ZMouse& mouse) {
    hover_ = CellAt(mouse.x, mouse.y);
}

void ZPaletteWindow::ToolMouseUp(int32_t /*tool*/, const ZMouse& mouse) {
    const ZPaletteCell cell = CellAt(mouse.x, mouse.y);
    // A right release asks to enlarge wherever it lands, even outside the cells.
    if (mouse.button == kButtonRight) {
        Notify(kPalNotifyEnlarge);
        return;
    }
    if (mouse.button != kButtonLeft || !cell.IsValid()) return;
    // The cell is stored before notifying, so the owner can read it through ClickedCell.
    clicked_ = cell;
    Notify(kPalNotifyCellClicked);
}

void ZPaletteWindow::DoubleClick(const ZMouse& mouse) {
    const ZPaletteCell cell = CellAt(mouse.x, mouse.y);
    // Unselectable cells, such as hidden "0" cells or flag 1, ignore the double click.
    if (!cell.IsValid() || !IsSelectable(cell.x, cell.y)) return;
    SelectCell(cell.x, cell.y, false);
    clicked_ = cell;
    Notify(kPalNotifyEnsureInTable);
}

ZViewCursor ZPaletteWindow::CursorForTool(int32_t /*tool*/, const ZMouse& /*mouse*/) const {
    return ZViewCursor::kArrow;
}

std::string ZPaletteWindow::StatusText() const {
    if (!hover_.IsValid()) return std::string();
    const std::string& code = palette_.CellCode(hover_.x, hover_.y);
    // Empty codes, and "0" while hidden, give an empty status text.
    return DrawsCode(code) ? code : std::string();
}

bool ZPaletteWindow::DrawsCode(const std::string& code) const {
    return palette_.CodesPresent() && !code.empty() && !(palette_.HideCodeZero() && code == "0");
}

// --- painting ----------------------------------------------------------------------------------

void ZPaletteWindow::PaintPlaneBackground(ZPaintContext& context) {
    const ZRect pixels = context.visiblePixels;
    if (palette_.IsEmpty() || !Planes().HasPixels() || IsEmpty(pixels)) return;
    const ZViewGeometry& g = context.geometry;
    // The visible pixel range is turned into a window rectangle covering whole cells, then clipped
    // to the picture area.
    const ZRect area = Intersect(ZRect{g.WindowX(pixels.left), g.WindowY(pixels.top),
                                       g.WindowX(pixels.right + 1) - 1, g.WindowY(pixels.bottom + 1) - 1},
                                 context.pictureClip);
    if (IsEmpty(area)) return;
    // One background fill goes under all cells; each cell then paints over it.
    context.buffer.FillRect(area, kPalWinBackground);
    for (int32_t x = pixels.left; x <= pixels.right; ++x)
        for (int32_t y = pixels.top; y <= pixels.bottom; ++y) PaintCell(context, x, y);
}

void ZPaletteWindow::PaintCell(ZPaintContext& context, int32_t x, int32_t y) {
    const ZPaletteCellLayout layout = CellLayout(x, y);
    const ZRect clip = context.pictureClip;
    ZBackBuffer& buffer = context.buffer;
    // Both outlines are painted in the background colour, so the flag mark drawn on outline2 below
    // sits on a clean ring.
    Frame(buffer, layout.outline1, clip, kPalWinBackground);
    Frame(buffer, layout.outline2, clip, kPalWinBackground);
    const ZRect colourArea = Intersect(layout.colour, clip);
    if (!IsEmpty(colourArea)) buffer.FillRect(colourArea, palette_.CellColour(x, y));

    const std::string& code = palette_.CellCode(x, y);
    // Without a drawing surface, cells show only colour and marks.
    if (context.surface != nullptr && DrawsCode(code) && !IsEmpty(colourArea)) {
        ZDrawSurface& surface = *context.surface;
        // Long codes stop at the colour area's edge instead of running into the next cell.
        surface.SetClip(colourArea);
        // Black on light swatches, white on dark ones, so every code stays readable.
        surface.SetTextColour(enabled_ ? MarkTextColour(palette_.CellColour(x, y)) : kPalWinDisabledCodeColour);
        surface.SetBackMode(ZBackMode::kTransparent);
        surface.DrawText(layout.codeX, layout.codeTop, code,
                         ZFont{"Arial", palette_.Geometry().codeFontHeight}, kTextLeft | kTextTop);
        surface.ClearClip();
    }

    // Loaded flag 0, and any value not listed, draws no mark.
    switch (palette_.CellFlag(x, y)) {
        case kCellFlagCurrent:
            Cross(buffer, layout.outline2, clip, kPalWinFlagCurrent);
            break;
        case kCellFlagUsed:
            Frame(buffer, layout.outline2, clip, kPalWinFlagUsed);
            break;
        case kCellFlagExcluded:
            Cross(buffer, layout.outline2, clip, kPalWinFlagExcluded);
            break;
        default:
            break;
    }
}
