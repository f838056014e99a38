/*
 * Routes palette clicks, both direct calls and notifications from the palette window, to the
 * derived dialog's CellClicked, and turns a double click into OK.
 */
#include "dialogs/zdlg_selpalettedialog.h"

#include "dialogs/zdlg_selpalette.h"
#include "lib/zplatform.h"

void ZSelPaletteDialog::UserClickCell(int32_t x, int32_t y) {
    // Cells outside the palette are ignored. A cell that cannot be selected is still reported, so
    // CellClicked must check the cell itself.
    if (!Palette().Contains(x, y)) return;
    if (palwin_.IsSelectable(x, y)) palwin_.SelectCell(x, y, false);
    CellClicked(ZPaletteCell{x, y});
}

void ZSelPaletteDialog::OnChildNotify(uint16_t code, uint16_t /*value*/) {
    if (code == kPalNotifyCellClicked) CellClicked(palwin_.ClickedCell());
    // A double click on a cell chooses it and confirms at once.
    if (code == kPalNotifyEnsureInTable) {
        const ZPaletteCell cell = palwin_.ClickedCell();
        CellClicked(cell);
        // A double click confirms only when the clicked cell is choosable, is the window's
        // selection and CanConfirm holds, so a double click on a blank cell does not close the
        // dialog.
        if (cell.IsValid() && IsChoosableCell(Palette(), cell.x, cell.y) && palwin_.Selected() == cell &&
            CanConfirm())
            UserPressRowButton(kMsgResultOk);
    }
}
