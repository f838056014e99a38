// Drawing of styled text run by run: order, fonts, colours, glyph boxes and the extent, first on a
// surface that records its calls, then in pixels on a picture.
#include "lib/zstrdraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/qt/zqt_test_canvas.h"
#include "lib/zglyph.h"

using testsupport::CountDifferent;
using testsupport::CountInk;
using testsupport::InkBounds;
using testsupport::TestCanvas;

namespace {

// A surface that records text and figures. Text is 10 units a character wide and as high as the
// font's height says.
class RecordingSurface : public ZDrawSurface {
public:
    // One recorded call. Text events carry position, text, font, and the surface's text colour and
    // back mode at the moment of the call. Figure events made by Record carry only a rect and a
    // colour.
    struct Event {
        std::string what;  // "text", "utf16", "rect", "polygon", "ellipse", "fill", ...
        int32_t x = 0, y = 0;
        std::string bytes;
        std::u16string utf16;
        ZFont font;
        ZColour colour = 0;
        ZBackMode backMode = ZBackMode::kTransparent;
        ZRect rect;
    };

    // The default of 96 units per inch acts as a screen; the height tests pass 2540 to act as
    // paper.
    explicit RecordingSurface(int32_t unitsPerInch = 96) : unitsPerInch_(unitsPerInch) {}
    std::vector<Event> events;

    int32_t UnitsPerInch() const override { return unitsPerInch_; }
    void SetAntialiasing(bool) override {}
    bool Antialiasing() const override { return false; }
    void SetClip(const ZRect&) override {}
    void ClearClip() override {}
    void FillRect(const ZRect& rect, ZColour colour) override { Record("fill", rect, colour); }
    void SetPixel(int32_t x, int32_t y, ZColour colour) override { Record("pixel", ZRect{x, y, x, y}, colour); }
    // Outlines and filled shapes record the current text colour, so a test can see which colour
    // the drawing code set before the call. Lines record 0.
    void Rectangle(const ZRect& rect) override { Record("rect", rect, TextColour()); }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        Record("line", ZRect{x1, y1, x2, y2}, 0);
    }
    void LineF(ZPointF, ZPointF) override { Record("line", ZRect{}, 0); }
    void Polyline(const ZPoint*, int32_t) override { Record("polyline", ZRect{}, 0); }
    void Polygon(const ZPoint*, int32_t) override { Record("polygon", ZRect{}, TextColour()); }
    void Ellipse(const ZRect& rect) override { Record("ellipse", rect, TextColour()); }

    // Each DrawText variant records the call with the surface's current colours, then returns the
    // width its matching Measure gives: 10 per byte or UTF-16 unit. The expected x positions in
    // the tests are built from these widths.
    int32_t DrawText(int32_t x, int32_t y, std::string_view bytes, const ZFont& font, int) override {
        Event e{"text", x, y, std::string(bytes), {}, font, TextColour(), BackMode(), {}};
        events.push_back(e);
        return MeasureText(bytes, font).cx;
    }
    int32_t DrawTextUtf8(int32_t x, int32_t y, std::string_view utf8, const ZFont& font, int) override {
        events.push_back(Event{"utf8", x, y, std::string(utf8), {}, font, TextColour(), BackMode(), {}});
        return MeasureTextUtf8(utf8, font).cx;
    }
    int32_t DrawTextUtf16(int32_t x, int32_t y, std::u16string_view utf16, const ZFont& font, int) override {
        events.push_back(Event{"utf16", x, y, {}, std::u16string(utf16), font, TextColour(), BackMode(), {}});
        return MeasureTextUtf16(utf16, font).cx;
    }
    ZSize MeasureText(std::string_view bytes, const ZFont& font) override { return Size(bytes.size(), font); }
    ZSize MeasureTextUtf8(std::string_view utf8, const ZFont& font) override {
        return Size(utf8.size(), font);
    }
    ZSize MeasureTextUtf16(std::u16string_view utf16, const ZFont& font) override {
        return Size(utf16.size(), font);
    }
    // Splits the absolute height at one fifth into the three metric values: height 12 gives 10, 2
    // and 12, and height 17 gives 14, 3 and 17.
    ZFontMetrics FontMetrics(const ZFont& font) override {
        const int32_t h = std::abs(font.height);
        return ZFontMetrics{h - h / 5, h / 5, h};
    }
    void DrawDIB(const ZDIB&, const ZRect&, const ZRect&) override {}

