#pragma once
// The colour list window: shows a ZColourList with a header of its columns ("Col", "Mark",
// "Code", "Ct"; the "#" column is zero wide). Rows draw the colour swatch, the mark label (styled
// text, glyphs by the glyph painter) and the right-aligned numbers. A click selects a row, a click
// on a column title sorts by it (a second click reverses), a right click asks for the context menu.
// After "Ct" an optional "Skeins" column shows how many skeins of each thread to buy (beads for
// bead charts); a right click on the header shows or hides it.
#include <QAbstractScrollArea>

#include <functional>
#include <string>

#include "palette/zcolourlist.h"

class ZColourListWidget : public QAbstractScrollArea, private ZColourList::Listener {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kHeaderHeight = 20;

    explicit ZColourListWidget(ZColourList& list, QWidget* parent = nullptr);
    ~ZColourListWidget() override;

    // The row under a point of the viewport, -1 when none.
    int RowAt(const QPoint& point) const;
    // The column (1-based) whose title lies under a point of the viewport's header, 0 when none.
    int HeaderColumnAt(const QPoint& point) const;
    // Left edge of a column (1-based) in the viewport; kSkeinsColumn is the "Skeins" column.
    int ColumnLeft(int column) const;

    static constexpr int kSkeinsColumn = 6;
    static constexpr int kSkeinsWidth = 48;
    // The text of a thread's "Skeins" cell, by its colour.
    using SkeinSource = std::function<std::string(ZColour)>;
    void SetSkeinSource(SkeinSource source);
    void SetSkeinsShown(bool shown);
    bool SkeinsShown() const { return skeinsShown_; }

signals:
    void rowSelected(int row);
    // The context menu is wanted at this global position (the owner builds it from
    // ColourListContextMenu and routes commands 701, 702, 703 and 706).
    void contextMenuWanted(const QPoint& globalPosition);
    // The user showed or hid the "Skeins" column (the owner stores the choice).
    void skeinsShownChanged(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ColourListChanged() override;
    void ColourListRowShown(int row) override;
    void UpdateScrollRange();

    ZColourList& list_;
    // The header's own menu: show or hide "Skeins".
    void HeaderMenu(const QPoint& globalPosition);

    SkeinSource skeinSource_;
    bool skeinsShown_ = true;
    int sortColumn_ = 0;
    bool sortDescending_ = false;
};
