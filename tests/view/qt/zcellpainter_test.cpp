// Stitch rendering on pictures: partial stitch figures to the pixel at two cell sizes, marks and
// their contrast colour, the real view's textures (direct pixels and the drawing surface alike),
// and a fixture chart holding every stitch kind drawn in normal and real view for a human look.
#include "render/zcellpainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>
#include <string>

#include "document/zcell.h"
#include "lib/qt/zqtdrawsurface.h"
#include "lib/zglyph.h"
#include "palette/zmarktable.h"
#include "palette/zpalettedatafile.h"
#include "palette/ztexturegen.h"
#include "support/test_paths.h"
#include "view/qt/zviewrender.h"
#include "document/zspecialfigures.h"
#include "view/zchartview.h"

namespace {

// The sheet is the background every test cell starts from, and it is the colour the painter leaves
// where a partial stitch lays no thread.
constexpr ZColour kSheet = 0xFFFFFF;
// The thread colour is far from the sheet, so counting its pixels separates stitch from
// background.
constexpr ZColour kRed = ZRgb(200, 20, 30);

// A picture with a drawing surface over it, whose pixels can also be handed to the painter.
class Target {
public:
    // RGB32 stores four bytes per pixel, which is why the pitch is bytesPerLine / 4 and the bits
    // can be handed to the painter as uint32_t rows.
    Target(int width, int height, ZColour fill = kSheet) : image_(width, height, QImage::Format_RGB32) {
        image_.fill(ZToQColor(fill));
        painter_ = std::make_unique<QPainter>(&image_);
        // The surface draws through the painter, so the painter must outlive it; image() tears
        // them down in that order.
        surface_ = std::make_unique<ZQtDrawSurface>(*painter_);
        pixels_.data = reinterpret_cast<uint32_t*>(image_.bits());
        pixels_.pitch = int32_t(image_.bytesPerLine() / 4);
        // The clip is inclusive, so a picture 24 pixels wide clips at 0..23.
        pixels_.clip = ZRect{0, 0, width - 1, height - 1};
    }
    ZQtDrawSurface& surface() { return *surface_; }
    const ZCellPixels* pixels() const { return &pixels_; }
    void Fill(const ZRect& r, ZColour c) { surface_->FillRect(r, c); }
    // Painting ends before the pixels are read. After the first call the surface is gone, so
    // further calls just return the finished picture and surface() or Fill must not follow.
    const QImage& image() {
        if (surface_) {
            surface_.reset();
            painter_->end();
        }
        return image_;
    }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<ZQtDrawSurface> surface_;
    ZCellPixels pixels_;
};

// Reads a pixel back as a ZColour so it compares directly with ZRgb values and the k constants.
ZColour At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return ZRgb(uint32_t(qRed(p)), uint32_t(qGreen(p)), uint32_t(qBlue(p)));
}

// Colour index 0 with no partial kind gives a cell that holds only sheet.
ZCellValues EmptyCell() {
    ZCellValues v;
    for (ZQuarter& q : v.quarters) q = ZQuarter{kSheet, 0, kPartialNone};
    return v;
}

// The plain picture of a cell as the view draws it: each quarter a block of its colour.
void PlainPicture(Target& target, const ZRect& cell, const ZCellValues& values) {
    // The painter draws on top of these blocks, so each test compares against what the plain view
    // alone would leave.
    for (int q = 0; q < 4; ++q) target.Fill(QuarterGeometry(cell, q).rect, values.quarters[q].colour);
}

// Draws one square cell at (4,4) inside a picture with a 4-pixel margin all round, so any spill
// past the cell shows. With direct set, the painter also receives the picture's pixels; otherwise
// it draws only through the surface.
QImage DrawOne(const ZCellValues& values, int size, ZCellDisplayMode mode, const ZDIB* textures = nullptr,
               int magnification = 0, const ZMarkTable* marks = nullptr, bool direct = true) {
    Target target(size + 8, size + 8);
    const ZRect cell = ZRect::FromSize(4, 4, size, size);
    PlainPicture(target, cell, values);
    ZCellStyle style;
    style.mode = mode;
    style.sheet = kSheet;
    style.marks = marks;
    style.textures = textures;
    // The slot for this magnification in the linen set is looked up and its result ignored here;
    // tests that depend on the slot assert it themselves.
    if (textures != nullptr) GetTextureSlot(magnification, kTextureSetLinen, style.slot);
    ZCellPainter painter;
    painter.SetStyle(style);
    painter.SetPixels(direct ? target.pixels() : nullptr);
    painter.DrawCell(target.surface(), cell, values);
    return target.image();
}

// The picture is built once per run. It is read from the data file beside the binaries when that
// file exists and reads cleanly, and otherwise it is generated by MakeTextureImage.
const ZDIB& Textures() {
    static ZDIB textures;
    if (!textures.HasPixels()) {
        const std::string path = std::string(CROSSLOOM_BINARY_DIR) + "/ZTK7301.DAT";
        if (!std::filesystem::exists(path) ||
            ReadPaletteDataPicture(path, "RIMG", textures) != kPaletteDataOk)
            MakeTextureImage(textures);
    }
    return textures;
}

