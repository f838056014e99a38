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
    if (selectionState_ >= 3 && tool_ == kToolRangeSelect) PaintWorkPlanes(context);
    if (showMesh_ && (geometry_.scaleX > 1.0 || geometry_.scaleY > 1.0)) PaintMesh(context);
    if (showCentreMark_) PaintCentreMark(context);
    PaintVectorOverlay(context);
    if (selectionState_ != 0) PaintSelectionFrame(context);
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

void ZPictureView::PaintWorkPlanes(ZPaintContext& context) {
    const ZDIB& work = workPlanes_.Image();
    if (!work.HasPixels()) return;
    const bool masked = workMask_.HasPixels();
    const ZRect clip = context.pictureClip;
    const ZRect visible = context.visiblePixels;
    const int32_t left = std::max(selection_.left, visible.left);
    const int32_t top = std::max(selection_.top, visible.top);
    const int32_t right = std::min(selection_.left + work.Width() - 1, visible.right);
    const int32_t bottom = std::min(selection_.top + work.Height() - 1, visible.bottom);
    for (int32_t by = top; by <= bottom; ++by) {
        for (int32_t bx = left; bx <= right; ++bx) {
            const int32_t wx = bx - selection_.left;
            const int32_t wy = by - selection_.top;
            if (masked && workMask_.GetRaw(wx, wy) != 0) continue;
            ZRect r = geometry_.BitmapToWindow(ZRect{bx, by, bx, by});
            r.left = std::max(r.left, clip.left);
            r.top = std::max(r.top, clip.top);
            context.buffer.FillRect(r, work.GetColour(wx, wy));
        }
    }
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
    const ZRect cells{FloorDiv(std::min(selection_.left, selection_.right), unit),
                      FloorDiv(std::min(selection_.top, selection_.bottom), unit),
                      FloorDiv(std::max(selection_.left, selection_.right), unit),
                      FloorDiv(std::max(selection_.top, selection_.bottom), unit)};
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
    PaintTopRuler(context);
    PaintLeftRuler(context);
    buffer.FillRect(ZRect{0, 0, ruler - 1, ruler - 1}, face_);
    if (context.surface != nullptr) context.surface->ClearClip();
}

bool ZPictureView::LabelledCell(int32_t index, int32_t cells, int32_t step) const {
    if (index == 0 || index == cells - 1) return true;
    // The number stands on the cell that ends at a counted line (cell 10, 20, ... counting from
    // the edge), so the numbers sit beside the mesh's heavy lines in either counting.
    return CountedBoundary(index + 1, cells, step);
}

void ZPictureView::PaintTopRuler(ZPaintContext& context) {
    ZBackBuffer& buffer = context.buffer;
    const int32_t ruler = geometry_.ruler;
    const int32_t unit = geometry_.unit;
    const int32_t cells = CellsX();
    const ZRect visible = context.visibleCells;
    const int32_t right = geometry_.clientWidth - 1;
    auto boundary = [&](int32_t k) {
        return k < cells ? geometry_.WindowX(k * unit) : geometry_.WindowX(k * unit) - 1;
    };

    for (int32_t k = visible.left; k <= std::min(visible.right + 1, cells); ++k) {
        const int32_t x = boundary(k);
        if (x < ruler || x > right) continue;
        // The ticks count as the mesh's tenth lines do: from the edge or from the centre.
        if (CountedBoundary(k, cells, 5))
            buffer.VLine(x, CountedBoundary(k, cells, 10) ? 0 : ruler / 2, ruler - 1, kGrey);
        if (showGuides_ && ColumnGuide(k))
            buffer.FillRect(ZRect{x - 1, ruler - 6, x + 1, ruler - 1}, kGuideGreen);
    }
    if (showCentreMark_) {
        const int32_t x = geometry_.WindowX(PictureWidth() / 2);
        if (x >= ruler && x <= right) buffer.FillTriangleDown(x, ruler - 6, 6, 0x000000);
    }
    if (mouseInside_) {
        const int32_t c = FloorDiv(mouseBitmap_.x, unit);
        const int32_t x = (geometry_.WindowX(c * unit) + geometry_.WindowX((c + 1) * unit)) / 2;
        if (x >= ruler && x <= right) buffer.VLine(x, 0, ruler - 1, kMouseRed);
    }
    ZDrawSurface* surface = context.surface;
    if (surface == nullptr) return;
    surface->SetClip(ZRect{ruler, 0, right, ruler - 1});
    surface->SetTextColour(focused_ ? 0x000000 : kGrey);
    const ZFont font{"Arial", 9};
    const int32_t step = EffectiveLabelStep();
    int32_t lastEnd = ruler - 1000;
    char number[16];
    for (int32_t c = visible.left; c <= visible.right; ++c) {
        const int32_t n = c + 1;
        if (!LabelledCell(c, cells, step)) continue;
        std::snprintf(number, sizeof(number), "%d", n);
        const int32_t width = surface->MeasureText(number, font).cx;
        const int32_t x = (geometry_.WindowX(c * unit) + geometry_.WindowX((c + 1) * unit)) / 2;
        if (x - width / 2 <= lastEnd + 2) continue;  // keep numbers apart
        surface->DrawText(x, 1, number, font, kTextCenter | kTextTop);
        lastEnd = x + width / 2;
    }
}

