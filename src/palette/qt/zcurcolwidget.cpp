/*
 * Hosts a ZCurColWin inside a sunken frame. The model's change callback schedules a repaint, and
 * paintEvent gives the model a surface that is clipped to and shifted onto the contents rectangle,
 * so the model paints from 0,0 inside the frame.
 */
#include "palette/qt/zcurcolwidget.h"

#include <QPainter>

#include "lib/qt/zqtdrawsurface.h"

ZCurColWidget::ZCurColWidget(ZCurColWin& model, QWidget* parent) : QFrame(parent), model_(model) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    model_.SetChangedCallback([this] { update(); });
}

ZCurColWidget::~ZCurColWidget() {
    // The callback is cleared so that the model cannot call update on a destroyed widget.
    model_.SetChangedCallback(nullptr);
}

QSize ZCurColWidget::sizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(220 + frame, 28 + frame);
}

QSize ZCurColWidget::minimumSizeHint() const {
    const int frame = 2 * frameWidth();
    // The width reaches the cloth swatch's last pixel, plus the frame on both sides.
    return QSize(ZCurColWin::kClothSwatchRight + 1 + frame,
                 ZCurColWin::kSwatchTop + ZCurColWin::kSwatchBottomGap + 8 + frame);
}

void ZCurColWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect inside = contentsRect();
    QPainter painter(this);
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    ZQtDrawSurface surface(painter);
    model_.Paint(surface, inside.width(), inside.height());
}
