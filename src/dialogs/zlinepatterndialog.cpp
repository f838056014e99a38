/*
 * Builds a list of the line pattern table's entries, marks the row that matches the current
 * pattern, and on OK reports the entry number stored in the selected row. The constructor fills
 * the list, BuildForm places it, UserSelectRow passes selection changes to the base dialog, and
 * RunSelLinePatDialog reads the result after the form closes.
 */
#include "dialogs/zlinepatterndialog.h"

#include "lib/zlanguage.h"

ZLinePatternDialog::ZLinePatternDialog(const ZLinePattern& current) {
    list_.SetColumns({{"No.", 40, kAlignRight, ZSelCellKind::kText},
                      {"Pattern", 130, kAlignLeft, ZSelCellKind::kLinePattern}});
    list_.SetRowHeight(kRowHeight);
    for (int entry = 0; entry < kLinePatternCount; ++entry) {
        ZLinePattern pattern;
        // An entry the lookup rejects gets no row, so row positions can differ from entries; the
        // row's value keeps the entry.
        if (!LookUpLinePattern(entry, pattern)) continue;
        ZSelListRow row;
        row.text = ZStr(LinePatternListText(entry));
        // Table entry 0 is stored as 1, and so on.
        row.value = entry + 1;
        list_.AddRow(std::move(row));
        if (pattern == current) list_.Select(list_.Count() - 1);
    }
}

void ZLinePatternDialog::BuildForm() {
    ZSelFormBuilder form(Tr("線種の選択", "Line Pattern Selection"));
    form.AddText(Tr("線種を選択してください。", "Please select new line pattern."));
    form.NewLine();
    listRect_ = form.Reserve(kListWidth, kListHeight);
    Parse(form.Text());
}

void ZLinePatternDialog::UserSelectRow(int row) {
    if (list_.Select(row)) ChoiceChanged();
}

int ZLinePatternDialog::SelectedEntryNumber() const {
    const int row = list_.Selected();
    return row < 0 ? 0 : list_.Row(row).value;
}

ZSelLinePatResult RunSelLinePatDialog(ZDialogRunner& runner, const ZLinePattern& current) {
    ZForm<ZLinePatternDialog> form(current);
    ZSelLinePatResult result;
    result.ok = form.Run(runner) == kMsgResultOk && form.Dialog().CanConfirm();
    if (result.ok) result.entryNumber = form.Dialog().SelectedEntryNumber();
    return result;
}
