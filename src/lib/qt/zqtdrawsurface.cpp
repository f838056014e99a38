#include "lib/qt/zqtdrawsurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStringDecoder>
#include <QTransform>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "lib/qt/zqtmarkfont.h"
#include "lib/zdib.h"
#include "lib/zlanguage.h"
#include "lib/zmarkfontname.h"
#include "lib/zstr.h"

namespace {

// Font pixel sizes beyond this (10 cm on a printer page) are clamped: a styled text may ask for
// absurd sizes and the font engine would build enormous glyph caches for them.
constexpr int kMaxFontUnits = 10000;

// Inclusive edges in either order; sizes are taken in 64 bits so that extreme edges cannot
// overflow, and clamped to what Qt can hold.
QRect ToQRect(const ZRect& r) {
    const int32_t l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
    const int64_t w = std::llabs(int64_t(r.right) - r.left) + 1;
    const int64_t h = std::llabs(int64_t(r.bottom) - r.top) + 1;
    return QRect(l, t, int(std::min<int64_t>(w, INT32_MAX)), int(std::min<int64_t>(h, INT32_MAX)));
}

const char* CodecNameFor(int codePage) {
    switch (codePage) {
        case 932:
            return "windows-31j";
        case 936:
            return "GBK";
        case 949:
            return "windows-949";
        case 950:
            return "Big5";
        default:
            return "windows-1252";
    }
}

// One decoder per thread for the system code page, made again only when the code page changes
// (opening a converter costs far more than decoding a short text).
QStringDecoder& DecoderFor(int codePage) {
    thread_local int decoderCodePage = -1;
    thread_local QStringDecoder decoder;
    if (decoderCodePage != codePage) {
        decoder = QStringDecoder(CodecNameFor(codePage), QStringDecoder::Flag::Stateless);
        decoderCodePage = codePage;
    }
    return decoder;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

QColor ZToQColor(ZColour colour) {
    return QColor(int(ZRed(colour)), int(ZGreen(colour)), int(ZBlue(colour)));
}

ZQtDrawSurface::ZQtDrawSurface(QPainter& painter, int32_t unitsPerInch)
    : painter_(painter), unitsPerInch_(unitsPerInch > 0 ? unitsPerInch : kScreenUnitsPerInch) {
    RegisterFontSubstitutions();
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Stretched bitmaps always sample the nearest pixel: chart cells must stay crisp blocks.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    hadClip_ = painter_.hasClipping();
    if (hadClip_) initialClip_ = painter_.clipRegion();
}

ZQtDrawSurface::~ZQtDrawSurface() {
    painter_.restore();
}

void ZQtDrawSurface::RegisterFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution("Arial", "Liberation Sans");
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        QFont::insertSubstitution("Courier New", "Liberation Mono");
        QFont::insertSubstitution("Symbol", "Standard Symbols PS");
        for (const char* gothic : {"MS Gothic", "MS PGothic", "MS UI Gothic", "ＭＳ ゴシック",
                                   "ＭＳ Ｐゴシック", "MS Mincho", "ＭＳ 明朝"}) {
            QFont::insertSubstitution(QString::fromUtf8(gothic), "IPAGothic");
        }
    });
}

bool ZQtDrawSurface::IsSymbolFace(std::string_view face) {
    const std::string lower = LowerAscii(face);
    return lower == "symbol" || lower == "wingdings";
}

QString ZQtDrawSurface::FromCodePage(std::string_view bytes) {
    const int codePage = SystemCodePage();
    // A lead byte without its trail byte at the end would silently vanish in the decoder: it is
    // cut off here and shown as one replacement character.
    bool cutLead = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (IsCodePageLeadByte(codePage, uint8_t(bytes[i]))) {
            if (i + 1 == bytes.size()) cutLead = true;
            ++i;
        }
    }
    if (cutLead) bytes.remove_suffix(1);
    QStringDecoder& decoder = DecoderFor(codePage);
    QString text = decoder.isValid()
                       ? QString(decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
                       : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    if (cutLead) text.append(QChar(QChar::ReplacementCharacter));
    return text;
}

