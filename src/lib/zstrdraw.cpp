/*
 * Draws or measures styled text along one line from a pen position. WalkZStr passes each run from
 * ZStrRunIterator to a ZStrPainter. The painter keeps the style built by command runs, moves the
 * pen by each run's measured width and grows a ZStrExtent over the drawn cells. DrawZStr and
 * MeasureZStr differ only in whether the surface is drawn on. The painter saves the surface's text
 * colour, background colour and background mode when it is built, and its destructor puts them
 * back.
 */
#include "lib/zstrdraw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "lib/zlanguage.h"
#include "lib/zstrcommand.h"
#include "lib/zstrunicode.h"
#include "lib/zglyph.h"

void ZStrExtent::Add(const ZRect& box) {
    // The empty flag, rather than a zero rectangle, marks "nothing yet", so a box at the origin
    // still counts.
    if (empty) {
        rect = box;
        empty = false;
        return;
    }
    rect.left = std::min(rect.left, box.left);
    rect.top = std::min(rect.top, box.top);
    rect.right = std::max(rect.right, box.right);
    rect.bottom = std::max(rect.bottom, box.bottom);
}

int32_t ZStrGlyphSide(int32_t fontHeight) {
    // Works in 64 bits so that negating INT32_MIN cannot overflow. The side is |height| rounded up
    // to even and capped at 1 << 20. For example, -13 gives 14, and 0 gives 1, then 2.
    const int64_t h = std::max<int64_t>(std::llabs(int64_t(fontHeight)), 1);
    return int32_t(std::min<int64_t>(h + (h & 1), 1 << 20));
}

ZRect ZStrGlyphBox(int32_t left, int32_t top, int32_t side) {
    // The glyph is inset by 15 % of the side on each edge, rounded and at least 1, with right and
    // bottom inclusive. Side 14 gives margin 2 and a box from left + 2 to left + 11.
    const int32_t margin = std::max(1, int32_t(std::lround(0.15 * side)));
    return ZRect{left + margin, top + margin, left + side - 1 - margin, top + side - 1 - margin};
}

