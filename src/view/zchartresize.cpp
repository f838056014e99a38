/*
 * Resizes a chart by placing its old planes at an offset inside new, filled planes. It also
 * measures the empty cells between the data and each edge. ResizeChart puts down any floating area
 * and ends the selection, then builds the new planes with ResizePlanes. ReplacePlanesMovingShapes
 * then shifts and trims the shapes and swaps the planes in, recording both shapes and whole
 * picture under the label "Crop".
 */
#include "view/zchartresize.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "view/zchartview.h"
#include "edit/zselection.h"
#include "document/zshapeset.h"
#include "edit/zundo_image.h"

bool ResizePlanes(const ZPlaneSet& planes, int32_t newWidth, int32_t newHeight, int32_t offsetX,
                  int32_t offsetY, ZColour fill, ZPlaneSet& out) {
    // `out` is emptied first, so every false return leaves it empty.
    out.Release();
    if (newWidth <= 0 || newHeight <= 0 || !planes.HasPixels()) return false;
    if (!out.Create(newWidth, newHeight, fill)) {
        out.Release();
        return false;
    }
    // No mask: every old pixel that falls inside the new planes is copied as it is.
    PutDownArea(planes, ZDIB(), out, offsetX, offsetY);
    return true;
}

namespace {

struct PixelBox {
    int32_t left, top, right, bottom;
};

// The data pixels' box of the image plane: the first and last rows and columns that hold a
// pixel other than the background.
std::optional<PixelBox> ImageDataBox(const ZDIB& image, ZColour background) {
    const int32_t w = image.Width(), h = image.Height();
    if (w <= 0 || h <= 0) return std::nullopt;
    // Columns are marked in the same pass over all rows. For rows, only the first and the last
    // with data are kept.
    std::vector<bool> usedColumn(size_t(w), false);
    int32_t top = -1, bottom = -1;
    for (int32_t y = 0; y < h; ++y) {
        bool rowUsed = false;
        for (int32_t x = 0; x < w; ++x) {
            if (image.GetColour(x, y) == background) continue;
            rowUsed = true;
            usedColumn[size_t(x)] = true;
        }
        if (!rowUsed) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    // top stays -1 only when every pixel equals the background.
    if (top < 0) return std::nullopt;
    const auto first = std::find(usedColumn.begin(), usedColumn.end(), true);
    const auto last = std::find(usedColumn.rbegin(), usedColumn.rend(), true);
    const int32_t left = int32_t(first - usedColumn.begin());
    // The reverse distance counts from the right edge. In a plane 10 wide whose last used column
    // is 7, the distance is 2, so right = 10 - 1 - 2 = 7.
    const int32_t right = w - 1 - int32_t(last - usedColumn.rbegin());
    return PixelBox{left, top, right, bottom};
}

}  // namespace

ZDataMargins FindDataMargins(const ZPlaneSet& planes, ZColour background, const ZShapeSet* shapes, double fine,
                             int32_t cellUnit) {
    ZDataMargins margins;
    if (!planes.HasPixels() || cellUnit <= 0) return margins;
    std::optional<PixelBox> box = ImageDataBox(planes.Image(), background);
    if (shapes) {
        for (const ZShape& shape : shapes->Shapes()) {
            // Back-stitch units to pixels; the far edges are the last pixel touched.
            const ZBoxF b = shape.Bounds();
            // With fine 0.01, a right edge at 400 units is 4.0 pixels, so the last pixel is 3.
            const PixelBox s{int32_t(std::floor(b.left * fine)), int32_t(std::floor(b.top * fine)),
                             int32_t(std::floor(b.right * fine)) - 1,
                             int32_t(std::floor(b.bottom * fine)) - 1};
            // When the image plane has no data, the first shape starts the box.
            if (!box) {
                box = s;
                continue;
            }
            box->left = std::min(box->left, s.left);
            box->top = std::min(box->top, s.top);
            box->right = std::max(box->right, s.right);
            box->bottom = std::max(box->bottom, s.bottom);
        }
    }
    if (!box) return margins;
    margins.any = true;
    // Division truncates toward zero, so a partly empty cell does not count. With cellUnit 2, a
    // box left of 5 gives 2 cells, and a shape at -5 gives -2.
    margins.left = box->left / cellUnit;
    margins.top = box->top / cellUnit;
    // This counts the pixels after box->right. For a width of 40 and a right of 33 that is 6
    // pixels, so 3 cells.
    margins.right = (planes.Width() - box->right - 1) / cellUnit;
    margins.bottom = (planes.Height() - box->bottom - 1) / cellUnit;
    return margins;
}

bool ZChartView::ResizeChart(int32_t newPlaneWidth, int32_t newPlaneHeight, int32_t offsetX, int32_t offsetY) {
    if (!Planes().HasPixels() || newPlaneWidth <= 0 || newPlaneHeight <= 0) return false;
    // The same size at zero offset changes nothing, so nothing is recorded.
    if (newPlaneWidth == PictureWidth() && newPlaneHeight == PictureHeight() && offsetX == 0 && offsetY == 0)
        return false;
    // A floating area belongs to the old picture: it goes down before the picture changes.
    if (HasFloatingArea()) PutDownFloating();
    EndSelection();
    ZPlaneSet resized;
    // The new rows and columns take the erase triple's colour, the view's background.
    if (!ResizePlanes(Planes(), newPlaneWidth, newPlaneHeight, offsetX, offsetY, EraseTriple().colour,
                      resized))
        return false;

    ReplacePlanesMovingShapes(std::move(resized), offsetX, offsetY);
    return true;
}

void ZChartView::ReplacePlanesMovingShapes(ZPlaneSet&& planes, int32_t offsetX, int32_t offsetY) {
    // Shapes before and after, then the whole picture, joined into one step "Crop".
    ZImageHistory& history = History();
    ZShapeSet& shapes = Shapes();
    std::vector<uint8_t> before = shapes.ToBytes();
    // Offsets are in pixels; dividing by the fine factor 0.01 gives back-stitch units. For
    // example, 3 pixels become 300 units.
    shapes.MoveAll(offsetX / FineFactor(), offsetY / FineFactor());
    // For example, a 40 x 30 plane keeps only shapes within the box 0, 0, 4000, 3000 in
    // back-stitch units.
    shapes.RemoveOutside(ZBoxF{0, 0, planes.Width() / FineFactor(), planes.Height() / FineFactor()});
    // The label is given again before the picture's records, so the shape and picture records both
    // carry "Crop".
    history.SetLabel(kLabelCrop);
    bool recorded = history.RecordShapesBefore(std::move(before), true) &&
                    history.RecordShapesAfter(shapes.ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, true);
    // The line selection's handles follow the moved shapes before the picture is replaced.
    ShapesReplaced();
    history.SetLabel(kLabelCrop);
    // RecordBeforeWhole is evaluated first, so it runs even after a failed shape record. Any
    // failure makes AreaChanged take the unrecorded path.
    recorded = history.RecordBeforeWhole() && recorded;
    // The planes change between the before and after records, so the history holds both the old
    // and the new picture.
    Planes() = std::move(planes);
    PictureChanged();
    recorded = history.RecordAfterWhole() && recorded;
    AreaChanged(recorded);
}
