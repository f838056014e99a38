// The chart clipboard block: its bytes, copy and paste through it, and blocks that must be refused.
#include "edit/zselection_clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zselection_fixture.h"

namespace {

// A red cell with index 3 and a blue cell with index 5, both with 0 as the third value.
const CellValues kRedCell{kRed, 3, 0};
const CellValues kBlueCell{kBlue, 5, 0};

// The four bytes are read little-endian: 56 34 12 00 give 0x123456.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

constexpr size_t kName = 14;  // "ZTKLB_CF_7301" and its zero

// A block of a one-cell chart area: red thread 3 in the top-left quarter, the rest sheet white.
std::vector<uint8_t> OneCellBlock(ZColour sheet = kWhite) {
    ZPlaneSet planes;
    EXPECT_TRUE(planes.Create(2, 2, sheet));
    planes.Image().SetRaw(0, 0, kRed);
    planes.Attr1().SetRaw(0, 0, 3);
    // The second attribute plane holds 2 on the same red pixel.
    planes.Attr2().SetRaw(0, 0, 2);
    // The block is written with the sheet colour in front of the planes.
    return WriteImageBlock(sheet, planes);
}

}  // namespace

TEST(ZSelectionClipboard, ImageBlockBytes) {
    // All three bytes of this sheet colour are different, so each one can be found at its own
    // offset.
    const std::vector<uint8_t> block = OneCellBlock(0x123456);
    ASSERT_GE(block.size(), kName + 4);
    EXPECT_EQ(std::memcmp(block.data(), "ZTKLB_CF_7301\0", kName), 0);
    // The four bytes after the name hold the sheet colour.
    EXPECT_EQ(Le32(block, kName), 0x123456u);
    // 'D', 24-bit bitmap of 2 x 2 with rows of 8 bytes; 'A' and 'B' 8-bit with 256 table entries.
    const size_t d = kName + 4;
    // A 40-byte header, then two rows; each row has 2 pixels of 3 bytes, padded from 6 to 8 bytes.
    const size_t dSize = 40 + 2 * 8;
    // A 40-byte header, 256 table entries of 4 bytes each, then two rows of 2 bytes padded to 4.
    const size_t aSize = 40 + 256 * 4 + 2 * 4;
    // The D plane follows its tag byte, and the A and B planes each follow their own tag byte.
    ASSERT_EQ(block.size(), d + 1 + dSize + 2 * (1 + aSize));
    EXPECT_EQ(block[d], 'D');
    // The fields follow the 40-byte bitmap info header: its size, then the width at +4, the height
    // at +8 and the bit count at +14.
    EXPECT_EQ(Le32(block, d + 1), 40u);
    EXPECT_EQ(Le32(block, d + 1 + 4), 2u);
    EXPECT_EQ(Le32(block, d + 1 + 8), 2u);
    EXPECT_EQ(block[d + 1 + 14], 24);
    // Rows bottom-up: picture row 0 is the second stored row; its first pixel is red (B, G, R).
    const size_t row0 = d + 1 + 40 + 8;
    EXPECT_EQ(block[row0], 0x00);
    EXPECT_EQ(block[row0 + 1], 0x00);
    EXPECT_EQ(block[row0 + 2], 0xFF);
    EXPECT_EQ(block[row0 + 3], 0x12);  // pixel (1, 0) is the sheet colour 0x123456: blue first
    const size_t a = d + 1 + dSize;
    EXPECT_EQ(block[a], 'A');
    EXPECT_EQ(block[a + 1 + 14], 8);
    // The 4-byte padded first stored row is skipped to reach picture row 0.
    EXPECT_EQ(block[a + 1 + 40 + 256 * 4 + 4], 3);  // row 0, pixel 0
    const size_t bb = a + 1 + aSize;
    EXPECT_EQ(block[bb], 'B');
    // At the same offset, the B plane holds the second index, 2.
    EXPECT_EQ(block[bb + 1 + 40 + 256 * 4 + 4], 2);
}

TEST(ZSelectionClipboard, ShapeBlockBytes) {
    const std::vector<uint8_t> shapes{1, 2, 3, 4, 5};
    const std::vector<uint8_t> block = WriteShapeBlock(shapes);
    // The shape block is the name, the 'V' tag, a four-byte length and then the bytes themselves.
    ASSERT_EQ(block.size(), kName + 1 + 4 + 5);
    EXPECT_EQ(block[kName], 'V');
    EXPECT_EQ(Le32(block, kName + 1), 5u);
    EXPECT_EQ(block.back(), 5);
}

