#pragma once
// The windows the choosing dialogs host inside their forms besides the palette window: the small
// list (ZSelList) and one line of styled text (legend, status line). The list paints what the
// dialog's logic holds and hands clicks back to it through a callback.
#include <QAbstractScrollArea>
#include <QWidget>
#include <functional>

#include "dialogs/zdlg_sellist.h"
#include "lib/zstr.h"

class ZQtSelListWidget : public QAbstractScrollArea {
public:
    // `rowClicked` hears of a row chosen by a click or by the arrow keys, `rowActivated` of a
    // double click on a row (the dialog's OK).
    ZQtSelListWidget(const ZSelList& list, std::function<void(int)> rowClicked, QWidget* parent = nullptr);
    void SetRowActivated(std::function<void(int)> rowActivated) { rowActivated_ = std::move(rowActivated); }

    // The row under a point of the viewport, -1 when none.
    int RowAt(const QPoint& point) const;
    // Scrolls so that the selected row is visible.
    void ShowSelected();
    // Repaints after the list's selection changed.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollRange();

    const ZSelList& list_;
    std::function<void(int)> rowClicked_;
    std::function<void(int)> rowActivated_;
};

class ZQtSelStyledLine : public QWidget {
public:
    static constexpr int32_t kTextHeight = 14;

    explicit ZQtSelStyledLine(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetText(const ZStr& text);
    const ZStr& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZStr text_;
};