int CountColour(const QImage& image, ZColour colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == colour ? 1 : 0;
    return n;
}

// Pixels that differ between two pictures inside a rectangle.
int Differences(const QImage& a, const QImage& b, const ZRect& r) {
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// Every marks test below runs at both of these cell sizes.
constexpr int kSizes[] = {8, 16};

}  // namespace

// The half cross is drawn from the top-right and bottom-left quarters. For s = 8: L = T = 4, R = B
// = 11 and the centre is (8,8). The probes sit one pixel inside the cell, both on the TR–BL
// diagonal and off it.
TEST(ZCellPainterMarks, HalfCrossIsTwoLegsFromTheCornersToTheCentre) {
    for (const int s : kSizes) {
        ZCellValues v = EmptyCell();
        v.quarters[kQuarterTR] = ZQuarter{kRed, 1, kPartialHalf};
        v.quarters[kQuarterBL] = ZQuarter{kRed, 1, kPartialHalf};
        const QImage image = DrawOne(v, s, kDisplayMarks);
        const int L = 4, T = 4, R = L + s - 1, B = T + s - 1, cx = L + s / 2, cy = T + s / 2;
        EXPECT_EQ(At(image, R - 1, T + 1), kRed) << s;
        EXPECT_EQ(At(image, cx + 1, cy - 1), kRed) << s;
        EXPECT_EQ(At(image, L + 1, B - 1), kRed) << s;
        // The quarters' colour blocks gave way to the sheet off the diagonal.
        EXPECT_EQ(At(image, R, cy - 1), kSheet) << s;
        EXPECT_EQ(At(image, cx, T), kSheet) << s;
        EXPECT_EQ(At(image, L, cy), kSheet) << s;
        EXPECT_EQ(At(image, L + 1, T + 1), kSheet) << s;
        EXPECT_EQ(At(image, R - 1, B - 1), kSheet) << s;
    }
}

// Each quarter is tried in turn, with a single quarter stitch drawn as a short leg from the cell
// corner toward the centre.
TEST(ZCellPainterMarks, QuarterStitchStopsShortOfTheCentre) {
    for (const int s : kSizes) {
        for (int q = 0; q < 4; ++q) {
            ZCellValues v = EmptyCell();
            v.quarters[q] = ZQuarter{kRed, 1, kPartialQuarter};
            const QImage image = DrawOne(v, s, kDisplayMarks);
            const ZQuarterGeometry g = QuarterGeometry(ZRect::FromSize(4, 4, s, s), q);
            const int sx = g.corner.x < g.centre.x ? 1 : -1;  // from the corner inward
            const int sy = g.corner.y < g.centre.y ? 1 : -1;
            EXPECT_EQ(At(image, g.corner.x + sx, g.corner.y + sy), kRed) << s << " q" << q;
            // The quarter's colour block gave way to the sheet: only the leg is left of it.
            const int red = CountColour(image, kRed);
            // The bounds are 16 and 48, below the 16 and 64 pixels a solid quarter block leaves at
            // sizes 8 and 16, so the block must have been cleared.
            EXPECT_GT(red, s / 2) << s << " q" << q;
            EXPECT_LT(red, s == 8 ? 16 : 48) << s << " q" << q;
            // At 16 pixels there is room to check that the quarter's edge midpoints, away from the
            // leg, show the sheet.
            if (s == 16) {
                EXPECT_EQ(At(image, g.corner.x, g.centre.y - (sy > 0 ? 1 : 0)), kSheet) << " q" << q;
                EXPECT_EQ(At(image, g.centre.x - (sx > 0 ? 1 : 0), g.corner.y), kSheet) << " q" << q;
            }
            // The other quarters are untouched.
            const ZQuarterGeometry opposite = QuarterGeometry(ZRect::FromSize(4, 4, s, s), 3 - q);
            // 3 - q flips both index bits and picks the diagonally opposite quarter, whose outer
            // corner must stay sheet.
            EXPECT_EQ(At(image, opposite.corner.x, opposite.corner.y), kSheet);
        }
    }
}

