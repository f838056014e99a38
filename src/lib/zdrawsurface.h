#pragma once
// ZDrawSurface: the drawing surface every painting routine of the system draws on, whether the
// target is a window, an off-screen picture or a printer page.
//
// Coordinates are integers in the surface's logical unit: pixels on screen and in pictures,
// hundredths of a millimetre on a printer page (UnitsPerInch tells which). Positions name pixels:
// a figure from x1 to x2 covers both, so every rectangle and line end is inclusive.
//
// The surface keeps a small drawing state in the manner of the platform's drawing contexts: the
// current pen (outlines and lines), brush (interiors), text colour, text background colour and
// background mode. Shape calls use the pen and brush; FillRect and SetPixel take their colour.
// Antialiasing is off unless switched on, so that figures given to the pixel are pixel-exact.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zrect.h"

class ZDIB;

struct ZPoint {
    int32_t x = 0, y = 0;
    bool operator==(const ZPoint&) const = default;
};

struct ZPointF {
    double x = 0, y = 0;
};

struct ZSize {
    int32_t cx = 0, cy = 0;
    bool operator==(const ZSize&) const = default;
};

enum class ZPenStyle : uint8_t { kSolid, kDash, kDot, kDashDot, kNull };

// Width in logical units; 0 and 1 both give the thinnest line the device draws (one pixel on
// screen). Wider pens are centred on the figure's outline and have round ends and joins.
struct ZPen {
    ZColour colour = 0;
    int32_t width = 1;
    ZPenStyle style = ZPenStyle::kSolid;
    bool operator==(const ZPen&) const = default;
};

// A solid brush of one colour, or no brush (interiors stay unpainted).
struct ZBrush {
    ZColour colour = 0;
    bool solid = false;
    static ZBrush Solid(ZColour colour) { return ZBrush{colour, true}; }
    static ZBrush None() { return ZBrush{}; }
    bool operator==(const ZBrush&) const = default;
};

// A font request. The face is a family name in the system code page ("Arial", "Symbol",
// "Times New Roman" or a Windows name that the surface maps onto an installed font). The height
// follows the platform's convention: a positive value is the character cell height (ascent plus
// descent), a negative value the em height, both in logical units; 0 asks for a default size.
// Text in a symbol font ("Symbol", "Wingdings") takes every byte as the code of one character.
struct ZFont {
    std::string face = "Arial";
    int32_t height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ZFont&) const = default;
};

// Vertical measures of a font in logical units.
struct ZFontMetrics {
    int32_t ascent = 0;   // baseline to the top of the character cell
    int32_t descent = 0;  // baseline to the bottom of the character cell
    int32_t height = 0;   // ascent + descent
};

// Text placement: one horizontal and one vertical flag combined. The reference point (x, y) is
// the left, centre or right of the text, and the top of the character cell, the baseline or the
// bottom of the character cell.
enum ZTextAlign : int {
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextTop = 0,
    kTextBaseline = 4,
    kTextBottom = 8,
};

enum class ZBackMode : uint8_t { kTransparent, kOpaque };

class ZDrawSurface {
public:
    virtual ~ZDrawSurface() = default;

    // 96 for screens and pictures (one unit a pixel), 2540 for printer pages (0.01 mm).
    virtual int32_t UnitsPerInch() const = 0;
    bool IsPrinter() const { return UnitsPerInch() != 96; }
    // Converts a size in tenths of a point into logical units, rounded to the nearest unit.
    int32_t TenthsOfPointToUnits(int32_t tenths) const {
        const int64_t num = int64_t(tenths) * UnitsPerInch();
        return int32_t((num >= 0 ? num + 360 : num - 360) / 720);
    }

    // --- drawing state -------------------------------------------------------------------------
    void SetPen(const ZPen& pen) { pen_ = pen; }
    const ZPen& Pen() const { return pen_; }
    void SetBrush(const ZBrush& brush) { brush_ = brush; }
    const ZBrush& Brush() const { return brush_; }
    void SetTextColour(ZColour colour) { textColour_ = colour; }
    ZColour TextColour() const { return textColour_; }
    void SetBackColour(ZColour colour) { backColour_ = colour; }
    ZColour BackColour() const { return backColour_; }
    void SetBackMode(ZBackMode mode) { backMode_ = mode; }
    ZBackMode BackMode() const { return backMode_; }

    // Off by default: figures at integer positions then hit exactly the pixels they name.
    virtual void SetAntialiasing(bool on) = 0;
    virtual bool Antialiasing() const = 0;

    // Limits all later drawing to the rectangle (inclusive edges); ClearClip lifts the limit.
    virtual void SetClip(const ZRect& rect) = 0;
    virtual void ClearClip() = 0;