namespace {

bool IsSymbolFaceName(std::string_view face) {
    // Lower-cases the face before comparing, so "SYMBOL" and "Symbol" both match.
    auto equalsFolded = [face](std::string_view name) {
        return face.size() == name.size() &&
               std::equal(face.begin(), face.end(), name.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    return equalsFolded("symbol") || equalsFolded("wingdings");
}

// The state of one drawing: the style the commands build, the pen position and the extent.
class ZStrPainter {
public:
    // An empty default face becomes Arial, and a zero default height becomes minus 10 points in
    // surface units. The surface's colours and mode are captured here, before any run changes
    // them.
    ZStrPainter(ZDrawSurface& surface, int32_t x, int32_t y, std::string_view defaultFace,
                int32_t defaultHeight, bool draw)
        : s_(surface),
          penX_(x),
          top_(y),
          defaultFace_(defaultFace.empty() ? std::string_view("Arial") : defaultFace),
          defaultHeight_(defaultHeight != 0 ? defaultHeight : -surface.TenthsOfPointToUnits(100)),
          draw_(draw),
          textColour_(surface.TextColour()),
          backColour_(surface.BackColour()),
          backMode_(surface.BackMode()) {}

    // Puts back the colours and mode captured in the constructor, because PrepareColours and
    // engraved text change them.
    ~ZStrPainter() {
        s_.SetTextColour(textColour_);
        s_.SetBackColour(backColour_);
        s_.SetBackMode(backMode_);
    }

    // Kind 98 keeps the style's size and weight but forces the Symbol face. Kinds not listed here
    // are converted to UTF-16 through the system code page.
    void Run(const ZStrRun& run) {
        switch (run.kind) {
            case kZStrKindCommand:
                ApplyZStrCommands(run.bytes, style_);
                break;
            case kZStrKindText:
                Text(run.bytes, CurrentFont());
                break;
            case kZStrKindSymbol: {
                ZFont font = CurrentFont();
                font.face = "Symbol";
                Text(run.bytes, font);
                break;
            }
            case kZStrKindGlyph:
                Glyphs(run);
                break;
            case kZStrKindControl:
                break;  // line breaks and the like are not drawn on one line
            default:
                Unicode(ZStrRunToUtf16(run, SystemCodePage()));
                break;
        }
    }

    const ZStrExtent& Extent() const { return extent_; }

private:
    // The font height of the state in logical units (ZFont convention). Pixel heights count
    // pixels of a 96-dpi screen, so that the same text keeps its size on paper.
    int32_t CurrentHeight() const {
        // Clamped to 0..999, the range a three-digit command can give. In pixels, 12 on a surface
        // with 600 units per inch gives 12 * 600 / 96 = 75.
        const int64_t value = std::clamp(style_.height, 0, 999);
        switch (style_.heightUnit) {
            case ZStrTextStyle::kPixels:
                return int32_t(value * s_.UnitsPerInch() / 96);
            case ZStrTextStyle::kTenthPoints:
                return -s_.TenthsOfPointToUnits(int32_t(value));
            default:
                return defaultHeight_;
        }
    }

    ZFont CurrentFont() const {
        ZFont font;
        font.face = style_.font.empty() ? std::string(defaultFace_) : style_.font;
        font.height = CurrentHeight();
        font.bold = style_.bold;
        font.italic = style_.italic;
        font.underline = style_.underline;
        return font;
    }

    void PrepareColours() {
        // A colour the style leaves unset falls back to the one captured at construction, not to
        // whatever an earlier run set.
        s_.SetTextColour(style_.hasTextColour ? style_.textColour : textColour_);
        s_.SetBackColour(style_.hasBackColour ? style_.backColour : backColour_);
        s_.SetBackMode(style_.opaqueBack ? ZBackMode::kOpaque : backMode_);
    }

    void AddCell(int32_t width, int32_t height) {
        // A cell of zero size moves the pen without widening the extent.
        if (width > 0 && height > 0) extent_.Add(ZRect{penX_, top_, penX_ + width - 1, top_ + height - 1});
        penX_ += width;
    }

    void Text(std::string_view bytes, const ZFont& font) {
        const ZSize size = s_.MeasureText(bytes, font);
        // One 96-dpi pixel in surface units, and at least 1.
        const int32_t shift = std::max(1, s_.UnitsPerInch() / 96);
        // The grey copy is drawn up and to the left of the pen, so the extent grows to cover it as
        // well.
        if (style_.engraved && size.cx > 0 && size.cy > 0) {
            extent_.Add(
                ZRect{penX_ - shift, top_ - shift, penX_ - shift + size.cx - 1, top_ - shift + size.cy - 1});
        }
        if (draw_) {
            PrepareColours();
            if (style_.engraved) {
                // White at the pen, then grey one screen pixel up and to the left: letters cut
                // into the surface.
                s_.SetTextColour(0xFFFFFF);
                s_.DrawText(penX_, top_, bytes, font);
                // The second pass is transparent so that its background does not cover the white
                // copy.
                s_.SetBackMode(ZBackMode::kTransparent);
                s_.SetTextColour(0x808080);
                s_.DrawText(penX_ - shift, top_ - shift, bytes, font);
            } else {
                s_.DrawText(penX_, top_, bytes, font);
            }
        }
        AddCell(size.cx, size.cy);
    }

    void Unicode(const std::u16string& text) {
        if (text.empty()) return;
        ZFont font = CurrentFont();
        // A symbol font has no Unicode characters: they would draw blank.
        if (IsSymbolFaceName(font.face)) font.face = std::string(defaultFace_);
        const ZSize size = s_.MeasureTextUtf16(text, font);
        if (draw_) {
            PrepareColours();
            s_.DrawTextUtf16(penX_, top_, text, font);
        }
        AddCell(size.cx, size.cy);
    }

    void Glyphs(const ZStrRun& run) {
        // The glyph side follows the current font height, so every glyph is a square cell of that
        // size.
        const int32_t side = ZStrGlyphSide(CurrentHeight());
        if (draw_) PrepareColours();
        for (size_t i = 0; i < run.CodeCount(); ++i) {
            if (draw_) {
                // In opaque mode the whole square cell is filled, not only the inset box the glyph
                // is drawn in.
                if (s_.BackMode() == ZBackMode::kOpaque) {
                    s_.FillRect(ZRect{penX_, top_, penX_ + side - 1, top_ + side - 1}, s_.BackColour());
                }
                DrawGlyph(s_, ZStrGlyphBox(penX_, top_, side), uint16_t(run.Code(i)));
            }
            AddCell(side, side);
        }
    }

    ZDrawSurface& s_;
    int32_t penX_;
    int32_t top_;
    std::string_view defaultFace_;
    int32_t defaultHeight_;
    bool draw_;
    ZColour textColour_;
    ZColour backColour_;
    ZBackMode backMode_;
    ZStrTextStyle style_;
    ZStrExtent extent_;
};

ZStrExtent WalkZStr(ZDrawSurface& surface, int32_t x, int32_t y, const ZStr& text,
                    std::string_view defaultFace, int32_t defaultHeight, bool draw) {
    ZStrPainter painter(surface, x, y, defaultFace, defaultHeight, draw);
    ZStrRunIterator runs = text.RunIterator();
    ZStrRun run;
    while (runs.Next(run)) painter.Run(run);
    // The extent is returned by value, so it does not depend on the painter after WalkZStr
    // returns.
    return painter.Extent();
}

}  // namespace

ZStrExtent DrawZStr(ZDrawSurface& surface, int32_t x, int32_t y, const ZStr& text,
                    std::string_view defaultFace, int32_t defaultHeight) {
    return WalkZStr(surface, x, y, text, defaultFace, defaultHeight, true);
}

ZStrExtent MeasureZStr(ZDrawSurface& surface, int32_t x, int32_t y, const ZStr& text,
                       std::string_view defaultFace, int32_t defaultHeight) {
    return WalkZStr(surface, x, y, text, defaultFace, defaultHeight, false);
}