TEST(ZCellPainterMarks, ThreeQuarterIsATriangleWithItsRightAngleAtTheCorner) {
    for (const int s : kSizes) {
        for (int q = 0; q < 4; ++q) {
            ZCellValues v = EmptyCell();
            v.quarters[q] = ZQuarter{kRed, 1, kPartialThreeQuarter};
            const QImage image = DrawOne(v, s, kDisplayMarks);
            const ZQuarterGeometry g = QuarterGeometry(ZRect::FromSize(4, 4, s, s), q);
            const ZQuarterGeometry far = QuarterGeometry(ZRect::FromSize(4, 4, s, s), 3 - q);
            const int sx = g.corner.x < g.centre.x ? 1 : -1;
            const int sy = g.corner.y < g.centre.y ? 1 : -1;
            // The corner and the points one pixel short of the two neighbouring corners along the
            // cell edges are thread, so the right angle's sides run along the edges.
            EXPECT_EQ(At(image, g.corner.x, g.corner.y), kRed) << s << " q" << q;
            EXPECT_EQ(At(image, g.corner.x + sx * (s - 2), g.corner.y), kRed) << s << " q" << q;
            EXPECT_EQ(At(image, g.corner.x, g.corner.y + sy * (s - 2)), kRed) << s << " q" << q;
            // One pixel in from the far corner, on the triangle's open side, the sheet shows.
            EXPECT_EQ(At(image, far.corner.x - sx, far.corner.y - sy), kSheet) << s << " q" << q;
            // Exactly half the cell, give or take the diagonal.
            const int red = CountColour(image, kRed);
            // The count must lie in 28..44 at s = 8 and in 120..152 at s = 16.
            EXPECT_GE(red, s * (s - 1) / 2) << s;
            EXPECT_LE(red, s * (s + 1) / 2 + s) << s;
        }
    }
}

// The petite and an out-of-range kind 7 are compared between marks mode and plain mode.
TEST(ZCellPainterMarks, PetiteAndUnknownKindsAddNothing) {
    for (const int s : kSizes) {
        for (const uint8_t kind : {uint8_t(kPartialPetite), uint8_t(7)}) {
            ZCellValues v = EmptyCell();
            v.quarters[kQuarterBR] = ZQuarter{kRed, 1, kind};
            const QImage drawn = DrawOne(v, s, kDisplayMarks);
            const QImage plain = DrawOne(v, s, kDisplayPlain);
            // The whole picture, margin included, must match the plain view, because these kinds
            // draw nothing over the colour blocks.
            EXPECT_EQ(Differences(drawn, plain, ZRect{0, 0, s + 7, s + 7}), 0) << s << " kind " << int(kind);
        }
    }
    // Kind 7 adds nothing in real view either: the cell is cloth.
    ZCellValues v = EmptyCell();
    v.quarters[kQuarterBR] = ZQuarter{kRed, 1, 7};
    // At 12-pixel cells and magnification 6, the kind-7 cell must equal an empty cell of bare
    // cloth.
    EXPECT_EQ(Differences(DrawOne(v, 12, kDisplayRealView, &Textures(), 6),
                          DrawOne(EmptyCell(), 12, kDisplayRealView, &Textures(), 6), ZRect{0, 0, 19, 19}),
              0);
}

// A bottom-right three-quarter in real view is checked at sizes 12 and 20, with the magnification
// set to half the cell so the tiles fit.
TEST(ZCellPainterRealView, ThreeQuarterDrawsTheThreeLegsAwayFromTheOppositeCorner) {
    for (const int s : {12, 20}) {
        const int m = s / 2;
        ZCellValues v = EmptyCell();
        v.quarters[kQuarterBR] = ZQuarter{kRed, 1, kPartialThreeQuarter};
        const QImage drawn = DrawOne(v, s, kDisplayRealView, &Textures(), m);
        const QImage cloth = DrawOne(EmptyCell(), s, kDisplayRealView, &Textures(), m);
        const int L = 4, T = 4, R = L + s - 1, B = T + s - 1;
        // q is a quarter of the side, 3 at 12 and 5 at 20, so each probed corner square is q + 1
        // pixels wide.
        const int q = s / 4;
        // Around the leg to the top-left corner nothing changed; around the others it did.
        EXPECT_EQ(Differences(drawn, cloth, ZRect{L, T, L + q, T + q}), 0) << s;
        EXPECT_GT(Differences(drawn, cloth, ZRect{R - q, B - q, R, B}), 0) << s;
        EXPECT_GT(Differences(drawn, cloth, ZRect{R - q, T, R, T + q}), 0) << s;
        EXPECT_GT(Differences(drawn, cloth, ZRect{L, B - q, L + q, B}), 0) << s;
    }
}

// The top-left petite is checked in real view at s = 20, where that quarter spans 4..13.
TEST(ZCellPainterRealView, PetiteIsAnXInsideItsQuarter) {
    const int s = 20;
    ZCellValues v = EmptyCell();
    v.quarters[kQuarterTL] = ZQuarter{kRed, 1, kPartialPetite};
    const QImage drawn = DrawOne(v, s, kDisplayRealView, &Textures(), 10);
    const QImage cloth = DrawOne(EmptyCell(), s, kDisplayRealView, &Textures(), 10);
    // More than ten pixels inside the quarter must differ from bare cloth.
    EXPECT_GT(Differences(drawn, cloth, ZRect{4, 4, 13, 13}), 10);
    // The strand may spill a pixel over the quarter's edge, no further.
    EXPECT_EQ(Differences(drawn, cloth, ZRect{17, 4, 23, 23}), 0);
    // Together the two rectangles cover everything right of column 16 and below row 16 in the
    // picture.
    EXPECT_EQ(Differences(drawn, cloth, ZRect{4, 17, 23, 23}), 0);
}