QString ZQtDrawSurface::TextFor(std::string_view bytes, const ZFont& font) const {
    if (IsSymbolFace(font.face)) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return FromCodePage(bytes);
}

double ZQtDrawSurface::EmPerCellHeight(const QFont& font) {
    const std::string key =
        font.family().toStdString() + (font.bold() ? "/b" : "") + (font.italic() ? "/i" : "");
    auto found = emRatios_.find(key);
    if (found != emRatios_.end()) return found->second;
    QFont probe(font);
    probe.setPixelSize(256);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    const double ratio = cell > 0 ? 256.0 / cell : 1.0;
    emRatios_.emplace(key, ratio);
    return ratio;
}

QFont ZQtDrawSurface::MakeQFont(const ZFont& font) {
    QFont qfont(IsSymbolFace(font.face) ? QString::fromLatin1(font.face.data(), qsizetype(font.face.size()))
                                        : FromCodePage(font.face));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    // A symbol font must not borrow Latin letters from another font: 'a' is alpha there.
    if (IsSymbolFace(font.face)) qfont.setStyleStrategy(QFont::NoFontMerging);
    // The mark font comes with the program and is loaded when first asked for; its characters
    // exist in no other font.
    if (font.face == kMarkFontFamily) {
        LoadMarkFont();
        qfont.setStyleStrategy(QFont::NoFontMerging);
    }
    double em;
    if (font.height > 0) {
        em = font.height * EmPerCellHeight(qfont);
    } else if (font.height < 0) {
        em = -double(font.height);
    } else {
        em = TenthsOfPointToUnits(100);
    }
    qfont.setPixelSize(std::clamp(int(std::lround(em)), 1, kMaxFontUnits));
    return qfont;
}

void ZQtDrawSurface::SetAntialiasing(bool on) {
    antialiasing_ = on;
    painter_.setRenderHint(QPainter::Antialiasing, on);
}

void ZQtDrawSurface::SetClip(const ZRect& rect) {
    if (hadClip_) {
        painter_.setClipRegion(initialClip_);
        painter_.setClipRect(ToQRect(rect), Qt::IntersectClip);
    } else {
        painter_.setClipRect(ToQRect(rect));
    }
}

void ZQtDrawSurface::ClearClip() {
    if (hadClip_) {
        painter_.setClipRegion(initialClip_);
    } else {
        painter_.setClipping(false);
    }
}

void ZQtDrawSurface::FillRect(const ZRect& rect, ZColour colour) {
    painter_.fillRect(ToQRect(rect), ZToQColor(colour));
}

void ZQtDrawSurface::SetPixel(int32_t x, int32_t y, ZColour colour) {
    painter_.fillRect(QRect(x, y, 1, 1), ZToQColor(colour));
}

// Where a figure's path lies relative to the integer positions, which name pixels. Paths run
// through pixel centres (+0.5) so that slanted edges are placed evenly. Aliased one-pixel lines
// round their ends half-up, so they take a shade less than half a pixel (7/16, exact in the
// rasterizer's fixed point) and still end on the pixels named. A wide pen of even width straddles
// the position instead, covering as many pixels on either side.
double ZQtDrawSurface::StrokeOffset() const {
    if (antialiasing_) return 0.5;
    const ZPen& pen = Pen();
    if (pen.style == ZPenStyle::kNull) return 0.5;
    if (pen.width <= 1) return 0.4375;
    return (pen.width % 2) != 0 ? 0.5 : 0.0;
}