    // Copies of the events of one kind, in recorded order, so indexes in the tests count only that
    // kind.
    std::vector<Event> Of(const std::string& what) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.what == what) out.push_back(e);
        return out;
    }

private:
    void Record(const char* what, const ZRect& rect, ZColour colour) {
        Event e;
        e.what = what;
        e.rect = rect;
        e.colour = colour;
        events.push_back(e);
    }
    // Width is 10 per unit and height the absolute font height, so an em height of -13 measures 13
    // high.
    ZSize Size(size_t count, const ZFont& font) const {
        return ZSize{int32_t(count) * 10, std::abs(font.height)};
    }
    int32_t unitsPerInch_;
};

// A styled string built by the append rules, the way the system's own texts are.
ZStr Styled(std::initializer_list<std::pair<int, std::string>> parts) {
    // Each part goes through AppendText, and a part it refuses fails the calling test instead of
    // quietly losing text.
    ZStr text;
    for (const auto& [kind, bytes] : parts) EXPECT_TRUE(text.AppendText(kind, bytes));
    return text;
}

// Puts the glyph's 16-bit code high byte first, the two-byte form passed to AppendText with the
// glyph kind.
std::string GlyphBytes(int glyph) {
    const uint16_t code = GlyphCode(glyph);
    return std::string{char(code >> 8), char(code & 0xFF)};
}

}  // namespace

TEST(ZStrDraw, RunsAreDrawnInOrderWithTheirFonts) {
    ZStr text = Styled({{kZStrKindCommand, "H017FA"}, {kZStrKindText, "AB"}, {kZStrKindSymbol, "a"}});
    text.AppendUnicode(u"\u65E5");
    text.AppendText(kZStrKindGlyph, GlyphBytes(4));
    text.AppendText("C");
    RecordingSurface surface;
    const ZStrExtent extent = DrawZStr(surface, 100, 50, text, "Times New Roman", 12);

    // Runs advance x by their measured width. "AB" at 100 is 20 wide, so "a" starts at 120 and the
    // UTF-16 run at 130. The glyph square at 140 is 18 wide, so "C" lands at 158.
    std::vector<std::string> order;
    for (const auto& e : surface.events) order.push_back(e.what);
    // The Unicode character goes out through DrawTextUtf16 while the other runs use byte text, and
    // glyph 4 appears as one outline rectangle.
    EXPECT_EQ(order, (std::vector<std::string>{"text", "text", "utf16", "rect", "text"}));

    const auto texts = surface.Of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].bytes, "AB");
    EXPECT_EQ(texts[0].font.face, "Arial");
    EXPECT_EQ(texts[0].font.height, 17);
    EXPECT_EQ(texts[0].x, 100);
    EXPECT_EQ(texts[0].y, 50);
    EXPECT_EQ(texts[1].bytes, "a");
    EXPECT_EQ(texts[1].font.face, "Symbol");
    EXPECT_EQ(texts[1].x, 120);
    const auto unicode = surface.Of("utf16");
    ASSERT_EQ(unicode.size(), 1u);
    EXPECT_EQ(unicode[0].utf16, u"\u65E5");
    EXPECT_EQ(unicode[0].font.face, "Arial");
    EXPECT_EQ(unicode[0].x, 130);
    // The glyph square is 18 (17 rounded up to even) from x = 140; the margin is 0.15 x 18 = 3
    // pixels, and glyph 4 fills its box shrunk by one more.
    const auto rects = surface.Of("rect");
    ASSERT_EQ(rects.size(), 1u);
    // Left edge 140 + 3 + 1 = 144; inclusive right edge 140 + 18 - 1 - 3 - 1 = 153.
    EXPECT_EQ(rects[0].rect, (ZRect{140 + 4, 50 + 4, 140 + 17 - 4, 50 + 17 - 4}));
    EXPECT_EQ(texts[2].bytes, "C");
    EXPECT_EQ(texts[2].x, 158);
    EXPECT_FALSE(extent.empty);
    // The extent is inclusive: "C" ends at 158 + 10 - 1 = 167. The bottom, 50 + 18 - 1 = 67, comes
    // from the glyph square, which is taller than the 17-high text.
    EXPECT_EQ(extent.rect, (ZRect{100, 50, 167, 67}));
}

