// The chart view's Qt side: the composed picture with ruler numbers (written as PNGs to look at),
// and the widget passing size, scroll bars, wheel, mouse and keys to the view logic.
#include "view/qt/zchartviewwidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "lib/znotify.h"
#include "test_paths.h"
#include "view/qt/zviewrender.h"
#include "view/zchartview.h"

namespace {

// A 40 x 30 cell chart: a red heart on white, a green diagonal, blue half-cell quarters.
void DrawTestChart(ZPlaneSet& planes) {
    // The planes are 80 × 60 bitmap pixels, two per cell each way, so cell (c, r) covers pixels
    // 2c..2c+1, 2r..2r+1. The loops run over the 40 × 30 cells.
    ZDIB& image = planes.Image();
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 40; ++c) {
            // x and y centre the heart curve near column 20, row 13 and scale it by 9 cells per
            // unit. y grows upward, so rows below 13 give negative y.
            const double x = (c - 20) / 9.0;
            const double y = (13 - r) / 9.0;
            // The heart value is at most zero inside the curve. For the middle cell (20, 15), x =
            // 0 and y = −2/9 give (0.049 − 1)³ ≈ −0.86, so that cell is red.
            const double heart = std::pow(x * x + y * y - 1, 3) - x * x * y * y * y;
            ZColour colour = 0xFFFFFF;
            if (heart <= 0) colour = 0x3030D0;
            // The diagonal is tested after the heart, so where c equals r it wins over both red
            // and white.
            if (c == r) colour = 0x20A020;
            // q % 2 and q / 2 give the quarter's column and row offsets, 0..1 each, so all four
            // pixels of the cell take the colour.
            for (int q = 0; q < 4; ++q) image.SetRaw(2 * c + q % 2, 2 * r + q / 2, colour);
            // Only the cell's top-left pixel gets an attribute: 1 for any coloured cell, 0 for
            // white.
            planes.Attr1().SetRaw(2 * c, 2 * r, colour == 0xFFFFFF ? 0 : 1);
        }
    }
    // Every third column from 2 gets one orange pixel in row 27. It is the top-right quarter of
    // that cell, drawn after the cell loop so it overwrites only that quarter.
    for (int c = 2; c < 38; c += 3) image.SetRaw(2 * c + 1, 2 * 27, 0xC06000);
}

class Parent : public ZNotifyTarget {
public:
    // Records every notification code in arrival order. The tests read the last one.
    void OnChildNotify(uint16_t code, uint16_t) override { codes.push_back(code); }
    std::vector<uint16_t> codes;
};

// Members are built in declaration order, so parent and chart exist before the view that takes
// chart and is later given parent.
struct Chart {
    explicit Chart(int width = 640, int height = 480) {
        view.SetParent(&parent);
        view.SetShowRulers(true);
        view.SetShowMesh(true);
        view.SetShowCentreMark(true);
        view.SetFaceColour(0xF0F0F0);
        view.SetClientSize(width, height);
        view.CreatePlanes(80, 60);
        DrawTestChart(view.Planes());
        view.ToggleColumnGuide(25);
        view.ToggleRowGuide(8);
    }
    Parent parent;
    ZChart chart;
    ZChartView view{chart};
};

// Counts pixels in a rectangle of the image that are neither the face colour nor white.
int InkIn(const QImage& image, const QRect& rect) {
    // Rectangle bounds are inclusive, since QRect::right() is left + width − 1. The alpha byte is
    // masked off before comparing.
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            if (p != 0xF0F0F0 && p != 0xFFFFFF) ++ink;
        }
    return ink;
}