TEST(ZSelectionClipboard, ReadBackGivesThePlanes) {
    const ZClipBlock clip = ReadClipboardBlock(OneCellBlock(0x00C0C0));
    ASSERT_EQ(clip.kind, ZClipBlockKind::kImage);
    EXPECT_EQ(clip.sheetColour, 0x00C0C0u);
    ASSERT_EQ(clip.planes.Width(), 2);
    EXPECT_EQ(clip.planes.Image().GetColour(0, 0), kRed);
    // Pixel (1, 1) was never set, so it keeps the sheet colour.
    EXPECT_EQ(clip.planes.Image().GetColour(1, 1), 0x00C0C0u);
    EXPECT_EQ(clip.planes.Attr1().GetRaw(0, 0), 3u);
    EXPECT_EQ(clip.planes.Attr2().GetRaw(0, 0), 2u);
}

TEST(ZSelectionClipboard, SheetColourWithRed86IsNotTakenForShapes) {
    // 0x000056: the block's first byte after the name is 'V'.
    for (ZColour sheet : {ZColour(0x000056), ZColour(0xFFFF56), ZColour(0x010056)}) {
        const std::vector<uint8_t> block = OneCellBlock(sheet);
        ASSERT_EQ(block[kName], 'V');
        const ZClipBlock clip = ReadClipboardBlock(block);
        // Whatever the other two colour bytes are, each block still reads as an image with its
        // full sheet colour.
        EXPECT_EQ(clip.kind, ZClipBlockKind::kImage) << std::hex << sheet;
        EXPECT_EQ(clip.sheetColour, sheet);
    }
}

TEST(ZSelectionClipboard, ForeignAndDamagedBlocksAreRefused) {
    const std::vector<uint8_t> good = OneCellBlock();
    // The helper copies the good block and changes one byte.
    auto with = [&good](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    const size_t d = kName + 4;
    // a is the offset of the 'A' tag: past the D tag, its 40-byte header and 16 bytes of pixels.
    const size_t a = d + 1 + 40 + 16;
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
    };
    std::vector<uint8_t> wide = good;
    wide[d + 1 + 4] = 0xFF;
    // The width bytes FF 00 00 7F are read little-endian.
    wide[d + 1 + 7] = 0x7F;  // width 0x7F0000FF
    std::vector<uint8_t> tall = good;
    tall[d + 1 + 8] = 0x20;
    // The bytes 20 4E give a height of 0x4E20, which is 20000.
    tall[d + 1 + 9] = 0x4E;  // height 20000: rows far beyond the block
    std::vector<uint8_t> twoD = good;
    // Turning the 'A' tag into 'D' gives the block two image planes.
    twoD[a] = 'D';
    const Case cases[] = {
        {"empty", {}},
        {"other name", with(0, 'Y')},
        {"name without its zero", with(13, 'X')},
        {"name only", std::vector<uint8_t>(good.begin(), good.begin() + kName)},
        {"no image plane", std::vector<uint8_t>(good.begin(), good.begin() + kName + 4)},
        {"unknown tag", with(d, 'Q')},
        {"header size", with(d + 1, 12)},
        {"compressed", with(d + 1 + 16, 1)},
        {"odd depth", with(d + 1 + 14, 7)},
        {"huge width", wide},
        {"rows beyond the block", tall},
        {"plane twice", twoD},
        {"attribute plane of another size", with(a + 1 + 4, 3)},
        {"shape length beyond the block", [] {
             std::vector<uint8_t> b = WriteShapeBlock(std::vector<uint8_t>{0, 1, 1, 0, 9});
             // The length now says 200, but only 5 bytes follow.
             b[kName + 1] = 200;
             return b;
         }()},
    };
    // Each damaged or foreign block must be refused as a whole.
    for (const Case& c : cases) EXPECT_EQ(ReadClipboardBlock(c.block).kind, ZClipBlockKind::kInvalid) << c.what;
}