void ZQtDrawSurface::ApplyPenAndBrush() {
    const ZPen& pen = Pen();
    if (pen.style == ZPenStyle::kNull) {
        painter_.setPen(Qt::NoPen);
    } else {
        QPen qpen(ZToQColor(pen.colour));
        if (pen.width <= 1) {
            qpen.setWidth(0);  // cosmetic: the thinnest line of the device, ends included
            qpen.setCapStyle(Qt::SquareCap);
        } else {
            qpen.setWidth(pen.width);
            qpen.setCapStyle(Qt::RoundCap);
            qpen.setJoinStyle(Qt::RoundJoin);
        }
        switch (pen.style) {
            case ZPenStyle::kDash:
                qpen.setStyle(Qt::DashLine);
                break;
            case ZPenStyle::kDot:
                qpen.setStyle(Qt::DotLine);
                break;
            case ZPenStyle::kDashDot:
                qpen.setStyle(Qt::DashDotLine);
                break;
            default:
                qpen.setStyle(Qt::SolidLine);
                break;
        }
        painter_.setPen(qpen);
    }
    const ZBrush& brush = Brush();
    painter_.setBrush(brush.solid ? QBrush(ZToQColor(brush.colour)) : QBrush(Qt::NoBrush));
}

void ZQtDrawSurface::Rectangle(const ZRect& rect) {
    const QRect area = ToQRect(rect);
    if (Brush().solid) painter_.fillRect(area, ZToQColor(Brush().colour));
    if (Pen().style == ZPenStyle::kNull) return;
    ApplyPenAndBrush();
    painter_.setBrush(Qt::NoBrush);
    const double o = StrokeOffset();
    painter_.drawRect(QRectF(area.left() + o, area.top() + o, area.width() - 1, area.height() - 1));
}

void ZQtDrawSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    LineF(ZPointF{double(x1), double(y1)}, ZPointF{double(x2), double(y2)});
}

void ZQtDrawSurface::LineF(ZPointF from, ZPointF to) {
    if (Pen().style == ZPenStyle::kNull) return;
    ApplyPenAndBrush();
    const double o = StrokeOffset();
    painter_.drawLine(QLineF(from.x + o, from.y + o, to.x + o, to.y + o));
}

void ZQtDrawSurface::Polyline(const ZPoint* points, int32_t count) {
    if (points == nullptr || count < 1 || Pen().style == ZPenStyle::kNull) return;
    ApplyPenAndBrush();
    const double o = StrokeOffset();
    QPolygonF poly;
    poly.reserve(count);
    for (int32_t i = 0; i < count; ++i) poly.append(QPointF(points[i].x + o, points[i].y + o));
    painter_.drawPolyline(poly);
}

void ZQtDrawSurface::Polygon(const ZPoint* points, int32_t count) {
    if (points == nullptr || count < 1) return;
    ApplyPenAndBrush();
    // Without a pen the interior alone is painted, through the centres of the corner pixels.
    const double o = StrokeOffset();
    QPolygonF poly;
    poly.reserve(count);
    for (int32_t i = 0; i < count; ++i) poly.append(QPointF(points[i].x + o, points[i].y + o));
    painter_.drawPolygon(poly);
}

