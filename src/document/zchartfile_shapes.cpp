#include "document/zchartfile_shapes.h"

#include <algorithm>

#include "document/zchartfile_inf.h"
#include "palette/zpalettemap.h"
#include "document/zshapeset.h"

namespace {

// The last shape kind the chart draws. A reader also accepts kinds 8 and 9, which have no drawing,
// so their colours are not known to be threads.
constexpr int32_t kLastDrawnKind = kShapePolyline2;

bool FillsParts(const ZShape& shape) {
    if (shape.kind == kShapeBoxPlain || shape.kind == kShapeBox || shape.kind == kShapeEllipse) return true;
    auto fills = [](const ZFigurePoint& p) {
        return p.code == kFigureFillRect || p.code == kFigureFillEllipse;
    };
    return std::any_of(shape.points.begin(), shape.points.end(), fills) ||
           std::any_of(shape.points2.begin(), shape.points2.end(), fills);
}

size_t TranslateShapes(std::vector<ZShape>& shapes, const ZPaletteMap& map) {
    size_t changed = 0;
    for (ZShape& shape : shapes) {
        changed += TranslateShapes(shape.subSet, map);
        if (shape.kind < kShapeMarker || shape.kind > kLastDrawnKind || shape.category == kCategoryCutLine)
            continue;
        // The drawing style gives a shape its thread as pen and fill; a fill that differs only
        // matters where the shape paints filled parts (a line's default white fill is no thread).
        const bool fillIsThread = shape.fillColour == shape.penColour || FillsParts(shape);
        ZColour pen = shape.penColour;
        ZColour fill = shape.fillColour;
        bool found = map.MapOldColour(pen, pen);
        if (fillIsThread) found = map.MapOldColour(fill, fill) || found;
        if (!found) continue;
        shape.penColour = pen;
        shape.fillColour = fill;
        ++changed;
    }
    return changed;
}

}  // namespace

std::shared_ptr<ZShapeSet> MakeShapeSet() {
    return std::make_shared<ZShapeSet>();
}

std::vector<uint8_t> WriteShapeBlock(const ZShapeSet& shapes) {
    return shapes.ToBytes();
}

void ClearShapes(ZShapeSet& shapes) {
    shapes.Clear();
}

bool ReadShapeBlock(std::span<const uint8_t> bytes, int32_t formatVersion, ZShapeSet& shapes,
                    size_t& skipped) {
    if (formatVersion < kChartVersion105) return shapes.AppendFromLegacyBytes(bytes);
    return shapes.AppendFromBytes(bytes, 0, 0, false, &skipped);
}

size_t TranslateOldShapeColours(ZShapeSet& shapes, const ZPaletteMap& map) {
    if (!map.IsLoaded()) return 0;
    return TranslateShapes(shapes.Shapes(), map);
}