void ZPictureView::PaintLeftRuler(ZPaintContext& context) {
    ZBackBuffer& buffer = context.buffer;
    const int32_t ruler = geometry_.ruler;
    const int32_t unit = geometry_.unit;
    const int32_t cells = CellsY();
    const ZRect visible = context.visibleCells;
    const int32_t bottom = geometry_.clientHeight - 1;
    auto boundary = [&](int32_t k) {
        return k < cells ? geometry_.WindowY(k * unit) : geometry_.WindowY(k * unit) - 1;
    };

    for (int32_t k = visible.top; k <= std::min(visible.bottom + 1, cells); ++k) {
        const int32_t y = boundary(k);
        if (y < ruler || y > bottom) continue;
        if (CountedBoundary(k, cells, 5))
            buffer.HLine(CountedBoundary(k, cells, 10) ? 0 : ruler / 2, ruler - 1, y, kGrey);
        if (showGuides_ && RowGuide(k))
            buffer.FillRect(ZRect{ruler - 6, y - 1, ruler - 1, y + 1}, kGuideGreen);
    }
    if (showCentreMark_) {
        const int32_t y = geometry_.WindowY(PictureHeight() / 2);
        if (y >= ruler && y <= bottom) buffer.FillTriangleRight(ruler - 6, y, 6, 0x000000);
    }
    if (mouseInside_) {
        const int32_t r = FloorDiv(mouseBitmap_.y, unit);
        const int32_t y = (geometry_.WindowY(r * unit) + geometry_.WindowY((r + 1) * unit)) / 2;
        if (y >= ruler && y <= bottom) buffer.HLine(0, ruler - 1, y, kMouseRed);
    }
    ZDrawSurface* surface = context.surface;
    if (surface == nullptr) return;
    surface->SetClip(ZRect{0, ruler, ruler - 1, bottom});
    surface->SetTextColour(focused_ ? 0x000000 : kGrey);
    const ZFont font{"Arial", 9};
    const int32_t step = EffectiveLabelStep();
    int32_t lastEnd = ruler - 1000;
    char number[16];
    for (int32_t r = visible.top; r <= visible.bottom; ++r) {
        const int32_t n = r + 1;
        if (!LabelledCell(r, cells, step)) continue;
        std::snprintf(number, sizeof(number), "%d", n);
        const ZSize size = surface->MeasureText(number, font);
        const int32_t y = (geometry_.WindowY(r * unit) + geometry_.WindowY((r + 1) * unit)) / 2;
        if (y - size.cy / 2 <= lastEnd + 1) continue;
        surface->DrawText(ruler / 2, y - size.cy / 2, number, font, kTextCenter | kTextTop);
        lastEnd = y + size.cy / 2;
    }
}
