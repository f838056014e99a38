#pragma once
// The chart dialog of the import command: the chart information of a new chart (ZChartSettingsDialog in
// import mode) and the settings of the conversion below it: the method (classic colour division
// or the perceptual choice of exactly N threads), dithering (command 610's switch, "Dithering" in
// "[Default]") and the clean-up of single stitches. The method and the clean-up are remembered in
// "[Image]" ("Method", "Cleanup").
//
// The dialog also carries what its live preview needs: the cut-down picture and a way to get a
// palette's colours. Every change of a field reaches the preview listener.
#include <functional>

#include "dialogs/zchartsettingsdialog.h"
#include "import/zimportpipeline.h"

class ZDIB;

enum ZImportDialogControl : uint16_t {
    kIdMethodGroup = 905,  // 904 is the chart dialog's bead layout group
    kIdClassic = 141,
    kIdPerceptual = 142,
    kIdDithering = 143,
    kIdCleanup = 144,
};

class ZImportPictureDialog : public ZChartSettingsDialog {
public:
    using CandidateSource = std::function<bool(int paletteId, ZColourItems& candidates, ZColourItems& threads)>;

    // `pictureW` x `pictureH` is the picture's real size; `dithering` the switch's state now.
    ZImportPictureDialog(ZChart& doc, int pictureW, int pictureH, bool dithering);

    void BuildForm() override;

    // The conversion settings the fields hold (candidates and progress not set).
    ZColourReduction Reduction() const;
    // The chart size in cells the fields hold, each limited to 1 .. 500.
    int CellsWidth() const;
    int CellsHeight() const;
    // The palette the radio buttons choose (1 DMC, 2 Danish Flower Thread).
    int PaletteChoice() const;

    void SetPreviewSource(const ZDIB* picture, CandidateSource candidates) {
        previewPicture_ = picture;
        candidates_ = std::move(candidates);
    }
    const ZDIB* PreviewPicture() const { return previewPicture_; }
    const CandidateSource& Candidates() const { return candidates_; }
    // Called after every change of a field (the preview follows).
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

    // The form lines of the conversion settings (UTF-8, interface language 1 or 2).
    static std::string SettingsFormText(int language);

protected:
    std::string ComposeForm() const override;
    void OnControlNotify(uint16_t id, int code) override;
    bool OnOk() override;

private:
    bool dithering_;
    const ZDIB* previewPicture_ = nullptr;
    CandidateSource candidates_;
    std::function<void()> listener_;
};
