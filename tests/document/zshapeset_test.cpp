/*
 * Tests for ZShape and ZShapeSet, a list of shapes with keys, selection flags and a binary stream
 * form written by ToBytes and read by AppendFromBytes. The local helpers build a pen-coloured
 * line, a French-knot figure filling one 200-unit cell, and a writer that patches a double into a
 * stream. The tests cover frame geometry and key numbering, and the exact byte offsets inside a
 * record. They also cover round trips, reader offsets and selection, damaged or cut streams that
 * must add nothing, the legacy back-stitch block, undo restore, and the colour, count and
 * clipboard operations.
 */
#include "document/zshapeset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "lib/zbytes.h"
#include "lib/zvaritem.h"

namespace {

// The pen defaults to a nonzero colour, so tests that ignore colour still write a real pen value.
ZShape Line(double x1, double y1, double x2, double y2, ZColour pen = 0x112233) {
    ZShape s = ZShape::MakeLine(ZPointF{x1, y1}, ZPointF{x2, y2});
    s.penColour = pen;
    return s;
}

ZShape Knot(double x, double y) {
    // The box spans exactly one 200-unit cell from (x, y). The figure points are fractions of that
    // box: a move to one third, then an ellipse filled to two thirds.
    ZShape s = ZShape::MakeBox(kShapeFigure, ZPointF{x, y}, ZPointF{x + 200, y + 200});
    s.category = kCategoryFrenchKnot;
    s.points = {ZFigurePoint{1.0 / 3, 1.0 / 3, kFigureMoveTo, 0, 1.0},
                ZFigurePoint{2.0 / 3, 2.0 / 3, kFigureFillEllipse, 0, 1.0}};
    return s;
}

// The double's bit pattern is copied with memcpy and written as two little-endian words, low half
// first, matching how the stream stores doubles.
void PutF64(std::vector<uint8_t>& b, size_t at, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    PutLe32(b.data() + at, uint32_t(bits));
    PutLe32(b.data() + at + 4, uint32_t(bits >> 32));
}

}  // namespace