TEST(ZStrDraw, UnicodeInASymbolFontFallsBackToTheDefaultFace) {
    ZStr text = Styled({{kZStrKindCommand, "FS"}, {kZStrKindText, "a"}});
    text.AppendUnicode(u"\u03B1");
    RecordingSurface surface;
    DrawZStr(surface, 0, 0, text, "Arial", 12);
    ASSERT_EQ(surface.Of("text").size(), 1u);
    // Byte text keeps the Symbol face set by the command, but the UTF-16 run is drawn in the
    // default face passed to DrawZStr.
    EXPECT_EQ(surface.Of("text")[0].font.face, "Symbol");
    ASSERT_EQ(surface.Of("utf16").size(), 1u);
    EXPECT_EQ(surface.Of("utf16")[0].font.face, "Arial");
}

TEST(ZStrDraw, DefaultFontAndResetCommand) {
    const ZStr text = Styled({{kZStrKindText, "x"},
                              {kZStrKindCommand, "H020F<Courier New>bi"},
                              {kZStrKindText, "y"},
                              {kZStrKindCommand, "0"},
                              {kZStrKindText, "z"}});
    RecordingSurface surface;
    DrawZStr(surface, 0, 0, text, "Arial", 12);
    const auto texts = surface.Of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].font, (ZFont{"Arial", 12, false, false, false}));
    EXPECT_EQ(texts[1].font, (ZFont{"Courier New", 20, true, true, false}));
    // The "0" command brings back the default face and height given to DrawZStr and clears the
    // flags the earlier command set.
    EXPECT_EQ(texts[2].font, (ZFont{"Arial", 12, false, false, false}));
}

TEST(ZStrDraw, HeightsInPointsAndOnPaper) {
    struct Case {
        int32_t unitsPerInch;
        std::string commands;
        int32_t defaultHeight;
        int32_t expectedHeight;
    };
    // "h" values are tenths of a point, turned into negative em heights at units per inch over 72:
    // 10 × 96 / 72 ≈ 13.3 gives -13, and 10 × 2540 / 72 ≈ 352.8 gives -353. "H" values are pixels
    // at units per inch over 96: 17 × 2540 / 96 ≈ 449.8 gives 449.
    const Case cases[] = {
        {96, "h100", 12, -13},     // 10 pt em on a 96-dpi screen
        {2540, "h100", 12, -353},  // 10 pt em on paper in 0.01 mm
        {2540, "H017", 12, 449},   // 17 screen pixels on paper
        {2540, "H000", 0, -353},   // default height 0: 10 points
        {96, "H01", 12, 12},       // cut-off digits are not applied
        {96, "H999", 12, 999},
    };
    for (const Case& c : cases) {
        // A fresh surface per case, so each case sees only its own event.
        RecordingSurface surface(c.unitsPerInch);
        DrawZStr(surface, 0, 0, Styled({{kZStrKindCommand, c.commands}, {kZStrKindText, "x"}}), "Arial",
                 c.defaultHeight);
        const auto texts = surface.Of("text");
        ASSERT_EQ(texts.size(), 1u) << c.commands;
        EXPECT_EQ(texts[0].font.height, c.expectedHeight) << c.commands << " at " << c.unitsPerInch;
    }
}