// Each pixel of a real-view tile is checked against the texture at magnifications 2, 6 and 8.
TEST(ZCellPainterRealView, TilesAreTheThreadAndClothShadedByTheirTexels) {
    const ZDIB& textures = Textures();
    for (const int m : {2, 6, 8}) {
        ZTextureSlot slot;
        // The cell size is taken from the slot, so cell pixels map one to one onto tile texels.
        ASSERT_TRUE(GetTextureSlot(m, kTextureSetLinen, slot));
        const int s = slot.size;
        ZCellValues v;
        for (ZQuarter& q : v.quarters) q = ZQuarter{kRed, 1, kPartialNone};
        v.column = 1;  // column 1, row 0: cloth variant A
        const QImage image = DrawOne(v, s, kDisplayRealView, &textures, m);
        int thread = 0;
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                const uint8_t t =
                    uint8_t(ZRed(textures.GetColour(TextureTileX(slot, kTextureStitch) + x, slot.y + y)));
                const uint8_t c =
                    uint8_t(ZRed(textures.GetColour(TextureTileX(slot, kTextureClothA) + x, slot.y + y)));
                // The test treats stitch texels from 6 to 254 as thread, expecting the thread
                // colour shaded by them. Other texels must show the sheet shaded by the cloth-A
                // tile.
                const bool onThread = t >= 6 && t <= 254;
                thread += onThread ? 1 : 0;
                ASSERT_EQ(At(image, 4 + x, 4 + y), onThread ? ShadeColour(kRed, t) : ShadeColour(kSheet, c))
                    << "m" << m << " " << x << "," << y;
            }
        }
        // The thread must cover more than a quarter of the tile but not all of it.
        EXPECT_GT(thread, s * s / 4) << m;
        EXPECT_LT(thread, s * s) << m;
    }
}

// The cloth texture of an empty cell alternates between two variants by position.
TEST(ZCellPainterRealView, ClothVariantsAlternateAsACheckerboard) {
    const ZDIB& textures = Textures();
    ZTextureSlot slot;
    ASSERT_TRUE(GetTextureSlot(8, kTextureSetLinen, slot));
    auto expectVariant = [&](int column, int row, int tile) {
        ZCellValues v = EmptyCell();
        v.column = column;
        v.row = row;
        const QImage image = DrawOne(v, 16, kDisplayRealView, &textures, 8);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t t = uint8_t(ZRed(textures.GetColour(TextureTileX(slot, tile) + x, slot.y + y)));
                ASSERT_EQ(At(image, 4 + x, 4 + y), ShadeColour(kSheet, t)) << column << "," << row;
            }
    };
    // (0,0) and (1,1) give variant B, while (1,0) and (-1,2) give variant A. The variant follows
    // the parity of column + row, negative columns included.
    expectVariant(0, 0, kTextureClothB);
    expectVariant(1, 1, kTextureClothB);
    expectVariant(1, 0, kTextureClothA);
    expectVariant(-1, 2, kTextureClothA);
}

// Real view must give identical pixels whether the painter writes into the picture directly or
// goes through the drawing surface.
TEST(ZCellPainterRealView, DirectPixelsAndTheSurfaceDrawTheSame) {
    ZCellValues v;
    for (ZQuarter& q : v.quarters) q = ZQuarter{ZRgb(40, 120, 200), 1, kPartialNone};
    for (const auto& [size, m] : {std::pair{12, 6}, std::pair{20, 10}}) {
        const QImage direct = DrawOne(v, size, kDisplayRealView, &Textures(), m, nullptr, true);
        const QImage surface = DrawOne(v, size, kDisplayRealView, &Textures(), m, nullptr, false);
        // The whole pictures, margins included, must match exactly.
        EXPECT_EQ(Differences(direct, surface, ZRect{0, 0, size + 7, size + 7}), 0) << size;
    }
    // Scaled up (magnification 14 draws the 20-pixel tiles into 28-pixel cells) every pixel is the
    // tile's nearest texel.
    const QImage scaled = DrawOne(v, 28, kDisplayRealView, &Textures(), 14, nullptr, true);
    const QImage tile = DrawOne(v, 20, kDisplayRealView, &Textures(), 14, nullptr, true);
    // x * 20 / 28 rounds down, so x = 1 maps to texel 0 and x = 27 to texel 19.
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
            ASSERT_EQ(At(scaled, 4 + x, 4 + y), At(tile, 4 + x * 20 / 28, 4 + y * 20 / 28)) << x << "," << y;
}

