/*
 * Paints and drives the small list and the one-line styled text of the choosing dialogs.
 * ZQtSelListWidget keeps no selection of its own: it reads columns, rows, row height and the
 * selected row from the ZSelList it references, passes each chosen row to the rowClicked callback,
 * and then only repaints or scrolls. Its vertical scroll bar's value is the first visible row, and
 * its page step is the number of whole rows that fit below the header. ZQtSelStyledLine stores one
 * ZStr and paints it vertically centred.
 */
#include "dialogs/qt/zdlg_selwidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "lib/qt/zqtdrawsurface.h"
#include "lib/zstrdraw.h"
#include "palette/zlinepattern.h"
#include "render/zshapepaint.h"

namespace {

// Alpha is dropped; only red, green and blue reach ZRgb.
ZColour ToZColour(const QColor& c) {
    return ZRgb(uint32_t(c.red()), uint32_t(c.green()), uint32_t(c.blue()));
}

// Glyph marks take the row's text height; the other marks set their own.
constexpr int32_t kMarkTextHeight = 17;
// Font height of the header titles and plain text cells; it is also used to centre plain text
// vertically in a row.
constexpr int32_t kListTextHeight = 14;

// The line pattern column: the list text above a sample of the line drawn from it.
void DrawLinePatternCell(ZDrawSurface& surface, const ZRect& cell, const ZStr& rowText,
                         const ZStr& cellText) {
    ZFont font;
    font.height = 11;
    surface.DrawText(cell.left + 4, cell.top + 2, cellText.PlainText(), font, kTextLeft | kTextTop);
    // The row's own list text, not the cell's text, decides the sample: dashed patterns are drawn
    // from their bits with a 2-pixel solid pen, and the others as decorated lines in their style.
    const ZLinePatternSample sample = ParseLinePatternListText(rowText.PlainText());
    // The sample line runs 7 pixels above the cell's bottom edge, from 6 pixels in on the left to
    // 8 pixels in on the right.
    const double y = cell.bottom - 7;
    const ZPointF from{double(cell.left + 6), y}, to{double(cell.right - 8), y};
    if (sample.dashed) {
        surface.SetPen(ZPen{0x000000, 2, ZPenStyle::kSolid});
        DrawDashPatternLine(surface, from, to, 2, sample.bits, sample.lastBit);
    } else {
        DrawDecoratedLine(surface, from, to, 0x000000, 2, 6, sample.style);
    }
}

}  // namespace

// --- list --------------------------------------------------------------------------------------

ZQtSelListWidget::ZQtSelListWidget(const ZSelList& list, std::function<void(int)> rowClicked, QWidget* parent)
    : QAbstractScrollArea(parent), list_(list), rowClicked_(std::move(rowClicked)) {
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The range is set once here; resizeEvent recomputes it whenever the viewport changes size.
    UpdateScrollRange();
}

void ZQtSelListWidget::UpdateScrollRange() {
    // Only whole rows below the header count, and at least one. Example: 190 free pixels and
    // 18-pixel rows give 10 visible rows; with 25 rows the scroll bar runs from 0 to 15, so the
    // last page shows rows 15 to 24.
    const int visible = std::max(1, (viewport()->height() - ZSelList::kHeaderHeight) / list_.RowHeight());
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(0, list_.Count() - visible));
}

void ZQtSelListWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

// Hit-testing is left to the list, which gets the first visible row as its scroll offset.
int ZQtSelListWidget::RowAt(const QPoint& point) const {
    return list_.RowAt(point.y(), verticalScrollBar()->value());
}

void ZQtSelListWidget::ShowSelected() {
    // The range is recomputed first so that the page step matches the current viewport height.
    UpdateScrollRange();
    const int row = list_.Selected();
    QScrollBar* bar = verticalScrollBar();
    if (row < 0) return;
    // Scrolls as little as possible: a row above the view becomes the top row, and a row below
    // becomes the bottom row. Example: page step 10, value 5, selected row 17 gives value 8,
    // showing rows 8 to 17.
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + bar->pageStep())
        bar->setValue(row - bar->pageStep() + 1);
    viewport()->update();
}

void ZQtSelListWidget::Refresh() {
    viewport()->update();
}

void ZQtSelListWidget::mousePressEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    // Right clicks and clicks outside any row only repaint; a row change reaches the list only
    // through the callback.
    if (row >= 0 && event->button() == Qt::LeftButton && rowClicked_) rowClicked_(row);
    viewport()->update();
}

void ZQtSelListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    // The first click of a double click has already arrived as a press and selected the row, so
    // the activation acts on the row now selected.
    if (row >= 0 && event->button() == Qt::LeftButton && rowActivated_) rowActivated_(row);
}