TEST(ZStrDraw, ColoursAndBackgroundApplyAndAreGivenBack) {
    const ZStr text = Styled({{kZStrKindText, "a"},
                              {kZStrKindCommand, "C09B#00FF00TO"},
                              {kZStrKindText, "b"},
                              {kZStrKindCommand, "C10TT"},  // 10 is no standard colour: ignored
                              {kZStrKindText, "c"}});
    RecordingSurface surface;
    // Colours set before drawing must be used unchanged by the first run and must be back in place
    // afterwards.
    surface.SetTextColour(0x123456);
    surface.SetBackColour(0xABCDEF);
    DrawZStr(surface, 0, 0, text, "Arial", 12);
    const auto texts = surface.Of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].colour, 0x123456u);
    EXPECT_EQ(texts[0].backMode, ZBackMode::kTransparent);
    EXPECT_EQ(texts[1].colour, ZRgb(255, 0, 0));
    EXPECT_EQ(texts[1].backMode, ZBackMode::kOpaque);
    // The third run keeps the colour from the earlier command; only the back mode returns to
    // transparent.
    EXPECT_EQ(texts[2].colour, ZRgb(255, 0, 0));
    EXPECT_EQ(texts[2].backMode, ZBackMode::kTransparent);
    EXPECT_EQ(surface.TextColour(), 0x123456u);
    EXPECT_EQ(surface.BackColour(), 0xABCDEFu);
    EXPECT_EQ(surface.BackMode(), ZBackMode::kTransparent);
}

TEST(ZStrDraw, EngravedTextIsWhiteThenGreyUpAndLeft) {
    const ZStr text = Styled({{kZStrKindCommand, "e"}, {kZStrKindText, "ab"}});
    RecordingSurface surface;
    const ZStrExtent extent = DrawZStr(surface, 10, 20, text, "Arial", 12);
    const auto texts = surface.Of("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].colour, 0xFFFFFFu);
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].y, 20);
    // Engraving draws each run twice: white at the run's position, then grey one unit up and left.
    // The extent includes the shifted copy, so it spans from 9, 19 to 10 + 20 - 1 = 29 and 20 + 12
    // - 1 = 31.
    EXPECT_EQ(texts[1].colour, 0x808080u);
    EXPECT_EQ(texts[1].x, 9);
    EXPECT_EQ(texts[1].y, 19);
    EXPECT_EQ(extent.rect, (ZRect{9, 19, 29, 31}));
}

TEST(ZStrDraw, ConsecutiveGlyphsAreOneSideApart) {
    const ZStr text = Styled({{kZStrKindCommand, "H012"}, {kZStrKindGlyph, GlyphBytes(4) + GlyphBytes(4)}});
    RecordingSurface surface;
    const ZStrExtent extent = DrawZStr(surface, 0, 0, text, "Arial", 12);
    const auto rects = surface.Of("rect");
    ASSERT_EQ(rects.size(), 2u);
    // Side 12, margin round(1.8) = 2, glyph 4 one pixel further in.
    EXPECT_EQ(rects[0].rect, (ZRect{3, 3, 8, 8}));
    // The second box is the first one moved right by one side of 12.
    EXPECT_EQ(rects[1].rect, (ZRect{15, 3, 20, 8}));
    // Two squares of side 12 side by side give an inclusive extent of 0..23 across and 0..11 down.
    EXPECT_EQ(extent.rect, (ZRect{0, 0, 23, 11}));
}

TEST(ZStrDraw, GlyphSquaresAndMargins) {
    // The side is the absolute height rounded up to an even number, so the negative em height -13
    // gives 14.
    EXPECT_EQ(ZStrGlyphSide(17), 18);
    EXPECT_EQ(ZStrGlyphSide(18), 18);
    EXPECT_EQ(ZStrGlyphSide(-13), 14);
    EXPECT_EQ(ZStrGlyphSide(1), 2);
    // The margin 0.15 × 18 = 2.7 rounds to 3 on each side, so the inclusive right edge is 18 - 1 -
    // 3 = 14.
    EXPECT_EQ(ZStrGlyphBox(0, 0, 18), (ZRect{3, 3, 14, 14}));
    EXPECT_EQ(ZStrGlyphBox(0, 0, 2), (ZRect{1, 1, 0, 0}));  // nothing left: the painter draws nothing
}

