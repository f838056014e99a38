// The palette window: cell layout and hit testing, drawing of cells and flag marks, selection by
// click and by code, the search field's look-up, marking of cells and copies for dialogs.
#include "view/zpalettewindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/zapppath.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalettelast.h"
#include "test_paths.h"

namespace {

constexpr ZColour kRed = 0x0000FF;
constexpr ZColour kGreen = 0x00A000;
constexpr ZColour kBlue = 0xC00000;
constexpr ZColour kGrey = 0x808080;
constexpr ZColour kYellow = 0x00FFFF;
constexpr ZColour kNavy = 0x800000;

struct Recorder : ZNotifyTarget {
    void OnChildNotify(uint16_t code, uint16_t) override { codes.push_back(code); }
    std::vector<uint16_t> codes;
};

// A grid of width x height cells; colours and code lines in cell-number order (column by column).
ZPalette MakePalette(int32_t width, int32_t height, const std::vector<ZColour>& colours,
                     const std::string& codes, const ZPaletteCellGeometry& geometry = kLoadedCellGeometry) {
    ZDIB image;
    EXPECT_TRUE(image.Create(width, height, 24));
    image.Fill(0xFFFFFF);
    for (size_t i = 0; i < colours.size(); ++i)
        image.SetRaw(int32_t(i / size_t(height)), int32_t(i % size_t(height)), colours[i]);
    ZPalette palette;
    EXPECT_TRUE(palette.SetColourImage(image));
    palette.SetCodeText(codes);
    palette.SetGeometry(geometry);
    return palette;
}

// 3 columns of 2 rows: (0,0) red "321", (0,1) green "700", (1,0) blue "820", (1,1) grey "0",
// (2,0) yellow "" (empty cell), (2,1) navy "336|!" (excluded).
ZPalette SmallPalette(const ZPaletteCellGeometry& geometry = kLoadedCellGeometry) {
    return MakePalette(3, 2, {kRed, kGreen, kBlue, kGrey, kYellow, kNavy}, "321\n700\n820\n0\n\n336|!",
                       geometry);
}

struct Window {
    explicit Window(ZPalette palette, int32_t width = 400, int32_t height = 200) {
        view.SetParent(&recorder);
        view.SetPalette(std::move(palette));
        view.SetClientSize(width, height);
    }
    // Window point in the middle of a cell.
    ZMouse Middle(int32_t x, int32_t y, ZMouseButton button = kButtonLeft) const {
        const ZRect r = view.CellLayout(x, y).cell;
        return ZMouse{(r.left + r.right) / 2, (r.top + r.bottom) / 2, button, 0};
    }
    void Click(const ZMouse& mouse) {
        view.MouseDown(mouse);
        view.MouseUp(mouse);
    }
    ZColour Pixel(int32_t x, int32_t y) const { return view.BackBuffer().Pixel(x, y); }
    ZPaletteWindow view;
    Recorder recorder;
};

}  // namespace

TEST(ZPaletteWindow, GeometryDefaultsAndAfterALoadedPalette) {
    ZPaletteWindow view;
    EXPECT_EQ(view.CellGeometry(), (ZPaletteCellGeometry{13, 13, 5, 8}));
    EXPECT_EQ(view.ScaleX(), 13.0);
    EXPECT_EQ(view.ScaleY(), 13.0);
    view.SetPalette(SmallPalette());
    EXPECT_EQ(view.CellGeometry(), (ZPaletteCellGeometry{52, 15, 13, 10}));
    EXPECT_EQ(view.ScaleX(), 52.0);
    EXPECT_EQ(view.ScaleY(), 15.0);
    EXPECT_EQ(view.PictureWidth(), 3);
    EXPECT_EQ(view.PictureHeight(), 2);
    // The picture is the colour image with the flags as second plane.
    EXPECT_EQ(view.Planes().Image().GetRaw(1, 0), kBlue);
    EXPECT_EQ(view.Planes().Attr1().GetRaw(2, 1), uint32_t(kCellFlagExcluded));
}