void ZQtSelListWidget::keyPressEvent(QKeyEvent* event) {
    const int count = list_.Count();
    const int current = list_.Selected();
    const int page = std::max(1, verticalScrollBar()->pageStep());
    int row = current;
    switch (event->key()) {
        case Qt::Key_Up:
            // With no selection (-1), Up and PageUp go to the first row, and Down goes to row 0 as
            // well.
            row = current < 0 ? 0 : current - 1;
            break;
        case Qt::Key_Down:
            row = current + 1;
            break;
        case Qt::Key_PageUp:
            row = current < 0 ? 0 : current - page;
            break;
        case Qt::Key_PageDown:
            row = current + page;
            break;
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_End:
            row = count - 1;
            break;
        default:
            // Keys not handled here go to the scroll area and skip the selection and scrolling
            // below.
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    // Navigation keys do nothing on an empty list, so the clamp below never gets the range 0 to
    // -1.
    if (count == 0) return;
    // Example: PageDown from row 20 of 25 with a page of 10 gives 30, which is clamped to 24.
    row = std::clamp(row, 0, count - 1);
    // Only a real change is reported, but the view still scrolls to the selection.
    if (row != current && rowClicked_) rowClicked_(row);
    ShowSelected();
}

void ZQtSelListWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    ZQtDrawSurface surface(painter);
    const QPalette& pal = palette();
    const int32_t width = viewport()->width();
    const int32_t height = viewport()->height();
    surface.FillRect(ZRect{0, 0, width - 1, height - 1}, ToZColour(pal.color(QPalette::Base)));

    const std::vector<ZSelListColumn>& columns = list_.Columns();
    surface.FillRect(ZRect{0, 0, width - 1, ZSelList::kHeaderHeight - 1},
                     ToZColour(pal.color(QPalette::Button)));
    surface.SetTextColour(ToZColour(pal.color(QPalette::ButtonText)));
    ZFont font;
    font.height = kListTextHeight;
    for (size_t c = 0; c < columns.size(); ++c) {
        const int32_t left = list_.ColumnLeft(c);
        surface.DrawTextUtf8(left + columns[c].width / 2, 3, columns[c].title, font, kTextCenter | kTextTop);
        // A one-pixel vertical line at each column's right edge separates the header titles.
        surface.FrameRect(
            ZRect{left + columns[c].width - 1, 0, left + columns[c].width - 1, ZSelList::kHeaderHeight - 1},
            ToZColour(pal.color(QPalette::Mid)));
    }

    const int first = verticalScrollBar()->value();
    const int32_t rowHeight = list_.RowHeight();
    for (int row = first; row < list_.Count(); ++row) {
        const int32_t top = ZSelList::kHeaderHeight + (row - first) * rowHeight;
        // Painting starts at the first visible row and stops at the first row whose top lies below
        // the viewport.
        if (top >= height) break;
        const bool selected = row == list_.Selected();
        if (selected)
            surface.FillRect(ZRect{0, top, width - 1, top + rowHeight - 1},
                             ToZColour(pal.color(QPalette::Highlight)));
        surface.SetTextColour(ToZColour(pal.color(selected ? QPalette::HighlightedText : QPalette::Text)));
        for (size_t c = 0; c < columns.size(); ++c) {
            const ZSelListColumn& column = columns[c];
            const int32_t left = list_.ColumnLeft(c);
            const ZRect cell{left, top, left + column.width - 1, top + rowHeight - 1};
            const ZStr text = list_.CellText(row, c);
            // Each cell is clipped to its own rectangle so that marks and samples cannot spill
            // into the next column.
            surface.SetClip(cell);
            switch (column.kind) {
                case ZSelCellKind::kSwatch: {
                    const ZRect swatch = ColourColumnSwatch(cell);
                    surface.FillRect(swatch, list_.Row(row).colour);
                    surface.FrameRect(swatch, 0x000000);
                    break;
                }
                case ZSelCellKind::kStyled:
                    // Marks draw at 17 pixels, centred in the row. In a 14-pixel row, (14 - 17) /
                    // 2 truncates to -1, so the mark starts one pixel above the row and the clip
                    // trims it.
                    DrawZStr(surface, left + 4, top + (rowHeight - kMarkTextHeight) / 2, text, "Arial",
                             kMarkTextHeight);
                    break;
                case ZSelCellKind::kLinePattern:
                    DrawLinePatternCell(surface, cell, list_.Row(row).text, text);
                    break;
                case ZSelCellKind::kText: {
                    // The anchor sits 4 pixels inside the right edge for right alignment, at the
                    // cell's middle for centring, and otherwise 4 pixels inside the left edge.
                    const int32_t x = column.align == kAlignRight    ? cell.right - 4
                                      : column.align == kAlignCentre ? (left + cell.right) / 2
                                                                     : left + 4;
                    const int align = (column.align == kAlignRight    ? kTextRight
                                       : column.align == kAlignCentre ? kTextCenter
                                                                      : kTextLeft) |
                                      kTextTop;
                    // Example: an 18-pixel row gives (18 - 14) / 2 - 1 = 1, so the text starts one
                    // pixel below the row's top.
                    surface.DrawTextUtf8(x, top + (rowHeight - kListTextHeight) / 2 - 1, text.Bytes(), font,
                                         align);
                    break;
                }
            }
            surface.ClearClip();
        }
    }
}

// --- styled line -------------------------------------------------------------------------------

void ZQtSelStyledLine::SetText(const ZStr& text) {
    text_ = text;
    // Only schedules a repaint; the text is drawn in paintEvent.
    update();
}

void ZQtSelStyledLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ZQtDrawSurface surface(painter);
    surface.SetTextColour(0x000000);
    // Black text starting at x = 0, centred vertically by the class's fixed text height.
    DrawZStr(surface, 0, (height() - kTextHeight) / 2, text_, "Arial", kTextHeight);
}
