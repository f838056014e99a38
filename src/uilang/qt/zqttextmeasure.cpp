/*
 * Picks a QFont for each role and measures text with it: widths are rounded up to whole pixels,
 * and line heights get 2 extra pixels.
 */
#include "uilang/qt/zqttextmeasure.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <cmath>

QFont ZQtTextMeasure::FontFor(ZUiFontRole role) {
    switch (role) {
        case ZUiFontRole::kMenu:
            return QApplication::font("QMenu");
        case ZUiFontRole::kHeader: {
            QFont font = QApplication::font();
            font.setBold(true);
            font.setUnderline(true);
            font.setPixelSize(14);
            return font;
        }
        default:
            return QApplication::font();
    }
}

int ZQtTextMeasure::TextWidth(std::string_view utf8, ZUiFontRole role) {
    const QFontMetricsF metrics(FontFor(role));
    // Rounding up, as 37.2 to 38, keeps measured text from being clipped. The explicit length
    // means no terminator is needed.
    return int(std::ceil(metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())))));
}

int ZQtTextMeasure::LineHeight(ZUiFontRole role) {
    return QFontMetrics(FontFor(role)).height() + 2;
}
