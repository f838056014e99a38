/*
 * Draws a ZColourList in a scroll area whose vertical scroll bar value is the index of the topmost
 * shown row, and turns mouse presses into selection, sorting and menu requests. The widget is the
 * list's listener for its whole life, so list changes arrive as ColourListChanged or
 * ColourListRowShown, which recompute the scroll range and repaint. Column edges come from adding
 * up ColourListColumn widths, and the optional skein column sits right after the last list column.
 * Painting and hit testing both rely on kHeaderHeight and kRowHeight, so a change to either
 * affects both.
 */
#include "palette/qt/zcolourlistwidget.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "lib/qt/zqtdrawsurface.h"
#include "lib/zstrdraw.h"

namespace {

// The row text height of the mark column: built-in glyph marks take it, the others set their own.
constexpr int32_t kMarkRowTextHeight = 17;

}  // namespace

ZColourListWidget::ZColourListWidget(ZColourList& list, QWidget* parent)
    : QAbstractScrollArea(parent), list_(list) {
    // Registering here and unregistering in the destructor keeps the list from calling into a
    // destroyed widget; list_ is a reference, so the list must outlive the widget.
    list_.SetListener(this);
    viewport()->setBackgroundRole(QPalette::Base);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UpdateScrollRange();
}

ZColourListWidget::~ZColourListWidget() {
    list_.SetListener(nullptr);
}

// Adds the widths of columns 1 .. column-1; columns past kColourListColumns add nothing, so
// ColumnLeft(6) = 0+30+35+55+55 = 175, the left edge of "Skeins".
int ZColourListWidget::ColumnLeft(int column) const {
    int left = 0;
    for (int c = 1; c < column && c <= kColourListColumns; ++c) left += ColourListColumn(c).width;
    return left;
}

void ZColourListWidget::SetSkeinSource(SkeinSource source) {
    skeinSource_ = std::move(source);
    viewport()->update();
}

void ZColourListWidget::SetSkeinsShown(bool shown) {
    // Setting the same value again returns early and causes no repaint.
    if (skeinsShown_ == shown) return;
    skeinsShown_ = shown;
    viewport()->update();
}

void ZColourListWidget::HeaderMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    QAction* skeins = menu.addAction(QStringLiteral("Skeins"));
    skeins->setCheckable(true);
    skeins->setChecked(skeinsShown_);
    // exec blocks until the menu closes; closing it without choosing returns something other than
    // the action and leaves the setting alone.
    if (menu.exec(globalPosition) != skeins) return;
    SetSkeinsShown(!skeinsShown_);
    emit skeinsShownChanged(skeinsShown_);
}

int ZColourListWidget::RowAt(const QPoint& point) const {
    if (point.y() < kHeaderHeight) return -1;
    // Example: scroll value 3, y = 65 gives (65-20)/22 = 2, so row 5; a point below the last row
    // gives -1.
    const int row = (point.y() - kHeaderHeight) / kRowHeight + verticalScrollBar()->value();
    return row >= 0 && row < list_.Count() ? row : -1;
}

int ZColourListWidget::HeaderColumnAt(const QPoint& point) const {
    // Only points inside the header band count. The zero-wide "#" column can never match because
    // its range is empty, and the "Skeins" title is outside the loop, so it gives 0.
    if (point.y() < 0 || point.y() >= kHeaderHeight) return 0;
    for (int c = 1; c <= kColourListColumns; ++c) {
        const int left = ColumnLeft(c);
        if (point.x() >= left && point.x() < left + ColourListColumn(c).width) return c;
    }
    return 0;
}

void ZColourListWidget::UpdateScrollRange() {
    // At least one row counts as visible. Example: viewport height 130 gives (130-20)/22 = 5 rows;
    // with 12 rows the range is 0 .. 7.
    const int visible = std::max(1, (viewport()->height() - kHeaderHeight) / kRowHeight);
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(0, list_.Count() - visible));
}

void ZColourListWidget::ColourListChanged() {
    UpdateScrollRange();
    viewport()->update();
}

void ZColourListWidget::ColourListRowShown(int row) {
    // The range is updated first because AddRow reports a newly appended row that the old range
    // may not reach.
    UpdateScrollRange();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls as little as possible. Example: page step 5, value 0, row 8 sets the value to 4, so
    // rows 4 .. 8 show and row 8 is at the bottom.
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + bar->pageStep())
        bar->setValue(row - bar->pageStep() + 1);
    viewport()->update();
}

void ZColourListWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void ZColourListWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    ZQtDrawSurface surface(painter);
    const auto colour = [](const QColor& c) {
        return ZRgb(uint32_t(c.red()), uint32_t(c.green()), uint32_t(c.blue()));
    };
    const int width = viewport()->width();
    // Rectangles here are given with inclusive right and bottom edges, hence the -1.
    surface.FillRect(ZRect{0, 0, width - 1, viewport()->height() - 1}, colour(pal.color(QPalette::Base)));

    // Header.
    surface.FillRect(ZRect{0, 0, width - 1, kHeaderHeight - 1}, colour(pal.color(QPalette::Button)));
    surface.SetTextColour(colour(pal.color(QPalette::ButtonText)));
    ZFont headerFont;
    headerFont.height = 14;
    for (int c = 1; c <= kColourListColumns; ++c) {
        const ZListColumnInfo& info = ColourListColumn(c);
        if (info.width <= 0) continue;
        const int left = ColumnLeft(c);
        surface.DrawText(left + info.width / 2, 3, info.title, headerFont, kTextCenter | kTextTop);
        // Draws a one-pixel vertical separator on the column's last pixel.
        surface.FrameRect(ZRect{left + info.width - 1, 0, left + info.width - 1, kHeaderHeight - 1},
                          colour(pal.color(QPalette::Mid)));
    }
    // "Skeins" shows only when it is switched on and a source has been set; otherwise its header
    // and cells stay blank.
    const bool skeins = skeinsShown_ && skeinSource_;
    const int skeinsLeft = ColumnLeft(kSkeinsColumn);
    if (skeins) {
        surface.DrawText(skeinsLeft + kSkeinsWidth / 2, 3, "Skeins", headerFont, kTextCenter | kTextTop);
        surface.FrameRect(ZRect{skeinsLeft + kSkeinsWidth - 1, 0, skeinsLeft + kSkeinsWidth - 1, kHeaderHeight - 1},
                          colour(pal.color(QPalette::Mid)));
    }

    ZFont textFont;
    textFont.height = 14;
    const int first = verticalScrollBar()->value();
    for (int row = first; row < list_.Count(); ++row) {
        const int top = kHeaderHeight + (row - first) * kRowHeight;
        // The loop stops at the first row that starts below the viewport, so a partly visible last
        // row is still drawn.
        if (top >= viewport()->height()) break;
        const ZColourListRow& item = list_.Row(row);
        const ZRect rowRect{0, top, width - 1, top + kRowHeight - 1};
        const bool selected = row == list_.Selected();
        const ZColour text = colour(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The highlight is filled before the cells so that their text and swatches paint over it.
        if (selected) surface.FillRect(rowRect, colour(pal.color(QPalette::Highlight)));
        surface.SetTextColour(text);
        for (int c = 1; c <= kColourListColumns; ++c) {
            const ZListColumnInfo& info = ColourListColumn(c);
            if (info.width <= 0) continue;
            const int left = ColumnLeft(c);
            const ZRect cell{left, top, left + info.width - 1, top + kRowHeight - 1};
            if (c == kColumnColour) {
                const ZRect swatch = ColourColumnSwatch(cell);
                surface.FillRect(swatch, item.colour);
                surface.FrameRect(swatch, 0x000000);
                continue;
            }
            const ZStr value = item.ColumnText(c);
            if (c == kColumnMark) {
                // The mark label is styled text that may be wider than its column, so it is
                // clipped to the cell; the clip is cleared again so that later cells are not cut.
                surface.SetClip(cell);
                DrawZStr(surface, left + 4, top + 2, value, "Arial", kMarkRowTextHeight);
                surface.ClearClip();
                continue;
            }
            const std::string plainText = value.PlainText();
            // Right-aligned text ends 4 pixels inside the cell's right edge, centred text sits at
            // the cell's midpoint, and left-aligned text starts 4 pixels in.
            const int x = info.align == kAlignRight    ? cell.right - 4
                          : info.align == kAlignCentre ? (left + cell.right) / 2
                                                       : left + 4;
            const int align = (info.align == kAlignRight    ? kTextRight
                               : info.align == kAlignCentre ? kTextCenter
                                                            : kTextLeft) |
                              kTextTop;
            surface.DrawText(x, top + 3, plainText, textFont, align);
        }
        if (skeins)
            surface.DrawText(skeinsLeft + kSkeinsWidth - 5, top + 3, skeinSource_(item.colour), textFont,
                             kTextRight | kTextTop);
    }
}

void ZColourListWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // A right click on the header opens the header menu and returns before any row or sort
    // handling.
    if (point.y() >= 0 && point.y() < kHeaderHeight && event->button() == Qt::RightButton) {
        HeaderMenu(event->globalPosition().toPoint());
        return;
    }
    const int header = HeaderColumnAt(point);
    if (header > 0 && event->button() == Qt::LeftButton) {
        // Clicking the current sort column reverses its direction; a new column starts ascending.
        // Example: sorted by 4 ascending, a click on 4 sorts descending, then a click on 5 sorts 5
        // ascending.
        sortDescending_ = header == sortColumn_ ? !sortDescending_ : false;
        sortColumn_ = header;
        list_.Sort(header, sortDescending_);
        return;
    }
    // RowAt gives -1 in the header and below the last row. A right click on a row selects it
    // before asking for the menu, and a right click on empty space asks for the menu without
    // changing the selection.
    const int row = RowAt(point);
    if (row >= 0) {
        list_.Select(row);
        emit rowSelected(row);
    }
    if (event->button() == Qt::RightButton) emit contextMenuWanted(event->globalPosition().toPoint());
}
