/*
 * Paints a chart into a back buffer and, when one is given, a draw surface. Colour blocks of the
 * bitmap pixels are written straight into the buffer. Cell decorations then go through a kept
 * ZCellPainter, followed by the mesh, the centre mark and the shapes. Draw fixes that order and
 * sets the surface clip around the surface-drawn steps. DrawFloatingArea runs the block and cell
 * steps on a merged window, so a floating area looks as if it had been put down. The column edges,
 * mesh lines, painter and merged window are members reused from paint to paint.
 */
#include "render/zchartrenderer.h"

#include <algorithm>
#include <cstring>

#include "document/zcell.h"
#include "palette/ztexturegen.h"

namespace {

int32_t FloorDivide(int32_t a, int32_t b) {
    // Rounds toward minus infinity, where C++ division truncates. FloorDivide(-3, 2): -3 / 2 is
    // -1, the remainder -1 is nonzero and the signs differ, so the result is -2. FloorModulo(-3,
    // 2) is then -3 + 4 = 1, which stays in 0..b-1 for positive b.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int32_t FloorModulo(int32_t a, int32_t b) {
    return a - FloorDivide(a, b) * b;
}

bool Flag(const std::vector<uint8_t>* flags, int32_t index) {
    // Null flags and indexes outside the vector read as no guide.
    return flags != nullptr && index >= 0 && size_t(index) < flags->size() && (*flags)[size_t(index)] != 0;
}

// The bitmap pixels of whole cells.
ZRect PixelsOf(const ZRect& cells, int32_t unit) {
    // Cell c covers bitmap pixels c x unit to (c + 1) x unit - 1. For example, cells 1..2 at unit
    // 2 give pixels 2..5.
    return ZRect{cells.left * unit, cells.top * unit, (cells.right + 1) * unit - 1, (cells.bottom + 1) * unit - 1};
}

}  // namespace

bool ZMeshStyle::CountedBoundary(int32_t index, int32_t cells, int32_t every) const {
    // Counting from the centre moves the zero to cells / 2. With 31 cells and every 10, the
    // boundaries fall at 5, 15 and 25 instead of 0, 10, 20 and 30. FloorModulo makes the negative
    // 5 - 15 = -10 count as a boundary too.
    return FloorModulo(countFromCentre ? index - cells / 2 : index, every) == 0;
}

bool ZMeshStyle::RowGuide(int32_t row) const {
    return Flag(rowGuides, row);
}

bool ZMeshStyle::ColumnGuide(int32_t column) const {
    return Flag(columnGuides, column);
}

void ZChartRenderer::Draw(const ZRenderTarget& target, const ZChartRenderSource& source,
                          const ZChartPlacement& placement, const ZRect& cellsIn, const ZChartRenderOptions& options) {
    if (source.planes == nullptr || !source.planes->HasPixels()) return;
    const ZPlaneSet& planes = *source.planes;
    const int32_t unit = placement.Unit();
    // Trailing bitmap pixels that do not fill a whole cell are left out of the cell range.
    const int32_t cellsX = planes.Width() / unit, cellsY = planes.Height() / unit;
    const ZRect cells{std::max(cellsIn.left, 0), std::max(cellsIn.top, 0), std::min(cellsIn.right, cellsX - 1),
                      std::min(cellsIn.bottom, cellsY - 1)};
    if (cells.right < cells.left || cells.bottom < cells.top) return;
    // Blocks write the buffer themselves, clipped to target.clip. The later steps draw over them
    // through the surface, which is why its clip is set only after this call.
    DrawBlocks(target, planes, placement, cells);
    if (target.surface != nullptr) target.surface->SetClip(target.clip);
    DrawCells(target, planes, source, placement, cells, options);
    if (options.mesh && (placement.scaleX > 1.0 || placement.scaleY > 1.0))
        DrawMesh(target, placement, cells, cellsX, cellsY, options.meshStyle);
    if (options.centreMark) DrawCentreMark(target, placement, planes.Width(), planes.Height());
    if (source.shapes != nullptr) DrawShapes(target, *source.shapes, placement, options);
    if (target.surface != nullptr) target.surface->ClearClip();
}

