/*
 * Mirrors a ZToolBar as child QToolButtons. Rebuild recreates the widgets in a vector parallel to
 * the model's buttons, with nullptr for separators. Sync copies each button's label, enabled,
 * visible and pressed state from the model. The widget registers as the model's observer after the
 * first build and unregisters on destruction, so model changes arrive through ToolButtonsChanged.
 * Separators and plain labels are painted directly in paintEvent.
 */
#include "uilang/qt/zqttoolbar.h"

#include <QPainter>
#include <QToolButton>

#include "uilang/qt/zqtpicturestore.h"

ZQtToolBar::ZQtToolBar(ZToolBar& model, const ZQtPictureStore* pictures, QWidget* parent)
    : QWidget(parent), model_(model), pictures_(pictures) {
    Rebuild();
    model_.SetObserver(this);
}

ZQtToolBar::~ZQtToolBar() {
    // Unregistering keeps the model from calling into a destroyed widget.
    model_.SetObserver(nullptr);
}

void ZQtToolBar::Rebuild() {
    for (QToolButton* b : buttons_) delete b;
    // There is one slot per model button. Separators keep nullptr, which ButtonWidget then returns
    // for them.
    buttons_.assign(model_.Buttons().size(), nullptr);
    for (size_t i = 0; i < model_.Buttons().size(); ++i) {
        const ZToolButton& b = model_.Buttons()[i];
        if (b.IsSeparator()) continue;
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        // Clicking a tool button does not take the keyboard focus.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QString::fromStdString(b.tooltip));
        button->setCheckable(b.Has(kToolToggle) || b.Has(kToolRadio));
        QImage picture;
        // Without the flag, the store or a non-null picture, the button falls back to its text
        // label.
        if (b.Has(kToolHasPicture) && pictures_)
            picture = pictures_->Picture(b.pictureColumn, b.pictureRow, b.pictureSheet);
        if (!picture.isNull()) {
            button->setIcon(QIcon(QPixmap::fromImage(picture)));
            // The icon side is the smallest of kToolPictureSize and the rectangle less 2 each way.
            // If kToolPictureSize is 24, a 22 by 26 rectangle gives min(24, 20, 24) = 20.
            const int side = std::min({kToolPictureSize, b.rect.Width() - 2, b.rect.Height() - 2});
            button->setIconSize(QSize(side, side));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        button->setGeometry(b.rect.left, b.rect.top, b.rect.Width(), b.rect.Height());
        connect(button, &QToolButton::clicked, this, [this, i] {
            model_.Click(i);
            Sync();  // the model decides the marks (a radio button cannot be released by a click)
        });
        buttons_[i] = button;
    }
    Sync();
}

void ZQtToolBar::Sync() {
    // Both sizes bound the loop in case the model changed length before a Rebuild.
    for (size_t i = 0; i < buttons_.size() && i < model_.Buttons().size(); ++i) {
        QToolButton* button = buttons_[i];
        if (!button) continue;
        const ZToolButton& b = model_.Buttons()[i];
        // Only text buttons take the label; icon buttons keep their picture.
        if (button->toolButtonStyle() == Qt::ToolButtonTextOnly)
            button->setText(QString::fromStdString(b.label));
        button->setEnabled(b.Has(kToolEnabled));
        button->setVisible(b.Has(kToolVisible) && b.page == model_.CurrentPage());
        // Checkable buttons show the state as checked. Others show a nonzero state by staying
        // pressed down.
        if (button->isCheckable())
            button->setChecked(b.state != 0);
        else
            button->setDown(b.state != 0);
    }
    // This repaints the separators and plain labels that paintEvent draws.
    update();
}

void ZQtToolBar::ToolButtonsChanged() {
    Sync();
}

QToolButton* ZQtToolBar::ButtonWidget(uint16_t identifier) const {
    const int index = model_.FindButton(identifier);
    return index < 0 ? nullptr : buttons_[size_t(index)];
}

QSize ZQtToolBar::sizeHint() const {
    return QSize(model_.ExtentWidth(), model_.ExtentHeight());
}

void ZQtToolBar::paintEvent(QPaintEvent*) {
    // Separators are drawn as a thin etched line down their middle.
    QPainter painter(this);
    for (const ZToolButton& b : model_.Buttons()) {
        if (!b.IsSeparator() || b.Has(kToolPlain) || !b.Has(kToolVisible) || b.page != model_.CurrentPage())
            continue;
        const int x = b.rect.left + b.rect.Width() / 2;
        // The line runs from y 3 to ButtonHeight minus 4, so a height of 22 gives 3 to 18. The
        // white line one pixel to the right of the dark one gives the etched look.
        const int top = 3, bottom = model_.ButtonHeight() - 4;
        painter.setPen(QColor(160, 160, 168));
        painter.drawLine(x, top, x, bottom);
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(x + 1, top, x + 1, bottom);
    }
    // Plain buttons show their label.
    for (const ZToolButton& b : model_.Buttons()) {
        if (!b.Has(kToolPlain) || !b.Has(kToolVisible) || b.page != model_.CurrentPage()) continue;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(b.rect.left, b.rect.top, b.rect.Width(), b.rect.Height()), Qt::AlignCenter,
                         QString::fromStdString(b.label));
    }
}