TEST(ZViewRender, ChartAtThreeMagnificationsWithMeshRulersAndCentreMark) {
    for (int magnification : {2, 6, 10}) {
        Chart chart;
        chart.view.SetMagnification(magnification, 14, 16);
        chart.view.SetScroll(0, 0);
        // Places the pointer 2 pixels into column 5 at y 60. Past the 20-pixel ruler each cell
        // spans 2 × magnification pixels, the same arithmetic the mouse test's selection rectangle
        // confirms.
        chart.view.MouseMove(ZMouse{20 + 5 * 2 * magnification + 2, 60, kButtonNone, 0});
        const QImage image = PaintView(chart.view);
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.copy().save(QString::fromStdString(
            testsupport::OutputPath("view_chart_m" + std::to_string(magnification) + ".png"))));
        const ZViewGeometry& g = chart.view.Geometry();
        // The number "1" over the first column and row.
        const int c0 = (g.WindowX(0) + g.WindowX(2)) / 2;
        // A 9 × 12 box from y 1 in the top ruler must hold more than 3 ink pixels. The next check
        // does the same in the left ruler for the first row.
        EXPECT_GT(InkIn(image, QRect(c0 - 4, 1, 9, 12)), 3) << magnification;
        const int r0 = (g.WindowY(0) + g.WindowY(2)) / 2;
        EXPECT_GT(InkIn(image, QRect(4, r0 - 5, 12, 11)), 3) << magnification;
        // The heart's middle cell.
        const ZRect cell = g.BitmapToWindow(ZRect{40, 30, 41, 31});
        // The colour stored as 0x3030D0 is read back from the QImage as 0xD03030, so the two byte
        // orders are reversed. The +2 offset keeps the sample inside the cell, away from its
        // edges.
        EXPECT_EQ(image.pixel(cell.left + 2, cell.top + 2) & 0xFFFFFF, 0xD03030u) << magnification;
    }
}

TEST(ZViewRender, RulerNumbersStandEveryTwentyCellsAndAtTheEnd) {
    // At 1200 pixels wide and magnification 10, all 40 cells fit at 20 pixels each, so every ruler
    // number is on screen.
    Chart chart(1200, 300);
    chart.view.SetMagnification(10, 0, 0);
    chart.view.SetScroll(0, 0);
    const QImage image = PaintView(chart.view);
    const ZViewGeometry& g = chart.view.Geometry();
    // Samples a 7 × 11 box in the top ruler over the centre of a zero-based column.
    auto inkOver = [&](int column) {
        const int x = (g.WindowX(2 * column) + g.WindowX(2 * column + 2)) / 2;
        return InkIn(image, QRect(x - 3, 1, 7, 11));
    };
    EXPECT_GT(inkOver(19), 3);  // "20"
    EXPECT_GT(inkOver(39), 3);  // "40", the last column
    // Column 29, shown as 30, is neither a multiple of twenty nor the last column, so it has no
    // number.
    EXPECT_EQ(inkOver(29), 0);
}

TEST(ZChartViewWidget, PaintsTheComposedPictureAndFollowsTheScrollBars) {
    Chart chart;
    chart.view.SetMagnification(10, 0, 0);
    ZChartViewWidget widget(chart.view);
    widget.resize(500, 400);
    widget.show();
    QApplication::processEvents();
    const QSize viewport = widget.viewport()->size();
    // After show and event processing, the view's client width has followed the viewport's. The
    // scroll bar range and page step come from the view.
    EXPECT_EQ(chart.view.Geometry().clientWidth, viewport.width());
    EXPECT_EQ(widget.horizontalScrollBar()->maximum(), chart.view.MaxScrollX());
    EXPECT_EQ(widget.verticalScrollBar()->pageStep(), chart.view.PageCellsY());

    // Moving the scroll bar scrolls the view by cells, 5 here.
    widget.horizontalScrollBar()->setValue(5);
    EXPECT_EQ(chart.view.ScrollX(), 5);
    const QImage shot = widget.viewport()->grab().toImage();
    // Cell (12, 14) lies inside the heart: x = −8/9 and y = −1/9 give a heart value of about
    // −0.007.
    const ZRect cell = chart.view.BitmapToWindow(ZRect{2 * 12, 2 * 14, 2 * 12 + 1, 2 * 14 + 1});
    EXPECT_EQ(shot.pixel(cell.left + 3, cell.top + 3) & 0xFFFFFF, 0xD03030u);

    chart.view.SetScroll(5, 0);
    // A wheel delta of −120 is one notch toward the bottom. From row 0 it scrolls the view 3 rows,
    // and the vertical scroll bar follows.
    QWheelEvent wheel(QPointF(200, 200), widget.mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.viewport(), &wheel);
    EXPECT_EQ(chart.view.ScrollY(), 3);
    EXPECT_EQ(widget.verticalScrollBar()->value(), 3);
}

