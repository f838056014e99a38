#pragma once
// ZThreadColourDialog: chooses the new colour of a thread of the colour table (command 702). The
// dialog shows its own copy of the chart's palette with the colour to be changed crossed out in
// red and the colours the chart uses framed in blue, a legend of both marks, a search field for
// thread codes and a status line with the chosen colour. OK is enabled once the user has chosen
// a cell by a click or by a search that finds its code; it hands back that cell's colour and code.
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/zdlg_selpalettedialog.h"
#include "palette/zcolourlist.h"
#include "view/zpalettewindow.h"
#include "uilang/zform.h"

class ZThreadColourDialog : public ZSelPaletteDialog {
public:
    static constexpr uint16_t kSearchId = 101;
    static constexpr int32_t kPaletteWidth = 480;
    static constexpr int32_t kPaletteHeight = 230;

    // `mainPalette` is the main window's palette window: its colours and raw code text are copied
    // into the dialog's own palette window.
    ZThreadColourDialog(const ZPaletteWindow& mainPalette, ZColour colourToChange, const std::vector<ZColour>& coloursInUse);

    void BuildForm() override;
    bool CanConfirm() const override { return chosen_; }

    // Where the legend, the palette window and the status line lie (known once the form is built).
    const ZRect& LegendRect() const { return legendRect_; }
    const ZRect& PaletteRect() const { return paletteRect_; }
    const ZRect& StatusRect() const { return statusRect_; }

    // The legend: glyph 0x2071 in blue for used colours, 0x2074 in red for the colour to change.
    ZStr Legend() const;
    ZStr StatusText() const { return status_; }

    // Looks a thread code up as the search field does (also called when its text changes).
    void Search(std::string_view code);

    ZColour ChosenColour() const { return palwin_.SelectedColour(); }
    std::string ChosenCode() const { return palwin_.SelectedCode(); }

protected:
    void OnControlNotify(uint16_t id, int code) override;

private:
    void CellClicked(const ZPaletteCell& cell) override;
    void SetChosen(bool chosen);

    bool chosen_ = false;
    ZStr status_;
    ZRect legendRect_, paletteRect_, statusRect_;
};

struct ZSelColourResult {
    bool ok = false;
    ZColour colour = 0;
    std::string code;  // the chosen cell's thread code
};
// Runs the dialog over the palette window's palette with the selected row's colour as the colour
// to be changed and the colour list's rows as the colours in use.
ZSelColourResult RunSelColourDialog(ZDialogRunner& runner, const ZPaletteWindow& mainPalette, ZColour colourToChange,
                                  const ZColourList& colourList);