bool ZQtDrawSurface::PixelAligned() const {
    if (antialiasing_) return false;
    const QTransform transform = painter_.combinedTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

void ZQtDrawSurface::Ellipse(const ZRect& rect) {
    const QRect area = ToQRect(rect);
    const bool pen = Pen().style != ZPenStyle::kNull;
    // On pixels, ellipses are laid out row by row, exactly and symmetrically (the painter's curve
    // approximation leaves small ellipses lopsided); elsewhere the painter draws the curve.
    constexpr int kMaxSpanEllipse = 8192;
    if (PixelAligned() && area.width() <= kMaxSpanEllipse && area.height() <= kMaxSpanEllipse &&
        (!pen || Pen().style == ZPenStyle::kSolid)) {
        ComputeEllipseSpans(rect, pen ? Pen().width : -1, Brush().solid, interiorSpans_, outlineSpans_);
        const QColor fill = ZToQColor(Brush().colour);
        for (const ZSpan& span : interiorSpans_)
            painter_.fillRect(QRect(span.x1, span.y, span.x2 - span.x1 + 1, 1), fill);
        const QColor ink = ZToQColor(Pen().colour);
        for (const ZSpan& span : outlineSpans_)
            painter_.fillRect(QRect(span.x1, span.y, span.x2 - span.x1 + 1, 1), ink);
        return;
    }
    ApplyPenAndBrush();
    if (!pen) {
        // The interior alone: the ellipse filling the pixels of the rectangle.
        painter_.drawEllipse(QRectF(area));
        return;
    }
    const double o = StrokeOffset();
    painter_.drawEllipse(QRectF(area.left() + o, area.top() + o, area.width() - 1, area.height() - 1));
}

const QFontMetricsF& ZQtDrawSurface::Resolve(const ZFont& font) {
    // Marks are drawn cell after cell in one font: the last font is kept with its metrics.
    if (!cachedMetrics_ || !(cachedKey_ == font)) {
        cachedKey_ = font;
        cachedFont_ = MakeQFont(font);
        cachedMetrics_.emplace(cachedFont_, painter_.device());
        painterHasFont_ = false;
    }
    return *cachedMetrics_;
}

int32_t ZQtDrawSurface::DrawQString(int32_t x, int32_t y, const QString& text, const ZFont& font, int align) {
    const QFontMetricsF& metrics = Resolve(font);
    const double width = metrics.horizontalAdvance(text);
    double left = x;
    if ((align & 3) == kTextCenter) left = x - width / 2;
    if ((align & 3) == kTextRight) left = x - width;
    double baseline = y + metrics.ascent();
    if (align & kTextBaseline) baseline = y;
    if (align & kTextBottom) baseline = y + 1 - metrics.descent();
    if (BackMode() == ZBackMode::kOpaque) {
        painter_.fillRect(
            QRectF(left, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
            ZToQColor(BackColour()));
    }
    if (!painterHasFont_) {
        painter_.setFont(cachedFont_);
        painterHasFont_ = true;
    }
    painter_.setPen(ZToQColor(TextColour()));
    painter_.drawText(QPointF(left, baseline), text);
    return int32_t(std::lround(width));
}

ZSize ZQtDrawSurface::MeasureQString(const QString& text, const ZFont& font) {
    const QFontMetricsF& metrics = Resolve(font);
    return ZSize{int32_t(std::lround(metrics.horizontalAdvance(text))), FontMetrics(font).height};
}

int32_t ZQtDrawSurface::DrawText(int32_t x, int32_t y, std::string_view bytes, const ZFont& font, int align) {
    return DrawQString(x, y, TextFor(bytes, font), font, align);
}

int32_t ZQtDrawSurface::DrawTextUtf8(int32_t x, int32_t y, std::string_view utf8, const ZFont& font,
                                     int align) {
    return DrawQString(x, y, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), font, align);
}

int32_t ZQtDrawSurface::DrawTextUtf16(int32_t x, int32_t y, std::u16string_view utf16, const ZFont& font,
                                      int align) {
    return DrawQString(x, y, QString::fromUtf16(utf16.data(), qsizetype(utf16.size())), font, align);
}

ZSize ZQtDrawSurface::MeasureText(std::string_view bytes, const ZFont& font) {
    return MeasureQString(TextFor(bytes, font), font);
}

ZSize ZQtDrawSurface::MeasureTextUtf8(std::string_view utf8, const ZFont& font) {
    return MeasureQString(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), font);
}

ZSize ZQtDrawSurface::MeasureTextUtf16(std::u16string_view utf16, const ZFont& font) {
    return MeasureQString(QString::fromUtf16(utf16.data(), qsizetype(utf16.size())), font);
}

ZFontMetrics ZQtDrawSurface::FontMetrics(const ZFont& font) {
    const QFontMetricsF& metrics = Resolve(font);
    ZFontMetrics out;
    out.ascent = int32_t(std::lround(metrics.ascent()));
    out.descent = int32_t(std::lround(metrics.descent()));
    out.height = out.ascent + out.descent;
    return out;
}

