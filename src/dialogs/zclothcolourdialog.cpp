/*
 * Lets the user choose a chart's cloth colour either from a list of built-in colours or from a
 * cell of a loaded palette. The constructor fills the list and shows the incoming choice, either
 * as a selected row or, for kClothFromDmc, as the palette tab with the matching cell selected.
 * UserSelectRow and CellClicked both overwrite the shared chosen_, index_, colour_ and name_,
 * clear the other side's selection, and call ChoiceChanged so OK follows CanConfirm.
 * RunSelBackColourDialog loads the palette, runs the form and copies the choice out only on OK.
 */
#include "dialogs/zclothcolourdialog.h"

#include <utility>

#include "dialogs/zdlg_selpalette.h"
#include "lib/zlanguage.h"
#include "palette/zcloth.h"
#include "palette/zpaletteinfo.h"
#include "palette/zpaletteload.h"

// The palette is installed first, so the later ClearSelection and SelectByColour act on it. Each
// row's text begins with "\n", which leaves the swatch column empty and puts the name in the
// second column; the row's value is its built-in index.
ZClothColourDialog::ZClothColourDialog(int clothIndex, ZColour clothColour, const std::string& clothName,
                                       ZPalette dmc) {
    palwin_.SetPalette(std::move(dmc));
    list_.SetColumns(
        {{"Col", 50, kAlignCentre, ZSelCellKind::kSwatch}, {"Name", 114, kAlignLeft, ZSelCellKind::kText}});
    for (int index = 0; index < kClothColourCount; ++index) {
        std::string name;
        ZColour colour = 0;
        GetClothColour(index, name, colour);
        ZSelListRow row;
        row.text = ZStr("\n" + name);
        row.colour = colour;
        row.value = index;
        list_.AddRow(std::move(row));
    }
    palwin_.ClearSelection();
    // Any other index leaves nothing chosen, so OK stays disabled until the user picks.
    if (clothIndex >= 0 && clothIndex < kClothColourCount) {
        UserSelectRow(clothIndex);
    } else if (clothIndex == kClothFromDmc) {
        tab_ = kTabDmc;
        chosen_ = true;
        index_ = kClothFromDmc;
        colour_ = clothColour;
        name_ = clothName;
        std::string code;
        // A chart that lost the name of its thread cloth gets it back from the palette.
        if (palwin_.SelectByColour(clothColour, true, &code) && name_.empty()) name_ = DmcClothName(code);
    }
}

void ZClothColourDialog::BuildForm() {
    ZSelFormBuilder form(Tr("背景色の設定", "Back Color Setting"));
    tabsRect_ = form.Reserve(kTabsWidth, kTabsHeight);
    statusRect_ = form.Reserve(kTabsWidth, kSelTextLineHeight);
    Parse(form.Text());
}

ZStr ZClothColourDialog::StatusText() const {
    return SelectedColourStatus(chosen_, colour_, name_);
}

void ZClothColourDialog::UserSelectTab(int tab) {
    if (tab == kTabStandard || tab == kTabDmc) tab_ = tab;
}

void ZClothColourDialog::UserSelectRow(int row) {
    std::string name;
    ZColour colour = 0;
    // An out-of-range row, or a value GetClothColour rejects, leaves the current choice untouched.
    if (row < 0 || row >= list_.Count() || !GetClothColour(list_.Row(row).value, name, colour)) return;
    list_.Select(row);
    palwin_.ClearSelection();
    chosen_ = true;
    index_ = list_.Row(row).value;
    colour_ = colour;
    name_ = name;
    ChoiceChanged();
}

void ZClothColourDialog::CellClicked(const ZPaletteCell& cell) {
    // A cell without a thread gives no cloth colour; the choice stays what it was.
    if (!cell.IsValid() || !IsChoosableCell(Palette(), cell.x, cell.y) || palwin_.Selected() != cell) return;
    // Clearing the list row keeps only one side showing the choice.
    list_.Select(-1);
    chosen_ = true;
    index_ = kClothFromDmc;
    colour_ = palwin_.SelectedColour();
    name_ = DmcClothName(palwin_.SelectedCode());
    ChoiceChanged();
}

ZSelBackColourResult RunSelBackColourDialog(ZDialogRunner& runner, int clothIndex, ZColour clothColour,
                                          const std::string& clothName, const std::string& dataFilePath,
                                          int* dmcStatus) {
    ZPalette dmc;
    // The palette is passed on even when loading failed; the status is stored before the dialog
    // runs.
    const ZPaletteLoadStatus status = LoadPalette(kPaletteDmc, dataFilePath, &dmc, nullptr);
    if (dmcStatus) *dmcStatus = int(status);
    ZForm<ZClothColourDialog> form(clothIndex, clothColour, clothName, std::move(dmc));
    ZSelBackColourResult result;
    // The choice is read only when OK closed the dialog and a choice exists.
    result.ok = form.Run(runner) == kMsgResultOk && form.Dialog().CanConfirm();
    if (result.ok) {
        result.index = form.Dialog().ChosenIndex();
        result.colour = form.Dialog().ChosenColour();
        result.name = form.Dialog().ChosenName();
    }
    return result;
}
