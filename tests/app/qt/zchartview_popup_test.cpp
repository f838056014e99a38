// The chart view after its pop-up menus, driven as a user drives it: mouse events go to the main
// window's own window, which routes them to the chart view, opens the real pop-up menu on a right
// press and hands the release and the click on a menu item to that menu. After any menu command
// the next left click must act as the tool says.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "app/qt/zeditorapp.h"
#include "app/qt/zqtmainwindow.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "test_paths.h"
#include "uilang/zform.h"
#include "view/qt/zchartviewwidget.h"
#include "main_window_fixture.h"

namespace {

// The whole editor with a new chart, shown, for the pop-up menus of its chart view.
class ChartViewPopup : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        app = StartApp({"crossloom", "-Leng"});
        window = app->MainWindow();
        ASSERT_NE(window, nullptr);
        window->SetDialogRunner(&runner);
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
        window->Logic().RunCommand(cmd::kNew);
        ASSERT_TRUE(window->Chart().ChartPresent());
        QApplication::processEvents();
    }
    void TearDown() override {
        if (window != nullptr) window->close();
        app.reset();
        MainWindowFixture::TearDown();
    }

    ZChartView& View() { return window->Logic().View(); }
    ZChartViewWidget* Widget() { return window->ChartView(); }

    // The centre of a cell in main-window coordinates (the view is scrolled to its origin).
    QPoint CellPoint(int column, int row) {
        const ZRect r = View().BitmapToWindow(ZRect{column * 2, row * 2, column * 2 + 2, row * 2 + 2});
        const QPoint inView((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return Widget()->viewport()->mapTo(window, inView);
    }
    // A fine point of the back-stitch grid (a cell corner) in main-window coordinates.
    QPoint CornerPoint(int column, int row) {
        const ZRect r = View().BitmapToWindow(ZRect{column * 2, row * 2, column * 2 + 2, row * 2 + 2});
        return Widget()->viewport()->mapTo(window, QPoint(r.left, r.top));
    }

    // A mouse event to the main window's own window, as the window system delivers it.
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWindow* handle = window->windowHandle();
        ASSERT_NE(handle, nullptr);
        QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    }
    void LeftClick(const QPoint& at) {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void LeftDrag(const QPoint& from, const QPoint& to) {
        Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const QPoint middle = (from + to) / 2;
        Send(QEvent::MouseMove, middle, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Right press at `at`: the window opens the view's pop-up menu; the menu gets the release and
    // then a click on the item of command `id`. Returns false when no menu with that item opened.
    bool ChooseFromPopup(const QPoint& at, uint16_t id) {
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            // The release of the right button goes to the menu, which has the mouse now.
            Send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
            if (id == 0) {
                menu->close();  // dismissed without a choice
                return;
            }
            for (QAction* action : menu->actions()) {
                if (action->data().toUInt() != id || !action->isEnabled()) continue;
                QWindow* popup = menu->windowHandle();
                if (popup == nullptr) break;
                const QPoint p = menu->actionGeometry(action).center();
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(menu->mapToGlobal(p)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(popup, &press);
                QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(menu->mapToGlobal(p)),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(popup, &release);
                chosen = true;
                break;
            }
            if (!chosen) menu->close();
        });
        Send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        QApplication::processEvents();
        return chosen;
    }
    ZColour ImageAt(int column, int row) { return window->Chart().Planes().Image().GetRaw(column * 2, row * 2); }
    ZColour Cloth() { return window->Chart().ClothColour(); }

    std::unique_ptr<ZEditorApp> app;
    ZQtMainWindow* window = nullptr;
};

TEST_F(ChartViewPopup, PencilDrawsAfterFlipHorizontalFromThePopup) {
    window->Logic().RunCommand(cmd::kToolPencil);
    LeftClick(CellPoint(2, 2));
    ASSERT_NE(ImageAt(2, 2), Cloth()) << "the pencil draws through the window";
    const ZColour drawn = ImageAt(2, 2);

    window->Logic().RunCommand(cmd::kToolSelect);
    LeftDrag(CellPoint(1, 1), CellPoint(4, 4));
    ASSERT_TRUE(View().HasAreaSelection());
    ASSERT_TRUE(ChooseFromPopup(CellPoint(2, 3), cmd::kFlipHorizontal));
    EXPECT_FALSE(View().Dragging());

    window->Logic().RunCommand(cmd::kToolPencil);
    EXPECT_EQ(ImageAt(3, 2), drawn) << "the area was flipped";
    LeftClick(CellPoint(8, 8));
    EXPECT_EQ(ImageAt(8, 8), drawn) << "the first left click after the menu draws";
    LeftClick(CellPoint(9, 8));
    EXPECT_EQ(ImageAt(9, 8), drawn);
}

TEST_F(ChartViewPopup, SelectMakesASelectionAfterAPopupCommand) {
    window->Logic().RunCommand(cmd::kToolPencil);
    LeftClick(CellPoint(2, 2));
    window->Logic().RunCommand(cmd::kToolSelect);
    LeftDrag(CellPoint(1, 1), CellPoint(3, 3));
    ASSERT_TRUE(ChooseFromPopup(CellPoint(2, 2), cmd::kCopy));
    // A new drag outside the old area selects the new rectangle.
    LeftDrag(CellPoint(6, 6), CellPoint(9, 8));
    ASSERT_TRUE(View().HasAreaSelection());
    EXPECT_EQ(View().SelectionRect(), (ZRect{12, 12, 19, 17}));
    // A popup dismissed without a choice leaves the view as ready.
    EXPECT_FALSE(ChooseFromPopup(CellPoint(7, 7), 0));
    LeftDrag(CellPoint(12, 12), CellPoint(13, 13));
    EXPECT_EQ(View().SelectionRect(), (ZRect{24, 24, 27, 27}));
}

TEST_F(ChartViewPopup, BackStitchToolsWorkAfterCutFromThePopup) {
    window->Logic().ChangeTab(2);
    window->Logic().RunCommand(cmd::kToolVLine);
    LeftDrag(CornerPoint(2, 2), CornerPoint(6, 2));
    LeftDrag(CornerPoint(2, 5), CornerPoint(6, 5));
    ASSERT_EQ(View().Shapes().Shapes().size(), 2u);

    window->Logic().RunCommand(cmd::kToolLineSelect);
    LeftClick(CornerPoint(4, 2));
    ASSERT_EQ(View().Shapes().SelectedCount(), 1u);
    ASSERT_TRUE(ChooseFromPopup(CornerPoint(4, 2), cmd::kCut));
    EXPECT_EQ(View().Shapes().Shapes().size(), 1u);
    EXPECT_FALSE(View().Dragging());

    // Select picks the other line with one left click.
    LeftClick(CornerPoint(4, 5));
    EXPECT_EQ(View().Shapes().SelectedCount(), 1u);
    // V-Line draws again.
    window->Logic().RunCommand(cmd::kToolVLine);
    LeftDrag(CornerPoint(2, 8), CornerPoint(6, 8));
    EXPECT_EQ(View().Shapes().Shapes().size(), 2u);
}

TEST_F(ChartViewPopup, ClickedViewTakesTheKeysForItsSelection) {
    window->Logic().RunCommand(cmd::kToolPencil);
    LeftClick(CellPoint(2, 2));
    window->Logic().RunCommand(cmd::kToolSelect);
    LeftDrag(CellPoint(1, 1), CellPoint(3, 3));
    ASSERT_TRUE(View().HasAreaSelection());
    EXPECT_TRUE(Widget()->hasFocus());
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &del);
    QApplication::processEvents();
    EXPECT_EQ(ImageAt(2, 2), Cloth()) << "Delete clears the selected area";
}

}  // namespace
