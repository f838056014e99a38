#pragma once
// ZChartViewWidget: the window of a chart view (or any view of the ZPictureView chain). A thin adapter:
// it hands size, mouse, wheel, key and focus events to the plain view logic, runs the auto-scroll
// timer the logic asks for, keeps the scroll bars (which count cells) in step, shows the cursor
// the logic chooses and blits the back buffer the logic composed.
#include <QAbstractScrollArea>
#include <QTimer>

#include "view/zpictureview.h"

class ZChartViewWidget : public QAbstractScrollArea, public ZViewHost {
    Q_OBJECT

public:
    // The view must outlive the widget.
    explicit ZChartViewWidget(ZPictureView& view, QWidget* parent = nullptr);
    ~ZChartViewWidget() override;

    ZPictureView& View() { return view_; }

    // ZViewHost
    void ViewRepaint(const ZRect& windowRect) override;
    void ViewScrollChanged() override;
    void ViewCursorChanged(ZViewCursor cursor) override;

    static Qt::CursorShape CursorShapeFor(ZViewCursor cursor);

    // Before a pop-up menu opens over the view: the menu takes the mouse and the release of the
    // button that opened it, so the view's drag ends now.
    void EndDragForPopup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A drag whose button is no longer held (its release went to a pop-up or another window).
    void EndLostDrag(const QMouseEvent* event);
    void SyncScrollBars();
    void SyncAutoScroll();
    void ApplyFaceColour();

    ZPictureView& view_;
    QTimer autoScroll_;
    bool syncing_ = false;
};
