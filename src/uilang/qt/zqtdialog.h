#pragma once
// The Qt window of a form dialog: one widget per control of the ZDialogBox's form at the
// computed rectangle, the standard button row under the body, the tab order of "@TABORDER" and
// the first focus of "@FIRST". The ZDialogBox stays the state of record: user input goes to it,
// its changes come back through ZDialogView, and it decides when OK is enabled and when to close.
#include <QDialog>
#include <vector>

#include "uilang/qt/zqttextmeasure.h"
#include "uilang/zdialogbox.h"
#include "uilang/zform.h"

class QPushButton;

class ZQtDialog : public QDialog, public ZDialogView {
public:
    // The dialog's form must have been read already; the dialog object must outlive the window.
    ZQtDialog(ZDialogBox& dialog, QWidget* parent = nullptr);
    ~ZQtDialog() override;

    // The widget of a control (nullptr for identifiers no control has).
    QWidget* ControlWidget(uint16_t id) const;
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    void ControlChanged(size_t index) override;
    void OkEnabledChanged(bool enabled) override;
    void CloseWith(int result) override;

    // The band at the top that carries the title.
    static constexpr int kTitleBand = 40;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    QWidget* MakeWidget(size_t index);
    void SyncWidget(size_t index);
    void ApplyTabOrder();

    ZDialogBox& dialog_;
    std::vector<QWidget*> widgets_;  // parallel to the form's controls
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool activated_ = false;
    bool syncing_ = false;
};

// Runs form dialogs modally over a parent widget.
class ZQtDialogRunner : public ZDialogRunner {
public:
    explicit ZQtDialogRunner(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    int RunModal(ZDialogBox& dialog) override;
    ZUiTextMeasure* TextMeasure() override { return &measure_; }

private:
    QWidget* parent_;
    ZQtTextMeasure measure_;
};
