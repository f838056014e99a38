#pragma once
// ZClothColourDialog: chooses the cloth colour of a chart (command 309, "Sheet Color"). Tab
// "Std." lists the built-in cloth colours 0 .. 7; tab "DMC" shows the DMC palette, whose cells
// give cloth colour index 255 with the cell's colour and the name code + " (DMC)". The dialog
// opens with the chart's cloth colour chosen; OK hands back index, colour and name.
#include <string>

#include "dialogs/zdlg_selpalettedialog.h"
#include "dialogs/zdlg_sellist.h"
#include "view/zpalettewindow.h"
#include "uilang/zform.h"

class ZClothColourDialog : public ZSelPaletteDialog {
public:
    enum Tab : int { kTabStandard = 0, kTabDmc = 1 };
    static constexpr int32_t kTabsWidth = 480;
    static constexpr int32_t kTabsHeight = 260;

    // The chart's cloth colour: its index (0 .. 7 or 255), colour and name (UTF-8). `dmc` is the
    // DMC palette (empty when it could not be loaded: the tab then shows nothing to choose).
    ZClothColourDialog(int clothIndex, ZColour clothColour, const std::string& clothName, ZPalette dmc);

    void BuildForm() override;
    bool CanConfirm() const override { return chosen_; }

    const ZSelList& List() const { return list_; }
    int ActiveTab() const { return tab_; }
    // Where the tabs and the status line lie (known once the form is built).
    const ZRect& TabsRect() const { return tabsRect_; }
    const ZRect& StatusRect() const { return statusRect_; }
    ZStr StatusText() const;

    void UserSelectTab(int tab);
    // A row of the built-in colours was chosen.
    void UserSelectRow(int row);

    int ChosenIndex() const { return index_; }
    ZColour ChosenColour() const { return colour_; }
    const std::string& ChosenName() const { return name_; }

private:
    void CellClicked(const ZPaletteCell& cell) override;

    ZSelList list_;
    int tab_ = kTabStandard;
    bool chosen_ = false;
    int index_ = 0;
    ZColour colour_ = 0;
    std::string name_;
    ZRect tabsRect_, statusRect_;
};

struct ZSelBackColourResult {
    bool ok = false;
    int index = 0;  // 0 .. 7 built-in, 255 a DMC thread
    ZColour colour = 0;
    std::string name;  // UTF-8, as the built-in names are
};
// Runs the dialog with the chart's cloth colour. The DMC palette is read from the palette data
// file; when it cannot be read the DMC tab stays empty and *dmcStatus says why (0 for success).
ZSelBackColourResult RunSelBackColourDialog(ZDialogRunner& runner, int clothIndex, ZColour clothColour,
                                          const std::string& clothName, const std::string& dataFilePath,
                                          int* dmcStatus = nullptr);
