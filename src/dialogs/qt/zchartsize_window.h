#pragma once
// The window of the change-size dialog: the form window of ZQtDialog with the live diagram
// ZChartSizeDiagramWidget at the right of the form body, above the button row. ZChartSizeDialog stays the state of
// record: the diagram forwards the mouse to it and repaints whenever the fields change.
#include <QWidget>
#include <string>

#include "dialogs/zchartsize.h"
#include "uilang/qt/zqtdialog.h"

class ZDrawSurface;

// Paints the diagram of the dialog's state onto a surface in widget pixels (the diagram's size):
// grey ground, the old chart in white with a black outline, the data area, the new outline with
// its eight handles, dimension lines and a legend with the words of `language` (1 Japanese,
// 2 English).
void PaintResizeDiagram(ZDrawSurface& surface, const ZChartSizeDialog& dialog, int language);

// The diagram widget: paints the diagram, shows the resize cursors over the handles and drags
// the new outline.
class ZChartSizeDiagramWidget : public QWidget {
public:
    ZChartSizeDiagramWidget(ZChartSizeDialog& dialog, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The cursor of the pressed handle, else of the handle under the point.
    void ShowCursorAt(ZPoint point);

    ZChartSizeDialog& dialog_;
};

class ZQtChartSizeDialog : public ZQtDialog {
public:
    // The dialog's form must have been read already.
    ZQtChartSizeDialog(ZChartSizeDialog& dialog, QWidget* parent = nullptr);

    ZChartSizeDiagramWidget* Diagram() const { return diagram_; }

    // A field changed: the diagram follows.
    void ControlChanged(size_t index) override;

    // Gap around the diagram.
    static constexpr int kDiagramGap = 8;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZChartSizeDialog& dialog_;
    ZChartSizeDiagramWidget* diagram_ = nullptr;
    int rowTop_ = 0;  // top of the button row
};
