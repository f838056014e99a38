#pragma once
// ZQtDrawSurface: the drawing surface over a QPainter, so that one painting routine serves a
// widget, a QImage and a printer page alike. The caller owns the painter and its device; on a
// printer page it sets the window to hundredths of a millimetre and passes 2540 units per inch,
// and every length given to the surface (pen widths and font heights too) is then in 0.01 mm.
//
// Text stays text (QPainter::drawText), so that printed PDFs embed their fonts and can be
// searched. Windows font names are mapped onto the installed fonts once per process.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegion>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/zdrawsurface.h"

class QPainter;
class QString;

class ZQtDrawSurface : public ZDrawSurface {
public:
    static constexpr int32_t kScreenUnitsPerInch = 96;
    static constexpr int32_t kPrinterUnitsPerInch = 2540;

    // The painter must be active. Its state is saved here and restored when the surface dies.
    explicit ZQtDrawSurface(QPainter& painter, int32_t unitsPerInch = kScreenUnitsPerInch);
    ~ZQtDrawSurface() override;
    ZQtDrawSurface(const ZQtDrawSurface&) = delete;
    ZQtDrawSurface& operator=(const ZQtDrawSurface&) = delete;

    // Maps "Arial", "Symbol", the Windows Japanese Gothic names and the other Windows faces the
    // styled text names onto the installed fonts. Runs once; every surface calls it.
    static void RegisterFontSubstitutions();
    // True for the faces whose text is taken byte by byte as character codes 0..255.
    static bool IsSymbolFace(std::string_view face);
    // Text in the system's 8-bit code page as Qt text. Bytes that do not form a character of the
    // code page (also a lead byte cut off at the end) become U+FFFD.
    static QString FromCodePage(std::string_view bytes);
    // The Qt font for a font request, with its height in logical units as the pixel size.
    QFont MakeQFont(const ZFont& font);

    // The painter, for drawing this surface does not offer; its font may then be changed.
    QPainter& Painter() {
        painterHasFont_ = false;
        return painter_;
    }

    int32_t UnitsPerInch() const override { return unitsPerInch_; }
    void SetAntialiasing(bool on) override;
    bool Antialiasing() const override { return antialiasing_; }
    void SetClip(const ZRect& rect) override;
    void ClearClip() override;

    void FillRect(const ZRect& rect, ZColour colour) override;
    void SetPixel(int32_t x, int32_t y, ZColour colour) override;
    void Rectangle(const ZRect& rect) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void LineF(ZPointF from, ZPointF to) override;
    void Polyline(const ZPoint* points, int32_t count) override;
    void Polygon(const ZPoint* points, int32_t count) override;
    void Ellipse(const ZRect& rect) override;

    int32_t DrawText(int32_t x, int32_t y, std::string_view bytes, const ZFont& font,
                     int align = kTextLeft | kTextTop) override;
    int32_t DrawTextUtf8(int32_t x, int32_t y, std::string_view utf8, const ZFont& font,
                         int align = kTextLeft | kTextTop) override;
    int32_t DrawTextUtf16(int32_t x, int32_t y, std::u16string_view utf16, const ZFont& font,
                          int align = kTextLeft | kTextTop) override;
    ZSize MeasureText(std::string_view bytes, const ZFont& font) override;
    ZSize MeasureTextUtf8(std::string_view utf8, const ZFont& font) override;
    ZSize MeasureTextUtf16(std::u16string_view utf16, const ZFont& font) override;
    ZFontMetrics FontMetrics(const ZFont& font) override;

    void DrawDIB(const ZDIB& dib, const ZRect& source, const ZRect& dest) override;

private:
    void ApplyPenAndBrush();
    double StrokeOffset() const;
    // True when logical units are whole device pixels without antialiasing.
    bool PixelAligned() const;
    int32_t DrawQString(int32_t x, int32_t y, const QString& text, const ZFont& font, int align);
    ZSize MeasureQString(const QString& text, const ZFont& font);
    QString TextFor(std::string_view bytes, const ZFont& font) const;
    // The Qt font and its metrics for a font request (the last one is kept in cachedFont_).
    const QFontMetricsF& Resolve(const ZFont& font);
    double EmPerCellHeight(const QFont& font);

    QPainter& painter_;
    int32_t unitsPerInch_;
    bool antialiasing_ = false;
    bool hadClip_ = false;
    QRegion initialClip_;
    std::map<std::string, double> emRatios_;
    std::vector<ZSpan> interiorSpans_, outlineSpans_;
    ZFont cachedKey_;
    QFont cachedFont_;
    std::optional<QFontMetricsF> cachedMetrics_;
    bool painterHasFont_ = false;  // the painter holds cachedFont_
};

QColor ZToQColor(ZColour colour);

// A QImage over rows top..bottom of the bitmap, without copying where Qt has the pixel format
// (1, 8, 16, 24 and 32 bits); 4-bit rows are converted to 8 bits. Because bitmap rows are stored
// bottom-up, the image shows the rows upside down: image row 0 is picture row bottom. The image
// borrows the bitmap's memory and must not outlive it or a change of its size.
QImage ZDIBRowsFlipped(const ZDIB& dib, int32_t top, int32_t bottom);
// A top-down copy of rows top..bottom in the same pixel format, made row by row.
QImage ZDIBRowsTopDown(const ZDIB& dib, int32_t top, int32_t bottom);
// A top-down deep copy of the whole bitmap (for tests and for handing pictures to Qt).
QImage ZDIBToQImage(const ZDIB& dib);
