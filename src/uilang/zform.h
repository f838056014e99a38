#pragma once
// ZForm<T>: creates a dialog object of class T, runs it modally over its owner and hands back the
// pressed button's result. The platform's modal loop is reached through ZDialogRunner, which the
// Qt side implements and tests replace with a script.
#include <memory>
#include <utility>

#include "uilang/zdialogbox.h"

class ZDialogRunner {
public:
    virtual ~ZDialogRunner() = default;
    // Shows the dialog modally and answers the result it closed with (1 OK, 2 Cancel).
    virtual int RunModal(ZDialogBox& dialog) = 0;
    // The measurer the platform lays forms out with; nullptr keeps the dialog's own.
    virtual ZUiTextMeasure* TextMeasure() { return nullptr; }
};

template <class T>
class ZForm {
public:
    template <class... Args>
    explicit ZForm(Args&&... args) : dialog_(std::make_unique<T>(std::forward<Args>(args)...)) {}

    T& Dialog() { return *dialog_; }

    // Builds the dialog's form, runs it with the owner and report identifier, and answers the
    // result.
    int Run(ZDialogRunner& runner, ZNotifyTarget* owner = nullptr, uint16_t reportId = 0) {
        dialog_->SetOwner(owner, reportId);
        dialog_->SetResult(0);
        if (ZUiTextMeasure* measure = runner.TextMeasure()) dialog_->SetTextMeasure(measure);
        dialog_->BuildForm();
        const int result = runner.RunModal(*dialog_);
        dialog_->SetResult(result);
        return result;
    }

private:
    std::unique_ptr<T> dialog_;
};
