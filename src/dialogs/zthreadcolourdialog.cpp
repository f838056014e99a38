/*
 * Lets the user pick a new thread colour from a private copy of the main palette window. The
 * constructor copies the palette, marks the colour being changed and the colours in use, and
 * pre-selects a cell without choosing it. Clicks and searches in the code field decide `chosen_`
 * through SetChosen, which also rebuilds the status text. RunSelColourDialog collects the colour
 * list's colours, runs the form, and reads the chosen colour and code only when the dialog closed
 * with OK and a choice stands.
 */
#include "dialogs/zthreadcolourdialog.h"

#include "dialogs/zdlg_selpalette.h"
#include "lib/zlanguage.h"
#include "lib/zstrunicode.h"

ZThreadColourDialog::ZThreadColourDialog(const ZPaletteWindow& mainPalette, ZColour colourToChange,
                             const std::vector<ZColour>& coloursInUse) {
    palwin_.CopyPaletteFrom(mainPalette, kDialogCellGeometry);
    palwin_.MarkCells(colourToChange, coloursInUse);
    const ZPaletteCell first = FirstOfferedCell(palwin_.Palette(), colourToChange);
    // A cell is highlighted from the start, but `chosen_` stays false, so OK waits for a click or
    // a successful search.
    if (first.IsValid()) palwin_.SelectCell(first.x, first.y, true);
    // Until BuildForm runs, the status line shows that nothing is chosen.
    status_ = SelectedColourStatus(false, 0, {});
}

void ZThreadColourDialog::BuildForm() {
    ZSelFormBuilder form(Tr("色の選択", "Color Selection"));
    form.AddText(Tr("色を選択してください。", "Please select new color."));
    form.NewLine();
    // The reservations run top to bottom: legend line, search row, palette, status line. The
    // rectangles are only valid after this method has run.
    legendRect_ = form.Reserve(kPaletteWidth, kSelTextLineHeight);
    // The edit control gets id 101, the same value as kSearchId, which OnControlNotify listens
    // for.
    form.Add(std::string("@SETTAB`70;LABEL`") + Tr("検索:", "Search") + ";EDIT``101`120;@FIRST`101;");
    form.NewLine();
    paletteRect_ = form.Reserve(kPaletteWidth, kPaletteHeight);
    statusRect_ = form.Reserve(kPaletteWidth, kSelTextLineHeight);
    Parse(form.Text());
    // The status is recomputed after Parse, so it reflects any selection state at build time.
    status_ = SelectedColourStatus(chosen_, ChosenColour(), ChosenCode());
}

ZStr ZThreadColourDialog::Legend() const {
    ZStr legend = ZStrFromUtf8(Tr("凡例：", "e.g."));
    AppendColouredGlyph(legend, kSelGlyphUsed, 0xFF0000);
    legend.Append(ZStrFromUtf8(Tr(":使用済みの色  ", "Used Color  ")));
    AppendColouredGlyph(legend, kSelGlyphChanged, 0x0000FF);
    legend.Append(ZStrFromUtf8(Tr(":変更しようとしている色", ":Color to be changed")));
    return legend;
}

void ZThreadColourDialog::SetChosen(bool chosen) {
    // A request to choose is dropped while the palette window has no selection, so CanConfirm
    // never enables OK on an empty selection.
    chosen_ = chosen && palwin_.HasSelection();
    status_ = SelectedColourStatus(chosen_, ChosenColour(), ChosenCode());
    ChoiceChanged();
}

void ZThreadColourDialog::CellClicked(const ZPaletteCell& cell) {
    if (!cell.IsValid()) return;
    if (IsChoosableCell(Palette(), cell.x, cell.y)) {
        // The cell counts as chosen only if the palette window actually selected the clicked cell.
        // A click that left another selection in place clears the choice.
        SetChosen(palwin_.Selected() == cell);
    } else if (palwin_.Selected() == cell) {
        // The palette window selected a cell without a thread: nothing is chosen now.
        SetChosen(false);
    }
    // The colour to be changed and a hidden code "0" are not selected: the choice stays.
}

void ZThreadColourDialog::Search(std::string_view code) {
    const bool found = palwin_.Search(code);
    const ZPaletteCell cell = palwin_.Selected();
    // Both conditions are needed: a search that finds nothing, or one that lands on a cell that
    // cannot be chosen, clears the choice.
    SetChosen(found && IsChoosableCell(Palette(), cell.x, cell.y));
}

void ZThreadColourDialog::OnControlNotify(uint16_t id, int code) {
    // Every edit of the search text triggers a new look-up. Notifications from other controls are
    // ignored.
    if (id == kSearchId && code == kFormNotifyChanged) Search(GetText(kSearchId));
}

ZSelColourResult RunSelColourDialog(ZDialogRunner& runner, const ZPaletteWindow& mainPalette, ZColour colourToChange,
                                  const ZColourList& colourList) {
    std::vector<ZColour> inUse;
    inUse.reserve(size_t(colourList.Count()));
    for (const ZColourListRow& row : colourList.Rows()) inUse.push_back(row.colour);
    ZForm<ZThreadColourDialog> form(mainPalette, colourToChange, inUse);
    ZSelColourResult result;
    // Confirming is not enough on its own; without a chosen cell the result stays not ok, with
    // colour 0 and an empty code.
    result.ok = form.Run(runner) == kMsgResultOk && form.Dialog().CanConfirm();
    if (result.ok) {
        result.colour = form.Dialog().ChosenColour();
        result.code = form.Dialog().ChosenCode();
    }
    return result;
}