void ZChartRenderer::DrawBlocks(const ZRenderTarget& target, const ZPlaneSet& planes, const ZChartPlacement& placement,
                                const ZRect& cells) {
    if (!planes.HasPixels() || cells.right < cells.left) return;
    const ZRect pixels = PixelsOf(cells, placement.Unit());
    const ZRect clip = target.clip;
    const ZDIB& image = planes.Image();
    ZBackBuffer& buffer = target.buffer;

    // Target column edges of the bitmap columns, computed once per paint.
    const int32_t columns = pixels.right - pixels.left + 1;
    // Edge i is the target x of bitmap column pixels.left + i, clamped to the clip. A column's
    // width is the difference of its two edges, and columns outside the clip get width 0. With
    // scale 3, origin at bitmap pixel 10 and clip.left 4, edges 0, 3 and 6 become 4, 4 and 6.
    // Column 0 then writes nothing and column 1 writes pixels 4 and 5.
    columnEdges_.resize(size_t(columns) + 1);
    for (int32_t i = 0; i <= columns; ++i)
        columnEdges_[size_t(i)] = std::clamp(placement.X(pixels.left + i), clip.left, clip.right + 1);
    const int32_t rowStart = columnEdges_[0];
    const int32_t rowEnd = columnEdges_[size_t(columns)];
    if (rowEnd <= rowStart) return;
    const bool direct = image.BitsPerPixel() == 24;

    // With one target pixel per bitmap column and neither end clipped, each column is written by
    // its index, without the edge table.
    const bool onePixel =
        placement.scaleX == 1.0 && rowStart == placement.X(pixels.left) && rowEnd - rowStart == columns;
    const size_t bytes = size_t(rowEnd - rowStart) * sizeof(uint32_t);
    for (int32_t by = pixels.top; by <= pixels.bottom; ++by) {
        const int32_t y0 = std::max(placement.Y(by), clip.top);
        const int32_t y1 = std::min(placement.Y(by + 1) - 1, clip.bottom);
        if (y0 > y1) continue;
        // Only the first target row of each bitmap row is computed; its other target rows are
        // copied from it below.
        uint32_t* row = buffer.Row(y0);
        uint32_t* out = row + rowStart;
        if (!direct) {
            for (int32_t i = 0; i < columns; ++i) {
                const uint32_t word = ZBackBuffer::Word(image.GetColour(pixels.left + i, by));
                for (int32_t n = columnEdges_[size_t(i) + 1] - columnEdges_[size_t(i)]; n > 0; --n) *out++ = word;
            }
        } else if (onePixel) {
            const uint8_t* p = image.Row(by) + size_t(pixels.left) * 3;
            for (int32_t i = 0; i < columns; ++i, p += 3)
                out[i] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        } else {
            const uint8_t* p = image.Row(by) + size_t(pixels.left) * 3;
            for (int32_t i = 0; i < columns; ++i, p += 3) {
                const uint32_t word = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
                for (int32_t n = columnEdges_[size_t(i) + 1] - columnEdges_[size_t(i)]; n > 0; --n) *out++ = word;
            }
        }
        for (int32_t y = y0 + 1; y <= y1; ++y) std::memcpy(buffer.Row(y) + rowStart, row + rowStart, bytes);
    }
}

