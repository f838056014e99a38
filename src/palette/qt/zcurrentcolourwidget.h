#pragma once
// ZCurrentColourWidget: the window of the current colour window. A thin frame that fills its face and
// lets ZCurrentColourWindow paint inside the frame; it repaints whenever the model changes.
#include <QFrame>

#include "palette/zcurrentcolourwindow.h"

class ZCurrentColourWidget : public QFrame {
    Q_OBJECT

public:
    // The model must outlive the widget.
    explicit ZCurrentColourWidget(ZCurrentColourWindow& model, QWidget* parent = nullptr);
    ~ZCurrentColourWidget() override;

    ZCurrentColourWindow& Model() { return model_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZCurrentColourWindow& model_;
};