TEST(ZPaletteWindow, CellUnderAWindowPointAtSeveralGeometries) {
    struct Case {
        ZPaletteCellGeometry geometry;
        int32_t scrollX, scrollY;
        int32_t wx, wy;
        int32_t cellX, cellY;  // -1: no cell
    };
    const Case cases[] = {
        {{13, 13, 5, 8}, 0, 0, 0, 0, 0, 0},
        {{13, 13, 5, 8}, 0, 0, 12, 12, 0, 0},
        {{13, 13, 5, 8}, 0, 0, 13, 12, 1, 0},
        {{13, 13, 5, 8}, 0, 0, 38, 25, 2, 1},
        {{13, 13, 5, 8}, 0, 0, 39, 0, -1, -1},  // beyond the last column
        {{52, 15, 13, 10}, 0, 0, 51, 14, 0, 0},
        {{52, 15, 13, 10}, 0, 0, 52, 15, 1, 1},
        {{52, 15, 13, 10}, 0, 0, 155, 29, 2, 1},
        {{52, 15, 13, 10}, 0, 0, 100, 30, -1, -1},  // below the last row
        {{52, 15, 13, 10}, 0, 0, -1, 3, -1, -1},
        {{60, 15, 15, 10}, 0, 0, 59, 0, 0, 0},
        {{60, 15, 15, 10}, 0, 0, 60, 0, 1, 0},
        {{60, 15, 15, 10}, 1, 1, 0, 0, 1, 1},  // scrolled by one cell each way
        {{60, 15, 15, 10}, 2, 1, 10, 5, 2, 1},
    };
    for (const Case& c : cases) {
        // Scrolled cases get a window of one cell, so that scrolling is possible.
        const bool scrolled = c.scrollX != 0 || c.scrollY != 0;
        Window w(SmallPalette(c.geometry), scrolled ? c.geometry.cellWidth : 400,
                 scrolled ? c.geometry.cellHeight : 200);
        w.view.SetScroll(c.scrollX, c.scrollY);
        ASSERT_EQ(w.view.ScrollX(), c.scrollX);
        ASSERT_EQ(w.view.ScrollY(), c.scrollY);
        const ZPaletteCell cell = w.view.CellAt(c.wx, c.wy);
        EXPECT_EQ(cell, (ZPaletteCell{c.cellX, c.cellY}))
            << c.geometry.cellWidth << " at " << c.wx << "," << c.wy;
    }
}

TEST(ZPaletteWindow, CellLayoutFollowsTheCodeOffset) {
    struct Case {
        ZPaletteCellGeometry geometry;
        int32_t x, y;
        ZRect cell, colour;
        int32_t codeX;
    };
    const Case cases[] = {
        {{13, 13, 5, 8}, 0, 0, {0, 0, 12, 12}, {7, 3, 9, 9}, 10},
        {{52, 15, 13, 10}, 1, 1, {52, 15, 103, 29}, {67, 18, 100, 26}, 70},
        {{60, 15, 15, 10}, 2, 0, {120, 0, 179, 14}, {137, 3, 176, 11}, 140},
    };
    for (const Case& c : cases) {
        Window w(SmallPalette(c.geometry));
        const ZPaletteCellLayout layout = w.view.CellLayout(c.x, c.y);
        EXPECT_EQ(layout.cell, c.cell);
        EXPECT_EQ(layout.outline1,
                  (ZRect{c.cell.left + 1, c.cell.top + 1, c.cell.right - 1, c.cell.bottom - 1}));
        EXPECT_EQ(layout.outline2,
                  (ZRect{c.cell.left + 2, c.cell.top + 2, c.cell.right - 2, c.cell.bottom - 2}));
        EXPECT_EQ(layout.colour, c.colour);
        EXPECT_EQ(layout.codeX, c.codeX);
    }
}