// A glyph mark is checked for its ink colour against a picture built by hand.
TEST(ZCellPainterMarks, GlyphMarkInTheContrastColour) {
    ZMarkTable marks;
    // These asserts pin the indices 1 and 2 that the expectations below rely on.
    ASSERT_EQ(marks.Assign(ZRgb(255, 255, 0)), 1);
    ASSERT_EQ(marks.Assign(ZRgb(0, 0, 255)), 2);
    for (const int s : kSizes) {
        // Yellow thread expects black ink and blue thread expects white.
        for (const auto& [index, colour, ink] : {std::tuple{1, ZRgb(255, 255, 0), ZColour(0x000000)},
                                                 std::tuple{2, ZRgb(0, 0, 255), ZColour(0xFFFFFF)}}) {
            ZCellValues v;
            for (ZQuarter& q : v.quarters) q = ZQuarter{colour, uint8_t(index), kPartialNone};
            const QImage drawn = DrawOne(v, s, kDisplayMarks, nullptr, 0, &marks);
            Target expected(s + 8, s + 8);
            const ZRect cell = ZRect::FromSize(4, 4, s, s);
            PlainPicture(expected, cell, v);
            expected.surface().SetTextColour(ink);
            // The expected picture draws the mark's glyph itself, in the box PlaceMark gives, so
            // any difference in placement, shape or ink shows.
            DrawGlyph(expected.surface(), PlaceMark(cell).glyphBox, uint16_t(marks.MarkOf(index).code));
            EXPECT_EQ(Differences(drawn, expected.image(), ZRect{0, 0, s + 7, s + 7}), 0) << s;
            // At least one ink pixel must appear, so a match cannot come from both pictures
            // lacking the mark.
            EXPECT_GT(CountColour(drawn, ink), 0) << s;
        }
    }
}

// Text, symbol and Unicode marks are checked, along with the cases that draw no mark.
TEST(ZCellPainterMarks, CharacterMarksAndCellsWithoutMarks) {
    ZMarkTable marks;
    // Three mark kinds share the same blue colour, each at its own index.
    ASSERT_TRUE(marks.SetEntry(1, ZRgb(0, 0, 255), ZMark{'K', kMarkKindText}));
    ASSERT_TRUE(marks.SetEntry(2, ZRgb(0, 0, 255), ZMark{0x61, kMarkKindSymbol}));
    ASSERT_TRUE(marks.SetEntry(3, ZRgb(0, 0, 255), ZMark{0x2605, kMarkKindUnicode}));
    for (const int index : {1, 2, 3}) {
        ZCellValues v;
        for (ZQuarter& q : v.quarters) q = ZQuarter{ZRgb(0, 0, 255), uint8_t(index), kPartialNone};
        const QImage drawn = DrawOne(v, 16, kDisplayMarks, nullptr, 0, &marks);
        int light = 0;
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 20; ++x) light += qGray(drawn.pixel(x, y)) > 160 ? 1 : 0;
        EXPECT_GT(light, 4) << index;
        // Marks stay inside the cell.
        EXPECT_EQ(At(drawn, 4, 4), ZRgb(0, 0, 255));
    }
    // Two colours, or a partial top-left quarter, or an index out of the table: no mark.
    ZCellValues two;
    for (ZQuarter& q : two.quarters) q = ZQuarter{ZRgb(0, 0, 255), 1, kPartialNone};
    // Changing one quarter by one unit of blue leaves the cell with two colours.
    two.quarters[kQuarterBR].colour = ZRgb(0, 0, 254);
    ZCellValues outside = two;
    outside.quarters[kQuarterBR].colour = ZRgb(0, 0, 255);
    // 229 is an index with no entry set. The colours are equal again, so only the index keeps the
    // mark away.
    for (ZQuarter& q : outside.quarters) q.colourIndex = 229 & 0xFF;
    for (const ZCellValues& v : {two, outside}) {
        // For both cells, marks mode must equal plain mode pixel for pixel.
        EXPECT_EQ(Differences(DrawOne(v, 16, kDisplayMarks, nullptr, 0, &marks),
                              DrawOne(v, 16, kDisplayPlain, nullptr, 0, &marks), ZRect{0, 0, 23, 23}),
                  0);
    }
}