void ZChartRenderer::DrawCells(const ZRenderTarget& target, const ZPlaneSet& planes, const ZChartRenderSource& source,
                               const ZChartPlacement& placement, const ZRect& cellsIn,
                               const ZChartRenderOptions& options, ZPoint origin) {
    const ZCellDisplayMode mode = ChooseDisplayMode(options.realView, options.showMarks, options.magnification,
                                                    placement.scaleX, placement.scaleY);
    if (mode == kDisplayPlain || target.surface == nullptr || !planes.HasPixels()) return;
    const int32_t unit = placement.grid.unit > 0 ? placement.grid.unit : kCellUnit;
    // origin is the chart cell where the planes start: 0, 0 for the picture, and the merged
    // window's cell for a floating area. The range is clamped to the cells those planes hold.
    const ZRect cells{std::max(cellsIn.left, origin.x), std::max(cellsIn.top, origin.y),
                      std::min(cellsIn.right, origin.x + planes.Width() / unit - 1),
                      std::min(cellsIn.bottom, origin.y + planes.Height() / unit - 1)};
    if (cells.right < cells.left || cells.bottom < cells.top) return;

    ZCellStyle style;
    style.mode = mode;
    style.sheet = source.cloth;
    style.marks = source.marks;
    // Textures are looked up only for the real view. If no slot exists for this magnification and
    // set, the slot is reset to its default.
    if (mode == kDisplayRealView) {
        style.textures = options.textures;
        if (!GetTextureSlot(options.magnification, TextureSetFor(source.beadTextures, source.clothKind), style.slot))
            style.slot = ZTextureSlot{};
    }
    painter_.SetStyle(style);
    const ZCellPixels pixels{target.buffer.Data(), target.buffer.Pitch(), target.clip};
    // The painter writes texture cells straight into the buffer only when the buffer has pixels.
    // The clip handed over keeps those writes inside target.clip.
    painter_.SetPixels(target.buffer.Data() != nullptr ? &pixels : nullptr);

    // Bead charts: the planes hold a shifted column (row) half a cell lower (further right); the
    // cell is read there and drawn there.
    ZDrawSurface& surface = *target.surface;
    for (int32_t r = cells.top; r <= cells.bottom; ++r) {
        for (int32_t c = cells.left; c <= cells.right; ++c) {
            const ZPoint offset = placement.grid.PlaneOffset(c, r);
            // Reads use plane-relative cells moved by the bead grid's offset. Column and row are
            // then set back to the chart cell, so the cloth checkerboard follows chart position
            // rather than window position.
            ZCellValues values = ReadCellValues(planes, c - origin.x, r - origin.y, offset.x, offset.y);
            values.column = c;
            values.row = r;
            painter_.DrawCell(surface, placement.Cell(c, r), values);
        }
    }
    // After the loop the painter no longer writes into this buffer directly.
    painter_.SetPixels(nullptr);
}

