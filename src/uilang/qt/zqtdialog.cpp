/*
 * Builds a Qt window for a ZDialogBox form and keeps it in step with the dialog. The constructor
 * makes one widget per form control through MakeWidget, places it at the control's rectangle,
 * groups radio buttons by group number and copies the control's state in through SyncWidget. It
 * then adds the OK/Cancel row, sets the tab order and attaches itself as the dialog's view. Widget
 * signals go to the dialog's User* methods, and the dialog's changes come back through
 * ControlChanged and OkEnabledChanged, which sync the widgets again. The syncing_ flag keeps
 * values written by SyncWidget from being reported back as user input.
 */
#include "uilang/qt/zqtdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <map>

#include "lib/zlanguage.h"
#include "uilang/qt/zqtmsgbox.h"
#include "uilang/qt/zqttextmeasure.h"
#include "uilang/zmsgbox.h"

namespace {

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A real spin field that shows up to 15 significant digits, so that a value set with full
// precision reads back unchanged.
class ZRealSpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // With 'g' and 15 digits, trailing zeros are dropped: 2.5 shows as "2.5", not as
    // "2.500000000000000" as the 15 decimals set on the field would otherwise give.
    QString textFromValue(double value) const override { return QString::number(value, 'g', 15); }
};

// The light red of a field holding an entry it cannot accept.
const char* const kInvalidStyle = "background-color: rgb(255, 160, 160);";

}  // namespace

ZQtDialog::ZQtDialog(ZDialogBox& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
    const ZFormLayout& form = dialog_.Form();
    setWindowTitle(Utf8(dialog_.Title()));
    setFixedSize(form.clientWidth, form.clientHeight);

    // Radio buttons with the same nonzero group number share one QButtonGroup, made on first use
    // and owned by the window.
    std::map<uint16_t, QButtonGroup*> groups;
    // Filled with nullptr first so that index i always matches control i, even when MakeWidget
    // makes no widget.
    widgets_.assign(form.controls.size(), nullptr);
    for (size_t i = 0; i < form.controls.size(); ++i) {
        QWidget* widget = MakeWidget(i);
        widgets_[i] = widget;
        if (!widget) continue;
        const ZFormControl& c = form.controls[i];
        widget->setGeometry(c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height());
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (c.group == 0) {
                // Qt makes radio buttons with the same parent mutually exclusive by default; an
                // ungrouped radio is taken out of that.
                radio->setAutoExclusive(false);
            } else {
                QButtonGroup*& group = groups[c.group];
                if (!group) group = new QButtonGroup(this);
                group->addButton(radio);
            }
        }
        // Runs after grouping, so the checked state is set inside the button's final group.
        SyncWidget(i);
    }

    // The standard button row, right-aligned under the body.
    const int kind = form.buttonSet == kFormButtonsOk ? kMsgOk : kMsgOkCancel;
    const auto buttons = ZMsgBox::ButtonsFor(kind, GetLanguage());
    // Starts the row so that it ends one gap short of the right edge: with a width of 80, a gap of
    // 8 and two buttons in a 400-pixel client area, the buttons sit at 224 and 312.
    int x = form.clientWidth - int(buttons.size()) * (kFormButtonWidth + kFormButtonGap);
    // Centres the buttons vertically in the row band below the body.
    const int y = form.bodyBottom + (kFormButtonRowHeight - kFormButtonHeight) / 2;
    for (const ZMsgBoxButton& b : buttons) {
        auto* button = new QPushButton(Utf8(b.word), this);
        button->setIcon(ZQtStyledLabelIcon(b.label, 16));
        button->setGeometry(x, y, kFormButtonWidth, kFormButtonHeight);
        x += kFormButtonWidth + kFormButtonGap;
        const int result = b.result;
        // The result only goes to the dialog; the window closes when the dialog calls CloseWith.
        connect(button, &QPushButton::clicked, this, [this, result] { dialog_.UserPressRowButton(result); });
        // Only OK becomes the default button, so Enter presses it; any other row button is kept as
        // the cancel button.
        if (result == kMsgResultOk) {
            okButton_ = button;
            button->setDefault(true);
        } else {
            cancelButton_ = button;
        }
    }
    if (okButton_) okButton_->setEnabled(dialog_.OkEnabled());
    // Runs after the row exists, because the chain ends with the OK and Cancel buttons.
    ApplyTabOrder();
    // Attached last, so the dialog's calls only reach a fully built window.
    dialog_.AttachView(this);
}

ZQtDialog::~ZQtDialog() {
    // Detaches only while still attached, so a window attached to the same dialog later is not cut
    // off.
    if (dialog_.View() == this) dialog_.AttachView(nullptr);
}