TEST(ZSelectionClipboard, EveryCutShortBlockIsReadSafely) {
    const std::vector<uint8_t> good = OneCellBlock();
    const size_t d = kName + 4;
    const size_t afterD = d + 1 + 40 + 16;
    // 1024 is 256 table entries of 4 bytes each.
    const size_t afterA = afterD + 1 + 40 + 1024 + 8;
    for (size_t n = 0; n < good.size(); ++n) {
        // Every prefix is read, from empty up to one byte short of the full block.
        const ZClipBlock clip = ReadClipboardBlock(std::span<const uint8_t>(good.data(), n));
        // Only a block that ends after a whole plane still holds a picture.
        const bool whole = n == afterD || n == afterA;
        EXPECT_EQ(clip.kind, whole ? ZClipBlockKind::kImage : ZClipBlockKind::kInvalid) << n;
    }
}

TEST(ZSelectionClipboard, TrailingZerosAreTolerated) {
    std::vector<uint8_t> block = OneCellBlock();
    // Sixteen zero bytes are added after the last plane.
    block.resize(block.size() + 16, 0);
    EXPECT_EQ(ReadClipboardBlock(block).kind, ZClipBlockKind::kImage);
}

// --- through the view -----------------------------------------------------------------------------

TEST(ZSelectionClipboard, CopyOfASelectedAreaAndPasteInAnotherChart) {
    // Source: white sheet; the area holds red, an empty (white) cell and a cell in the target's
    // sheet colour.
    constexpr ZColour kTargetSheet = 0x00C0C0;
    SelectionBench source;
    source.Stitch(1, 1, kRedCell);
    source.Stitch(3, 1, CellValues{kTargetSheet, 9, 0});
    // Cells 1 to 3 of row 1: red, an empty cell, and a cell in the target's sheet colour.
    source.Select(1, 1, 3, 1);
    const std::vector<uint8_t> block = source.view.CopySelectionBlock();
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(source.parent.Count(kNotifyClipboardWritten), 1);
    EXPECT_EQ(source.view.SelectionState(), 2);  // copying changes nothing
    EXPECT_EQ(source.At(1, 1), kRedCell);

    // The target's row 0 is blue in cells 0 to 2, so it shows which cells the paste overwrites.
    SelectionBench target(kTargetSheet);
    for (int c = 0; c < 3; ++c) target.Stitch(c, 0, kBlueCell);
    // The pencil is chosen so the test can see the paste switch to range selection.
    target.view.SelectTool(kToolPencil);
    // Passing false pastes at the top-left of the visible area instead of at the popup point.
    ASSERT_TRUE(target.view.PasteBlock(block, false));
    EXPECT_EQ(target.view.Tool(), kToolRangeSelect);
    EXPECT_EQ(target.view.SelectionState(), 4);
    EXPECT_EQ(target.view.CarriedMode(), ZCarriedMode::kPaste);
    // Three cells at 2 pixels each: pixels 0..5 by 0..1, with scroll 0.
    EXPECT_EQ(target.view.SelectionRect(), (ZRect{0, 0, 5, 1}));
    EXPECT_EQ(target.parent.Count(kNotifyPasted), 1);
    // The selection notice is the last one sent.
    EXPECT_EQ(target.parent.codes.back(), kNotifySelectionMade);
    target.view.PutDownFloating();
    EXPECT_EQ(target.view.RecordedLabel(), "CB Pasted");
    EXPECT_EQ(target.At(0, 0), kRedCell);
    EXPECT_EQ(target.At(1, 0), kBlueCell);                          // the source's sheet: transparent
    EXPECT_EQ(target.At(2, 0), (CellValues{kTargetSheet, 9, 0}));  // our sheet colour: pasted
    // One undo removes the whole paste.
    ASSERT_TRUE(target.view.UndoOneStep());
    EXPECT_EQ(target.At(0, 0), kBlueCell);
    EXPECT_EQ(target.At(2, 0), kBlueCell);
}