TEST(ZChartViewWidget, MouseAndKeysReachTheView) {
    Chart chart;
    chart.view.SetMagnification(4, 0, 0);
    chart.view.SetScroll(0, 0);
    ZChartViewWidget widget(chart.view);
    widget.resize(500, 400);
    widget.show();
    QApplication::processEvents();
    chart.view.SelectTool(kToolRangeSelect);
    chart.parent.codes.clear();
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(p), widget.viewport()->mapToGlobal(QPointF(p)), button, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(widget.viewport(), &e);
    };
    // At magnification 4, cells are 8 pixels after the 20-pixel ruler. The press is in cell (2, 3)
    // and the release in cell (6, 5), which is {4, 6, 13, 11} in bitmap pixels.
    send(QEvent::MouseButtonPress, QPoint(20 + 8 * 2 + 3, 20 + 8 * 3 + 3), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(20 + 8 * 6 + 3, 20 + 8 * 5 + 3), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(20 + 8 * 6 + 3, 20 + 8 * 5 + 3), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(chart.view.SelectionState(), 2);
    EXPECT_EQ(chart.view.SelectionRect(), (ZRect{4, 6, 13, 11}));
    // After a finished selection the viewport shows the move cursor, the shape CursorShapeFor
    // gives for kMove.
    EXPECT_EQ(widget.viewport()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(chart.parent.codes.back(), kNotifySelectionMade);

    chart.view.SelectTool(kToolRangeSelect);
    send(QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
    // Escape goes to the widget itself while the drag is still open and drops the selection to
    // state 0. The release afterwards ends the drag.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&widget, &escape);
    EXPECT_EQ(chart.view.SelectionState(), 0);
    send(QEvent::MouseButtonRelease, QPoint(60, 60), Qt::LeftButton, Qt::NoButton);
}

TEST(ZChartViewWidget, DragOutsideStartsTheAutoScrollTimer) {
    ZChart chart;
    ZChartView view(chart);
    view.SetShowRulers(true);
    ZChartViewWidget widget(view);
    widget.resize(300, 300);
    widget.show();
    view.CreatePlanes(1000, 1000);
    view.SetMagnification(4, 0, 0);
    // Scrolled to (50, 50) in a 1000 × 1000 bitmap, so there is room to scroll further down.
    view.SetScroll(50, 50);
    view.SelectTool(kToolRangeSelect);
    QApplication::processEvents();
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(p), widget.viewport()->mapToGlobal(QPointF(p)), button, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(widget.viewport(), &e);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    // y 400 is below the 300-pixel viewport, which starts the auto-scroll timer at an interval of
    // 300.
    send(QEvent::MouseMove, QPoint(100, 400), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view.AutoScrollInterval(), 300);
    const int before = view.ScrollY();
    QElapsedTimer clock;
    clock.start();
    // Events are processed in 50 ms slices until the timer scrolls once, or for at most 3 s, so a
    // stalled timer fails the test instead of hanging it.
    while (view.ScrollY() == before && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Exactly one row per tick is expected.
    EXPECT_EQ(view.ScrollY(), before + 1);
    send(QEvent::MouseButtonRelease, QPoint(100, 400), Qt::LeftButton, Qt::NoButton);
    // Releasing the button stops the timer, reported as interval 0.
    EXPECT_EQ(view.AutoScrollInterval(), 0);
}

TEST(ZChartViewWidget, CursorShapes) {
    EXPECT_EQ(ZChartViewWidget::CursorShapeFor(ZViewCursor::kHandOpen), Qt::OpenHandCursor);
    EXPECT_EQ(ZChartViewWidget::CursorShapeFor(ZViewCursor::kHandGrasp), Qt::ClosedHandCursor);
    EXPECT_EQ(ZChartViewWidget::CursorShapeFor(ZViewCursor::kArrow), Qt::ArrowCursor);
    EXPECT_EQ(ZChartViewWidget::CursorShapeFor(ZViewCursor::kMove), Qt::SizeAllCursor);
}

}  // namespace