// Marks drawn from a kept sprite are compared with the same marks drawn fresh each time, across
// four mark kinds, three sizes and two thread colours.
TEST(ZCellPainterMarks, KeptMarksLookLikeMarksDrawnAnew) {
    ZMarkTable marks;
    const ZMark kinds[] = {
        {0x2023, kMarkKindGlyph}, {'K', kMarkKindText}, {0x61, kMarkKindSymbol}, {0x2605, kMarkKindUnicode}};
    // Entries 1..4 each take a different mark kind, and ZColour(i) gives each a distinct colour.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(marks.SetEntry(i + 1, ZColour(i), kinds[i]));
    for (const int s : {8, 16, 28}) {
        for (int i = 0; i < 4; ++i) {
            for (const ZColour colour : {ZRgb(250, 240, 100), ZRgb(30, 60, 160)}) {
                ZCellValues v;
                for (ZQuarter& q : v.quarters) q = ZQuarter{colour, uint8_t(i + 1), kPartialNone};
                // Three cells of the same mark: the first takes the sprite, the others reuse it.
                Target direct(3 * s + 8, s + 8), kept(3 * s + 8, s + 8);
                ZCellStyle style;
                style.mode = kDisplayMarks;
                style.marks = &marks;
                // withoutPixels draws every mark through the surface. withPixels has the picture's
                // pixels and so may keep a mark as a sprite.
                ZCellPainter withPixels, withoutPixels;
                withPixels.SetStyle(style);
                withoutPixels.SetStyle(style);
                withPixels.SetPixels(kept.pixels());
                for (int n = 0; n < 3; ++n) {
                    const ZRect cell = ZRect::FromSize(4 + n * s, 4, s, s);
                    PlainPicture(direct, cell, v);
                    PlainPicture(kept, cell, v);
                    withoutPixels.DrawCell(direct.surface(), cell, v);
                    withPixels.DrawCell(kept.surface(), cell, v);
                }
                // One sprite serves all three cells, because the second and third cells reuse it.
                EXPECT_EQ(withPixels.CachedMarks(), 1u);
                const QImage a = direct.image(), b = kept.image();
                // worst is the largest channel difference over the picture, and any nonzero value
                // means the kept sprite drew differently.
                int worst = 0;
                for (int y = 0; y < a.height(); ++y)
                    for (int x = 0; x < a.width(); ++x) {
                        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                        worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q))});
                    }
                EXPECT_EQ(worst, 0) << s << " mark " << i;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The fixture chart drawn by the chart view, for a human look.

namespace {

// The fixture is 20 by 14 cells, and each cell is 2 by 2 bitmap pixels in the planes, hence the
// doubled sizes in RenderFixture and DrawSpecials.
constexpr int kFixtureColumns = 20;
constexpr int kFixtureRows = 14;

struct Thread {
    ZColour colour;
    ZMark mark;  // blank: the next one of the sequence
};

// Every stitch kind, partial stitch and specialty stitch of a chart on one piece of cloth.
struct Fixture {
    ZMarkTable marks;
    // Build fills these with one entry per thread, so only the first 12 are used.
    int index[16] = {};
    ZColour colour[16] = {};

