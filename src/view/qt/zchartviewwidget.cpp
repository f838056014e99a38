/*
 * Qt scroll-area front end for a ZPictureView: it turns Qt mouse, wheel, key, focus and palette
 * events into the view's calls, and the view calls back through its host methods to ask for
 * repaints, scroll bar updates and cursor changes. The scroll bars mirror the view's scroll
 * position, with a guard flag keeping the widget's own updates from echoing back into the view. A
 * precise timer runs the view's auto scroll at the interval the view asks for. The widget holds
 * the view by reference, so the view must outlive it.
 */
#include "view/qt/zchartviewwidget.h"

#include "view/qt/ztoolcursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "view/qt/zviewrender.h"

namespace {

uint8_t Modifiers(Qt::KeyboardModifiers m) {
    uint8_t out = 0;
    // Only Shift, Control and Alt are passed on.
    if (m & Qt::ShiftModifier) out |= kModShift;
    if (m & Qt::ControlModifier) out |= kModCtrl;
    if (m & Qt::AltModifier) out |= kModAlt;
    return out;
}

// Middle and extra buttons map to none, so their presses and releases are ignored.
ZMouseButton Button(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return kButtonLeft;
        case Qt::RightButton:
            return kButtonRight;
        default:
            return kButtonNone;
    }
}

// Used to test whether the held button is still down in a later event's button set.
Qt::MouseButton QtButton(ZMouseButton b) {
    switch (b) {
        case kButtonLeft:
            return Qt::LeftButton;
        case kButtonRight:
            return Qt::RightButton;
        default:
            return Qt::NoButton;
    }
}

ZMouse MouseOf(const QMouseEvent* event, ZMouseButton button) {
    const QPoint p = event->position().toPoint();
    return ZMouse{p.x(), p.y(), button, Modifiers(event->modifiers())};
}

// Keys the view does not know become kOther; the view decides, and unhandled keys go to the base
// class.
ZViewKey KeyOf(int key) {
    switch (key) {
        case Qt::Key_Escape:
            return ZViewKey::kEscape;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ZViewKey::kEnter;
        case Qt::Key_Delete:
            return ZViewKey::kDelete;
        case Qt::Key_C:
            return ZViewKey::kC;
        case Qt::Key_X:
            return ZViewKey::kX;
        case Qt::Key_V:
            return ZViewKey::kV;
        case Qt::Key_Left:
            return ZViewKey::kLeft;
        case Qt::Key_Right:
            return ZViewKey::kRight;
        case Qt::Key_Up:
            return ZViewKey::kUp;
        case Qt::Key_Down:
            return ZViewKey::kDown;
        case Qt::Key_PageUp:
            return ZViewKey::kPageUp;
        case Qt::Key_PageDown:
            return ZViewKey::kPageDown;
        case Qt::Key_Home:
            return ZViewKey::kHome;
        case Qt::Key_End:
            return ZViewKey::kEnd;
        default:
            return ZViewKey::kOther;
    }
}

}  // namespace

ZChartViewWidget::ZChartViewWidget(ZPictureView& view, QWidget* parent) : QAbstractScrollArea(parent), view_(view) {
    setFocusPolicy(Qt::StrongFocus);
    // Tracking sends moves without a pressed button, so the view can change the cursor while
    // hovering.
    viewport()->setMouseTracking(true);
    // paintEvent covers every damaged pixel, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // Always-shown bars keep the viewport size from changing when the scroll range does.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    autoScroll_.setTimerType(Qt::PreciseTimer);
    connect(&autoScroll_, &QTimer::timeout, this, [this] {
        view_.AutoScrollTick();
        // Resyncing after each tick stops the timer once the view reports no interval.
        SyncAutoScroll();
    });
    ApplyFaceColour();
    // The host is set before the client size, so callbacks the size triggers reach this widget.
    view_.SetHost(this);
    view_.SetClientSize(viewport()->width(), viewport()->height());
    SyncScrollBars();
}

ZChartViewWidget::~ZChartViewWidget() {
    // Stops the view from calling back into a destroyed widget.
    view_.SetHost(nullptr);
}

