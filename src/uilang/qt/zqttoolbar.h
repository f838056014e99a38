#pragma once
// A toolbar widget over a ZToolBar: one QToolButton per button at the rectangle the layout
// computed, with its picture from the picture store (or its label), its tooltip, toggle and radio
// behaviour. The ZToolBar is the state of record: clicks go to it (it reports the identifier to
// its owner) and its state changes repaint the buttons.
#include <QWidget>
#include <vector>

#include "uilang/ztoolbar.h"

class QToolButton;
class ZQtPictureStore;

class ZQtToolBar : public QWidget, public ZToolBarObserver {
public:
    // The model and the picture store must outlive the widget.
    ZQtToolBar(ZToolBar& model, const ZQtPictureStore* pictures, QWidget* parent = nullptr);
    ~ZQtToolBar() override;

    ZToolBar& Model() { return model_; }
    // The Qt button of a toolbar button (nullptr for separators).
    QToolButton* ButtonWidget(uint16_t identifier) const;
    // Builds the buttons again after the model was parsed anew.
    void Rebuild();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void ToolButtonsChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Sync();

    ZToolBar& model_;
    const ZQtPictureStore* pictures_;
    std::vector<QToolButton*> buttons_;  // parallel to the model's buttons
};
