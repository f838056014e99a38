/*
 * Builds on ZStitchWidget. A left double click goes to the palette window at its window point, and
 * the widget's enabled state is mirrored into the palette window, seeded at construction and kept
 * in step on EnabledChange.
 */
#include "view/qt/zpalwinwidget.h"

#include <QEvent>
#include <QMouseEvent>

ZPalWinWidget::ZPalWinWidget(ZPaletteWindow& palette, QWidget* parent)
    : ZStitchWidget(palette, parent), palette_(palette) {
    palette_.SetEnabled(isEnabled());
}

void ZPalWinWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Other buttons keep the base widget's handling.
    if (event->button() != Qt::LeftButton) {
        ZStitchWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    palette_.DoubleClick(ZMouse{p.x(), p.y(), kButtonLeft, 0});
}

void ZPalWinWidget::changeEvent(QEvent* event) {
    ZStitchWidget::changeEvent(event);
    // Codes turn light grey while the window is disabled.
    if (event->type() == QEvent::EnabledChange) palette_.SetEnabled(isEnabled());
}