    void Build(ZPlaneSet& planes, ZColour cloth) {
        const Thread threads[] = {
            {ZRgb(190, 30, 45), {}},
            {ZRgb(240, 130, 40), {}},
            {ZRgb(250, 215, 60), {}},
            {ZRgb(60, 150, 70), {}},
            {ZRgb(40, 90, 170), {}},
            {ZRgb(120, 60, 150), {}},
            {ZRgb(90, 55, 35), {}},
            {ZRgb(30, 30, 30), {}},
            {ZRgb(240, 170, 180), {'K', 32}},
            {ZRgb(150, 200, 230), {0x61, 98}},
            {ZRgb(200, 230, 150), {0x2605, 95}},
            {ZRgb(250, 250, 245), {'%', 32}},
        };
        for (size_t i = 0; i < std::size(threads); ++i) {
            colour[i] = threads[i].colour;
            // Assign gives each colour its index, and a non-blank mark then replaces the mark for
            // that colour.
            index[i] = marks.Assign(threads[i].colour);
            if (!threads[i].mark.IsBlank()) marks.SetMark(threads[i].colour, threads[i].mark);
        }
        planes.Image().Fill(cloth);
        // full writes a whole cell with partial kind 0. quarter writes one quarter, whose column
        // and row halves come from bits 0 and 1 of q.
        auto full = [&](int c, int r, int t) {
            WriteCell(planes, c, r, ZQuarter{colour[t], uint8_t(index[t]), 0});
        };
        auto quarter = [&](int c, int r, int q, int t, uint8_t kind) {
            WriteQuarter(planes, c, r, q & 1, q >> 1, ZQuarter{colour[t], uint8_t(index[t]), kind});
        };
        // Row 1: one full cross of every thread.
        for (int t = 0; t < 12; ++t) full(1 + t, 1, t);
        // Row 3: petites in each quarter, quarter stitches, three-quarters, half crosses.
        for (int q = 0; q < 4; ++q) quarter(1 + q, 3, q, 0, kPartialPetite);
        for (int q = 0; q < 4; ++q) quarter(6 + q, 3, q, 4, kPartialQuarter);
        for (int q = 0; q < 4; ++q) quarter(11 + q, 3, q, 3, kPartialThreeQuarter);
        quarter(16, 3, kQuarterTR, 5, kPartialHalf);
        quarter(16, 3, kQuarterBL, 5, kPartialHalf);
        quarter(17, 3, kQuarterTL, 6, kPartialHalf);
        quarter(17, 3, kQuarterBR, 6, kPartialHalf);
        // A cell of two colours (no mark) and a quarter of an unknown kind.
        full(18, 1, 1);
        // A second colour in one quarter of cell (18,1) leaves the cell with two colours, so it
        // gets no mark.
        quarter(18, 1, kQuarterBR, 2, 0);
        // Kind 7 is outside the partial kinds the painter draws.
        quarter(18, 3, kQuarterBR, 7, 7);
        // Rows 5 .. 8: a little motif: a heart with a border, three-quarters smoothing its edge.
        const char* motif[] = {
            "..44.44..", ".4004004.", ".4000004.", "..40004..", "...404...", "....4....",
        };
        // Each digit is a thread number and '.' leaves the cloth. The six motif rows land on rows
        // 5..10.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 9; ++c)
                if (motif[r][c] != '.') full(1 + c, 5 + r, motif[r][c] - '0');
        quarter(1, 6, kQuarterBR, 4, kPartialThreeQuarter);
        quarter(3, 5, kQuarterBL, 4, kPartialThreeQuarter);
        // A bead-like field of French knots' neighbours: a row of three-quarters meeting halves.
        for (int c = 12; c < 19; ++c) full(c, 6 + (c % 2), 9 + (c % 3));
    }
};

// The specialty stitches drawn over the cells as the shape drawing will: each in a box of cells.
void DrawSpecials(ZChartView& view, QImage& image, const Fixture& fixture, bool real) {
    QPainter painter(&image);
    ZQtDrawSurface surface(painter);
    struct Special {
        int kind, direction, column, row, width, height, thread;
    };
    const Special specials[] = {
        {kFigureFrenchKnot, 0, 12, 9, 1, 1, 7},   {kFigureFrenchKnot, 0, 13, 9, 1, 1, 0},
        {kFigureKloster, 1, 1, 12, 1, 1, 5},      {kFigureKloster, 0, 2, 12, 1, 1, 5},
        {kFigureFourSided, 0, 4, 12, 1, 1, 4},    {kFigureEyelet, 0, 6, 11, 2, 2, 6},
        {kFigureDovesEye, 0, 9, 11, 2, 2, 3},     {kFigureWovenBar, 0, 12, 11, 1, 2, 1},
        {kFigureWovenBar, 1, 13, 11, 2, 1, 1},    {kFigurePicot, 0, 15, 9, 1, 1, 0},
        {kFigurePicot, 1, 16, 9, 1, 1, 0},        {kFigureButtonhole, 10, 15, 11, 1, 1, 7},
        {kFigureButtonhole, 11, 16, 11, 1, 1, 7}, {kFigureButtonhole, 12, 17, 11, 1, 1, 7},
        {kFigureButtonhole, 13, 18, 11, 1, 1, 7}, {kFigureButtonhole, 14, 15, 12, 1, 1, 7},
        {kFigureButtonhole, 15, 16, 12, 1, 1, 7}, {kFigureButtonhole, 16, 17, 12, 1, 1, 7},
        {kFigureButtonhole, 17, 18, 12, 1, 1, 7},
    };
    std::vector<ZFigurePoint> points;
    // Pens are two pixels wide once both scales reach 2.
    const int width = (view.ScaleX() >= 2 && view.ScaleY() >= 2) ? 2 : 1;
    for (const Special& s : specials) {
        BuildSpecialFigure(s.kind, s.direction, points);
        // A cell spans two bitmap pixels each way, so the box runs from column * 2 to (column +
        // width) * 2 - 1 before being mapped to window pixels.
        const ZRect box = view.BitmapToWindow(
            ZRect{s.column * 2, s.row * 2, (s.column + s.width) * 2 - 1, (s.row + s.height) * 2 - 1});
        ZFigureStyle style;
        style.pen = fixture.colour[s.thread];
        style.fill = fixture.colour[s.thread];
        style.penWidth = width;
        style.threadLines = real;
        // OfBox receives the box one past its right and bottom edges.
        DrawSpecialFigure(surface, points,
                          ZFigureFrame::OfBox(ZRect{box.left, box.top, box.right + 1, box.bottom + 1}),
                          style);
    }
}

QImage RenderFixture(int magnification, bool real, int clothKind, bool beads, ZColour cloth) {
    // The fixture is static but reset to a fresh Fixture before each build, so the marks assigned
    // in one render don't carry into the next.
    static Fixture fixture;
    ZChart chart;
    ZChartView view(chart);
    view.SetClientSize(kFixtureColumns * 2 * magnification, kFixtureRows * 2 * magnification);
    view.CreatePlanes(kFixtureColumns * 2, kFixtureRows * 2, cloth);
    fixture = Fixture{};
    fixture.Build(view.Planes(), cloth);
    // The chart's slot table takes the fixture's marks, so the view draws the same marks the cells
    // index.
    chart.Threads().Slots() = fixture.marks;
    chart.Info().settings.clothKind = clothKind;
    view.SetBackgroundColour(cloth);
    view.SetMagnification(magnification, 0, 0);
    // The mesh is shown only in normal view.
    view.SetShowMesh(!real);
    view.SetShowMarks(true);
    view.SetRealView(real);
    view.SetTextures(&Textures());
    view.SetBeadTextures(beads);
    // A copy of the painted picture, so DrawSpecials paints over an image of its own.
    QImage image = PaintView(view).copy();
    DrawSpecials(view, image, fixture, real);
    return image;
}

}  // namespace