void ZChartRenderer::DrawFloatingArea(const ZRenderTarget& target, const ZChartRenderSource& source,
                                      const ZChartPlacement& placement, const ZRect& visible, const ZPlaneSet& area,
                                      const ZDIB& mask, ZPoint areaTopLeft, const ZChartRenderOptions& options) {
    if (source.planes == nullptr) return;
    const ZPlaneSet& picture = *source.planes;
    if (!area.HasPixels() || !picture.HasPixels()) return;
    const int32_t unit = placement.grid.unit > 0 ? placement.grid.unit : kCellUnit;
    // pixels is the area's rectangle cut to the visible bitmap pixels. targetArea and clip are its
    // target rectangle cut to the target's clip, and nothing outside clip is painted.
    const ZRect pixels{std::max(areaTopLeft.x, visible.left), std::max(areaTopLeft.y, visible.top),
                       std::min(areaTopLeft.x + area.Width() - 1, visible.right),
                       std::min(areaTopLeft.y + area.Height() - 1, visible.bottom)};
    if (pixels.right < pixels.left || pixels.bottom < pixels.top) return;
    const ZRect targetArea = placement.Bitmap(pixels);
    const ZRect clip{std::max(targetArea.left, target.clip.left), std::max(targetArea.top, target.clip.top),
                     std::min(targetArea.right, target.clip.right), std::min(targetArea.bottom, target.clip.bottom)};
    if (clip.right < clip.left || clip.bottom < clip.top) return;

    // Without decorations the area's own unmasked pixels are all there is to paint; with them,
    // every cell is drawn from the picture with the area laid over it.
    const bool decorate = target.surface != nullptr &&
                          ChooseDisplayMode(options.realView, options.showMarks, options.magnification,
                                            placement.scaleX, placement.scaleY) != kDisplayPlain;
    // Cells drawn: those under the area and one more around them, whose figures and (in bead
    // charts) half-cell shifted drawing may reach into it. Cells read: one more again, so that the
    // shifted reads of the drawn cells find the picture's own pixels.
    const ZRect cells{FloorDivide(pixels.left, unit) - 1, FloorDivide(pixels.top, unit) - 1,
                      FloorDivide(pixels.right, unit) + 1, FloorDivide(pixels.bottom, unit) + 1};
    // FloorDivide keeps cell numbers right for an area that hangs off the top or left. With unit
    // 2, pixel -3 lies in cell -2, so cells start at -3 and the window at pixel -8, which
    // MergeFloatingCells clamps to 0. The clamped window starts on a cell boundary, so
    // floating_.origin / unit below is exact. DrawCells then drops the cells that lie outside the
    // merged planes.
    const ZRect window{(cells.left - 1) * unit, (cells.top - 1) * unit, (cells.right + 2) * unit - 1,
                       (cells.bottom + 2) * unit - 1};
    if (decorate && !MergeFloatingCells(picture, window, area, mask, areaTopLeft, floating_)) return;
    const ZPlaneSet& merged = floating_.cells;
    // The merged window already has the mask applied. So only the undecorated path reads the area
    // itself and skips masked pixels. origin turns bitmap coordinates into coordinates of
    // whichever image is read.
    const ZDIB& image = decorate ? merged.Image() : area.Image();
    const ZPoint origin = decorate ? floating_.origin : areaTopLeft;
    const bool skipMasked = !decorate && mask.HasPixels();

    // The quarters' colour blocks inside the area, as the picture's own blocks are painted. A
    // skipped (masked) pixel keeps the picture's block, which is the same in every target row of
    // its bitmap row, so whole target rows can still be copied down.
    ZBackBuffer& buffer = target.buffer;
    for (int32_t by = pixels.top; by <= pixels.bottom; ++by) {
        const int32_t y0 = std::max(placement.Y(by), clip.top);
        const int32_t y1 = std::min(placement.Y(by + 1) - 1, clip.bottom);
        if (y0 > y1) continue;
        uint32_t* row = buffer.Row(y0);
        for (int32_t bx = pixels.left; bx <= pixels.right; ++bx) {
            if (skipMasked && mask.GetRaw(bx - areaTopLeft.x, by - areaTopLeft.y) != 0) continue;
            const int32_t x0 = std::max(placement.X(bx), clip.left);
            const int32_t x1 = std::min(placement.X(bx + 1) - 1, clip.right);
            const uint32_t word = ZBackBuffer::Word(image.GetColour(bx - origin.x, by - origin.y));
            for (int32_t x = x0; x <= x1; ++x) row[x] = word;
        }
        const size_t bytes = size_t(clip.right - clip.left + 1) * sizeof(uint32_t);
        for (int32_t y = y0 + 1; y <= y1; ++y) std::memcpy(buffer.Row(y) + clip.left, row + clip.left, bytes);
    }

    if (!decorate) return;
    // Cells are drawn with the area's rectangle as the clip, so the surrounding ring of cells
    // cannot paint beyond it. The caller's clip is restored afterwards.
    const ZRenderTarget local{buffer, target.surface, clip};
    target.surface->SetClip(clip);
    DrawCells(local, merged, source, placement, cells, options,
              ZPoint{floating_.origin.x / unit, floating_.origin.y / unit});
    target.surface->SetClip(target.clip);
}

