#pragma once
// ZChartSettingsDialog: the one dialog that asks for the information of a new chart (mode 0), of a chart
// made from a picture (mode 1), and shows and changes the information of the open chart (mode 2).
// It converts between the chart's size in stitches and its size on the cloth in centimetres, and
// remembers the values entered last in the settings section "[Image]".
#include <cstdint>
#include <string>
#include <utility>

#include "dialogs/zsizearith.h"
#include "uilang/zdialogbox.h"

class ZChart;
class ZDialogRunner;
class ZIniFile;

enum ZNewImageMode : int {
    kNewImageNewChart = 0,
    kNewImageImport = 1,
    kNewImageChartInfo = 2,
};

// Control identifiers of the form.
enum ZNewImageControl : uint16_t {
    kNiAida = 101,
    kNiLinen = 102,
    kNiThreadsPerStitch = 103,
    kNiCountH = 104,
    kNiPerCentimetre = 105,
    kNiPerInch = 106,
    kNiSeparateVertical = 107,
    kNiCountV = 108,
    kNiSizeSummary = 110,  // mode 2
    kNiWidthCm = 120,
    kNiWidth = 121,
    kNiPictureWidth = 122,
    kNiHeightCm = 125,
    kNiHeight = 126,
    kNiPictureHeight = 127,
    kNiDmc = 130,  // mode 2: the palette name
    kNiDanishFlowerThread = 131,
    kNiDelica = 132,
    kNiTohoBest = 133,
    kNiBeadGrid = 134,     // bead layout: straight grid, then shifted columns, shifted rows
    kNiBeadColumns = 135,
    kNiBeadRows = 136,
    kNiRealBeads = 137,
    kNiColours = 140,  // mode 1: colours for the conversion; mode 2: the colour count text
    kNiTitle = 150,
    kNiPassword = 152,
    kNiClothName = 161,
    kNiCreated = 162,
    kNiUpdated = 163,
    kNiClothGroup = 901,
    kNiUnitGroup = 902,
    kNiPaletteGroup = 903,
    kNiBeadLayoutGroup = 904,
};

// Limits of the new chart's size and of the colours a picture is reduced to.
constexpr int kNewImageMaxSize = 500;
constexpr int kNewImageMaxImportSide = 300;
constexpr int kNewImageMaxColours = 228;
constexpr int kNewImageDefaultColours = 16;  // an entry below 1 gives this

// The values of "[Image]" as the dialog uses them, each replaced by its default when it is
// missing or out of range.
struct ZImageSettings {
    int width = 20;                   // "LastSize_W", 1..500
    int height = 30;                  // "LastSize_H", 1..500
    bool heightStored = false;        // "LastSize_H" holds a valid height
    double widthCm = 8;               // "LastSize_RW", above 0 and at most 500
    double heightCm = 10;             // "LastSize_RH"
    int colours = 32;                 // "Colors", 1..228
    std::string author;               // "Author" (kept, not shown)
    bool danishFlowerThread = false;  // "Palette" = "2"
    int paletteId = 1;                // "Palette": "1" DMC, "2" Danish Flower Thread, "20", "21" beads
    int beadLayout = 0;               // "BeadLayout": 0 straight grid, 1 shifted columns, 2 shifted rows
    bool realBeads = false;           // "RealBeads" = "1"
    bool aida = false;                // "SheetType" = "1"
    double countH = 28;               // "CTPI_H", above 0 and at most 1000
    double countV = 0;                // "CTPI_V", 0 when none
    int unit = kCountPerInch;         // "UNIT": "0" per centimetre, anything else per inch
    std::string clothName;            // "ClothName", UTF-8
};

ZImageSettings ReadImageSettings(const ZIniFile& store);

// The palettes the dialog offers and their radio buttons, in order.
inline constexpr std::pair<int, uint16_t> kPaletteControls[] = {
    {1, kNiDmc}, {2, kNiDanishFlowerThread}, {20, kNiDelica}, {21, kNiTohoBest}};
bool IsBeadPalette(int paletteId);
uint16_t PaletteControl(int paletteId);

class ZChartSettingsDialog : public ZDialogBox {
public:
    // Modes 0 and 1: `pictureW` x `pictureH` is the picture to import (mode 1). Mode 2: the
    // chart's total stitch count, colour count and palette name (UTF-8) are shown.
    ZChartSettingsDialog(int mode, ZChart& doc, int pictureW = 0, int pictureH = 0, int stitchCount = 0,
                  int colourCount = 0, std::string paletteName = {});

