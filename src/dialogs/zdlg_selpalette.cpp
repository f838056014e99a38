#include "dialogs/zdlg_selpalette.h"

#include <algorithm>

#include "lib/zdrawsurface.h"

bool CopyPaletteForDialog(const ZPalette& source, const ZPaletteCellGeometry& geometry, ZPalette& copy) {
    copy = ZPalette();
    copy.SetGeometry(geometry);
    if (source.IsEmpty() || !copy.SetColorImage(source.Colors())) return false;
    copy.SetCodeText(source.RawCodeText());
    copy.SetHideCodeZero(source.HideCodeZero());
    return true;
}

void MarkPaletteCells(ZPalette& palette, ZColor colourToChange, const std::vector<ZColor>& coloursInUse) {
    for (int32_t x = 0; x < palette.Width(); ++x) {
        for (int32_t y = 0; y < palette.Height(); ++y) {
            const ZColor colour = palette.CellColor(x, y);
            if (colour == colourToChange) {
                palette.SetCellFlag(x, y, kCellFlagCurrent);
            } else if (std::find(coloursInUse.begin(), coloursInUse.end(), colour) != coloursInUse.end()) {
                palette.SetCellFlag(x, y, kCellFlagUsed);
            }
        }
    }
}

bool IsChoosableCell(const ZPalette& palette, int32_t x, int32_t y) {
    if (!palette.IsSelectable(x, y)) return false;
    return !palette.CodesPresent() || !palette.CellCode(x, y).empty();
}

ZPaletteCell FirstOfferedCell(const ZPalette& palette, ZColor avoid) {
    for (int32_t x = 0; x < palette.Width(); ++x) {
        for (int32_t y = 0; y < palette.Height(); ++y) {
            const ZColor colour = palette.CellColor(x, y);
            if (colour != avoid && colour != kPaletteWhite && IsChoosableCell(palette, x, y)) return {x, y};
        }
    }
    return {};
}

ZRect PaletteCellRect(const ZPaletteCellGeometry& geometry, int32_t x, int32_t y) {
    return ZRect::FromSize(x * geometry.cellWidth, y * geometry.cellHeight, geometry.cellWidth, geometry.cellHeight);
}

int32_t PaletteContentWidth(const ZPalette& palette) {
    return palette.IsEmpty() ? 0 : palette.Width() * palette.Geometry().cellWidth;
}

int32_t PaletteContentHeight(const ZPalette& palette) {
    return palette.IsEmpty() ? 0 : palette.Height() * palette.Geometry().cellHeight;
}

ZPaletteCell PaletteCellAt(const ZPalette& palette, int32_t px, int32_t py) {
    const ZPaletteCellGeometry& g = palette.Geometry();
    if (px < 0 || py < 0 || g.cellWidth <= 0 || g.cellHeight <= 0) return {};
    const int32_t x = px / g.cellWidth, y = py / g.cellHeight;
    return palette.Contains(x, y) ? ZPaletteCell{x, y} : ZPaletteCell{};
}

namespace {

ZRect Inset(const ZRect& r, int32_t by) {
    return ZRect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void Cross(ZDrawSurface& surface, const ZRect& r, ZColor colour, bool diagonals) {
    surface.FrameRect(r, colour);
    if (!diagonals) return;
    surface.SetPen(ZPen{colour, 1, ZPenStyle::kSolid});
    surface.Line(r.left, r.top, r.right, r.bottom);
    surface.Line(r.left, r.bottom, r.right, r.top);
}

}  // namespace

void DrawPaletteCells(ZDrawSurface& surface, const ZPalette& palette, const ZRect& visible, int32_t originX,
                      int32_t originY, bool enabled) {
    const ZPaletteCellGeometry& g = palette.Geometry();
    if (palette.IsEmpty() || g.cellWidth <= 0 || g.cellHeight <= 0) return;
    const int32_t x0 = std::max(0, visible.left / g.cellWidth);
    const int32_t y0 = std::max(0, visible.top / g.cellHeight);
    const int32_t x1 = std::min(palette.Width() - 1, visible.right / g.cellWidth);
    const int32_t y1 = std::min(palette.Height() - 1, visible.bottom / g.cellHeight);
    const ZPen savedPen = surface.Pen();
    const ZColor savedText = surface.TextColor();
    ZFont codeFont;
    codeFont.face = "Arial";
    codeFont.height = g.codeFontHeight;
    surface.SetTextColor(enabled ? 0x000000 : 0xC0C0C0);
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            ZRect cell = PaletteCellRect(g, x, y);
            cell = ZRect{cell.left + originX, cell.top + originY, cell.right + originX, cell.bottom + originY};
            surface.FillRect(cell, 0xFFFFFF);
            surface.FrameRect(Inset(cell, 1), 0xFFFFFF);
            surface.FrameRect(Inset(cell, 2), 0xFFFFFF);
            const ZRect inner = Inset(cell, 2);
            const ZRect colourArea{cell.left + g.codeOffset + 2, inner.top + 1, inner.right - 1, inner.bottom - 1};
            if (colourArea.left <= colourArea.right && colourArea.top <= colourArea.bottom)
                surface.FillRect(colourArea, palette.CellColor(x, y));
            const std::string& code = palette.CellCode(x, y);
            if (palette.CodesPresent() && !code.empty() && code != "0") {
                surface.SetClip(inner);
                surface.DrawText(colourArea.left + 3, cell.top + (g.cellHeight - g.codeFontHeight) / 2, code, codeFont,
                                 kTextLeft | kTextTop);
                surface.ClearClip();
            }
            switch (palette.CellFlag(x, y)) {
                case kCellFlagCurrent:
                    Cross(surface, inner, 0x0000FF, true);
                    break;
                case kCellFlagUsed:
                    Cross(surface, inner, 0xFF0000, false);
                    break;
                case kCellFlagExcluded:
                    Cross(surface, inner, 0xC0C0C0, true);
                    break;
                default:
                    break;
            }
            if (palette.Selected() == ZPaletteCell{x, y}) {
                surface.FrameRect(cell, 0x000000);
                surface.FrameRect(Inset(cell, 1), 0x000000);
            }
        }
    }
    surface.SetPen(savedPen);
    surface.SetTextColor(savedText);
}
