/*
 * Draws the chart-information message box. The base message box lays out and sizes the plain text
 * first. This box then widens that layout so each line's bold label plus its plain value fits, and
 * paints the lines itself in two fonts. The constructor keeps its own copy of the layout, which
 * paintEvent reads for each line's rectangle, so the widened rectangles and the fixed window size
 * must stay in step.
 */
#include "dialogs/qt/zqtchartinfobox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "lib/zlanguage.h"
#include "uilang/qt/zqttextmeasure.h"

namespace {

QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Width of a line as it is painted: the label in the bold label font plus the value in the plain
// message font, rounded up to whole pixels.
int BoldLineWidth(const ZChartInfoTextLine& line) {
    const QFontMetricsF bold(ZQtChartInfoBox::LabelFont());
    const QFontMetricsF plain(ZQtTextMeasure::FontFor(ZUiFontRole::kMessage));
    return int(std::ceil(bold.horizontalAdvance(ToQString(line.label)) +
                         plain.horizontalAdvance(ToQString(line.value))));
}

}  // namespace

ZQtChartInfoBox::ZQtChartInfoBox(const ZChartInfoText& text, int language, QWidget* parent)
    : ZQtMsgBox(kMsgOk, text.Plain(), ChartInfoCaption(language), language, parent), text_(text) {
    ZQtTextMeasure measure;
    layout_ = Model().Layout(measure);
    // Bold labels are wider than the plain text the box was measured with: widen the box and
    // keep the button row centred.
    int widest = 0;
    for (const ZChartInfoTextLine& line : text_.lines) widest = std::max(widest, BoldLineWidth(line));
    // Example: a widest line of 300 in a layout 320 wide, with margins of 20 a side, needs 20 more
    // pixels. The line rectangles then grow 20 to the right, the buttons move 10 to the right, and
    // the fixed size is set again.
    const int extra = std::max(0, widest + 2 * ZMsgBox::kMargin - layout_.width);
    if (extra > 0) {
        layout_.width += extra;
        for (ZMsgBoxLine& line : layout_.lines) line.rect.right += extra;
        for (QPushButton* button : ButtonWidgets()) button->move(button->x() + extra / 2, button->y());
        setFixedSize(layout_.width, layout_.height);
    }
}

int ZQtChartInfoBox::Show(QWidget* parent, const ZChartInfoText& text) {
    ZQtChartInfoBox box(text, GetLanguage(), parent);
    const int result = box.exec();
    // A result of zero or below is answered as OK, so the caller always receives a button result.
    return result > 0 ? result : kMsgResultOk;
}

QFont ZQtChartInfoBox::LabelFont() {
    QFont font = ZQtTextMeasure::FontFor(ZUiFontRole::kMessage);
    font.setBold(true);
    return font;
}

void ZQtChartInfoBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ZColour accent = Model().Accent();
    painter.fillRect(QRect(0, 0, width(), ZMsgBox::kAccentBand),
                     QColor(int(ZRed(accent)), int(ZGreen(accent)), int(ZBlue(accent))));
    painter.setPen(palette().color(QPalette::WindowText));
    const QFont plain = ZQtTextMeasure::FontFor(ZUiFontRole::kMessage);
    const QFont bold = LabelFont();
    // The model's lines are the text's lines plus the empty one after the last line feed.
    const size_t count = std::min(text_.lines.size(), layout_.lines.size());
    for (size_t i = 0; i < count; ++i) {
        const ZRect& r = layout_.lines[i].rect;
        QRectF box(r.left, r.top, r.Width(), r.Height());
        const QString label = ToQString(text_.lines[i].label);
        painter.setFont(bold);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
        // The value starts where the bold label's advance ends, inside the same line rectangle.
        box.setLeft(box.left() + QFontMetricsF(bold).horizontalAdvance(label));
        painter.setFont(plain);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, ToQString(text_.lines[i].value));
    }
    // The separator runs 8 pixels above the first button, or along the bottom edge when the box
    // has no buttons.
    const int rowTop = ButtonWidgets().empty() ? height() : ButtonWidgets()[0]->y() - 8;
    painter.setPen(QColor(210, 210, 214));
    painter.drawLine(0, rowTop, width(), rowTop);
}