QWidget* ZQtDialog::MakeWidget(size_t index) {
    const ZFormControl& c = dialog_.Form().controls[index];
    const uint16_t id = c.id;
    switch (c.kind) {
        case ZFormControlKind::kLabel:
        case ZFormControlKind::kText:
        case ZFormControlKind::kHeader: {
            auto* label = new QLabel(this);
            // Labels and right-aligned controls align right; other text aligns left.
            label->setAlignment(
                (c.kind == ZFormControlKind::kLabel || c.rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
            if (c.kind == ZFormControlKind::kHeader)
                label->setFont(ZQtTextMeasure::FontFor(ZUiFontRole::kHeader));
            if (c.hasTextColour) {
                label->setStyleSheet(QString("color: rgb(%1, %2, %3);")
                                         .arg(ZRed(c.textColour))
                                         .arg(ZGreen(c.textColour))
                                         .arg(ZBlue(c.textColour)));
            }
            return label;
        }
        case ZFormControlKind::kButton: {
            auto* button = new QPushButton(this);
            // Without auto-default, a focused form button does not take Enter away from OK.
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, id] { dialog_.UserPressButton(id); });
            return button;
        }
        case ZFormControlKind::kCheckBox: {
            auto* box = new QCheckBox(this);
            // clicked fires only on user action, not on setChecked, so SyncWidget's writes are not
            // reported back.
            connect(box, &QCheckBox::clicked, this, [this, id](bool on) { dialog_.UserSetCheck(id, on); });
            return box;
        }
        case ZFormControlKind::kRadioButton: {
            auto* radio = new QRadioButton(this);
            // Which radio ends up checked is the dialog's decision; it comes back through
            // ControlChanged.
            connect(radio, &QRadioButton::clicked, this, [this, id] { dialog_.UserSelectRadio(id); });
            return radio;
        }
        case ZFormControlKind::kEdit: {
            auto* edit = new QLineEdit(this);
            // textEdited is not emitted by setText, so this needs no syncing_ check.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, id](const QString& text) { dialog_.UserSetText(id, text.toStdString()); });
            return edit;
        }
        case ZFormControlKind::kSpin: {
            QAbstractSpinBox* spin = nullptr;
            // Every keystroke and step reaches the dialog as the field's text.
            auto report = [this, id](const QString& text) {
                // SyncWidget compares trimmed text too, so both sides see the same form of the
                // entry.
                if (!syncing_) dialog_.UserSetText(id, text.trimmed().toStdString());
            };
            if (c.entryType == ZFormEntryType::kReal) {
                auto* real = new ZRealSpinBox(this);
                real->setDecimals(15);
                real->setRange(c.minimum, c.maximum);
                real->setSingleStep(1.0);
                connect(real, &QDoubleSpinBox::textChanged, this, report);
                spin = real;
            } else {
                auto* whole = new QSpinBox(this);
                // Limits are clamped before the int conversion so that a large limit cannot
                // overflow: a maximum of 1e12 becomes 2000000000.
                whole->setRange(int(std::clamp(c.minimum, -2e9, 2e9)), int(std::clamp(c.maximum, -2e9, 2e9)));
                connect(whole, &QSpinBox::textChanged, this, report);
                spin = whole;
            }
            spin->setKeyboardTracking(true);
            return spin;
        }
        case ZFormControlKind::kScrollBar: {
            auto* bar = new QScrollBar(Qt::Horizontal, this);
            bar->setRange(int(c.minimum), int(c.maximum));
            connect(bar, &QScrollBar::valueChanged, this, [this, id](int value) {
                // valueChanged also fires on setValue, so values written by SyncWidget are not
                // reported.
                if (!syncing_) dialog_.UserSetScroll(id, value);
            });
            return bar;
        }
    }
    return nullptr;
}

void ZQtDialog::SyncWidget(size_t index) {
    QWidget* widget = index < widgets_.size() ? widgets_[index] : nullptr;
    if (!widget) return;
    const ZFormControl& c = dialog_.Form().controls[index];
    // Set for the whole update, so every signal raised by the writes below is ignored.
    syncing_ = true;
    const QString text = Utf8(c.text);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
        // Push buttons only get their text; check boxes and radios also take the checked state.
        if (button->isCheckable()) button->setChecked(c.checked);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Compared first so that echoing the user's own typing back does not reset the cursor and
        // undo history.
        if (edit->text() != text) edit->setText(text);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        // The user's own entry, echoed back, leaves the field untouched.
        if (spin->text().trimmed() != text) {
            bool ok = false;
            const double value = ZUiReal(c.text, &ok);
            auto* real = qobject_cast<QDoubleSpinBox*>(widget);
            auto* whole = qobject_cast<QSpinBox*>(widget);
            // A value is written only when it parses and is in range; a whole field also needs a
            // whole number, so "3.5" falls through to the raw-text branch.
            if (ok && real && value >= real->minimum() && value <= real->maximum()) {
                real->setValue(value);
            } else if (ok && whole && value >= whole->minimum() && value <= whole->maximum() &&
                       value == std::trunc(value)) {
                whole->setValue(int(value));
            } else if (QLineEdit* line = spin->findChild<QLineEdit*>()) {
                line->setText(text);  // an entry the field cannot hold is shown as it is
            }
        }
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        bar->setValue(int(c.value));
    }
    // An empty style sheet restores the normal look once the entry is accepted.
    if (c.IsField()) widget->setStyleSheet(ZFormEntryInvalid(c) ? QString(kInvalidStyle) : QString());
    widget->setEnabled(c.enabled);
    widget->setVisible(c.visible);
    widget->setToolTip(QString::fromStdString(c.toolTip));
    syncing_ = false;
}