void ZChartRenderer::DrawMesh(const ZRenderTarget& target, const ZChartPlacement& placement, const ZRect& cells,
                              int32_t cellsX, int32_t cellsY, const ZMeshStyle& style) {
    if (cells.right < cells.left) return;
    const ZRect clip = target.clip;
    const int32_t unit = placement.Unit();
    const ZRect pixels = PixelsOf(cells, unit);
    ZBackBuffer& buffer = target.buffer;
    // The picture's target extent, clipped.
    const int32_t px0 = std::max(placement.X(pixels.left), clip.left);
    const int32_t py0 = std::max(placement.Y(pixels.top), clip.top);
    const int32_t px1 = std::min(placement.X(pixels.right + 1) - 1, clip.right);
    const int32_t py1 = std::min(placement.Y(pixels.bottom + 1) - 1, clip.bottom);
    if (px0 > px1 || py0 > py1) return;
    const ZBeadGrid& grid = placement.grid;
    // Half a cell in target pixels, for shifted bead rows and columns. unit / 2 is integer
    // division, so an odd unit of 3 gives 1 x scale.
    const int32_t halfX = int32_t(double(unit / 2) * placement.scaleX);
    const int32_t halfY = int32_t(double(unit / 2) * placement.scaleY);

    // The boundaries once per paint: boundary k lies on the first pixel of cell k, the closing
    // one on the picture's last pixel. Guides win over tenth lines.
    auto collect = [&](int32_t first, int32_t last, int32_t count, bool columns, std::vector<ZMeshLine>& out) {
        out.clear();
        // k runs to last + 1 to close the last cell, but never past count. The closing boundary k
        // = count lies on the picture's last pixel: with 10 cells, unit 2 and scale 3 from 0,
        // X(20) = 60 puts it at 59.
        for (int32_t k = first; k <= std::min(last + 1, count); ++k) {
            const int32_t edge = columns ? placement.X(k * unit) : placement.Y(k * unit);
            ZMeshLine line{k < count ? edge : edge - 1, kRenderMeshLight, kRenderMeshDark, 1};
            const bool guide = columns ? style.ColumnGuide(k) : style.RowGuide(k);
            if (guide) {
                // Guides are tested first, so a guide on a tenth boundary takes the guide colour.
                // run 2 marks an emphasised line for both passes.
                line.b = kRenderGuideGreen, line.run = 2;
            } else if (style.TenthLine(k, count)) {
                line.b = kRenderGrey, line.run = 2;
            }
            out.push_back(line);
        }
    };
    collect(cells.left, cells.right, cellsX, true, columnLines_);
    collect(cells.top, cells.bottom, cellsY, false, rowLines_);

    // Fine lines first, then the emphasised ones over them; vertical before horizontal.
    for (int pass = 0; pass < 2; ++pass) {
        const bool emphasised = pass == 1;
        // Vertical lines row by row (cache-friendly); shifted rows of a bead chart shift them.
        for (int32_t r = cells.top; r <= cells.bottom; ++r) {
            const int32_t y0 = std::max(placement.Y(r * unit), py0);
            const int32_t y1 = std::min(placement.Y((r + 1) * unit) - 1, py1);
            // In a shifted row of a bead chart, every vertical line of that row moves right by
            // half a cell.
            const int32_t shift = grid.ShiftsRows() && grid.IsShiftedLine(r) ? halfX : 0;
            for (int32_t y = y0; y <= y1; ++y) {
                uint32_t* row = buffer.Row(y);
                if (!emphasised) {
                    // Every fine line has the same dot in a given target row.
                    const uint32_t word = ZBackBuffer::Word((y & 1) ? kRenderMeshDark : kRenderMeshLight);
                    for (const ZMeshLine& line : columnLines_) {
                        const int32_t x = line.position + shift;
                        if (line.run == 1 && x >= px0 && x <= px1) row[x] = word;
                    }
                    continue;
                }
                for (const ZMeshLine& line : columnLines_) {
                    const int32_t x = line.position + shift;
                    if (line.run != 2 || x < px0 || x > px1) continue;
                    // Emphasised vertical lines alternate every two target rows: rows 0 and 1 take
                    // a, rows 2 and 3 take b.
                    row[x] = ZBackBuffer::Word(((y >> 1) & 1) ? line.b : line.a);
                }
            }
        }
        // Horizontal lines, across all columns, or column by column when columns shift.
        auto horizontal = [&](int32_t x0, int32_t x1, int32_t shift) {
            for (const ZMeshLine& line : rowLines_) {
                // Each pass draws only its own kind of line, so emphasised horizontals land over
                // all fine lines.
                if ((line.run == 2) != emphasised) continue;
                const int32_t y = line.position + shift;
                if (y < py0 || y > py1) continue;
                buffer.PatternHLine(x0, x1, y, line.a, line.b, line.run);
            }
        };
        if (grid.ShiftsColumns()) {
            for (int32_t c = cells.left; c <= cells.right; ++c) {
                const int32_t x0 = std::max(placement.X(c * unit), px0);
                const int32_t x1 = std::min(placement.X((c + 1) * unit) - 1, px1);
                // Each column's stretch of every horizontal line moves down by half a cell when
                // that column is shifted.
                horizontal(x0, x1, grid.IsShiftedLine(c) ? halfY : 0);
            }
        } else {
            horizontal(px0, px1, 0);
        }
    }
}

