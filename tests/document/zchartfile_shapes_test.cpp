// Shape helpers for the chart file tests. The shape headers cannot share a translation unit with
// the colour table's, so the tests reach shapes only through these functions.
#include "document/zchartfile_shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/zshapeset.h"

namespace chartfile_test {

size_t ShapeCount(const ZShapeSet& shapes) {
    return shapes.Count();
}

// A back stitch, and a French knot figure that carries text, raw bytes and points.
void AddSampleShapes(ZShapeSet& shapes) {
    ZShape line = ZShape::MakeLine({200, 400}, {600, 0});
    line.penColour = 0x0000FF;
    line.lineStyle = 1;
    line.patternA = 0x0F;
    line.patternB = 5;
    shapes.Append(line);
    ZShape knot = ZShape::MakeBox(kShapeFigure, {800, 800}, {1000, 1000});
    knot.category = kCategoryFrenchKnot;
    knot.penColour = 0x00FF00;
    knot.text1 = "knot";
    knot.raw = {1, 2, 3};
    knot.points = {ZFigurePoint{0.5, 0.5, kFigureMoveTo, 0, 1.0}};
    knot.words[2] = 77;
    shapes.Append(knot);
}

// Empty when the set holds exactly the sample shapes (keys included), else what differs.
std::string SampleShapesDifference(const ZShapeSet& shapes) {
    ZShapeSet expected;
    AddSampleShapes(expected);
    if (shapes.Count() != expected.Count()) return "count " + std::to_string(shapes.Count());
    for (size_t i = 0; i < shapes.Count(); ++i) {
        ZShape got = shapes.At(i);
        got.selected = got.highlighted = 0;
        const ZShape& want = expected.At(i);
        if (got.kind != want.kind || got.key != want.key || got.category != want.category ||
            !(got.frame == want.frame) || got.penColour != want.penColour ||
            got.lineStyle != want.lineStyle || got.patternA != want.patternA ||
            got.patternB != want.patternB || got.text1 != want.text1 || got.raw != want.raw ||
            got.points != want.points || got.words != want.words)
            return "shape " + std::to_string(i);
    }
    return std::string();
}

// The line shape at position i as "x1,y1-x2,y2 colour category", empty when it is not a line.
std::string LineText(const ZShapeSet& shapes, size_t i) {
    if (i >= shapes.Count() || shapes.At(i).kind != kShapeLine) return std::string();
    const ZShape& s = shapes.At(i);
    char text[160];
    std::snprintf(text, sizeof(text), "%g,%g-%g,%g %06X %d", s.Start().x, s.Start().y, s.End().x, s.End().y,
                  s.penColour, s.category);
    return text;
}

TEST(ChartShapeBlock, SampleShapesSurviveTheStoredForm) {
    ZShapeSet shapes;
    AddSampleShapes(shapes);
    ZShapeSet back;
    size_t skipped = 0;
    ASSERT_TRUE(ReadShapeBlock(WriteShapeBlock(shapes), 0x010908, back, skipped));
    EXPECT_EQ(skipped, 0u);
    EXPECT_EQ(SampleShapesDifference(back), "");
    for (const ZShape& s : back.Shapes()) EXPECT_EQ(s.selected, 0);  // a loaded chart shows no selection
}

}  // namespace chartfile_test
