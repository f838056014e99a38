/*
 * Draws the ForApps parts of a chart page and its key onto a drawing surface: one mark character
 * per cell, the grid, the marking of cells repeated from neighbouring pages, and the key's samples
 * and names. The chart-part functions read paper positions from one ZAppsPageCells by a pixel's
 * offset from part.left and part.top, stepping two pixels per cell. Functions that change the text
 * colour or background mode set them back before returning.
 */
#include "print/zprintsthapps.h"

#include <algorithm>

#include "document/zcell.h"
#include "palette/zmarktable.h"
#include "print/zprintmarkchar.h"
#include "render/zcellpainter.h"
#include "document/zplaneset.h"

namespace {

// Clamps an index into edges to its last entry, the part's far end: a part of 5 pixels has 6
// entries, so the cell at offset 4 asks for index 6 and gets 5, ending at the part's end.
size_t Edge(const std::vector<int32_t>& edges, size_t i) {
    return std::min(i, edges.size() - 1);
}

}  // namespace

void DrawAppsMarks(ZDrawSurface& surface, const ZPlaneSet& planes, const ZMarkTable& marks,
                   const ZAppsPageCells& cells, bool fill) {
    const ZRect& part = cells.part;
    const ZColour previousText = surface.TextColour();
    const ZBackMode previousMode = surface.BackMode();
    // Transparent so that the characters leave the cell fill under them visible.
    surface.SetBackMode(ZBackMode::kTransparent);
    for (int32_t py = part.top; py <= part.bottom; py += 2) {
        for (int32_t px = part.left; px <= part.right; px += 2) {
            ZCellValues values;
            // Quarter q lies at x q & 1 and y q >> 1 within cell (px / 2, py / 2).
            for (int q = 0; q < 4; ++q)
                values.quarters[q] = ReadQuarter(planes, px / 2, py / 2, q & 1, q >> 1);
            if (!values.ShowsMark()) continue;
            ZColour textColour = 0;
            // The mark and its text colour come from the top-left quarter's colour index and
            // colour alone.
            const ZMark mark =
                marks.MarkOf(values.quarters[0].colourIndex, values.quarters[0].colour, textColour);
            ZMarkCharacter character;
            if (!MarkCharacter(mark, character)) continue;
            const size_t ix = size_t(px - part.left), iy = size_t(py - part.top);
            // The cell spans from its first pixel's edge to one before the edge two pixels on, as
            // an inclusive rectangle.
            const ZRect cell{cells.xs[ix], cells.ys[iy], cells.xs[Edge(cells.xs, ix + 2)] - 1,
                             cells.ys[Edge(cells.ys, iy + 2)] - 1};
            surface.SetTextColour(fill ? textColour : 0x000000);
            DrawMarkCharacter(surface, cell, character);
        }
    }
    surface.SetTextColour(previousText);
    surface.SetBackMode(previousMode);
}

void DrawAppsGrid(ZDrawSurface& surface, const ZAppsPageCells& cells) {
    const ZRect& part = cells.part;
    const int32_t left = cells.xs.front(), right = cells.xs.back();
    const int32_t top = cells.ys.front(), bottom = cells.ys.back();
    ZPenBrushSaver saver(surface);
    // Pass 0 draws the thin edges and pass 1 the thick ones, so the pen is set only twice; each
    // edge belongs to just one pass.
    for (int pass = 0; pass < 2; ++pass) {
        const bool thick = pass == 1;
        surface.SetPen(ZPen{kAppsGridColour, thick ? kAppsThickGridWidth : 1, ZPenStyle::kSolid});
        // Pixel index 20 n is the edge before cell 10 n.
        for (int32_t px = part.left; px <= part.right + 1; px += 2) {
            if ((px % 20 == 0) != thick) continue;
            const int32_t x = cells.xs[size_t(px - part.left)];
            surface.Line(x, top, x, bottom);
        }
        for (int32_t py = part.top; py <= part.bottom + 1; py += 2) {
            if ((py % 20 == 0) != thick) continue;
            const int32_t y = cells.ys[size_t(py - part.top)];
            surface.Line(left, y, right, y);
        }
    }
    // No brush so the outline leaves the cells unfilled; the pen is still the thick one of the
    // last pass, so the outline is thick.
    surface.SetBrush(ZBrush::None());
    surface.Rectangle(ZRect{left, top, right, bottom});
}