    // The form text of a mode in a language (1 Japanese, 2 English); UTF-8.
    static std::string FormText(int mode, int language, int pictureW, int pictureH);

    // Reads the form in the interface language and fills the fields from "[Image]" (modes 0
    // and 1) or from the chart (mode 2).
    void BuildForm() override;

    int Mode() const { return mode_; }

    // After OK in modes 0 and 1: the palette identifier chosen (1 DMC, 2 Danish Flower Thread),
    // the colours for the conversion (mode 1, 1..228; 0 in mode 0), whether the new chart's
    // planes were made.
    int ChosenPaletteId() const { return paletteId_; }
    int ChosenColours() const { return colours_; }
    bool ChartMade() const { return chartMade_; }
    // After OK in mode 2: whether the chart information changed.
    bool InfoChanged() const { return infoChanged_; }

    // Mode 2: the chart's thread use total ("118.3 m, 5 skeins"), shown after the colour count.
    void SetThreadUseText(std::string text) { threadUseText_ = std::move(text); }

    // The counts the fields hold now, as the size arithmetic uses them.
    ZClothCounts Counts() const;
    // Mode 2's size summary: "W" + "w x " + "H" + "h  :  N Ct.  :  x.xx cm x y.yy cm".
    std::string SizeSummary() const;

protected:
    void OnControlNotify(uint16_t id, int code) override;
    bool OnOk() override;
    // The form text BuildForm reads: FormText of the mode, picture size and interface language.
    virtual std::string ComposeForm() const;

private:
    void FieldChanged(uint16_t id);
    int ChosenPaletteFromRadio() const;
    // The bead layout and real-beads choices apply to the bead palettes only.
    void EnableBeadChoices();
    void OpenNewChart();
    void OpenChartInfo();
    bool OkNewChart();
    bool OkChartInfo();
    void SetInt(uint16_t id, int value);
    // The centimetre fields show two decimals but keep the value they were computed with, so that
    // converting back to stitches loses nothing to the rounding (300 stitches on Aida 18 per inch
    // are 42.33 cm shown, 42.3333... kept). Typing into the field replaces the kept value.
    void SetCm(uint16_t id, double cm);
    double Cm(uint16_t id) const;
    // Whether the field's text reads as a number.
    bool HoldsNumber(uint16_t id) const;
    // Text for the chart information: the entered text, or the chart's own bytes when the entry
    // still shows them unchanged.
    std::string StoredText(uint16_t id, const std::string& shownUtf8, const std::string& storedBytes) const;

    int mode_;
    ZChart& doc_;
    int pictureW_, pictureH_;
    int stitchCount_, colourCount_;
    std::string paletteName_;
    std::string threadUseText_;

    struct ExactCm {
        std::string shown;
        double value = 0;
    };
    ExactCm widthCm_, heightCm_;

    // What mode 2 showed of the chart's texts, to keep their bytes when they are not edited.
    std::string shownTitle_, shownClothName_;

    int paletteId_ = 1;
    int colours_ = 0;
    bool chartMade_ = false;
    bool infoChanged_ = false;
};

// Commands 101 and 105: runs the dialog in mode 0 (import false) or 1 and, on OK, fills the chart
// information and makes the empty chart of the entered size. `colourCount` receives the colours
// for the conversion (mode 1; 0 in mode 0), `paletteId` the palette to select (1 DMC, 2 Danish
// Flower Thread); the caller selects it and refreshes the command states. False on Cancel
// (nothing changed) or when the chart's planes could not be made.
bool NewChartDialog(ZDialogRunner& runner, ZChart& doc, bool import, int pictureW, int pictureH,
                    int& colourCount, int& paletteId);

// Command 601 on an editable chart: runs the dialog in mode 2. True when OK changed the chart
// information: the caller then applies the magnification again (the vertical scale follows the
// counts), redraws and marks the chart modified. `colourCount` is the colour list's row counter
// - 1; `paletteName` UTF-8. A read-only chart is not shown (false): it gets ChartInfoText instead.
// `threadUseText` is the thread use total shown beside the colour count (empty for none).
bool ChartInfoDialog(ZDialogRunner& runner, ZChart& doc, int stitchCount, int colourCount,
                     const std::string& paletteName, const std::string& threadUseText = {});
