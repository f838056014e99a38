/*
 * Keeps the live state of a dialog's controls in the parsed form layout and moves each change in
 * one of two directions. Calls from the dialog class (SetText, SetCheck, Enable and the like)
 * change a control and tell the attached view by control index. Calls from the platform (the User*
 * methods) change a control and go to the dialog class through ControlNotify instead. Where a
 * change can alter an entry's validity, RefreshOk recomputes whether OK may be pressed and reports
 * only a change of that state. Controls are found by a linear search, so with duplicate
 * identifiers the first one wins.
 */
#include "uilang/zdialogbox.h"

#include <cmath>
#include <cstdio>

void ZDialogBox::Parse(std::string_view form) {
    // Without a measurer set, the default one lays the form out; okEnabled_ is assigned directly,
    // so no OkEnabledChanged reaches a view here.
    form_ = ReadFormText(form, measure_ ? *measure_ : ZUiDefaultTextMeasure());
    SetTitle(form_.title);
    okEnabled_ = !AnyEntryInvalid();
}

int ZDialogBox::FindControlIndex(uint16_t id) const {
    for (size_t i = 0; i < form_.controls.size(); ++i) {
        if (form_.controls[i].id == id) return int(i);
    }
    return -1;
}

const ZFormControl* ZDialogBox::FindControl(uint16_t id) const {
    const int index = FindControlIndex(id);
    return index < 0 ? nullptr : &form_.controls[size_t(index)];
}

ZFormControl* ZDialogBox::MutableControl(uint16_t id) {
    const int index = FindControlIndex(id);
    return index < 0 ? nullptr : &form_.controls[size_t(index)];
}

const ZFormRadioGroup* ZDialogBox::FindRadioGroup(uint16_t id) const {
    // Group numbers are searched across all groups before any member identifier, so an identifier
    // equal to some group's number resolves to that group.
    for (const ZFormRadioGroup& group : form_.groups) {
        if (group.number == id) return &group;
    }
    for (const ZFormRadioGroup& group : form_.groups) {
        for (size_t member : group.members) {
            if (form_.controls[member].id == id) return &group;
        }
    }
    return nullptr;
}

uint16_t ZDialogBox::GetRadio(uint16_t group) const {
    const ZFormRadioGroup* g = FindRadioGroup(group);
    if (!g) return 0;
    for (size_t member : g->members) {
        // The first checked member answers; an unknown group also gives 0.
        if (form_.controls[member].checked) return form_.controls[member].id;
    }
    return 0;
}

void ZDialogBox::SelectRadio(uint16_t id) {
    const ZFormControl* target = FindControl(id);
    if (!target || target->kind != ZFormControlKind::kRadioButton) return;
    const ZFormRadioGroup* g = FindRadioGroup(id);
    // A radio button outside any group is only checked; no other button is released.
    if (!g) {
        MutableControl(id)->checked = true;
        Changed(id);
        return;
    }
    for (size_t member : g->members) {
        ZFormControl& c = form_.controls[member];
        const bool on = c.id == id;
        // Only members whose state flips are reported, by their index in the control list rather
        // than by identifier.
        if (c.checked != on) {
            c.checked = on;
            if (View()) View()->ControlChanged(member);
        }
    }
}

bool ZDialogBox::GetCheck(uint16_t id) const {
    const ZFormControl* c = FindControl(id);
    return c && c->checked;
}

void ZDialogBox::SetCheck(uint16_t id, bool checked) {
    ZFormControl* c = MutableControl(id);
    if (!c) return;
    // Checking a radio button goes through SelectRadio to keep its group exclusive; unchecking one
    // only clears it.
    if (c->kind == ZFormControlKind::kRadioButton && checked) {
        SelectRadio(id);
        return;
    }
    c->checked = checked;
    Changed(id);
}

std::string ZDialogBox::GetText(uint16_t id) const {
    const ZFormControl* c = FindControl(id);
    return c ? c->text : std::string();
}

void ZDialogBox::SetText(uint16_t id, std::string_view text) {
    ZFormControl* c = MutableControl(id);
    if (!c) return;
    c->text.assign(text);
    if (c->kind == ZFormControlKind::kSpin) {
        bool ok = false;
        const double v = ZUiReal(text, &ok);
        // Text that does not parse leaves the spin value as it was; RefreshOk runs because the new
        // text may make the entry valid or invalid.
        if (ok) c->value = v;
    }
    Changed(id);
    RefreshOk();
}