TEST(ZPaletteWindow, CellsAreDrawnWithWhiteOutlinesAndTheirColourArea) {
    Window w(SmallPalette());
    w.view.Paint(nullptr);
    // Cell (1, 0): blue, window x 52..103, y 0..14; colour area x 67..100, y 3..11.
    struct Probe {
        int32_t x, y;
        ZColour expected;
    };
    const Probe probes[] = {
        {52, 0, 0xFFFFFF}, {53, 1, 0xFFFFFF}, {54, 2, 0xFFFFFF}, {55, 5, 0xFFFFFF},   // rings, left part
        {66, 5, 0xFFFFFF}, {67, 5, kBlue},    {100, 5, kBlue},   {101, 5, 0xFFFFFF},  // colour area x
        {80, 2, 0xFFFFFF}, {80, 3, kBlue},    {80, 11, kBlue},   {80, 12, 0xFFFFFF},  // colour area y
        {15, 3, kRed},     {14, 3, 0xFFFFFF}, {15, 18, kGreen},  {80, 20, kGrey},     // other cells
    };
    for (const Probe& p : probes) EXPECT_EQ(w.Pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST(ZPaletteWindow, FlagMarksAreDrawnOverTheInnerRectangle) {
    Window w(SmallPalette());
    // Green is the colour to be changed; red, blue and green are in the colour list.
    w.view.MarkCells(kGreen, std::vector<ZColour>{kRed, kBlue, kGreen});
    const uint8_t expected[3][2] = {{kCellFlagUsed, kCellFlagCurrent},
                                    {kCellFlagUsed, kCellFlagNone},
                                    {kCellFlagNone, kCellFlagExcluded}};
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 2; ++y)
            EXPECT_EQ(w.view.Palette().CellFlag(x, y), expected[x][y]) << x << "," << y;
    EXPECT_EQ(w.view.Planes().Attr1().GetRaw(0, 1), uint32_t(kCellFlagCurrent));
    w.view.Paint(nullptr);

    struct Case {
        int32_t x, y;
        ZColour mark;     // colour of the outline
        bool diagonals;  // an X inside it
    };
    const Case cases[] = {
        {0, 1, kPalWinFlagCurrent, true},  // red X
        {0, 0, kPalWinFlagUsed, false},    // blue outline
        {1, 0, kPalWinFlagUsed, false},
        {2, 1, kPalWinFlagExcluded, true},  // grey X
    };
    for (const Case& c : cases) {
        const ZRect r = w.view.CellLayout(c.x, c.y).outline2;
        // The whole outline, corners included.
        for (int32_t x = r.left; x <= r.right; ++x) {
            EXPECT_EQ(w.Pixel(x, r.top), c.mark) << c.x << "," << c.y << " x " << x;
            EXPECT_EQ(w.Pixel(x, r.bottom), c.mark) << c.x << "," << c.y << " x " << x;
        }
        for (int32_t y = r.top; y <= r.bottom; ++y) {
            EXPECT_EQ(w.Pixel(r.left, y), c.mark) << c.x << "," << c.y << " y " << y;
            EXPECT_EQ(w.Pixel(r.right, y), c.mark) << c.x << "," << c.y << " y " << y;
        }
        // The first outline just outside stays white.
        EXPECT_EQ(w.Pixel(r.left - 1, r.top - 1), 0xFFFFFFu);
        // Inside: with an X every row holds pixels of both diagonals (they may share one where
        // they cross); without, none.
        int rowsWithMark = 0, marked = 0;
        for (int32_t y = r.top + 1; y < r.bottom; ++y) {
            int inRow = 0;
            for (int32_t x = r.left + 1; x < r.right; ++x) inRow += w.Pixel(x, y) == c.mark ? 1 : 0;
            rowsWithMark += inRow > 0 ? 1 : 0;
            marked += inRow;
        }
        if (c.diagonals) {
            EXPECT_EQ(rowsWithMark, r.Height() - 2) << c.x << "," << c.y;
            EXPECT_GE(marked, 2 * (r.Height() - 2) - 1) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(marked, 0) << c.x << "," << c.y;
        }
    }
    // The unflagged grey cell has neither outline nor X.
    const ZRect plain = w.view.CellLayout(1, 1).outline2;
    EXPECT_EQ(w.Pixel(plain.left, plain.top), 0xFFFFFFu);
    EXPECT_EQ(w.Pixel(plain.left + 20, (plain.top + plain.bottom) / 2), kGrey);
}

TEST(ZPaletteWindow, MarkingAgainTakesEarlierMarksAwayButKeepsExclusions) {
    Window w(SmallPalette());
    w.view.MarkCells(kRed, std::vector<ZColour>{kGreen, kNavy});
    EXPECT_EQ(w.view.Palette().CellFlag(2, 1), kCellFlagUsed);
    w.view.MarkCells(std::nullopt, std::vector<ZColour>{kBlue});
    const uint8_t expected[3][2] = {
        {kCellFlagNone, kCellFlagNone}, {kCellFlagUsed, kCellFlagNone}, {kCellFlagNone, kCellFlagExcluded}};
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 2; ++y)
            EXPECT_EQ(w.view.Palette().CellFlag(x, y), expected[x][y]) << x << "," << y;
}

