// Painting of ZPictureView: every paint composes the visible part of the picture into the back buffer
// at screen resolution, the chart's layers drawn by the chart renderer and the view's own state
// (outside area, selection frame, rulers) here. Work follows the visible cells, never the chart's size.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "view/zpictureview.h"
#include "view/zstitchpaint.h"

void ZPictureView::Paint(ZDrawSurface* surface) {
    if (geometry_.pictureWidth != planes_->Width() || geometry_.pictureHeight != planes_->Height())
        PictureChanged();
    if (back_.Width() != geometry_.clientWidth || back_.Height() != geometry_.clientHeight)
        back_.Resize(geometry_.clientWidth, geometry_.clientHeight);
    if (back_.Width() == 0 || back_.Height() == 0) return;
    ZPaintContext context{
        back_, surface, geometry_, geometry_.VisibleCells(), geometry_.VisiblePixels(), PictureClip()};
    PaintPictureArea(context);
    PaintRulers(context);
}

void ZPictureView::PaintPictureArea(ZPaintContext& context) {
    PaintOutsidePicture(context);
    PaintPlaneBackground(context);
    if (context.surface != nullptr) context.surface->SetClip(context.pictureClip);
    PaintToolPreview(context);
    PaintCellDecorations(context);
    PaintFloatingArea(context);
    if (showMesh_ && (geometry_.scaleX > 1.0 || geometry_.scaleY > 1.0)) PaintMesh(context);
    if (showCentreMark_) PaintCentreMark(context);
    PaintVectorOverlay(context);
    if (selection_.Active()) PaintSelectionFrame(context);
    if (context.surface != nullptr) context.surface->ClearClip();
}

void ZPictureView::PaintOutsidePicture(ZPaintContext& context) {
    const ZRect clip = context.pictureClip;
    const ZRect cells = context.visibleCells;
    if (!planes_->HasPixels() || cells.right < cells.left) {
        // Without a chart the area shows the window's face, never an empty sheet that looks like
        // a chart.
        context.buffer.FillRect(clip, face_);
        return;
    }
    const ZRect pixels = context.visiblePixels;
    const int32_t x0 = std::max(geometry_.WindowX(pixels.left), clip.left);
    const int32_t y0 = std::max(geometry_.WindowY(pixels.top), clip.top);
    const int32_t x1 = std::min(geometry_.WindowX(pixels.right + 1) - 1, clip.right);
    const int32_t y1 = std::min(geometry_.WindowY(pixels.bottom + 1) - 1, clip.bottom);
    ZBackBuffer& buffer = context.buffer;
    buffer.FillRect(ZRect{clip.left, clip.top, clip.right, y0 - 1}, face_);
    buffer.FillRect(ZRect{clip.left, y1 + 1, clip.right, clip.bottom}, face_);
    buffer.FillRect(ZRect{clip.left, y0, x0 - 1, y1}, face_);
    buffer.FillRect(ZRect{x1 + 1, y0, clip.right, y1}, face_);
}

void ZPictureView::PaintPlaneBackground(ZPaintContext& context) {
    if (!planes_->HasPixels() || context.visibleCells.right < context.visibleCells.left) return;
    renderer_.DrawBlocks(ViewTarget(context), *planes_, ViewPlacement(geometry_), context.visibleCells);
}

bool ZPictureView::TenthLine(int32_t index, int32_t cells) const {
    if (!emphasiseTenth_) return false;
    return CountedBoundary(index, cells, 10);
}

bool ZPictureView::CountedBoundary(int32_t index, int32_t cells, int32_t every) const {
    return FloorMod(countFromCentre_ ? index - cells / 2 : index, every) == 0;
}

void ZPictureView::PaintMesh(ZPaintContext& context) {
    ZMeshStyle style;
    style.emphasiseTenth = emphasiseTenth_;
    style.countFromCentre = countFromCentre_;
    if (showGuides_) style.rowGuides = &rowGuides_, style.columnGuides = &columnGuides_;
    renderer_.DrawMesh(ViewTarget(context), ViewPlacement(geometry_), context.visibleCells, CellsX(), CellsY(), style);
}

void ZPictureView::PaintCentreMark(ZPaintContext& context) {
    if (!planes_->HasPixels()) return;
    ZChartRenderer::DrawCentreMark(ViewTarget(context), ViewPlacement(geometry_), PictureWidth(), PictureHeight());
}

void ZPictureView::PaintSelectionFrame(ZPaintContext& context) {
    const int32_t unit = geometry_.unit;
    // While a rectangle is dragged its corners are cell starts in any order.
    const ZRect cells = selection_.Cells(unit);
    const ZRect window = geometry_.BitmapToWindow(ZRect{
        cells.left * unit, cells.top * unit, cells.right * unit + unit - 1, cells.bottom * unit + unit - 1});
    const ZColour a = 0xFFFFFF;
    const ZColour b = !focused_ ? kMeshDark : (tool_ == kToolLineSelect ? kGuideGreen : 0x000000);
    ZBackBuffer& buffer = context.buffer;
    for (int32_t ring = 1; ring <= 2; ++ring) {
        const ZRect r{window.left - ring, window.top - ring, window.right + ring, window.bottom + ring};
        buffer.PatternHLine(r.left, r.right, r.top, a, b, 2);
        buffer.PatternHLine(r.left, r.right, r.bottom, a, b, 2);
        buffer.PatternVLine(r.left, r.top, r.bottom, a, b, 2);
        buffer.PatternVLine(r.right, r.top, r.bottom, a, b, 2);
    }
}