void DrawAppsRepeatedShade(ZDrawSurface& surface, const ZAppsPageCells& cells,
                           const ZPrintSthRepeats& repeats) {
    const int32_t left = cells.xs.front(), right = cells.xs.back();
    const int32_t top = cells.ys.front(), bottom = cells.ys.back();
    // The first repeats.columns pixels came from the page before, and xs at that offset is where
    // new cells begin: 4 repeated pixels shade two cells across the full height.
    if (repeats.columns > 0)
        surface.FillRect(ZRect{left, top, cells.xs[Edge(cells.xs, size_t(repeats.columns))] - 1, bottom - 1},
                         kAppsRepeatedShade);
    if (repeats.rows > 0)
        surface.FillRect(ZRect{left, top, right - 1, cells.ys[Edge(cells.ys, size_t(repeats.rows))] - 1},
                         kAppsRepeatedShade);
}

void DrawAppsRepeatedEdge(ZDrawSurface& surface, const ZAppsPageCells& cells,
                          const ZPrintSthRepeats& repeats) {
    ZPenBrushSaver saver(surface);
    surface.SetPen(ZPen{kAppsRepeatedEdge, 10, ZPenStyle::kDash});
    const int32_t left = cells.xs.front(), right = cells.xs.back();
    const int32_t top = cells.ys.front(), bottom = cells.ys.back();
    if (repeats.columns > 0) {
        // The dashed line falls on the boundary where the shade would end.
        const int32_t x = cells.xs[Edge(cells.xs, size_t(repeats.columns))];
        surface.Line(x, top, x, bottom);
    }
    if (repeats.rows > 0) {
        const int32_t y = cells.ys[Edge(cells.ys, size_t(repeats.rows))];
        surface.Line(left, y, right, y);
    }
}

void DrawAppsKeySample(ZDrawSurface& surface, const ZRect& sample, const ZCountTableRow& item, bool fill) {
    ZPenBrushSaver saver(surface);
    surface.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
    // A 1-wide black outline around the thread's colour, or around white without fill.
    surface.SetBrush(fill ? ZBrush::Solid(item.thread.colour) : ZBrush::Solid(0xFFFFFF));
    surface.Rectangle(sample);
    ZMarkCharacter character;
    // Without a mark character the sample is the bare box.
    if (!MarkCharacter(item.thread.mark, character)) return;
    const ZColour previousText = surface.TextColour();
    surface.SetTextColour(fill ? item.MarkTextColour() : 0x000000);
    DrawMarkCharacter(surface, sample, character);
    surface.SetTextColour(previousText);
}

void DrawAppsKeyName(ZDrawSurface& surface, int32_t x, int32_t top, int32_t right, const std::string& name,
                     const ZFont& font) {
    // Nothing is drawn for an empty name or when no room is left before right.
    if (name.empty() || right <= x) return;
    std::string text = name;
    if (surface.MeasureTextUtf8(text, font).cx > right - x) {
        // Drop whole UTF-8 characters from the end until the name and the ellipsis fit.
        const std::string ellipsis = "\u2026";
        while (!text.empty()) {
            // Each round drops one byte, then any continuation bytes (10xxxxxx), then the lead
            // byte (11xxxxxx): for "aé", bytes C3 A9 go and "a" stays.
            do {
                text.pop_back();
            } while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
            if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) text.pop_back();
            // Stops at the longest prefix that fits with the ellipsis; if none fits, only the
            // ellipsis is drawn.
            if (surface.MeasureTextUtf8(text + ellipsis, font).cx <= right - x) break;
        }
        text += ellipsis;
    }
    surface.DrawTextUtf8(x, top, text, font);
}