TEST(ZShape, BackStitchFrameFromCellCorners) {
    // Cell corner (2, 3) to (5, 3): 200 units a cell.
    const ZShape s = ZShape::MakeLine(ZPointF{400, 600}, ZPointF{1000, 600});
    // A line's frame holds its origin (400, 600), then the vector (600, 0) to its end, then a zero
    // second axis; End adds the vector, giving x 1000.
    EXPECT_EQ(s.frame, (ZShapeFrame{400, 600, 600, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(s.End().x, 1000);
    // The corners are given in reverse, and the frame is built from the top-left (200, 400) with
    // axes 400 wide and 400 tall. MapPoint(0.5, 0.25) therefore gives (200 + 0.5*400, 400 +
    // 0.25*400) = (400, 500).
    const ZShape box = ZShape::MakeBox(kShapeFigure, ZPointF{600, 800}, ZPointF{200, 400});
    EXPECT_EQ(box.frame, (ZShapeFrame{200, 400, 400, 0, 0, 400}));
    EXPECT_DOUBLE_EQ(box.MapPoint(0.5, 0.25).x, 400);
    EXPECT_DOUBLE_EQ(box.MapPoint(0.5, 0.25).y, 500);
}

TEST(ZShapeSet, AppendNumbersShapesFromTheCounter) {
    ZShapeSet set;
    // Append returns the new index, while keys come from a counter starting at 1. The true
    // argument marks the second shape as selected.
    EXPECT_EQ(set.Append(Line(0, 0, 200, 0)), 0u);
    set.Append(Line(0, 0, 0, 200), true);
    EXPECT_EQ(set.At(0).key, 1);
    EXPECT_EQ(set.At(1).key, 2);
    EXPECT_EQ(set.At(1).selected, 1);
    EXPECT_EQ(set.NextKey(), 3);
    ZBoxF box;
    // The box covers both lines, reaching x 200 from the first and y 200 from the second.
    ASSERT_TRUE(set.BoundingBox(box));
    EXPECT_EQ(box.right, 200);
    EXPECT_EQ(box.bottom, 200);
    EXPECT_EQ(set.RemoveSelected(), 1u);
    EXPECT_EQ(set.Count(), 1u);
}

TEST(ZShapeSet, EmptySetBytesAreHeaderAndEndRecord) {
    // An empty set still writes a 12-byte header and one end record of kRecordFixedBytes.
    const std::vector<uint8_t> bytes = ZShapeSet().ToBytes();
    ASSERT_EQ(bytes.size(), 12 + ZShapeSet::kRecordFixedBytes);
    // The first header word is the format number, which the reader checks and which is changed to
    // another value later in this file.
    EXPECT_EQ(GetLe32(bytes.data()), 65792u);
    EXPECT_EQ(GetLe32(bytes.data() + 4), 0u);
    EXPECT_EQ(GetLe32(bytes.data() + 8), 0u);
    EXPECT_EQ(int32_t(GetLe32(bytes.data() + 12)), -2);           // kind
    EXPECT_EQ(GetLe32(bytes.data() + 12 + 92), 0xFFFFFFu);        // fill colour default
    EXPECT_EQ(GetLe16(bytes.data() + bytes.size() - 2), 0xFFFF);  // end mark
}

TEST(ZShapeSet, LineRecordBytesAtTheirOffsets) {
    ZShapeSet set;
    ZShape s = Line(400, 600, 1000, 600, 0x0000FF);
    s.lineStyle = kShapeLineDash;
    s.patternA = 3;
    s.patternB = 4;
    s.lineWidth = 1.0;
    s.styleBits = kStylePlain;
    s.category = kCategoryCutLine;
    s.startLink = 7;
    s.endLink = 9;
    set.Append(s);
    // The arguments are the first index to write and a writer offset of (100, 0), so the origin x
    // of 400 is stored as 300.
    const std::vector<uint8_t> b = set.ToBytes(0, 100, 0);
    // The first record starts right after the 12-byte header.
    const uint8_t* r = b.data() + 12;
    double ox;
    std::memcpy(&ox, r + 12, 8);
    EXPECT_EQ(GetLe32(r + 0), 1u);
    EXPECT_EQ(GetLe32(r + 4), 1u);      // key
    EXPECT_EQ(GetLe32(r + 8), 9u);      // category
    EXPECT_DOUBLE_EQ(ox, 300);          // origin minus the writer's offset
    EXPECT_EQ(GetLe32(r + 68), 1u);     // style bits
    EXPECT_EQ(GetLe32(r + 72), 0xFFu);  // pen colour
    EXPECT_EQ(GetLe32(r + 76), 1u);     // line style
    EXPECT_EQ(GetLe32(r + 88), 3u);     // pattern A
    EXPECT_EQ(GetLe32(r + 104), 7u);    // start link
    EXPECT_EQ(GetLe32(r + 132), 9u);    // end link
    EXPECT_EQ(GetLe16(r + 208), 4u);    // pattern B
    EXPECT_EQ(GetLe16(r + 210), 0xFFFF);
    // One line record plus the end record.
    EXPECT_EQ(b.size(), 12 + 2 * ZShapeSet::kRecordFixedBytes);
}

// The knot fills every optional part (text, raw bytes, words, doubles, pair, a second point list
// and a sub-set), so each one must cross the stream.
TEST(ZShapeSet, RoundTripKeepsEveryFieldAndSelectsWhatItReads) {
    ZShapeSet set;
    set.Append(Line(0, 0, 200, 100));
    ZShape knot = Knot(400, 400);
    knot.text1 = "note";
    knot.raw = {1, 2, 3};
    knot.words = {1, 2, 3, 4, 5};
    knot.doubles[7] = 2.5;
    knot.pair[15] = 0xAB;
    knot.points2 = {ZFigurePoint{0.5, 0.5, 0, 0, 2.0}};
    knot.subSet.push_back(Line(10, 10, 20, 20));
    set.Append(knot);

    ZShapeSet read;
    ASSERT_TRUE(read.AppendFromBytes(set.ToBytes()));
    ASSERT_EQ(read.Count(), 2u);
    // Keys 1 and 2 are kept from the stream, so the counter continues at 3.
    EXPECT_EQ(read.NextKey(), 3);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.At(i).selected, 1);
        ZShape expected = set.At(i);
        expected.selected = 1;
        // The read shape carries the part flags for the parts actually present, so the expected
        // value is what EffectivePartFlags derives from the source.
        expected.partFlags = set.At(i).EffectivePartFlags();
        ZShape got = read.At(i);
        EXPECT_EQ(got.frame, expected.frame);
        EXPECT_EQ(got.points, expected.points);
        EXPECT_EQ(got.points2, expected.points2);
        EXPECT_EQ(got.text1, expected.text1);
        EXPECT_EQ(got.raw, expected.raw);
        EXPECT_EQ(got.words, expected.words);
        EXPECT_EQ(got.doubles, expected.doubles);
        EXPECT_EQ(got.pair, expected.pair);
        EXPECT_EQ(got.subSet.size(), expected.subSet.size());
        EXPECT_EQ(got.partFlags, expected.partFlags);
    }
    // Written again, the bytes are the same.
    EXPECT_EQ(read.ToBytes(), set.ToBytes());
}

TEST(ZShapeSet, ReaderOffsetAndOtherFormatNumber) {
    ZShapeSet set;
    set.Append(Line(0, 0, 200, 0));
    std::vector<uint8_t> bytes = set.ToBytes();
    ZShapeSet read;
    // The offset (50, 70) is added to each origin read, and false leaves the read shapes
    // unselected.
    ASSERT_TRUE(read.AppendFromBytes(bytes, 50, 70, false));
    EXPECT_DOUBLE_EQ(read.At(0).frame.ox, 50);
    EXPECT_DOUBLE_EQ(read.At(0).frame.oy, 70);
    EXPECT_EQ(read.At(0).selected, 0);
    // With another format number the stream is still accepted but yields no shapes.
    PutLe32(bytes.data(), 65791);
    ZShapeSet other;
    EXPECT_TRUE(other.AppendFromBytes(bytes));
    EXPECT_TRUE(other.Empty());
}

TEST(ZShapeSet, DamagedStreamsAddNothing) {
    ZShapeSet set;
    set.Append(Line(0, 0, 200, 0));
    set.Append(Knot(0, 0));
    const std::vector<uint8_t> good = set.ToBytes();
    const size_t firstRecord = 12;
    const size_t secondRecord = firstRecord + ZShapeSet::kRecordFixedBytes;
    // Each case patches one value or cuts the stream to cutTo bytes; offset 0 means no patch.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        size_t cutTo;  // 0 = keep the length
    };
    // Each case damages a copy of a valid two-shape stream in one way: a cut, a bad kind, a bad
    // end mark, a bad point count, or a claimed part that is absent.
    const Case cases[] = {
        {"cut inside the header", 0, 65792, 8},
        {"cut inside a record", 0, 65792, firstRecord + 100},
        {"no end record", 0, 65792, secondRecord + ZShapeSet::kRecordFixedBytes + 4 + 64 + 2},
        {"unknown kind", firstRecord, 12, 0},
        {"kind zero", firstRecord, 0, 0},
        {"bad end mark", firstRecord + 210, 0x1234, 0},
        {"points longer than the rest", secondRecord + ZShapeSet::kRecordFixedBytes - 2, 0x7FFFFFE0, 0},
        {"points not whole", secondRecord + ZShapeSet::kRecordFixedBytes - 2, 33, 0},
        {"negative points", secondRecord + ZShapeSet::kRecordFixedBytes - 2, 0xFFFFFFE0, 0},
        {"text part claimed but absent", firstRecord + 64, kPartText1, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // The end mark is two bytes at record offset 210, so that case writes 16 bits; the other
        // patches write 32 bits.
        if (c.offset + 4 <= bytes.size()) {
            if (c.offset == firstRecord + 210)
                PutLe16(bytes.data() + c.offset, uint16_t(c.value));
            else if (c.offset != 0)
                PutLe32(bytes.data() + c.offset, c.value);
        }
        if (c.cutTo != 0) bytes.resize(c.cutTo);
        ZShapeSet read;
        // The set already holds a shape, so a failed read must leave it alone and add nothing.
        read.Append(Line(1, 1, 2, 2));
        EXPECT_FALSE(read.AppendFromBytes(bytes)) << c.what;
        EXPECT_EQ(read.Count(), 1u) << c.what;
    }
}

TEST(ZShapeSet, DeepSubSetNestingIsRefused) {
    ZShape nested = Line(0, 0, 1, 1);
    // The sub-sets are nested kMaxNesting + 2 deep; the writer still writes them, but the reader
    // must refuse and stay empty.
    for (int i = 0; i < ZShapeSet::kMaxNesting + 2; ++i) {
        ZShape parent = Line(0, 0, 1, 1);
        parent.subSet.push_back(nested);
        nested = parent;
    }
    ZShapeSet set;
    set.Append(nested);
    ZShapeSet read;
    EXPECT_FALSE(read.AppendFromBytes(set.ToBytes()));
    EXPECT_TRUE(read.Empty());
}

TEST(ZShapeSet, ShapesWithNonFiniteCoordinatesAreLeftOut) {
    ZShapeSet set;
    set.Append(Line(0, 0, 200, 0));
    set.Append(Line(0, 0, 400, 0));
    std::vector<uint8_t> bytes = set.ToBytes();
    // Offset 12 of the first record is its origin x; setting it to NaN makes the reader skip that
    // shape but still succeed.
    PutF64(bytes, 12 + 12, std::numeric_limits<double>::quiet_NaN());
    ZShapeSet read;
    size_t skipped = 0;
    ASSERT_TRUE(read.AppendFromBytes(bytes, 0, 0, true, &skipped));
    EXPECT_EQ(skipped, 1u);
    ASSERT_EQ(read.Count(), 1u);
    EXPECT_DOUBLE_EQ(read.At(0).frame.ux, 400);
}

TEST(ZShapeSet, LegacyBackStitchBlock) {
    // Legacy coordinates are stored in hundredths: 40000 and 60000 map to the origin (400, 600),
    // and the end at 100000 gives an x vector of 600.
    std::vector<uint8_t> b(4 + 4 + 20 + 4 + 4 + 20);
    PutLe32(b.data(), 3);
    PutLe32(b.data() + 4, 0);
    PutLe32(b.data() + 8, 0x00FF00);
    PutLe32(b.data() + 12, 40000);
    PutLe32(b.data() + 16, 60000);
    PutLe32(b.data() + 20, 100000);
    PutLe32(b.data() + 24, 60000);
    PutLe32(b.data() + 28, 5);  // another tag: nothing follows
    PutLe32(b.data() + 32, 0);
    PutLe32(b.data() + 36, 0xFF);
    PutLe32(b.data() + 40, uint32_t(-200));
    b.resize(48);
    ZShapeSet set;
    // The read returns false at the item that is cut short but keeps the back-stitch line read
    // before it, left unselected.
    EXPECT_FALSE(set.AppendFromLegacyBytes(b));  // the third item is cut short
    ASSERT_EQ(set.Count(), 1u);
    EXPECT_EQ(set.At(0).kind, kShapeLine);
    EXPECT_EQ(set.At(0).category, kCategoryBackStitch);
    EXPECT_EQ(set.At(0).penColour, 0x00FF00u);
    EXPECT_EQ(set.At(0).frame, (ZShapeFrame{400, 600, 600, 0, 0, 0}));
    EXPECT_EQ(set.At(0).selected, 0);
}

TEST(ZShapeSet, RestoreReplacesOrAppends) {
    ZShapeSet set;
    set.Append(Line(0, 0, 200, 0));
    set.Append(Line(0, 0, 400, 0), true);
    // One item replaces everything with the whole stream; the other appends only the shapes from
    // index 1 on.
    const ZShapeSetUndoItem whole(set.ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0);
    const ZShapeSetUndoItem added(set.ToBytes(1), ZShapeSetUndoItem::kAppend, 1);

    ZShapeSet target;
    target.Append(Line(5, 5, 6, 6));
    // The target's own shape is replaced by two, and none stay selected even though one was
    // selected when written.
    ASSERT_TRUE(target.Restore(whole));
    ASSERT_EQ(target.Count(), 2u);
    EXPECT_EQ(target.SelectedCount(), 0u);
    ASSERT_TRUE(target.Restore(added));
    ASSERT_EQ(target.Count(), 3u);
    EXPECT_DOUBLE_EQ(target.At(2).frame.ux, 400);

    // Bytes that cannot be read make Restore fail and leave the three shapes as they were.
    const ZShapeSetUndoItem broken(std::vector<uint8_t>{1, 2, 3}, ZShapeSetUndoItem::kReplaceAll, 0);
    EXPECT_FALSE(target.Restore(broken));
    EXPECT_EQ(target.Count(), 3u);
}

TEST(ZShapeSet, RestyleColourChangesOnlyThatThread) {
    ZShapeSet set;
    set.Append(Line(0, 0, 200, 0, 0x0000FF));
    set.Append(Line(0, 0, 200, 0, 0x00FF00));
    set.Append(Knot(0, 0));
    set.At(2).penColour = 0x0000FF;
    // Only shapes whose pen is 0x0000FF are restyled, the knot included, and the count of changed
    // shapes is returned.
    EXPECT_EQ(set.RestyleColour(0x0000FF, kShapeLineDecorated, 7, 0), 2u);
    EXPECT_EQ(set.At(0).lineStyle, kShapeLineDecorated);
    EXPECT_EQ(set.At(0).patternA, 7);
    EXPECT_EQ(set.At(1).lineStyle, kShapeLineSolid);
    EXPECT_EQ(set.At(2).lineStyle, kShapeLineDecorated);
}

// Every byte of a valid stream changed, and the stream cut at every length: each read either
// succeeds or adds nothing, and never reads outside the data (the sanitizers watch).
TEST(ZShapeSet, DamagedCopiesOfAValidStreamAreReadSafely) {
    ZShapeSet set;
    set.Append(Line(0, 0, 200, 0));
    ZShape knot = Knot(400, 400);
    knot.text1 = "ab";
    knot.subSet.push_back(Line(1, 2, 3, 4));
    set.Append(knot);
    const std::vector<uint8_t> good = set.ToBytes();
    // Every shorter prefix of the stream must fail and add nothing.
    for (size_t length = 0; length < good.size(); ++length) {
        ZShapeSet read;
        const std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(length));
        EXPECT_FALSE(read.AppendFromBytes(cut)) << length;
        EXPECT_TRUE(read.Empty()) << length;
    }
    for (size_t i = 0; i < good.size(); ++i) {
        // Three byte values at each position may still give a readable stream, but a failure must
        // leave the set empty and a success must never give more than the two shapes written.
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0xFF)}) {
            std::vector<uint8_t> bytes = good;
            bytes[i] = value;
            ZShapeSet read;
            if (!read.AppendFromBytes(bytes)) {
                EXPECT_TRUE(read.Empty()) << i;
            }
            EXPECT_LE(read.Count(), 2u) << i;
        }
    }
}

