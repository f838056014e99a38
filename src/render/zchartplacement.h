#pragma once
// ZChartPlacement: where a chart's bitmap pixels land on a drawing target. Bitmap pixel b (counted
// from `first`) lies at target offset trunc((b - first) x scale) from `origin`, the arithmetic of
// the chart view, so every output that places a chart this way draws the same pixels. The bead
// grid tells where the cells of shifted columns or rows lie.
#include <cstdint>

#include "document/zshapehit.h"
#include "lib/zrect.h"
#include "render/zbeadgrid.h"

struct ZChartPlacement {
    int32_t originX = 0, originY = 0;  // target pixel of bitmap pixel `first`
    int32_t firstX = 0, firstY = 0;    // bitmap pixel drawn at the origin
    double scaleX = 1.0, scaleY = 1.0;  // target pixels per bitmap pixel
    // Bitmap pixels per shape unit: shapes count hundredths of a bitmap pixel.
    double fine = 0.01;
    ZBeadGrid grid;

    int32_t Unit() const { return grid.unit > 0 ? grid.unit : 1; }
    int32_t X(int32_t bitmapX) const { return originX + int32_t(double(bitmapX - firstX) * scaleX); }
    int32_t Y(int32_t bitmapY) const { return originY + int32_t(double(bitmapY - firstY) * scaleY); }
    // The target rectangle a bitmap rectangle covers (inclusive).
    ZRect Bitmap(const ZRect& r) const { return ZRect{X(r.left), Y(r.top), X(r.right + 1) - 1, Y(r.bottom + 1) - 1}; }
    // The square place of a cell, before any bead shift.
    ZRect SquareCell(int32_t column, int32_t row) const {
        const int32_t u = Unit();
        return ZRect{X(column * u), Y(row * u), X((column + 1) * u) - 1, Y((row + 1) * u) - 1};
    }
    // The drawn rectangle of a cell: its square place moved as the bead grid shifts it.
    ZRect Cell(int32_t column, int32_t row) const { return grid.CellRect(column, row, SquareCell(column, row)); }
    // The centre of a drawn cell.
    ZPoint CellCentre(int32_t column, int32_t row) const {
        const ZRect r = Cell(column, row);
        return ZPoint{(r.left + r.right + 1) / 2, (r.top + r.bottom + 1) / 2};
    }
    // How shapes (in shape units) map onto the target.
    ZShapeTransform ShapeTransform() const {
        ZShapeTransform t;
        t.scaleX = fine * scaleX;
        t.scaleY = fine * scaleY;
        t.offsetX = originX - double(firstX) * scaleX;
        t.offsetY = originY - double(firstY) * scaleY;
        return t;
    }
};