TEST(ZSelectionClipboard, TwoPastesGoToTheTopLeftOfTheVisibleArea) {
    SelectionBench source;
    source.Stitch(0, 0, kRedCell);
    source.Select(0, 0, 0, 0);
    const std::vector<uint8_t> block = source.view.CopySelectionBlock();

    // A picture of 100 x 100 cells, so a scroll of 7, 4 is possible.
    SelectionBench b(kWhite, 100, 100);
    b.view.SetScroll(7, 4);
    ASSERT_EQ(b.view.ScrollX(), 7);
    ASSERT_TRUE(b.view.PasteBlock(block, false));
    // A scroll of (7, 4) cells is pixel (14, 8); the one-cell area covers {14, 8, 15, 9}.
    EXPECT_EQ(b.view.SelectionRect(), (ZRect{14, 8, 15, 9}));
    // A floating paste does not write to the picture yet.
    EXPECT_EQ(b.At(7, 4), b.Sheet());
    ASSERT_TRUE(b.view.PasteBlock(block, false));
    // The first was put down when the second came.
    EXPECT_EQ(b.At(7, 4), kRedCell);
    EXPECT_EQ(b.view.RecordedLabel(), "CB Pasted");
    // Only the first paste, put down by the second, has been recorded.
    EXPECT_EQ(b.parent.Count(kNotifyChangeRecorded), 1);
    EXPECT_EQ(b.view.SelectionState(), 4);
    EXPECT_EQ(b.view.SelectionRect(), (ZRect{14, 8, 15, 9}));
    EXPECT_EQ(b.parent.Count(kNotifyPasted), 2);
}

TEST(ZSelectionClipboard, PasteAtThePopupPointIsClampedToThePicture) {
    SelectionBench source;
    source.Stitch(0, 0, kRedCell);
    // A selection of 2 x 2 cells.
    source.Select(0, 0, 1, 1);
    const std::vector<uint8_t> block = source.view.CopySelectionBlock();
    struct Case {
        ZMouse point;
        ZRect expected;
    };
    SelectionBench b;
    // Each paste puts the previous floating area down first, so the earlier cases also leave marks
    // on the picture.
    const Case cases[] = {
        {b.Cell(5, 6), ZRect{10, 12, 13, 15}},
        {b.Cell(19, 14), ZRect{38, 28, 41, 31}},  // the last cell: the area reaches past the edge
        {ZMouse{390, 290}, ZRect{38, 28, 41, 31}},
        {ZMouse{21, 21}, ZRect{0, 0, 3, 3}},
    };
    for (const Case& c : cases) {
        b.view.SetPopupPoint(ZPoint{c.point.x, c.point.y});
        ASSERT_TRUE(b.view.PasteBlock(block, true));
        EXPECT_EQ(b.view.SelectionRect(), c.expected) << c.point.x << "," << c.point.y;
    }
    b.view.PutDownFloating();
    // Cell (0, 0) comes from the last case, which is put down here.
    EXPECT_EQ(b.At(0, 0), kRedCell);
    EXPECT_EQ(b.At(19, 14), kRedCell);  // the part on the picture was written
}

TEST(ZSelectionClipboard, RefusedBlocksChangeNothing) {
    SelectionBench b;
    b.Stitch(2, 2, kRedCell);
    b.Select(2, 2, 2, 2);
    std::vector<uint8_t> foreign = OneCellBlock();
    // Only the first byte of the name is changed.
    foreign[0] = 'X';
    EXPECT_FALSE(b.view.PasteBlock(foreign, false));
    EXPECT_FALSE(b.view.PasteBlock(std::vector<uint8_t>{}, false));
    EXPECT_EQ(b.view.SelectionState(), 2);
    // Refused pastes send no notifications.
    EXPECT_TRUE(b.parent.codes.empty());
}

TEST(ZSelectionClipboard, CutClearsTheSelectedArea) {
    SelectionBench b;
    b.Stitch(2, 2, kRedCell);
    b.Select(2, 2, 3, 3);
    // A cut returns the block, clears the area and records one step.
    const std::vector<uint8_t> block = b.view.CutSelectionBlock();
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(b.At(2, 2), b.Sheet());
    EXPECT_EQ(b.view.RecordedLabel(), "CB Cut");
    EXPECT_EQ(b.parent.Count(kNotifyClipboardWritten), 1);
    EXPECT_EQ(b.view.SelectionState(), 0);
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.At(2, 2), kRedCell);
    // After the undo, the block is pasted at scroll 0 and put down at cell (0, 0).
    ASSERT_TRUE(b.view.PasteBlock(block, false));
    b.view.PutDownFloating();
    EXPECT_EQ(b.At(0, 0), kRedCell);
}

