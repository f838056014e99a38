#pragma once
// ZMarkDialog: chooses a new mark for a thread of the colour table. The list holds every mark
// of the mark sequence that no entry of the mark table uses, as its sequence number and its
// label; OK hands back the sequence number of the chosen row.
#include "dialogs/zdlg_selbase.h"
#include "dialogs/zdlg_sellist.h"
#include "palette/zmarktable.h"
#include "uilang/zform.h"

class ZMarkDialog : public ZSelDialogBase {
public:
    static constexpr int32_t kListWidth = 240;
    static constexpr int32_t kListHeight = 270;

    explicit ZMarkDialog(const ZMarkTable& marks);

    void BuildForm() override;
    bool CanConfirm() const override { return list_.Selected() >= 0; }

    const ZSelList& List() const { return list_; }
    // Where the list lies in the dialog (known once the form is built).
    const ZRect& ListRect() const { return listRect_; }

    // The user chose a row (-1: none).
    void UserSelectRow(int row);
    // The sequence number (1 .. 228) of the chosen mark, 0 when none is chosen.
    int SelectedMarkNumber() const;

private:
    ZSelList list_;
    ZRect listRect_;
};

struct ZSelMarkResult {
    bool ok = false;
    int markNumber = 0;  // 1 .. 228 when ok
};
// Runs the dialog over the chart's mark table (command 701).
ZSelMarkResult RunSelMarkDialog(ZDialogRunner& runner, const ZMarkTable& marks);
