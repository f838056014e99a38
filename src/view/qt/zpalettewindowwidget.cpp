/*
 * Extends the chart view's window adapter with a left double click, passed to the palette window
 * at its window point. It also mirrors the widget's enabled state into the palette window.
 */
#include "view/qt/zpalettewindowwidget.h"

#include <QEvent>
#include <QMouseEvent>

ZPaletteWindowWidget::ZPaletteWindowWidget(ZPaletteWindow& palette, QWidget* parent)
    : ZChartViewWidget(palette, parent), palette_(palette) {
    // The flag is seeded here because EnabledChange only reports later changes.
    palette_.SetEnabled(isEnabled());
}

void ZPaletteWindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        ZChartViewWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    palette_.DoubleClick(ZMouse{p.x(), p.y(), kButtonLeft, 0});
}

void ZPaletteWindowWidget::changeEvent(QEvent* event) {
    ZChartViewWidget::changeEvent(event);
    // Codes turn light grey while the window is disabled.
    if (event->type() == QEvent::EnabledChange) palette_.SetEnabled(isEnabled());
}