void ZChartRenderer::DrawCentreMark(const ZRenderTarget& target, const ZChartPlacement& placement,
                                    int32_t pictureWidth, int32_t pictureHeight) {
    const int32_t unit = placement.Unit();
    // Half the cell's target size plus 2, truncated. Below 8 the half size drops to 4: unit 2 at
    // scale 4 gives 6 and so 4, while scale 8 gives 10.
    int32_t halfWidth = int32_t(unit * placement.scaleX * 0.5 + 2);
    int32_t halfHeight = int32_t(unit * placement.scaleY * 0.5 + 2);
    if (halfWidth < 8) halfWidth = 4;
    if (halfHeight < 8) halfHeight = 4;
    // The centre is bitmap pixel width / 2, so a width of 7 centres on pixel 3.
    const int32_t cx = placement.X(pictureWidth / 2);
    const int32_t cy = placement.Y(pictureHeight / 2);
    target.buffer.FrameRect(ZRect{cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight}, kRenderGrey);
}

ZShapePaintOptions ZChartRenderer::ShapeOptions(const ZChartPlacement& placement, const ZChartRenderOptions& options) {
    ZShapePaintOptions shapeOptions;
    // Thread mode uses the same test as the real view in ChooseDisplayMode. The wide pen needs
    // scales of at least 2 on both axes, whereas marks need more than 2.
    shapeOptions.threadMode = options.realView && options.magnification > 1;
    shapeOptions.wideAutoPen = placement.scaleX >= 2 && placement.scaleY >= 2;
    return shapeOptions;
}

void ZChartRenderer::DrawShapes(const ZRenderTarget& target, const ZShapeSet& shapes, const ZChartPlacement& placement,
                                const ZChartRenderOptions& options) {
    if (target.surface == nullptr) return;
    // Shapes are drawn only through a surface; a target with only a buffer shows none.
    DrawShapeSet(*target.surface, shapes, placement.ShapeTransform(), ShapeOptions(placement, options), target.clip);
}

void ZChartRenderer::DrawPageCells(ZDrawSurface& surface, const ZPlaneSet& planes, const ZRect& part,
                                   const std::vector<int32_t>& xs, const std::vector<int32_t>& ys,
                                   const ZCellStyle& style, bool fill) {
    // xs and ys are the target edges of the part's bitmap columns and rows, indexed from part.left
    // and part.top. Any rectangle needs at least two edges.
    if (xs.size() < 2 || ys.size() < 2) return;
    ZCellPainter painter;
    painter.SetStyle(style);
    // Each step of 2 bitmap pixels is one cell, px / 2. ix2 and iy2 are clamped to the last edge,
    // so a part that ends inside a cell closes that cell at the last edge.
    for (int32_t py = part.top; py <= part.bottom; py += 2) {
        for (int32_t px = part.left; px <= part.right; px += 2) {
            const int32_t column = px / 2, row = py / 2;
            ZCellValues values;
            values.column = column;
            values.row = row;
            for (int q = 0; q < 4; ++q) values.quarters[q] = ReadQuarter(planes, column, row, q & 1, q >> 1);
            const size_t ix = size_t(px - part.left), iy = size_t(py - part.top);
            const size_t ix2 = std::min(ix + 2, xs.size() - 1), iy2 = std::min(iy + 2, ys.size() - 1);
            const bool oneColour = values.quarters[1].colour == values.quarters[0].colour &&
                                   values.quarters[2].colour == values.quarters[0].colour &&
                                   values.quarters[3].colour == values.quarters[0].colour;
            if (fill && oneColour) {
                // One block for the cell keeps printer output small.
                surface.FillRect(ZRect{xs[ix], ys[iy], xs[ix2] - 1, ys[iy2] - 1}, values.quarters[0].colour);
            } else if (fill) {
                for (int q = 0; q < 4; ++q) {
                    // qx and qy stay at most size - 2, so qx + 1 and qy + 1 are still valid edges.
                    const size_t qx = std::min(ix + size_t(q & 1), xs.size() - 2);
                    const size_t qy = std::min(iy + size_t(q >> 1), ys.size() - 2);
                    surface.FillRect(ZRect{xs[qx], ys[qy], xs[qx + 1] - 1, ys[qy + 1] - 1}, values.quarters[q].colour);
                }
            }
            const ZRect cell{xs[ix], ys[iy], xs[ix2] - 1, ys[iy2] - 1};
            // Without fill, cells that IsEmptyCell reports are left blank. With fill, every cell
            // goes to the painter after its colour is drawn.
            if (!fill && IsEmptyCell(planes, column, row)) continue;
            painter.DrawCell(surface, cell, values);
        }
    }
}
