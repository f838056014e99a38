/*
 * Shows a ZCurrentColourWindow inside a sunken frame and repaints whenever the model reports a
 * change. Painting passes the model a surface clipped to the contents rectangle and with its
 * origin moved there, so the model draws in the frame's inner coordinates and within its inner
 * width and height.
 */
#include "palette/qt/zcurrentcolourwidget.h"

#include <QPainter>

#include "lib/qt/zqtdrawsurface.h"

ZCurrentColourWidget::ZCurrentColourWidget(ZCurrentColourWindow& model, QWidget* parent) : QFrame(parent), model_(model) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    model_.SetChangedCallback([this] { update(); });
}

ZCurrentColourWidget::~ZCurrentColourWidget() {
    // Unhooking the callback stops the model from calling update on this widget after it is gone.
    model_.SetChangedCallback(nullptr);
}

QSize ZCurrentColourWidget::sizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(220 + frame, 28 + frame);
}

QSize ZCurrentColourWidget::minimumSizeHint() const {
    const int frame = 2 * frameWidth();
    // The smallest height is the swatch's top, its bottom gap and 8 more pixels, plus both frame
    // edges.
    return QSize(ZCurrentColourWindow::kClothSwatchRight + 1 + frame,
                 ZCurrentColourWindow::kSwatchTop + ZCurrentColourWindow::kSwatchBottomGap + 8 + frame);
}

void ZCurrentColourWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect inside = contentsRect();
    QPainter painter(this);
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    ZQtDrawSurface surface(painter);
    model_.Paint(surface, inside.width(), inside.height());
}
