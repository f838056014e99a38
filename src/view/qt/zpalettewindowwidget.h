#pragma once
// ZPaletteWindowWidget: the window of a palette window. The chart view's window adapter does all the
// work; this adds the double click, which asks the owner to put the colour into the table.
#include "view/zpalettewindow.h"
#include "view/qt/zchartviewwidget.h"

class ZPaletteWindowWidget : public ZChartViewWidget {
    Q_OBJECT

public:
    // The palette window must outlive the widget.
    explicit ZPaletteWindowWidget(ZPaletteWindow& palette, QWidget* parent = nullptr);

    ZPaletteWindow& Palette() { return palette_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ZPaletteWindow& palette_;
};