TEST(ZPaletteWindow, MarkCellsTakesTheColourListRows) {
    ZMarkTable marks;
    ZColourList list;
    AddThread(marks, list, kGreen, "700");
    AddThread(marks, list, kGrey, "0");
    Window w(SmallPalette());
    w.view.MarkCells(kBlue, list);
    EXPECT_EQ(w.view.Palette().CellFlag(0, 1), kCellFlagUsed);
    EXPECT_EQ(w.view.Palette().CellFlag(1, 1), kCellFlagUsed);
    EXPECT_EQ(w.view.Palette().CellFlag(1, 0), kCellFlagCurrent);
    EXPECT_EQ(w.view.Palette().CellFlag(0, 0), kCellFlagNone);
}

TEST(ZPaletteWindow, ClickSelectsAndReleaseNotifies) {
    Window w(SmallPalette());
    w.Click(w.Middle(1, 0));
    EXPECT_EQ(w.view.Selected(), (ZPaletteCell{1, 0}));
    EXPECT_EQ(w.view.SelectedColour(), kBlue);
    EXPECT_EQ(w.view.SelectedCode(), "820");
    EXPECT_EQ(w.view.ClickedCell(), (ZPaletteCell{1, 0}));
    EXPECT_EQ(w.recorder.codes, std::vector<uint16_t>{kPalNotifyCellClicked});
    // The base view shows the selected cell with its selection frame.
    EXPECT_EQ(w.view.SelectionState(), 2);
    EXPECT_EQ(w.view.SelectionRect(), (ZRect{1, 0, 1, 0}));
    // Outside every cell: nothing is selected anew and nothing is reported.
    w.recorder.codes.clear();
    w.Click(ZMouse{300, 100, kButtonLeft, 0});
    EXPECT_EQ(w.view.Selected(), (ZPaletteCell{1, 0}));
    EXPECT_TRUE(w.recorder.codes.empty());
    // The right button asks for the large window.
    w.Click(w.Middle(0, 0, kButtonRight));
    EXPECT_EQ(w.view.Selected(), (ZPaletteCell{1, 0}));
    EXPECT_EQ(w.recorder.codes, std::vector<uint16_t>{kPalNotifyEnlarge});
}

TEST(ZPaletteWindow, CellsThatCannotBeSelected) {
    struct Case {
        int32_t x, y;
        bool markRed;
        bool selectable;
    };
    const Case cases[] = {
        {0, 0, false, true}, {1, 1, false, false},  // code "0"
        {0, 0, true, false},                        // flag 1: the colour to be changed
        {2, 1, false, true},                        // excluded cells can still be chosen
        {2, 0, false, true},                        // an empty cell too
    };
    for (const Case& c : cases) {
        Window w(SmallPalette());
        if (c.markRed) w.view.MarkCells(kRed, std::vector<ZColour>{});
        EXPECT_EQ(w.view.IsSelectable(c.x, c.y), c.selectable) << c.x << "," << c.y;
        w.Click(w.Middle(c.x, c.y));
        EXPECT_EQ(w.view.HasSelection(), c.selectable) << c.x << "," << c.y;
        // The release is reported either way; the owner looks at the clicked cell.
        EXPECT_EQ(w.view.ClickedCell(), (ZPaletteCell{c.x, c.y}));
    }
}

