#include "document/zchartfile_shapes.h"

#include "document/zchartfile_inf.h"
#include "view/zshapeset.h"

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
