#pragma once
// ZShape: one vector shape of the chart: a back stitch, a specialty stitch, a French knot or a cut
// line. Coordinates are doubles in back-stitch units, hundredths of a bitmap pixel: with the
// chart's cell unit of 2 one cell is 200 units and cell (c, r) spans x = 200c .. 200(c + 1).
//
// The record keeps every field of the stored shape record, including the words the chart never
// uses, so that a shape read from a file is written back unchanged.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zdrawsurface.h"
#include "document/zspecialfigures.h"

// Shape kinds. A reader accepts kShapeEnd, kShapeMarker and 1..9.
enum ZShapeKind : int32_t {
    kShapeEnd = -2,  // ends a list of stored shape records
    kShapeMarker = -1,
    kShapeBoxPlain = 0,
    kShapeLine = 1,
    kShapeBox = 2,
    kShapeEllipse = 3,
    kShapeFigure = 4,
    kShapeGroup = 5,
    kShapePolyline = 6,
    kShapePolyline2 = 7,
};

// Stitch categories: the items of the "Other Stitch" list.
enum ZStitchCategory : int32_t {
    kCategoryBackStitch = 1,
    kCategoryFrenchKnot = 2,
    kCategoryKloster = 3,
    kCategoryFourSided = 4,
    kCategoryEyelet = 5,
    kCategoryDovesEye = 6,
    kCategoryWovenBar = 7,
    kCategoryPicot = 8,
    kCategoryCutLine = 9,
    kCategoryButtonhole = 10,
};

// Optional parts of a stored shape record.
enum ZShapePart : int32_t {
    kPartRaw = 0x01,
    kPartSubSet = 0x02,
    kPartPoints = 0x04,
    kPartPoints2 = 0x08,
    kPartText1 = 0x20,
    kPartText2 = 0x40,
};

// Style bit 0: a plain line, never drawn as a thread line (cut lines).
constexpr int32_t kStylePlain = 0x01;

// Line styles (the line pattern type of a colour-table item).
enum ZLineStyle : int32_t { kShapeLineSolid = 0, kShapeLineDash = 1, kShapeLineDecorated = 2 };

// The shape's frame: origin and two axes. A line's origin is its start and U the vector to its
// end; every other kind is normalised to origin = top-left, U = (width, 0), V = (0, height).
struct ZShapeFrame {
    double ox = 0, oy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
    bool operator==(const ZShapeFrame&) const = default;
};

// An axis-aligned box in back-stitch units (inclusive of both edges).
struct ZBoxF {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    void Unite(const ZBoxF& other);
};

struct ZShape {
    // Runtime flags, not stored.
    uint8_t selected = 0;
    uint8_t highlighted = 0;

    int32_t kind = kShapeLine;
    int32_t key = 0;
    int32_t category = kCategoryBackStitch;
    ZShapeFrame frame;
    int32_t classFlags = 0;
    int32_t partFlags = 0;
    int32_t styleBits = 0;
    ZColour penColour = 0;
    int32_t lineStyle = kShapeLineSolid;
    double lineWidth = 0;  // 0 = automatic
    int32_t patternA = 0;
    ZColour fillColour = 0xFFFFFF;
    int32_t startLink = 0;
    int32_t endLink = 0;
    int16_t patternB = 0;

    // Stored words without a meaning for the chart, kept as read.
    std::array<int32_t, 5> words{};
    std::array<double, 8> doubles{};
    std::array<int16_t, 2> shortWords{};
    std::array<uint8_t, 16> pair{};

    std::string text1, text2;
    std::vector<uint8_t> raw;
    std::vector<ZShape> subSet;
    std::vector<ZFigurePoint> points;
    std::vector<ZFigurePoint> points2;

    // A back stitch (or cut line) from start to end.
    static ZShape MakeLine(ZPointF start, ZPointF end);
    // A shape of the kind with its frame normalised to the box spanned by two corners.
    static ZShape MakeBox(int32_t kind, ZPointF a, ZPointF b);

    ZPointF Start() const { return ZPointF{frame.ox, frame.oy}; }
    ZPointF End() const { return ZPointF{frame.ox + frame.ux, frame.oy + frame.uy}; }
    // A figure point (unit coordinates of the frame, 0..1 across it) mapped to the chart: origin + x U + y V.
    ZPointF MapPoint(double x, double y) const;
    // The box of the frame's four corners.
    ZBoxF Bounds() const;
    void MoveBy(double dx, double dy);
    // Copies the drawing style (category, style bits, colours, line style, pattern, width).
    void CopyStyleFrom(const ZShape& style);
    // Part flags with the bits of the parts this shape actually holds added.
    int32_t EffectivePartFlags() const;
    // Every coordinate and width is a finite number.
    bool Finite() const;
};
