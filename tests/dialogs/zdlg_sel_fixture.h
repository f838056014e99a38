#pragma once
// Shared pieces of the choosing-dialog tests: a small palette with every kind of cell, and a
// runner that plays a script against a dialog instead of showing it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/zdib.h"
#include "lib/zstr.h"
#include "palette/palette_fixture.h"
#include "palette/zpalette.h"
#include "view/zpalettewindow.h"
#include "uilang/zform.h"

namespace seltest {

constexpr ZColour kRed = 0x0000FF;
constexpr ZColour kGreen = 0x00FF00;
constexpr ZColour kBlue = 0xFF0000;
constexpr ZColour kGrey = 0x808080;
constexpr ZColour kYellow = 0x00FFFF;
constexpr ZColour kBrown = 0x123456;

// 3 x 4 cells, column by column:
//   (0,0) white "B5200"   (0,1) red "321"      (0,2) green "0"   (0,3) blue "820"
//   (1,0) grey "414"      (1,1) yellow "444|!"  (1,2) brown ""    (1,3) red again "666"
//   column 2: white cells without codes (the code text runs out).
inline const char* SmallPaletteCodes() {
    return "# comment\nB5200\n321\n0\n820\n414\n444|!\n\n666";
}

inline ZDIB SmallPaletteImage() {
    return palettetest::ColumnImage(3, 4,
                                    {0xFFFFFF, kRed, kGreen, kBlue, kGrey, kYellow, kBrown, kRed, 0xFFFFFF,
                                     0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
}

inline ZPalette SmallPalette() {
    ZPalette palette;
    palette.SetColourImage(SmallPaletteImage());
    palette.SetCodeText(SmallPaletteCodes());
    palette.SetGeometry(kLoadedCellGeometry);
    return palette;
}

// A palette window showing the small palette, as the main window's would.
inline std::unique_ptr<ZPaletteWindow> SmallPaletteWindow() {
    auto window = std::make_unique<ZPaletteWindow>();
    window->SetPalette(SmallPalette());
    return window;
}

// A dialog window stand-in: remembers what the logic told it.
class RecordingView : public ZDialogView {
public:
    void ControlChanged(size_t) override {}
    void OkEnabledChanged(bool enabled) override {
        okEnabled = enabled;
        ++okReports;
    }
    void CloseWith(int result) override { closedWith = result; }

    // The window starts with OK disabled when the dialog opens without a choice.
    bool okEnabled = false;
    int okReports = 0;
    int closedWith = 0;
};

// Runs a script against the dialog; the dialog ends with the result it closed with, or Cancel
// when the script leaves it open.
class ScriptRunner : public ZDialogRunner {
public:
    explicit ScriptRunner(std::function<void(ZDialogBox&, RecordingView&)> script)
        : script_(std::move(script)) {}
    int RunModal(ZDialogBox& dialog) override {
        RecordingView view;
        dialog.AttachView(&view);
        script_(dialog, view);
        dialog.AttachView(nullptr);
        return view.closedWith != 0 ? view.closedWith : kMsgResultCancel;
    }

private:
    std::function<void(ZDialogBox&, RecordingView&)> script_;
};

// The runs of a styled text as (kind, bytes) pairs, for readable comparisons.
inline std::vector<std::pair<int, std::string>> RunsOf(const ZStr& text) {
    std::vector<std::pair<int, std::string>> runs;
    for (const ZStrRun& run : text.Runs()) runs.emplace_back(run.kind, std::string(run.bytes));
    return runs;
}

}  // namespace seltest