void ZChartViewWidget::ViewRepaint(const ZRect& r) {
    // QRect from two points counts the bottom-right corner as inside.
    viewport()->update(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
}

void ZChartViewWidget::ViewScrollChanged() {
    SyncScrollBars();
}

void ZChartViewWidget::ViewCursorChanged(ZViewCursor cursor) {
    // A tool's own cursor wins; otherwise a standard shape is used.
    if (const std::optional<QCursor> toolCursor = ToolCursor(cursor)) {
        viewport()->setCursor(*toolCursor);
    } else {
        viewport()->setCursor(CursorShapeFor(cursor));
    }
}

Qt::CursorShape ZChartViewWidget::CursorShapeFor(ZViewCursor cursor) {
    switch (cursor) {
        case ZViewCursor::kArrow:
            return Qt::ArrowCursor;
        case ZViewCursor::kMove:
            return Qt::SizeAllCursor;
        case ZViewCursor::kCross:
            return Qt::CrossCursor;
        case ZViewCursor::kHandOpen:
            return Qt::OpenHandCursor;
        case ZViewCursor::kHandGrasp:
            return Qt::ClosedHandCursor;
        case ZViewCursor::kRangeSelect:
            return Qt::CrossCursor;
        case ZViewCursor::kPickPixel:
            return Qt::PointingHandCursor;
        case ZViewCursor::kSizeDiagonalMain:
            return Qt::SizeFDiagCursor;
        case ZViewCursor::kSizeDiagonalAnti:
            return Qt::SizeBDiagCursor;
        case ZViewCursor::kSizeHorizontal:
            return Qt::SizeHorCursor;
        case ZViewCursor::kSizeVertical:
            return Qt::SizeVerCursor;
        default:
            return Qt::CrossCursor;  // the drawing tools
    }
}

void ZChartViewWidget::paintEvent(QPaintEvent* event) {
    // Only the damaged part of the rendered image is copied, at the same coordinates in the
    // viewport.
    const QImage image = PaintView(view_);
    QPainter painter(viewport());
    if (image.isNull()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        return;
    }
    painter.drawImage(event->rect().topLeft(), image, event->rect());
}

void ZChartViewWidget::resizeEvent(QResizeEvent* event) {
    // The base class runs first so the viewport already has its new size.
    QAbstractScrollArea::resizeEvent(event);
    view_.SetClientSize(viewport()->width(), viewport()->height());
}

void ZChartViewWidget::EndLostDrag(const QMouseEvent* event) {
    // A drag whose button is no longer down lost its release elsewhere; the view is told before
    // this event is handled.
    if (view_.Dragging() && !(event->buttons() & QtButton(view_.HeldButton()))) {
        view_.ButtonLost();
        SyncAutoScroll();
    }
}

void ZChartViewWidget::mousePressEvent(QMouseEvent* event) {
    const ZMouseButton button = Button(event->button());
    if (button == kButtonNone) return;
    EndLostDrag(event);
    // Taking the focus on a press sends later keys to the view.
    setFocus(Qt::MouseFocusReason);
    view_.MouseDown(MouseOf(event, button));
}

void ZChartViewWidget::mouseMoveEvent(QMouseEvent* event) {
    EndLostDrag(event);
    view_.MouseMove(MouseOf(event, kButtonNone));
    // A move can start or stop auto scroll, for example when a drag crosses an edge.
    SyncAutoScroll();
}

void ZChartViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    const ZMouseButton button = Button(event->button());
    if (button == kButtonNone) return;
    view_.MouseUp(MouseOf(event, button));
    SyncAutoScroll();
}

void ZChartViewWidget::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const uint8_t mods = Modifiers(event->modifiers());
    // A horizontal delta reaches the view as a Shift wheel; one event may send both, and it is
    // always accepted so no parent scrolls.
    if (delta.y() != 0) view_.MouseWheel(delta.y(), mods);
    if (delta.x() != 0) view_.MouseWheel(delta.x(), uint8_t(mods | kModShift));
    event->accept();
}

bool ZChartViewWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) view_.MouseLeave();
    // A pop-up menu opened from the press takes the release with it.
    if (event->type() == QEvent::ContextMenu) EndDragForPopup();
    return QAbstractScrollArea::viewportEvent(event);
}

void ZChartViewWidget::EndDragForPopup() {
    view_.ButtonLost();
    SyncAutoScroll();
}

void ZChartViewWidget::keyPressEvent(QKeyEvent* event) {
    if (view_.KeyDown(KeyOf(event->key()), Modifiers(event->modifiers()))) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Focus changes are forwarded after the base class handling.
void ZChartViewWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    view_.SetFocus(true);
}

void ZChartViewWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    view_.SetFocus(false);
}

void ZChartViewWidget::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A palette or style change re-reads the window colour for the view.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) ApplyFaceColour();
}

void ZChartViewWidget::scrollContentsBy(int, int) {
    // Without the guard, setting the horizontal value in SyncScrollBars would push the old
    // vertical value into the view before the vertical bar is updated. The deltas are ignored;
    // both bars are read whole.
    if (syncing_) return;
    view_.SetScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ZChartViewWidget::SyncScrollBars() {
    syncing_ = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, view_.MaxScrollX());
    // Page step is what the view reports as visible, single step 1.
    h->setPageStep(view_.PageCellsX());
    h->setSingleStep(1);
    h->setValue(view_.ScrollX());
    v->setRange(0, view_.MaxScrollY());
    v->setPageStep(view_.PageCellsY());
    v->setSingleStep(1);
    v->setValue(view_.ScrollY());
    syncing_ = false;
}

void ZChartViewWidget::SyncAutoScroll() {
    const int interval = view_.AutoScrollInterval();
    if (interval <= 0) {
        autoScroll_.stop();
        return;
    }
    // start restarts the countdown, so it runs only when the timer is off or the interval changed;
    // restarting on every move would keep delaying ticks.
    if (!autoScroll_.isActive() || autoScroll_.interval() != interval) autoScroll_.start(interval);
}

void ZChartViewWidget::ApplyFaceColour() {
    const QColor c = palette().color(QPalette::Window);
    // The viewport is repainted in full because the face colour can appear anywhere.
    view_.SetFaceColour(ZRgb(uint32_t(c.red()), uint32_t(c.green()), uint32_t(c.blue())));
    viewport()->update();
}