    // --- figures -------------------------------------------------------------------------------
    // Fills columns left..right and rows top..bottom with the colour; pen and brush are unused.
    virtual void FillRect(const ZRect& rect, ZColour colour) = 0;
    virtual void SetPixel(int32_t x, int32_t y, ZColour colour) = 0;
    // Rectangle covering columns left..right and rows top..bottom: the outline in the pen, the
    // interior in the brush.
    virtual void Rectangle(const ZRect& rect) = 0;
    // Outline of one pixel in the colour, covering the rectangle's edge pixels.
    void FrameRect(const ZRect& rect, ZColour colour);
    // A line in the pen; both end points are drawn.
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // A line between points given to a fraction of a unit.
    virtual void LineF(ZPointF from, ZPointF to) = 0;
    // Connected lines through the points in the pen.
    virtual void Polyline(const ZPoint* points, int32_t count) = 0;
    // The closed polygon through the points: outline in the pen, interior in the brush.
    virtual void Polygon(const ZPoint* points, int32_t count) = 0;
    // The ellipse inscribed in the rectangle (columns left..right, rows top..bottom): outline in
    // the pen, interior in the brush.
    virtual void Ellipse(const ZRect& rect) = 0;

    // --- text ----------------------------------------------------------------------------------
    // Text is drawn in the text colour; with the opaque background mode its cell is filled with
    // the background colour first. Each returns the advance width of the text drawn.
    // Bytes in the system's 8-bit code page (in a symbol font: character codes 0..255).
    virtual int32_t DrawText(int32_t x, int32_t y, std::string_view bytes, const ZFont& font,
                             int align = kTextLeft | kTextTop) = 0;
    virtual int32_t DrawTextUtf8(int32_t x, int32_t y, std::string_view utf8, const ZFont& font,
                                 int align = kTextLeft | kTextTop) = 0;
    virtual int32_t DrawTextUtf16(int32_t x, int32_t y, std::u16string_view utf16, const ZFont& font,
                                  int align = kTextLeft | kTextTop) = 0;
    // Advance width and cell height (ascent + descent) of the text, without drawing it.
    virtual ZSize MeasureText(std::string_view bytes, const ZFont& font) = 0;
    virtual ZSize MeasureTextUtf8(std::string_view utf8, const ZFont& font) = 0;
    virtual ZSize MeasureTextUtf16(std::u16string_view utf16, const ZFont& font) = 0;
    virtual ZFontMetrics FontMetrics(const ZFont& font) = 0;

    // --- bitmaps -------------------------------------------------------------------------------
    // Copies the source rectangle of the bitmap (picture coordinates, top row 0) stretched onto
    // the destination rectangle, sampling the nearest source pixel. Nothing is drawn for an
    // empty bitmap or a source rectangle outside it (the rectangle is clipped to the bitmap).
    virtual void DrawDIB(const ZDIB& dib, const ZRect& source, const ZRect& dest) = 0;

private:
    ZPen pen_;
    ZBrush brush_;
    ZColour textColour_ = 0;
    ZColour backColour_ = 0xFFFFFF;
    ZBackMode backMode_ = ZBackMode::kTransparent;
};

// Keeps the pen and brush of a surface and puts them back when it goes out of scope, so that a
// routine can make its own without disturbing its caller's.
class ZPenBrushSaver {
public:
    explicit ZPenBrushSaver(ZDrawSurface& surface)
        : surface_(surface), pen_(surface.Pen()), brush_(surface.Brush()) {}
    ~ZPenBrushSaver() {
        surface_.SetPen(pen_);
        surface_.SetBrush(brush_);
    }
    ZPenBrushSaver(const ZPenBrushSaver&) = delete;
    ZPenBrushSaver& operator=(const ZPenBrushSaver&) = delete;

private:
    ZDrawSurface& surface_;
    ZPen pen_;
    ZBrush brush_;
};

inline void ZDrawSurface::FrameRect(const ZRect& rect, ZColour colour) {
    ZPenBrushSaver saver(*this);
    SetPen(ZPen{colour, 1, ZPenStyle::kSolid});
    SetBrush(ZBrush::None());
    Rectangle(rect);
}

// One row of pixels x1 .. x2 (inclusive) at row y.
struct ZSpan {
    int32_t y = 0, x1 = 0, x2 = 0;
    bool operator==(const ZSpan&) const = default;
};

// The pixel rows of an ellipse drawn without antialiasing, mirror-symmetric in both axes. The
// interior (when asked for) is the ellipse inscribed in the pixels of the rectangle; a pen of
// width 0 or 1 draws the one-pixel border of that interior, a wider pen a band of its width
// centred on the ellipse through the centres of the rectangle's edge pixels. A pen width below 0
// draws no outline. The vectors are cleared first and reused to spare allocations.
void ComputeEllipseSpans(const ZRect& rect, int32_t penWidth, bool withInterior, std::vector<ZSpan>& interior,
                         std::vector<ZSpan>& outline);
