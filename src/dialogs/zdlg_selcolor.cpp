/*
 * Shows a colour-choosing dialog over a copy of the main palette in which the colour being changed
 * and the colours already in use are marked. The constructor preselects the first offered cell but
 * leaves nothing chosen. A cell click or a search text selects a cell, and SetChosen then decides
 * whether that selection counts as a choice, refreshing the status line and OK. RunSelColorDialog
 * gathers the in-use colours from the colour list and returns colour and code only when OK closed
 * the dialog with a choice.
 */
#include "dialogs/zdlg_selcolor.h"

#include "dialogs/zdlg_selpalette.h"
#include "lib/zlanguage.h"
#include "lib/zstrunicode.h"

ZDlg_SelColor::ZDlg_SelColor(const ZPalette& mainPalette, ZColor colourToChange,
                             const std::vector<ZColor>& coloursInUse)
    : colourToChange_(colourToChange) {
    CopyPaletteForDialog(mainPalette, kSelColorCellGeometry, palette_);
    MarkPaletteCells(palette_, colourToChange, coloursInUse);
    const ZPaletteCell first = FirstOfferedCell(palette_, colourToChange);
    // The preselected cell is only highlighted; chosen_ stays false, so OK is disabled and the
    // status shows no swatch.
    if (first.IsValid()) palette_.SelectCell(first.x, first.y);
    status_ = SelectedColourStatus(false, 0, {});
}

void ZDlg_SelColor::BuildForm() {
    ZSelFormBuilder form(Tr("色の選択", "Color Selection"));
    form.AddText(Tr("色を選択してください。", "Please select new color."));
    form.NewLine();
    legendRect_ = form.Reserve(kPaletteWidth, kSelTextLineHeight);
    form.Add(std::string("@SETTAB`70;LABEL`") + Tr("検索:", "Search") + ";EDIT``101`120;@FIRST`101;");
    form.NewLine();
    paletteRect_ = form.Reserve(kPaletteWidth, kPaletteHeight);
    statusRect_ = form.Reserve(kPaletteWidth, kSelTextLineHeight);
    Parse(form.Text());
    status_ = SelectedColourStatus(false, 0, {});
}

ZStr ZDlg_SelColor::Legend() const {
    ZStr legend = ZStrFromUtf8(Tr("凡例：", "e.g."));
    AppendColouredGlyph(legend, kSelGlyphUsed, 0xFF0000);
    legend.Append(ZStrFromUtf8(Tr(":使用済みの色  ", "Used Color  ")));
    AppendColouredGlyph(legend, kSelGlyphChanged, 0x0000FF);
    legend.Append(ZStrFromUtf8(Tr(":変更しようとしている色", ":Color to be changed")));
    return legend;
}

void ZDlg_SelColor::SetChosen(bool chosen) {
    // A request to choose with no selected cell still leaves nothing chosen and OK disabled.
    chosen_ = chosen && palette_.HasSelection();
    status_ = SelectedColourStatus(chosen_, palette_.SelectedColor(), palette_.SelectedCode());
    ChoiceChanged();
}

void ZDlg_SelColor::UserClickCell(int32_t x, int32_t y) {
    // The colour to be changed, a hidden code "0" and an empty cell cannot be chosen; the click
    // then leaves the choice as it was.
    if (!IsChoosableCell(palette_, x, y)) return;
    palette_.SelectCell(x, y);
    SetChosen(true);
}

void ZDlg_SelColor::Search(std::string_view code) {
    // An empty text names no thread (it would otherwise find the first empty cell).
    ZPaletteCell cell;
    // An exact code match is selected even when it cannot be chosen, but it counts as a choice
    // only when IsChoosableCell accepts it.
    if (!code.empty() && palette_.FindCellByCode(code, cell)) {
        palette_.SelectCell(cell.x, cell.y);
        SetChosen(IsChoosableCell(palette_, cell.x, cell.y));
        return;
    }
    // With no match, the selection falls back to the first coded cell and the choice is cleared,
    // so typing keeps a cell visible without enabling OK.
    if (palette_.FindFirstCodedCell(cell)) palette_.SelectCell(cell.x, cell.y);
    SetChosen(false);
}

void ZDlg_SelColor::OnControlNotify(uint16_t id, int code) {
    // Every change of the search text searches again.
    if (id == kSearchId && code == kFormNotifyChanged) Search(GetText(kSearchId));
}

ZSelColorResult RunSelColorDialog(ZDialogRunner& runner, const ZPalette& mainPalette, ZColor colourToChange,
                                  const ZListBox_Col& colourList) {
    std::vector<ZColor> inUse;
    inUse.reserve(size_t(colourList.Count()));
    // The in-use colours are collected in the list's row order.
    for (const ZLBItem_Col& row : colourList.Rows()) inUse.push_back(row.colour);
    ZForm<ZDlg_SelColor> form(mainPalette, colourToChange, inUse);
    ZSelColorResult result;
    result.ok = form.Run(runner) == kMsgResultOk && form.Dialog().CanConfirm();
    if (result.ok) {
        result.colour = form.Dialog().ChosenColour();
        result.code = form.Dialog().ChosenCode();
    }
    return result;
}