TEST(ZStrDraw, MeasureGivesTheExtentWithoutDrawing) {
    ZStr text =
        Styled({{kZStrKindCommand, "H017"}, {kZStrKindText, "Hello "}, {kZStrKindGlyph, GlyphBytes(13)}});
    RecordingSurface surface;
    // Measuring must not touch the surface: no event of any kind may be recorded.
    const ZStrExtent measured = MeasureZStr(surface, 5, 6, text, "Arial", 12);
    EXPECT_TRUE(surface.events.empty());
    const ZStrExtent drawn = DrawZStr(surface, 5, 6, text, "Arial", 12);
    EXPECT_EQ(measured.rect, drawn.rect);
    // "Hello " is 6 units of 10, and the glyph square for height 17 is 18 wide.
    EXPECT_EQ(measured.Width(), 60 + 18);

    // Empty text gives an empty extent whose width is 0 rather than a one-pixel box.
    const ZStrExtent none = DrawZStr(surface, 5, 6, ZStr(), "Arial", 12);
    EXPECT_TRUE(none.empty);
    EXPECT_EQ(none.Width(), 0);
    // Commands and control characters alone draw nothing either.
    ZStr controls = Styled({{kZStrKindCommand, "b+"}});
    controls.AppendChar(kZStrKindControl, 42);
    EXPECT_TRUE(DrawZStr(surface, 0, 0, controls, "Arial", 12).empty);
}

TEST(ZStrDraw, DamagedTextDrawsWhatIsWhole) {
    // A glyph cut in half by the end of the text, and a kind change cut off: only whole
    // characters are drawn.
    for (const std::string& bytes : {std::string("ab\x1B\xFD\x20\x20", 6), std::string("ab\x1B\xFD", 4)}) {
        RecordingSurface surface;
        const ZStrExtent extent = DrawZStr(surface, 0, 0, ZStr(bytes), "Arial", 12);
        const auto texts = surface.Of("text");
        ASSERT_EQ(texts.size(), 1u) << bytes.size();
        EXPECT_EQ(texts[0].bytes, "ab");
        EXPECT_EQ(extent.Width(), 20) << bytes.size();
        // The incomplete tail yields no event at all, not even a glyph rectangle, and the extent
        // covers only "ab".
        EXPECT_EQ(surface.events.size(), 1u) << bytes.size();
    }
}

TEST(ZStrDraw, PixelsOfSymbolAndGlyphRuns) {
    // Each draw gets its own 80 × 30 canvas, so images are compared pixel by pixel with nothing
    // left over from an earlier draw.
    auto draw = [](const ZStr& text) {
        TestCanvas canvas(80, 30);
        DrawZStr(canvas.surface(), 2, 2, text, "Arial", 20);
        return canvas.image();
    };
    const QImage arial = draw(Styled({{kZStrKindText, "ab"}}));
    const QImage symbol = draw(Styled({{kZStrKindSymbol, "ab"}}));
    EXPECT_GT(CountInk(symbol), 30);
    // The Symbol run must differ from the Arial run in more than 40 pixels, so the symbol face has
    // to be applied.
    EXPECT_GT(CountDifferent(arial, symbol), 40);

    // A disc glyph (13) in text of height 20: square 20, margin 3, disc over pixels 2+4 .. 2+15.
    const QImage glyph = draw(Styled({{kZStrKindGlyph, GlyphBytes(13)}}));
    EXPECT_EQ(InkBounds(glyph), QRect(QPoint(6, 6), QPoint(17, 17)));
}