// Each case renders the fixture and saves it as a PNG for inspection, then runs a coarse check on
// the pixels.
TEST(ZCellPainterFixture, NormalAndRealViewPictures) {
    struct Case {
        const char* name;
        int magnification;
        bool real;
        int clothKind;
        bool beads;
        ZColour cloth;
    };
    const Case cases[] = {
        {"normal_m4", 4, false, 0, false, 0xFFFFFF},
        {"normal_m8", 8, false, 0, false, 0xFFFFFF},
        {"normal_m14", 14, false, 0, false, 0xFFFFFF},
        {"real_linen_m6", 6, true, 0, false, ZRgb(235, 225, 200)},
        {"real_linen_m14", 14, true, 0, false, ZRgb(235, 225, 200)},
        {"real_aida_m6", 6, true, 1, false, 0xF4F8FA},
        {"real_aida_m14", 14, true, 1, false, 0xF4F8FA},
        {"real_beads_m14", 14, true, 0, true, ZRgb(40, 40, 60)},
    };
    for (const Case& c : cases) {
        const QImage image = RenderFixture(c.magnification, c.real, c.clothKind, c.beads, c.cloth);
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(
            QString::fromStdString(testsupport::OutputPath(std::string("cellpainter_") + c.name + ".png"))));
        // A marked chart holds black and white mark pixels; a real view holds many shades.
        if (!c.real) {
            // At least 50 pixels must be pure black or white.
            EXPECT_GT(CountColour(image, 0x000000) + CountColour(image, 0xFFFFFF), 50) << c.name;
        } else {
            EXPECT_EQ(CountColour(image, c.cloth), 0) << c.name;  // every cloth pixel is shaded
        }
    }
}

// A bead chart must draw a shifted column at the place the planes hold its cells, in both real
// view and marks view.
TEST(ZCellPainterFixture, BeadChartsShowShiftedColumnsWhereThePlanesHoldThem) {
    // Two columns of two cells; column 1 is shifted: its bead lies one bitmap pixel lower.
    for (const bool real : {true, false}) {
        ZChart chart;
        ZMarkTable& marks = chart.Threads().Slots();
        ASSERT_EQ(marks.Assign(kRed), 1);
        ZChartView view(chart);
        view.SetClientSize(64, 64);
        const ZColour cloth = ZRgb(200, 210, 220);
        view.CreatePlanes(4, 4, cloth);
        view.SetBackgroundColour(cloth);
        // The bead cells are written at bitmap x 2..3 and y 1..2, with attribute 1 giving them the
        // red slot.
        view.SetBeadOffset(1, 0);
        for (int y = 1; y <= 2; ++y)
            for (int x = 2; x <= 3; ++x) {
                view.Planes().Image().SetRaw(x, y, kRed);
                view.Planes().Attr1().SetRaw(x, y, 1);
            }
        view.SetMagnification(8, 0, 0);
        view.SetShowMarks(!real);
        view.SetRealView(real);
        view.SetTextures(&Textures());
        view.SetBeadTextures(true);
        const QImage image = PaintView(view).copy();
        image.save(QString::fromStdString(testsupport::OutputPath(
            real ? "cellpainter_bead_shift_real.png" : "cellpainter_bead_shift_marks.png")));
        const ZRect cell = view.BitmapToWindow(ZRect{2, 1, 3, 2});  // where the planes hold the bead
        auto reddish = [&](int x, int y) {
            const QRgb p = image.pixel(x, y);
            // A pixel counts as reddish when red exceeds both green and blue by more than 40,
            // which the cloth colour (200,210,220) never does.
            return qRed(p) > qGreen(p) + 40 && qRed(p) > qBlue(p) + 40;
        };
        auto markInk = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) n += At(image, x, y) == 0xFFFFFF ? 1 : 0;
            return n;
        };
        // cx and cy are the centre of the bead's box in window pixels.
        const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
        if (real) {
            // The bead's texture is centred on the bead's own place; its hole shows cloth.
            EXPECT_TRUE(reddish(cx - 4, cy)) << "left of the hole";
            EXPECT_TRUE(reddish(cx + 3, cy)) << "right of the hole";
            // Four pixels above the box top, no red from the bead may show.
            EXPECT_FALSE(reddish(cx, cell.top - 4)) << "above the bead";
        } else {
            // The mark lies inside the bead's own box (white on red), none above it.
            EXPECT_GT(markInk(cell.left, cell.top, cell.right, cell.bottom), 3);
            // The eight window rows just above the box must carry no white mark ink.
            EXPECT_EQ(markInk(cell.left, cell.top - 8, cell.right, cell.top - 1), 0);
        }
    }
}
