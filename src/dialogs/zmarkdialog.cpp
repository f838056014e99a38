/*
 * Lists every mark of the mark sequence that the table does not yet use, and on OK reports the
 * chosen row's sequence number. The constructor builds the rows, BuildForm reserves the list area,
 * UserSelectRow passes selection changes to the base dialog, and RunSelMarkDialog reads the number
 * after the form closes.
 */
#include "dialogs/zmarkdialog.h"

#include "lib/zlanguage.h"
#include "lib/zstrunicode.h"
#include "palette/zcolourlistrow.h"

ZMarkDialog::ZMarkDialog(const ZMarkTable& marks) {
    list_.SetColumns(
        {{"No.", 40, kAlignCentre, ZSelCellKind::kText}, {"Mark", 50, kAlignLeft, ZSelCellKind::kStyled}});
    for (int number = 1; number <= kMarkSequenceLength; ++number) {
        const ZMark mark = MarkSequenceMark(number);
        // A mark in use gets no row, so row positions differ from sequence numbers; the value
        // keeps the number.
        if (marks.MarkInUse(mark)) continue;
        ZSelListRow row;
        row.text = ZStr(std::to_string(number) + "\n");
        row.text.Append(MarkLabel(mark));
        row.value = number;
        list_.AddRow(std::move(row));
    }
}

void ZMarkDialog::BuildForm() {
    ZSelFormBuilder form(Tr("マークの選択", "Mark Selection"));
    form.AddText(Tr("マークを選択してください。", "Please select new mark."));
    form.NewLine();
    listRect_ = form.Reserve(kListWidth, kListHeight);
    Parse(form.Text());
}

void ZMarkDialog::UserSelectRow(int row) {
    if (list_.Select(row)) ChoiceChanged();
}

int ZMarkDialog::SelectedMarkNumber() const {
    const int row = list_.Selected();
    return row < 0 ? 0 : list_.Row(row).value;
}

ZSelMarkResult RunSelMarkDialog(ZDialogRunner& runner, const ZMarkTable& marks) {
    ZForm<ZMarkDialog> form(marks);
    ZSelMarkResult result;
    result.ok = form.Run(runner) == kMsgResultOk && form.Dialog().CanConfirm();
    if (result.ok) result.markNumber = form.Dialog().SelectedMarkNumber();
    return result;
}