TEST(ZShapeSet, CountsColoursAndTheClipboardForm) {
    ZShapeSet set;
    set.Append(Line(400, 600, 800, 600, 0x0000FF));
    set.Append(Line(600, 200, 600, 1000, 0x0000FF), true);
    ZShape knot = Knot(1000, 1000);
    knot.penColour = 0x0000FF;
    set.Append(knot, true);
    // Counts are taken by category and pen colour, and leaving out the colour counts every colour.
    EXPECT_EQ(set.CountCategory(kCategoryBackStitch, 0x0000FF), 2u);
    EXPECT_EQ(set.CountCategory(kCategoryFrenchKnot, 0x0000FF), 1u);
    EXPECT_EQ(set.CountCategory(kCategoryFrenchKnot, 0x00FF00), 0u);
    EXPECT_EQ(set.CountCategory(kCategoryBackStitch), 2u);
    EXPECT_TRUE(set.UsesColour(0x0000FF));
    EXPECT_FALSE(set.UsesColour(0x00FF00));

    ZBoxF box;
    // Only the selected shapes are written, relative to the top-left of their box: the vertical
    // line's x 600 and top 200.
    const std::vector<uint8_t> clip = set.SelectedToBytes(&box);
    EXPECT_EQ(box.left, 600);
    EXPECT_EQ(box.top, 200);
    ZShapeSet pasted;
    // Pasting at (2000, 3000) moves the box corner there. The knot at (1000, 1000) lands at (2000
    // + 400, 3000 + 800), and the pasted shapes come in selected.
    ASSERT_TRUE(pasted.AppendFromBytes(clip, 2000, 3000));
    ASSERT_EQ(pasted.Count(), 2u);
    EXPECT_EQ(pasted.At(0).frame.ox, 2000);  // the line's start was the box's top-left
    EXPECT_EQ(pasted.At(0).frame.oy, 3000);
    EXPECT_EQ(pasted.At(1).frame.ox, 2400);
    EXPECT_EQ(pasted.At(1).frame.oy, 3800);
    EXPECT_EQ(pasted.SelectedCount(), 2u);

    // The selected line gets a new pen, the selected knot gets a new fill, and the unselected line
    // keeps its pen.
    EXPECT_EQ(set.RecolourSelected(0x00FF00), 2u);
    EXPECT_EQ(set.At(0).penColour, 0x0000FFu);
    EXPECT_EQ(set.At(1).penColour, 0x00FF00u);
    EXPECT_EQ(set.At(2).fillColour, 0x00FF00u);
    set.SelectAll(false);
    // With nothing selected, the clipboard form is empty, with no header at all.
    EXPECT_TRUE(set.SelectedToBytes().empty());
}