void ZQtDialog::ApplyTabOrder() {
    // The listed controls first, in the listed order, then the other focusable controls in the
    // order of the form, then the button row.
    std::vector<QWidget*> chain;
    // Skips null widgets, widgets that take no focus (labels) and duplicates, so a control listed
    // in the tab order is not placed a second time.
    auto add = [&chain](QWidget* w) {
        if (w && w->focusPolicy() != Qt::NoFocus && std::find(chain.begin(), chain.end(), w) == chain.end()) {
            chain.push_back(w);
        }
    };
    for (uint16_t id : dialog_.Form().tabOrder) add(ControlWidget(id));
    for (QWidget* w : widgets_) add(w);
    add(okButton_);
    add(cancelButton_);
    // Links neighbouring pairs, so the chain runs in vector order.
    for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

QWidget* ZQtDialog::ControlWidget(uint16_t id) const {
    const int index = dialog_.FindControlIndex(id);
    // A negative index means no control has that identifier.
    return index < 0 ? nullptr : widgets_[size_t(index)];
}

void ZQtDialog::ControlChanged(size_t index) {
    SyncWidget(index);
}

void ZQtDialog::OkEnabledChanged(bool enabled) {
    if (okButton_) okButton_->setEnabled(enabled);
    // The light red follows the fields' entries.
    for (size_t i = 0; i < widgets_.size(); ++i) {
        const ZFormControl& c = dialog_.Form().controls[i];
        if (widgets_[i] && c.IsField())
            widgets_[i]->setStyleSheet(ZFormEntryInvalid(c) ? QString(kInvalidStyle) : QString());
    }
}

void ZQtDialog::CloseWith(int result) {
    // Ends exec with the result, which RunModal then returns.
    done(result);
}

// Escape and closing do not end the window here; the dialog decides, and closes it through
// CloseWith.
void ZQtDialog::reject() {
    // Escape and the window's close button answer Cancel (2), as in a message box.
    dialog_.UserPressRowButton(kMsgResultCancel);
}

void ZQtDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first focus is set only on the first show.
    if (activated_) return;
    activated_ = true;
    const uint16_t first = dialog_.FirstFocusControl();
    // A first-focus value of 0 means none; an identifier that no control has gives a null widget.
    if (QWidget* widget = first ? ControlWidget(first) : nullptr) {
        widget->setFocus(Qt::OtherFocusReason);
    } else if (dialog_.Form().hasFirstFocus) {
        // "@FIRST" named no control: the dialog itself takes the focus, so no control has it.
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
    }
}

// Paints a 4-pixel accent bar, the bold title in the band below it, a rule under the title band
// and a rule at the top of the button row.
void ZQtDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor accent(0, 0, 128);
    painter.fillRect(QRect(0, 0, width(), 4), accent);
    QFont font = ZQtTextMeasure::FontFor(ZUiFontRole::kDialog);
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(accent);
    painter.drawText(QRect(12, 4, width() - 24, kTitleBand - 4), Qt::AlignLeft | Qt::AlignVCenter,
                     windowTitle());
    painter.setPen(QColor(200, 200, 210));
    painter.drawLine(10, kTitleBand, width() - 10, kTitleBand);
    const int rowTop = dialog_.Form().bodyBottom;
    painter.drawLine(0, rowTop, width(), rowTop);
}

int ZQtDialogRunner::RunModal(ZDialogBox& dialog) {
    // The window lives on the stack, so its destructor detaches it from the dialog when the run
    // ends.
    ZQtDialog window(dialog, parent_);
    const int result = window.exec();
    // The dialog drops its pointer to this runner's measurer, so it does not keep it after the
    // run.
    if (dialog.TextMeasure() == &measure_) dialog.SetTextMeasure(nullptr);
    // exec gives 0 when the window ends without a row result; that is reported as Cancel.
    return result > 0 ? result : kMsgResultCancel;
}
