#pragma once
// ZLinePatternDialog: chooses the line pattern of a thread. The list shows the 15 entries of the
// line pattern table with their list texts and pictures; the entry of the thread's current
// pattern starts selected. OK hands back the chosen entry number, counting from 1.
#include "dialogs/zdlg_selbase.h"
#include "dialogs/zdlg_sellist.h"
#include "palette/zlinepattern.h"
#include "uilang/zform.h"

class ZLinePatternDialog : public ZSelDialogBase {
public:
    static constexpr int32_t kListWidth = 240;
    static constexpr int32_t kListHeight = 170;
    // Rows carry the list text above the picture of the line.
    static constexpr int32_t kRowHeight = 30;

    explicit ZLinePatternDialog(const ZLinePattern& current);

    void BuildForm() override;
    bool CanConfirm() const override { return list_.Selected() >= 0; }

    const ZSelList& List() const { return list_; }
    const ZRect& ListRect() const { return listRect_; }

    void UserSelectRow(int row);
    // The chosen entry number from 1 (1 .. 15), 0 when none is chosen.
    int SelectedEntryNumber() const;

private:
    ZSelList list_;
    ZRect listRect_;
};

struct ZSelLinePatResult {
    bool ok = false;
    int entryNumber = 0;  // 1 .. 15 when ok
};
// Runs the dialog for a thread whose line pattern is `current` (command 703).
ZSelLinePatResult RunSelLinePatDialog(ZDialogRunner& runner, const ZLinePattern& current);