TEST(ZPaletteWindow, CodeZeroShowsItsColourButNoCodeUnlessShown) {
    Window w(SmallPalette());
    w.view.Paint(nullptr);
    EXPECT_EQ(w.Pixel(80, 20), kGrey);
    w.view.MouseMove(w.Middle(1, 1, kButtonNone));
    EXPECT_EQ(w.view.HoverCell(), (ZPaletteCell{1, 1}));
    EXPECT_EQ(w.view.StatusText(), "");
    w.view.SetHideCodeZero(false);
    EXPECT_EQ(w.view.StatusText(), "0");
    EXPECT_TRUE(w.view.IsSelectable(1, 1));
}

TEST(ZPaletteWindow, HoverStatusTextIsTheCode) {
    Window w(SmallPalette());
    const struct {
        int32_t x, y;
        const char* text;
    } cases[] = {{0, 0, "321"}, {0, 1, "700"}, {1, 0, "820"}, {2, 0, ""}, {2, 1, "336"}};
    for (const auto& c : cases) {
        w.view.MouseMove(w.Middle(c.x, c.y, kButtonNone));
        EXPECT_EQ(w.view.StatusText(), c.text) << c.x << "," << c.y;
    }
    w.view.MouseMove(ZMouse{390, 190, kButtonNone, 0});
    EXPECT_FALSE(w.view.HoverCell().IsValid());
    EXPECT_EQ(w.view.StatusText(), "");
}

TEST(ZPaletteWindow, SearchSelectsTheCodeOrTheFirstRealCode) {
    // "0" first and an empty cell second, so that a careless fallback would take one of them.
    struct Case {
        const char* text;
        bool found;
        ZPaletteCell selected;
    };
    const Case cases[] = {
        {"820", true, {1, 0}},   {"336", true, {1, 1}},
        {"3", false, {0, 2}},  // no code is "3": the first real code
        {"", false, {0, 2}},   // an empty text finds no empty cell
        {"0", false, {0, 2}},  // hidden "0" is never chosen
        {"8200", false, {0, 2}},
    };
    for (const Case& c : cases) {
        Window w(MakePalette(2, 3, {kGrey, kYellow, kRed, kBlue, kNavy, kGreen}, "0\n\n321\n820\n336\n700"));
        EXPECT_EQ(w.view.Search(c.text), c.found) << c.text;
        EXPECT_EQ(w.view.Selected(), c.selected) << c.text;
    }
}

TEST(ZPaletteWindow, SearchInAPaletteWithoutRealCodesSelectsNothing) {
    Window w(MakePalette(1, 2, {kGrey, kYellow}, "0\n"));
    EXPECT_FALSE(w.view.Search("0"));
    EXPECT_FALSE(w.view.HasSelection());
}

TEST(ZPaletteWindow, SelectingScrollsTheCellToTheMiddle) {
    // 40 x 20 cells of 13 x 13 pixels in a window of 10 x 5 whole cells.
    std::vector<ZColour> colours(800, kBlue);
    Window w(MakePalette(40, 20, colours, "", ZPaletteCellGeometry{}), 130, 65);
    ASSERT_EQ(w.view.PageCellsX(), 10);
    ASSERT_EQ(w.view.PageCellsY(), 5);
    struct Case {
        int32_t x, y;
        int32_t scrollX, scrollY;
    };
    const Case cases[] = {
        {20, 10, 15, 8},   // the middle
        {2, 1, 0, 0},      // near the start: as far as the range allows
        {39, 19, 30, 15},  // near the end
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(w.view.SelectCell(c.x, c.y, true));
        EXPECT_EQ(w.view.ScrollX(), c.scrollX) << c.x;
        EXPECT_EQ(w.view.ScrollY(), c.scrollY) << c.y;
        // The cell lies inside the window.
        const ZRect r = w.view.CellLayout(c.x, c.y).cell;
        EXPECT_TRUE(r.left >= 0 && r.right < 130 && r.top >= 0 && r.bottom < 65) << c.x;
    }
    // Without scrolling the position stays.
    w.view.SelectCell(0, 0, false);
    EXPECT_EQ(w.view.ScrollX(), 30);
    EXPECT_FALSE(w.view.SelectCell(40, 0, false));
    EXPECT_FALSE(w.view.HasSelection());
}

