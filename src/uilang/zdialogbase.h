#pragma once
// ZDialogBase: what every modal dialog of the system shares: its title, the result it closes with,
// the owner it reports to, and the platform window that shows it (reached through ZDialogView).
#include <cstdint>
#include <string>

#include "lib/zplatform.h"

class ZNotifyTarget;

// The platform window of a dialog: told when the logic changes something it shows.
class ZDialogView {
public:
    virtual ~ZDialogView() = default;
    // The control at this index of the form changed (text, check, enabled, visible, value).
    virtual void ControlChanged(size_t index) = 0;
    // The OK button is to be enabled or disabled.
    virtual void OkEnabledChanged(bool enabled) = 0;
    // The logic closes the dialog with this result.
    virtual void CloseWith(int result) = 0;
};

class ZDialogBase {
public:
    virtual ~ZDialogBase() = default;

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // The result the dialog closed with (0 while it is open or was never run).
    int Result() const { return result_; }
    void SetResult(int result) { result_ = result; }

    // The window the dialog belongs to and the identifier it reports under.
    void SetOwner(ZNotifyTarget* owner, uint16_t reportId) {
        owner_ = owner;
        reportId_ = reportId;
    }
    ZNotifyTarget* Owner() const { return owner_; }
    uint16_t ReportId() const { return reportId_; }

    void AttachView(ZDialogView* view) { view_ = view; }
    ZDialogView* View() const { return view_; }

    // Ends the modal run with the result (also when no platform window shows the dialog).
    void EndDialog(int result) {
        result_ = result;
        if (view_) view_->CloseWith(result);
    }

private:
    std::string title_;
    int result_ = 0;
    ZNotifyTarget* owner_ = nullptr;
    uint16_t reportId_ = 0;
    ZDialogView* view_ = nullptr;
};