TEST(ZSelectionClipboard, CutOfAMovedFloatingAreaIsOneStepThatUndoesToTheSource) {
    SelectionBench b;
    b.Stitch(2, 2, kRedCell);
    b.Select(2, 2, 2, 2);
    // The drag lifts the selected cell and leaves it floating at (6, 6).
    b.Drag(b.Cell(2, 2), b.Cell(6, 6));
    const std::vector<uint8_t> block = b.view.CutSelectionBlock();
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(b.view.SelectionState(), 0);
    EXPECT_EQ(b.At(2, 2), b.Sheet());
    EXPECT_EQ(b.At(6, 6), b.Sheet());  // dropped, not put down
    EXPECT_EQ(b.view.RecordedLabel(), "CB Cut");
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.At(2, 2), kRedCell);
    // The lift and the cut were one step, and nothing else is in the history.
    EXPECT_FALSE(b.view.History().CanUndo());
}

TEST(ZSelectionClipboard, CopyOfAFloatingAreaKeepsItsTransparency) {
    SelectionBench b;
    b.Stitch(2, 2, kRedCell);
    b.Stitch(10, 10, kBlueCell);
    b.Select(2, 2, 3, 2);  // red and an empty cell
    // The red cell and the empty cell float two cells down and two cells right.
    b.Drag(b.Cell(2, 2), b.Cell(4, 4));
    const std::vector<uint8_t> block = b.view.CopySelectionBlock();
    b.view.PutDownFloating();
    // With the popup at cell (9, 10), the empty cell of the area lands on the blue cell (10, 10).
    b.view.SetPopupPoint(ZPoint{b.Cell(9, 10).x, b.Cell(9, 10).y});
    ASSERT_TRUE(b.view.PasteBlock(block, true));
    b.view.PutDownFloating();
    EXPECT_EQ(b.At(9, 10), kRedCell);
    // The empty cell stayed masked through the copy, so the blue cell is not overwritten.
    EXPECT_EQ(b.At(10, 10), kBlueCell);
}

TEST(ZSelectionClipboard, KeyboardShortcutsGoThroughTheClipboard) {
    // Board keeps the last block it was given and returns it for pasting.
    struct Board : ZViewClipboard {
        void PutChartBlock(const std::vector<uint8_t>& block) override { held = block; }
        std::vector<uint8_t> ChartBlock() override { return held; }
        std::vector<uint8_t> held;
    } board;
    SelectionBench b;
    b.view.SetClipboard(&board);
    b.Stitch(2, 2, kRedCell);
    b.Select(2, 2, 2, 2);
    // Ctrl+C writes the selection's block to the board.
    EXPECT_TRUE(b.view.KeyDown(ZViewKey::kC, kModCtrl));
    ASSERT_FALSE(board.held.empty());
    // With the scroll at 0, Ctrl+V pastes at the picture's top-left.
    b.view.SetScroll(0, 0);
    EXPECT_TRUE(b.view.KeyDown(ZViewKey::kV, kModCtrl));
    EXPECT_EQ(b.view.SelectionState(), 4);
    // One cell is 2 x 2 pixels.
    EXPECT_EQ(b.view.SelectionRect(), (ZRect{0, 0, 1, 1}));
}

TEST(ZSelectionClipboard, AnyDamagedByteGivesNothingOrAConsistentPicture) {
    const std::vector<uint8_t> good = OneCellBlock();
    // Every byte position is tried with four values, including both extremes.
    for (size_t at = 0; at < good.size(); ++at) {
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0x80), uint8_t(0xFF)}) {
            std::vector<uint8_t> block = good;
            block[at] = value;
            const ZClipBlock clip = ReadClipboardBlock(block);
            if (clip.kind != ZClipBlockKind::kImage) {
                // A refused block carries no pixels at all.
                EXPECT_FALSE(clip.planes.HasPixels()) << at;
                continue;
            }
            // A picture that is read has all three planes of one size, no larger than the block.
            const ZPlaneSet& p = clip.planes;
            ASSERT_TRUE(p.Attr1().HasPixels() && p.Attr2().HasPixels()) << at;
            EXPECT_EQ(p.Attr1().Width(), p.Width()) << at;
            EXPECT_EQ(p.Attr2().Height(), p.Height()) << at;
            // The pixel count is bounded by the block's size, so damaged size fields cannot give a
            // picture larger than the data.
            EXPECT_LE(int64_t(p.Width()) * p.Height(), int64_t(block.size())) << at;
            EXPECT_EQ(p.Image().BitsPerPixel(), 24);
            EXPECT_EQ(p.Attr1().BitsPerPixel(), 8);
        }
    }
}
