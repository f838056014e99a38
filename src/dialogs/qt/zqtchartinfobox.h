#pragma once
// The message box that shows a read-only chart's information: the system's message box with one
// OK button whose lines draw their labels bold.
#include <QFont>
#include <vector>

#include "dialogs/zchartinfotext.h"
#include "uilang/qt/zqtmsgbox.h"

class ZQtChartInfoBox : public ZQtMsgBox {
public:
    ZQtChartInfoBox(const ZChartInfoText& text, int language, QWidget* parent = nullptr);

    // Shows the box modally over the parent in the interface language; answers its result.
    static int Show(QWidget* parent, const ZChartInfoText& text);

    // The font of the labels (the message font, bold).
    static QFont LabelFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZChartInfoText text_;
    ZMsgBoxLayout layout_;
};
