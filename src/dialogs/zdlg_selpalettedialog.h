#pragma once
// ZSelPaletteDialog: what the choosing dialogs with a palette window share (the colour dialog and
// the cloth colour dialog's "DMC" tab): the palette window, the click on a cell as the window
// takes it, and the double click that chooses a cell and confirms at once.
#include <cstdint>

#include "dialogs/zdlg_selbase.h"
#include "lib/znotify.h"
#include "view/zpalettewindow.h"

class ZSelPaletteDialog : public ZSelDialogBase, private ZNotifyTarget {
public:
    ZSelPaletteDialog() { palwin_.SetParent(this); }
    ~ZSelPaletteDialog() override { palwin_.SetParent(nullptr); }

    // The dialog's palette window (its window adapter shows it and feeds it the mouse).
    ZPaletteWindow& PaletteWindow() { return palwin_; }
    const ZPalette& Palette() const { return palwin_.Palette(); }

    // A click on cell (x, y) as the palette window takes it: pressing selects a selectable cell,
    // releasing reports the click.
    void UserClickCell(int32_t x, int32_t y);

protected:
    // A click was released over the cell (which may be invalid or not choosable).
    virtual void CellClicked(const ZPaletteCell& cell) = 0;

    ZPaletteWindow palwin_;

private:
    // The palette window reports a click released over a cell (11) or a double click (12).
    void OnChildNotify(uint16_t code, uint16_t value) override;
};
