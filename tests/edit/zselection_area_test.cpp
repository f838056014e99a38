// The floating area's plane arithmetic: masks, bead edge strips, putting down, flips and turns.
#include "edit/zselection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The mask as rows of '#' (masked) and '.'.
std::string MaskText(const ZDIB& mask) {
    std::string text;
    for (int32_t y = 0; y < mask.Height(); ++y) {
        for (int32_t x = 0; x < mask.Width(); ++x) text += mask.GetRaw(x, y) != 0 ? '#' : '.';
        text += '\n';
    }
    return text;
}

ZDIB EmptyMask(int32_t w, int32_t h) {
    ZDIB mask;
    EXPECT_TRUE(mask.Create(w, h, 1));
    mask.Fill(0);
    return mask;
}

}  // namespace

TEST(ZSelectionArea, BeadEdgeStrips) {
    struct Case {
        int32_t mode, parity, w, h, x, y;
        const char* expected;
    };
    const Case cases[] = {
        // Mode 1, parity 0: odd cell columns are shifted (pixel columns 2, 3, 6, 7, ...).
        {1, 0, 8, 4, 0, 0, "..##..##\n........\n........\n..##..##\n"},
        {1, 1, 8, 4, 0, 0, "##..##..\n........\n........\n##..##..\n"},
        {1, 0, 4, 4, 2, 0, "##..\n....\n....\n##..\n"},        // the area starts in a shifted column
        {1, 0, 4, 3, 0, 0, "..##\n....\n##..\n"},              // odd height: the other columns
        {2, 0, 4, 4, 0, 0, "....\n....\n#..#\n#..#\n"},
        {2, 0, 3, 4, 0, 0, "..#\n..#\n#..\n#..\n"},            // odd width: the other rows
        {0, 0, 4, 4, 0, 0, "....\n....\n....\n....\n"},
    };
    for (const Case& c : cases) {
        ZDIB mask = EmptyMask(c.w, c.h);
        MaskBeadEdges(mask, ZBeadGrid{c.mode, c.parity, 2}, ZPoint{c.x, c.y});
        EXPECT_EQ(MaskText(mask), c.expected) << c.mode << " " << c.parity << " " << c.w << "x" << c.h;
    }
}

TEST(ZSelectionArea, LiftMasksTheSheetColourAndZeroesIt) {
    ZPlaneSet planes;
    ASSERT_TRUE(planes.Create(6, 4, 0xFFFFFF));
    planes.Image().SetRaw(2, 1, 0x0000FF);
    planes.Attr1().SetRaw(2, 1, 4);
    planes.Attr1().SetRaw(3, 1, 9);  // an index under a sheet-coloured pixel
    ZPlaneSet area;
    ZDIB mask;
    ASSERT_TRUE(LiftArea(planes, ZRect{2, 0, 5, 1}, 0xFFFFFF, ZBeadGrid{}, area, mask));
    EXPECT_EQ(MaskText(mask), "####\n.###\n");
    EXPECT_EQ(area.Image().GetColour(0, 1), 0x0000FFu);
    EXPECT_EQ(area.Image().GetColour(1, 1), 0u);  // masked pixels are 0 in the floating copy
    EXPECT_EQ(area.Attr1().GetRaw(0, 1), 4u);
    EXPECT_FALSE(LiftArea(planes, ZRect{4, 2, 7, 3}, 0xFFFFFF, ZBeadGrid{}, area, mask));  // beyond the planes
    EXPECT_FALSE(area.HasPixels());
}

TEST(ZSelectionArea, PutDownWritesUnmaskedPixelsOfEveryPlaneAndClips) {
    ZPlaneSet planes;
    ASSERT_TRUE(planes.Create(4, 4, 0xFFFFFF));
    planes.Attr1().Fill(7);
    ZPlaneSet area;
    ASSERT_TRUE(area.Create(2, 2, 0x00FF00));
    area.Attr1().Fill(2);
    area.Attr2().Fill(3);
    ZDIB mask = EmptyMask(2, 2);
    mask.SetRaw(0, 0, 1);
    PutDownArea(area, mask, planes, 3, -1);  // only (3, 0) and its masked neighbour fall inside
    EXPECT_EQ(planes.Image().GetColour(3, 0), 0x00FF00u);
    EXPECT_EQ(planes.Attr1().GetRaw(3, 0), 2u);
    EXPECT_EQ(planes.Attr2().GetRaw(3, 0), 3u);
    PutDownArea(area, mask, planes, 0, 2);
    EXPECT_EQ(planes.Image().GetColour(0, 2), 0xFFFFFFu);  // masked: the picture stays
    EXPECT_EQ(planes.Attr1().GetRaw(0, 2), 7u);
    EXPECT_EQ(planes.Attr1().GetRaw(1, 2), 2u);
    EXPECT_EQ(planes.Attr1().GetRaw(1, 3), 2u);
}

TEST(ZSelectionArea, TransformsMoveMaskAndPlanesAlike) {
    // A 3 x 2 area whose pixels are numbered 1..6 in the attribute plane; pixel (0, 0) masked.
    ZPlaneSet area;
    ASSERT_TRUE(area.Create(3, 2, 0));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) area.Attr1().SetRaw(x, y, uint32_t(1 + x + 3 * y));
    ZDIB mask = EmptyMask(3, 2);
    mask.SetRaw(0, 0, 1);
    struct Case {
        int command;
        const char* numbers;  // rows of the turned attribute plane
        const char* maskText;
    };
    const Case cases[] = {
        {kCmdFlipVertical, "456\n123\n", "...\n#..\n"},
        {kCmdFlipHorizontal, "321\n654\n", "..#\n...\n"},
        {kCmdRotateRight90, "41\n52\n63\n", ".#\n..\n..\n"},
        {kCmdRotate180, "654\n321\n", "...\n..#\n"},
        {kCmdRotateLeft90, "36\n25\n14\n", "..\n..\n#.\n"},
    };
    for (const Case& c : cases) {
        ZAreaTransform t;
        ASSERT_TRUE(TransformForCommand(c.command, t));
        ZPlaneSet out;
        ZDIB outMask;
        ASSERT_TRUE(TransformArea(area, mask, t, out, outMask));
        std::string numbers;
        for (int32_t y = 0; y < out.Height(); ++y) {
            for (int32_t x = 0; x < out.Width(); ++x) numbers += char('0' + out.Attr1().GetRaw(x, y));
            numbers += '\n';
        }
        EXPECT_EQ(numbers, c.numbers) << c.command;
        EXPECT_EQ(MaskText(outMask), c.maskText) << c.command;
        EXPECT_EQ(out.Image().BitsPerPixel(), 24);
    }
    ZAreaTransform t;
    EXPECT_FALSE(TransformForCommand(413, t));
}

TEST(ZSelectionArea, PutDownLabels) {
    EXPECT_STREQ(PutDownLabel(ZCarriedMode::kCopy), "Area Copyed");
    EXPECT_STREQ(PutDownLabel(ZCarriedMode::kMove), "Area Moved");
    EXPECT_STREQ(PutDownLabel(ZCarriedMode::kPaste), "CB Pasted");
}
