// The colour list window: swatches and marks painted in their columns, selection by click,
// sorting by a click on a column title, the context menu request.
#include "palette/qt/zcolourlistwidget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "palette/zmarktable.h"
#include "support/test_paths.h"

namespace {

struct ListFixture {
    ListFixture() {
        AddThread(marks, list, ZRgb(0, 0, 255), "820");
        AddThread(marks, list, ZRgb(255, 0, 0), "321");
        AddThread(marks, list, ZRgb(0, 160, 0), "700");
        list.SetColumnText(0, kColumnCount, ZStr("12"));
        widget.resize(200, 120);
    }
    ZMarkTable marks;
    ZColourList list;
    ZColourListWidget widget{list};
};

void Click(QWidget* target, Qt::MouseButton button, QPoint point) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), target->mapToGlobal(QPointF(point)), button,
                      button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

}  // namespace

TEST(ZColourListWidget, RowsShowSwatchesAndMarks) {
    ListFixture f;
    const QImage image = f.widget.viewport()->grab().toImage();
    image.save(QString::fromStdString(testsupport::OutputPath("listboxcol.png")));
    // Row 2 (green): its swatch fills the "Col" column 5 pixels in from the sides, 3 from the row's edges.
    const int top = ZColourListWidget::kHeaderHeight + 2 * ZColourListWidget::kRowHeight;
    const int left = f.widget.ColumnLeft(kColumnColour);
    EXPECT_EQ(image.pixelColor(left + 15, top + 10), QColor(0, 160, 0));
    EXPECT_EQ(image.pixelColor(left + 5, top + 10), QColor(0, 0, 0));  // the outline
    EXPECT_NE(image.pixelColor(left + 4, top + 10), QColor(0, 160, 0));
    // The mark column of the first row (not selected) holds the ink of its built-in glyph.
    int ink = 0;
    const int firstTop = ZColourListWidget::kHeaderHeight;
    const int markLeft = f.widget.ColumnLeft(kColumnMark);
    for (int y = firstTop; y < firstTop + ZColourListWidget::kRowHeight; ++y)
        for (int x = markLeft; x < markLeft + 35; ++x) ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 5);
}

TEST(ZColourListWidget, ClickSelectsAndTitleSorts) {
    ListFixture f;
    int selected = 0;
    QObject::connect(&f.widget, &ZColourListWidget::rowSelected, [&selected](int) { ++selected; });
    const int y0 = ZColourListWidget::kHeaderHeight + ZColourListWidget::kRowHeight / 2;
    Click(f.widget.viewport(), Qt::LeftButton, QPoint(100, y0));
    EXPECT_EQ(f.list.Selected(), 0);
    ASSERT_EQ(selected, 1);
    // Sorting by hue: red, green, blue; the selection (blue) follows its row.
    Click(f.widget.viewport(), Qt::LeftButton, QPoint(f.widget.ColumnLeft(kColumnColour) + 10, 5));
    EXPECT_EQ(f.list.Row(0).colour, ZRgb(255, 0, 0));
    EXPECT_EQ(f.list.Row(2).colour, ZRgb(0, 0, 255));
    EXPECT_EQ(f.list.Selected(), 2);
    // A second click reverses.
    Click(f.widget.viewport(), Qt::LeftButton, QPoint(f.widget.ColumnLeft(kColumnColour) + 10, 5));
    EXPECT_EQ(f.list.Row(0).colour, ZRgb(0, 0, 255));
    // Sorting by code.
    Click(f.widget.viewport(), Qt::LeftButton, QPoint(f.widget.ColumnLeft(kColumnCode) + 10, 5));
    EXPECT_EQ(f.list.Row(0).threadCode, "321");
    EXPECT_EQ(f.list.Row(2).threadCode, "820");
}

TEST(ZColourListWidget, RightClickAsksForTheMenu) {
    ListFixture f;
    int menu = 0;
    QObject::connect(&f.widget, &ZColourListWidget::contextMenuWanted, [&menu](const QPoint&) { ++menu; });
    const int y1 = ZColourListWidget::kHeaderHeight + ZColourListWidget::kRowHeight + 5;
    Click(f.widget.viewport(), Qt::RightButton, QPoint(60, y1));
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(f.list.Selected(), 1);
}
