#pragma once
// ZDialogBox: a dialog built from a form text. A dialog class derives from it, composes its form
// text in BuildForm (in the interface language) and calls Parse; it reacts to its controls in
// OnControlNotify and reads or sets values by control identifier. The platform dialog creates
// the widgets from Form() and reports user input through the User* calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "uilang/zdialogbase.h"
#include "uilang/zformlayout.h"

// Notification codes of the controls.
enum ZFormNotify : int {
    kFormNotifyPressed = 1,  // a push button, check box or radio button was pressed
    kFormNotifyChanged = 2,  // a field's text or a scroll bar's value changed
};

class ZDialogBox : public ZDialogBase {
public:
    // Composes the form text of the dialog and calls Parse. The default does nothing, for
    // dialogs whose form is parsed by their creator.
    virtual void BuildForm() {}
    // Reads the form text; replaces any form read before.
    void Parse(std::string_view form);
    // Measures texts for the layout (the default measurer when never set).
    void SetTextMeasure(ZUiTextMeasure* measure) { measure_ = measure; }
    ZUiTextMeasure* TextMeasure() const { return measure_; }

    const ZFormLayout& Form() const { return form_; }
    int ButtonSet() const { return form_.buttonSet; }

    // --- controls by identifier ---------------------------------------------------------------
    const ZFormControl* FindControl(uint16_t id) const;
    int FindControlIndex(uint16_t id) const;
    // The group with this number, or else the group that has a member with this identifier.
    const ZFormRadioGroup* FindRadioGroup(uint16_t id) const;

    // The identifier of the selected radio button of a group, 0 when none is selected.
    uint16_t GetRadio(uint16_t group) const;
    // Selects the radio button and releases the others of its group.
    void SelectRadio(uint16_t id);
    bool GetCheck(uint16_t id) const;
    void SetCheck(uint16_t id, bool checked);
    std::string GetText(uint16_t id) const;
    void SetText(uint16_t id, std::string_view text);
    // Field values read as numbers (0 when the entry is not one).
    int GetInt(uint16_t id) const;
    double GetReal(uint16_t id) const;
    void Enable(uint16_t id, bool enabled);
    // The tip shown over the control (UTF-8), for example why it is greyed out.
    void SetToolTip(uint16_t id, std::string_view text);
    void Show(uint16_t id, bool visible);
    bool IsEnabled(uint16_t id) const;

    // True when some field holds an entry it cannot accept; OK is enabled only while false.
    bool AnyEntryInvalid() const;
    bool OkEnabled() const { return okEnabled_; }

    // The control that gets the focus on the first activation, or 0 when "@FIRST" named none
    // or no control has that identifier.
    uint16_t FirstFocusControl() const;

    // --- input from the platform dialog --------------------------------------------------------
    void UserSetText(uint16_t id, std::string_view text);
    void UserSetCheck(uint16_t id, bool checked);
    void UserSelectRadio(uint16_t id);
    void UserSetScroll(uint16_t id, int value);
    void UserPressButton(uint16_t id);
    // A button of the button row: OK (1) closes only while OK is enabled and OnOk agrees.
    void UserPressRowButton(int result);

protected:
    // The reaction of the dialog class to a control (identifier, ZFormNotify code).
    virtual void OnControlNotify(uint16_t /*id*/, int /*code*/) {}
    // Asked before OK closes the dialog; false keeps it open.
    virtual bool OnOk() { return true; }

    ZFormControl* MutableControl(uint16_t id);

private:
    void ControlNotify(uint16_t id, int code);
    void RefreshOk();
    void Changed(uint16_t id);

    ZFormLayout form_;
    ZUiTextMeasure* measure_ = nullptr;
    bool okEnabled_ = true;
};
