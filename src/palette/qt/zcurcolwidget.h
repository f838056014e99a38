#pragma once
// ZCurColWidget: the window of the current colour window. A thin frame that fills its face and
// lets ZCurColWin paint inside the frame; it repaints whenever the model changes.
#include <QFrame>

#include "palette/zcurcolwin.h"

class ZCurColWidget : public QFrame {
    Q_OBJECT

public:
    // The model must outlive the widget.
    explicit ZCurColWidget(ZCurColWin& model, QWidget* parent = nullptr);
    ~ZCurColWidget() override;

    ZCurColWin& Model() { return model_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZCurColWin& model_;
};