TEST(ZPaletteWindow, CopyForADialog) {
    Window main(SmallPalette());
    main.view.MarkCells(kRed, std::vector<ZColour>{kGreen});
    main.view.SelectCell(1, 0, false);
    const std::unique_ptr<ZPaletteWindow> copy = ZPaletteWindow::MakeCopy(main.view, kDialogCellGeometry);
    ASSERT_NE(copy, nullptr);
    const ZPalette& p = copy->Palette();
    EXPECT_EQ(copy->CellGeometry(), (ZPaletteCellGeometry{60, 15, 15, 10}));
    EXPECT_EQ(copy->ScaleX(), 60.0);
    ASSERT_EQ(p.Width(), 3);
    ASSERT_EQ(p.Height(), 2);
    EXPECT_FALSE(copy->HasSelection());
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            EXPECT_EQ(p.CellColour(x, y), main.view.Palette().CellColour(x, y));
            EXPECT_EQ(p.CellCode(x, y), main.view.Palette().CellCode(x, y));
            // New flags: the main window's marks stay behind, exclusions come from the codes.
            EXPECT_EQ(p.CellFlag(x, y), (x == 2 && y == 1) ? kCellFlagExcluded : kCellFlagNone)
                << x << "," << y;
        }
    }
    EXPECT_EQ(p.RawCodeText(), main.view.Palette().RawCodeText());
    // Marking the copy leaves the main window alone.
    copy->MarkCells(kBlue, std::vector<ZColour>{});
    EXPECT_EQ(main.view.Palette().CellFlag(1, 0), kCellFlagNone);
    EXPECT_EQ(main.view.Palette().CellFlag(0, 0), kCellFlagCurrent);
    // A window without a palette cannot be copied.
    ZPaletteWindow empty;
    EXPECT_EQ(ZPaletteWindow::MakeCopy(empty, kDialogCellGeometry), nullptr);
}

TEST(ZPaletteWindow, DoubleClickAsksForTheColourInTheTable) {
    Window w(SmallPalette());
    w.view.DoubleClick(w.Middle(0, 1));
    EXPECT_EQ(w.view.Selected(), (ZPaletteCell{0, 1}));
    EXPECT_EQ(w.recorder.codes, std::vector<uint16_t>{kPalNotifyEnsureInTable});
    w.recorder.codes.clear();
    w.view.DoubleClick(w.Middle(1, 1));  // code "0"
    EXPECT_EQ(w.view.Selected(), (ZPaletteCell{0, 1}));
    EXPECT_TRUE(w.recorder.codes.empty());
}

TEST(ZPaletteWindow, RestoreLastColourSelectsAndScrollsToTheStoredCode) {
    testsupport::ScratchDir dir;
    InitAppPaths("Threadhall/Crossloom LE",
                 ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"), ""});
    struct Case {
        const char* stored;  // null: nothing stored
        ZPaletteCell selected;
    };
    // 40 cells in one row of 13-pixel cells, a window of 5 cells; codes "0", "", then 2 .. 39.
    std::string codes = "0\n";
    for (int i = 2; i < 40; ++i) codes += "\n" + std::to_string(i);
    const Case cases[] = {{nullptr, {2, 0}}, {"30", {30, 0}}, {"77", {2, 0}}};
    for (const Case& c : cases) {
        if (c.stored != nullptr) {
            ASSERT_TRUE(SaveLastColour(20, c.stored));
        }
        Window w(MakePalette(40, 1, std::vector<ZColour>(40, kBlue), codes, ZPaletteCellGeometry{}), 65, 13);
        EXPECT_TRUE(w.view.RestoreLastColour(20)) << (c.stored ? c.stored : "-");
        EXPECT_EQ(w.view.Selected(), c.selected);
        EXPECT_EQ(w.view.ScrollX(), std::max(0, c.selected.x - 2));
        EXPECT_EQ(w.view.SelectionState(), 2);
    }
    FreeAppPaths();
}