void ZQtDrawSurface::DrawDIB(const ZDIB& dib, const ZRect& source, const ZRect& dest) {
    if (!dib.HasPixels()) return;
    const QRect src = ToQRect(source);
    const QRect dst = ToQRect(dest);
    const QRect part = src.intersected(QRect(0, 0, dib.Width(), dib.Height()));
    if (part.isEmpty()) return;
    // The destination of the part of the source that lies inside the bitmap.
    const double sx = double(dst.width()) / src.width();
    const double sy = double(dst.height()) / src.height();
    const QRectF target(dst.left() + (part.left() - src.left()) * sx,
                        dst.top() + (part.top() - src.top()) * sy, part.width() * sx, part.height() * sy);
    if (target.width() == part.width() && target.height() == part.height()) {
        // One to one: the rows as they lie in the bitmap, upside down, and a vertical flip
        // about the target puts them right without copying a pixel.
        const QImage rows = ZDIBRowsFlipped(dib, part.top(), part.bottom());
        if (rows.isNull()) return;
        painter_.save();
        painter_.translate(target.left(), target.bottom());
        painter_.scale(1.0, -1.0);
        painter_.drawImage(QPointF(0, 0), rows, QRectF(part.left(), 0, part.width(), part.height()));
        painter_.restore();
        return;
    }
    // Stretched: the painter's flipped scaling is much slower than its plain one, so the rows
    // are first copied top-down (row by row, never pixel by pixel).
    const QImage rows = ZDIBRowsTopDown(dib, part.top(), part.bottom());
    if (rows.isNull()) return;
    painter_.drawImage(target, rows, QRectF(part.left(), 0, part.width(), part.height()));
}

namespace {

QList<QRgb> ColourTableOf(const ZDIB& dib, int entries) {
    QList<QRgb> table(entries);
    for (int i = 0; i < entries; ++i) {
        // GetColour gives an index beyond the stored table back unchanged; the blit does the same.
        const ZColour c = i < dib.ColourTableEntries() ? dib.TableColour(uint32_t(i)) : ZColour(i);
        table[i] = qRgb(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c)));
    }
    return table;
}

}  // namespace

QImage ZDIBRowsFlipped(const ZDIB& dib, int32_t top, int32_t bottom) {
    if (!dib.HasPixels()) return QImage();
    top = std::clamp(top, 0, dib.Height() - 1);
    bottom = std::clamp(bottom, top, dib.Height() - 1);
    const int32_t rowCount = bottom - top + 1;
    // Picture row bottom is the lowest memory row of the range.
    const uchar* first = dib.Row(bottom);
    QImage::Format format = QImage::Format_Invalid;
    switch (dib.BitsPerPixel()) {
        case 1:
            format = QImage::Format_Mono;
            break;
        case 8:
            format = QImage::Format_Indexed8;
            break;
        case 16:
            format = QImage::Format_RGB555;
            break;
        case 24:
            format = QImage::Format_BGR888;
            break;
        case 32:
            format = QImage::Format_RGB32;
            break;
        default:
            break;
    }
    if (format != QImage::Format_Invalid) {
        QImage view(first, dib.Width(), rowCount, dib.Stride(), format);
        if (format == QImage::Format_Mono) view.setColorTable(ColourTableOf(dib, 2));
        if (format == QImage::Format_Indexed8) view.setColorTable(ColourTableOf(dib, 256));
        return view;
    }
    // 4 bits: Qt has no such format; expand the rows into indexes.
    QImage expanded(dib.Width(), rowCount, QImage::Format_Indexed8);
    if (expanded.isNull()) return QImage();
    expanded.setColorTable(ColourTableOf(dib, 256));
    for (int32_t r = 0; r < rowCount; ++r) {
        uchar* out = expanded.scanLine(r);
        const int32_t y = bottom - r;
        for (int32_t x = 0; x < dib.Width(); ++x) out[x] = uchar(dib.GetRaw(x, y));
    }
    return expanded;
}

QImage ZDIBRowsTopDown(const ZDIB& dib, int32_t top, int32_t bottom) {
    const QImage flipped = ZDIBRowsFlipped(dib, top, bottom);
    return flipped.isNull() ? QImage() : flipped.mirrored(false, true);
}

QImage ZDIBToQImage(const ZDIB& dib) {
    if (!dib.HasPixels()) return QImage();
    return ZDIBRowsTopDown(dib, 0, dib.Height() - 1).convertToFormat(QImage::Format_RGB32);
}