// --- rulers ------------------------------------------------------------------------------------

void ZPictureView::PaintRulers(ZPaintContext& context) {
    const int32_t ruler = geometry_.ruler;
    if (ruler == 0) return;
    ZBackBuffer& buffer = context.buffer;
    buffer.FillRect(ZRect{0, 0, geometry_.clientWidth - 1, ruler - 1}, face_);
    buffer.FillRect(ZRect{0, 0, ruler - 1, geometry_.clientHeight - 1}, face_);
    if (!planes_->HasPixels() || context.visibleCells.right < context.visibleCells.left) return;
    PaintRuler(context, RulerSide::kTop);
    PaintRuler(context, RulerSide::kLeft);
    buffer.FillRect(ZRect{0, 0, ruler - 1, ruler - 1}, face_);
    if (context.surface != nullptr) context.surface->ClearClip();
}

bool ZPictureView::LabelledCell(int32_t index, int32_t cells, int32_t step) const {
    if (index == 0 || index == cells - 1) return true;
    // The number stands on the cell that ends at a counted line (cell 10, 20, ... counting from
    // the edge), so the numbers sit beside the mesh's heavy lines in either counting.
    return CountedBoundary(index + 1, cells, step);
}

// One ruler: along the top (columns) or down the left side (rows). Positions run along the
// ruler; depths run across it, from the window's edge (0) to the picture (ruler - 1).
void ZPictureView::PaintRuler(ZPaintContext& context, RulerSide side) {
    const bool top = side == RulerSide::kTop;
    ZBackBuffer& buffer = context.buffer;
    const int32_t ruler = geometry_.ruler;
    const int32_t unit = geometry_.unit;
    const int32_t cells = top ? CellsX() : CellsY();
    const int32_t first = top ? context.visibleCells.left : context.visibleCells.top;
    const int32_t last = top ? context.visibleCells.right : context.visibleCells.bottom;
    const int32_t end = (top ? geometry_.clientWidth : geometry_.clientHeight) - 1;
    auto at = [&](int32_t bitmap) { return top ? geometry_.WindowX(bitmap) : geometry_.WindowY(bitmap); };
    // A line across the ruler at a position, between two depths.
    auto across = [&](int32_t position, int32_t from, int32_t to, ZColour colour) {
        if (top)
            buffer.VLine(position, from, to, colour);
        else
            buffer.HLine(from, to, position, colour);
    };
    auto cellMiddle = [&](int32_t cell) { return (at(cell * unit) + at((cell + 1) * unit)) / 2; };

    for (int32_t k = first; k <= std::min(last + 1, cells); ++k) {
        const int32_t p = k < cells ? at(k * unit) : at(k * unit) - 1;
        if (p < ruler || p > end) continue;
        // The ticks count as the mesh's tenth lines do: from the edge or from the centre.
        if (CountedBoundary(k, cells, 5)) across(p, CountedBoundary(k, cells, 10) ? 0 : ruler / 2, ruler - 1, kGrey);
        if (showGuides_ && (top ? ColumnGuide(k) : RowGuide(k)))
            buffer.FillRect(top ? ZRect{p - 1, ruler - 6, p + 1, ruler - 1} : ZRect{ruler - 6, p - 1, ruler - 1, p + 1},
                            kGuideGreen);
    }
    if (showCentreMark_) {
        const int32_t p = at((top ? PictureWidth() : PictureHeight()) / 2);
        if (p >= ruler && p <= end) {
            if (top)
                buffer.FillTriangleDown(p, ruler - 6, 6, 0x000000);
            else
                buffer.FillTriangleRight(ruler - 6, p, 6, 0x000000);
        }
    }
    if (mouseInside_) {
        const int32_t p = cellMiddle(FloorDiv(top ? mouseBitmap_.x : mouseBitmap_.y, unit));
        if (p >= ruler && p <= end) across(p, 0, ruler - 1, kMouseRed);
    }
    ZDrawSurface* surface = context.surface;
    if (surface == nullptr) return;
    surface->SetClip(top ? ZRect{ruler, 0, end, ruler - 1} : ZRect{0, ruler, ruler - 1, end});
    surface->SetTextColour(focused_ ? 0x000000 : kGrey);
    const ZFont font{"Arial", 9};
    const int32_t step = EffectiveLabelStep();
    const int32_t gap = top ? 2 : 1;  // keep numbers apart by more than this
    int32_t lastEnd = ruler - 1000;
    char number[16];
    for (int32_t c = first; c <= last; ++c) {
        if (!LabelledCell(c, cells, step)) continue;
        std::snprintf(number, sizeof(number), "%d", c + 1);
        const ZSize size = surface->MeasureText(number, font);
        const int32_t length = top ? size.cx : size.cy;
        const int32_t p = cellMiddle(c);
        if (p - length / 2 <= lastEnd + gap) continue;
        if (top)
            surface->DrawText(p, 1, number, font, kTextCenter | kTextTop);
        else
            surface->DrawText(ruler / 2, p - length / 2, number, font, kTextCenter | kTextTop);
        lastEnd = p + length / 2;
    }
}