int ZDialogBox::GetInt(uint16_t id) const {
    const ZFormControl* c = FindControl(id);
    if (!c) return 0;
    if (c->kind == ZFormControlKind::kScrollBar) return int(c->value);
    return ZUiNumber(c->text);
}

double ZDialogBox::GetReal(uint16_t id) const {
    const ZFormControl* c = FindControl(id);
    if (!c) return 0;
    if (c->kind == ZFormControlKind::kScrollBar) return c->value;
    return ZUiReal(c->text);
}

void ZDialogBox::Enable(uint16_t id, bool enabled) {
    ZFormControl* c = MutableControl(id);
    if (!c) return;
    c->enabled = enabled;
    Changed(id);
    // OK is rechecked because disabled fields are never invalid, so disabling a field with a bad
    // entry can enable OK.
    RefreshOk();
}

void ZDialogBox::SetToolTip(uint16_t id, std::string_view text) {
    ZFormControl* c = MutableControl(id);
    if (!c || c->toolTip == text) return;
    c->toolTip = std::string(text);
    Changed(id);
}

void ZDialogBox::Show(uint16_t id, bool visible) {
    ZFormControl* c = MutableControl(id);
    if (!c) return;
    c->visible = visible;
    Changed(id);
}

bool ZDialogBox::IsEnabled(uint16_t id) const {
    const ZFormControl* c = FindControl(id);
    return c && c->enabled;
}

bool ZDialogBox::AnyEntryInvalid() const {
    for (const ZFormControl& c : form_.controls) {
        if (ZFormEntryInvalid(c)) return true;
    }
    return false;
}

uint16_t ZDialogBox::FirstFocusControl() const {
    if (!form_.hasFirstFocus) return 0;
    const ZFormControl* c = FindControl(form_.firstFocus);
    // Static texts cannot take the focus, so naming one answers 0.
    return c && !c->IsStatic() ? c->id : 0;
}

void ZDialogBox::UserSetText(uint16_t id, std::string_view text) {
    ZFormControl* c = MutableControl(id);
    if (!c) return;
    c->text.assign(text);
    if (c->kind == ZFormControlKind::kSpin) {
        bool ok = false;
        const double v = ZUiReal(text, &ok);
        if (ok) c->value = v;
    }
    // The text came from the platform widget, so it is not reported back to the view; the dialog
    // class hears of it instead.
    ControlNotify(id, kFormNotifyChanged);
}

void ZDialogBox::UserSetCheck(uint16_t id, bool checked) {
    ZFormControl* c = MutableControl(id);
    if (!c) return;
    c->checked = checked;
    ControlNotify(id, kFormNotifyPressed);
}

void ZDialogBox::UserSelectRadio(uint16_t id) {
    SelectRadio(id);
    ControlNotify(id, kFormNotifyPressed);
}

void ZDialogBox::UserSetScroll(uint16_t id, int value) {
    ZFormControl* c = MutableControl(id);
    if (!c) return;
    // Clamped to the range, e.g. 15 with range 0 to 10 stores 10.
    c->value = std::fmin(std::fmax(double(value), c->minimum), c->maximum);
    ControlNotify(id, kFormNotifyChanged);
}

void ZDialogBox::UserPressButton(uint16_t id) {
    ControlNotify(id, kFormNotifyPressed);
}

void ZDialogBox::UserPressRowButton(int result) {
    // Validity is recomputed before OK is honoured; Cancel and any other result close at once
    // without asking OnOk.
    if (result == kMsgResultOk) {
        RefreshOk();
        if (!okEnabled_ || !OnOk()) return;
    }
    EndDialog(result);
}

void ZDialogBox::ControlNotify(uint16_t id, int code) {
    OnControlNotify(id, code);
    RefreshOk();
}

void ZDialogBox::RefreshOk() {
    const bool enabled = !AnyEntryInvalid();
    if (enabled == okEnabled_) return;
    okEnabled_ = enabled;
    if (View()) View()->OkEnabledChanged(enabled);
}

void ZDialogBox::Changed(uint16_t id) {
    const int index = FindControlIndex(id);
    // Unknown identifiers are ignored without a report.
    if (index >= 0 && View()) View()->ControlChanged(size_t(index));
}
