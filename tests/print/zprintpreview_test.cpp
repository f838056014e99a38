/*
 * Drives ZPrintPreview the way a dialog would. The Preview fixture wires a fake printer whose page
 * output goes to a RecordingSurface, a chart of a given number of cells, and a composer bound to
 * that chart. Open builds the preview over that printer, the composer, a scratch settings file and
 * the current language. The tests then check the resulting pages, the values written to "[Print]"
 * in the settings file, the device calls and the drawn texts. Each Preview sets the language, and
 * the fixture's TearDown resets it.
 */
#include "print/zprintpreview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_printer_device.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "print/zpaper.h"
#include "print/zprintoptions.h"
#include "print/zprintsth.h"
#include "recording_surface.h"
#include "test_paths.h"
#include "document/zchart.h"
#include "document/zplaneset.h"

namespace {

// Each call reopens the file, so the result shows what reached the disk. "(none)" marks a missing
// key.
std::string Stored(const std::string& path, const std::string& key) {
    const ZIniFile store(path);
    std::string value;
    return store.GetValue("[Print]", key, value) ? value : "(none)";
}

// Values stored this way are only seen by a preview opened afterwards.
void Store(const std::string& path, const std::string& key, const std::string& value) {
    ZIniFile store(path);
    store.SetValue("[Print]", key, value);
}

// A preview over the fake A4 printer ("Laser" is the default) and a chart of W x H cells.
struct Preview {
    testsupport::ScratchDir dir;
    // dir is declared before settings, so it exists when its file name is taken. planes likewise
    // refers to doc, which is declared before it.
    std::string settings = dir.file("crossloom.ini");
    FakePrinterDevice device;
    RecordingSurface surface;
    ZChart doc;
    ZPlaneSet& planes = doc.Planes();
    ZPrintExtras extras;
    ZChartPrintout composer;
    std::unique_ptr<ZPrintPreview> preview;

    explicit Preview(int32_t cellsAcross = 100, int32_t cellsDown = 100, int language = kLangEnglish) {
        SetLanguage(language);
        // Pages drawn on the fake printer land on surface, where their texts can be searched.
        device.pageSurface = &surface;
        // The constructor arguments count cells, and the planes are created at twice that size in
        // each direction.
        planes.Create(cellsAcross * 2, cellsDown * 2, 0xFFFFFF);
        extras.colourCount = 3;
        composer.Bind(&doc, &extras);
    }
    ZPrintPreview& Open() {
        // Each Open replaces any earlier preview and reads the settings file anew.
        preview = std::make_unique<ZPrintPreview>(device, composer, settings, GetLanguage());
        EXPECT_TRUE(preview->Open());
        return *preview;
    }
};

class PrintPreview : public ::testing::Test {
protected:
    void TearDown() override { ResetLanguageForTests(); }
};

TEST_F(PrintPreview, OpensTheDefaultPrinterInColourAndCountsThePages) {
    Preview p(100, 100);
    ZPrintPreview& preview = p.Open();
    ASSERT_EQ(preview.Printers().size(), 2u);
    // Printers has two entries and the index is zero-based, so 1 is "Laser", the default.
    EXPECT_EQ(preview.PrinterIndex(), 1);  // "Laser" is the default
    EXPECT_EQ(preview.Printer().PrinterName(), "Laser");
    // The preview switches the printer to colour, although a plain ZPrinter starts in mono.
    EXPECT_EQ(preview.Printer().ColourMode(), kColourColour);
    // English: Letter portrait, 1 inch margins.
    EXPECT_EQ(preview.PaperPosition(), 1);
    EXPECT_EQ(preview.Printer().PaperName(), "LETTER");
    EXPECT_EQ(preview.Margins(), ZPrintMarginSettings::Defaults(ZMarginUnit::kInch));
    EXPECT_EQ(preview.Request().margins, (ZPrintMarginSettings::Defaults(ZMarginUnit::kInch).ToHundredthsMm()));
    // At the default cell size, 100 × 100 cells need more than one Letter page.
    EXPECT_GT(preview.TotalPages(), 1);
    EXPECT_EQ(preview.Page(), 1);
    EXPECT_EQ(preview.PageText(), "1/" + std::to_string(preview.TotalPages()));
    // The initial switches are Mark and Mesh, 0x300.
    EXPECT_EQ(preview.Options(), kPrintOptMark | kPrintOptMesh);
    EXPECT_NE(preview.DetailText().find("Printer = Laser\nPaperType = LETTER (1)"), std::string::npos);
}

TEST_F(PrintPreview, JapaneseStartsOnA4InMillimetres) {
    Preview p(100, 100, kLangJapanese);
    ZPrintPreview& preview = p.Open();
    EXPECT_EQ(preview.PaperPosition(), 6);
    EXPECT_EQ(preview.Printer().PaperName(), "A4");
    EXPECT_EQ(preview.Margins().unit, ZMarginUnit::kMm);
    EXPECT_EQ(PreviewTitle("Roses"), "Roses: 印刷プレビュー");
    EXPECT_EQ(PreviewLabel(kPvPrint), "印刷実行");
}

TEST_F(PrintPreview, StartsFromTheStoredSwitchesAndViewMode) {
    Preview p;
    Store(p.settings, "Fill", "1");
    Store(p.settings, "Mark", "0");
    Store(p.settings, "ViewMode", "5");
    // Stored here to show that FinishedImage stays out of the loaded options.
    Store(p.settings, "FinishedImage", "1");  // written, never read back
    ZPrintPreview& preview = p.Open();
    EXPECT_EQ(preview.Options(), kPrintOptFill | kPrintOptMesh);
    EXPECT_EQ(preview.MagnificationPosition(), 5);
    // Stored view position 5 opens at 100 %.
    EXPECT_EQ(preview.Magnification(), 100);
}

TEST_F(PrintPreview, TogglingAnOptionStoresItsSwitch) {
    Preview p;
    ZPrintPreview& preview = p.Open();
    const unsigned version = preview.PageVersion();
    preview.SetOption(kPrintOptFill, true);
    EXPECT_EQ(Stored(p.settings, "Fill"), "1");
    EXPECT_NE(preview.PageVersion(), version);
    preview.SetOption(kPrintOptMesh, false);
    EXPECT_EQ(Stored(p.settings, "Mesh"), "0");
    preview.SetOption(kPrintOptFinishedImage, true);
    EXPECT_EQ(Stored(p.settings, "FinishedImage"), "1");
    preview.SetOption(kPrintOptSeparateTable, true);  // kept with the chart, not in "[Print]"
    EXPECT_EQ(Stored(p.settings, "SeparateTable"), "(none)");
    EXPECT_TRUE(preview.ChartSettings().separateTable);
}

TEST_F(PrintPreview, ClosingStoresTheMagnificationPositionAndReopeningStartsWithIt) {
    Preview p;
    p.Open().ChooseMagnification(kViewModeWhole);
    p.preview->Close();
    // Close stores the position, and kViewModeWhole is written as "3".
    EXPECT_EQ(Stored(p.settings, "ViewMode"), "3");
    EXPECT_EQ(p.Open().MagnificationPosition(), kViewModeWhole);
    Store(p.settings, "ViewMode", "9");
    // An out-of-range stored position opens at kViewModeSpecified.
    EXPECT_EQ(p.Open().MagnificationPosition(), kViewModeSpecified);
}

TEST_F(PrintPreview, MagnificationFitsThePaperAndNeverGoesBelowTenPercent) {
    Preview p;
    ZPrintPreview& preview = p.Open();
    // The fake printer's sheet: 210 x 297 mm = 793.7 x 1122.5 pixels at 96 dpi and 100 %.
    preview.SetImageArea(814, 3000, 96);
    preview.ChooseMagnification(kViewModeWidth);
    EXPECT_EQ(preview.Magnification(), 100);
    EXPECT_FALSE(preview.MagnificationSpinEnabled());
    preview.SetImageArea(836, 582, 96);
    preview.ChooseMagnification(kViewModeWhole);
    // In whole-page mode the height limits: 582 / 1122.5 is about 52 %, which gives 50.
    EXPECT_EQ(preview.Magnification(), 50);
    preview.SetImageArea(40, 40, 96);
    // A tiny area would need about 3 %, so it is held at the 10 % floor; a huge one is held at 200
    // %.
    EXPECT_EQ(preview.Magnification(), 10);
    preview.SetImageArea(5000, 5000, 96);
    EXPECT_EQ(preview.Magnification(), 200);
    preview.ChooseMagnification(6);
    // Position 6 is a fixed 80 %, and only such positions enable the spin.
    EXPECT_EQ(preview.Magnification(), 80);
    EXPECT_TRUE(preview.MagnificationSpinEnabled());
    preview.SetMagnificationSpin(5);
    EXPECT_EQ(preview.MagnificationPosition(), kViewModeSpecified);
    // Setting the spin switches to the specified mode, and a spin of 5 gives the 10 % floor.
    EXPECT_EQ(preview.Magnification(), 10);
    // 793.7 pixels at 10 % is 79.37, shown as 79.
    EXPECT_EQ(preview.PaperPixelsWide(), 79);
}

TEST_F(PrintPreview, LargerMeshSizeNeedsMorePages) {
    Preview p(150, 150);
    ZPrintPreview& preview = p.Open();
    // The ZPreviewChartSettings fields are the cell size in millimetres, the page-options word and
    // the separate-table switch.
    preview.SetChartSettings(ZPreviewChartSettings{2.6, 0x100, false});
    const int before = preview.TotalPages();
    // The spin counts tenths of a millimetre, so 2.6 mm shows as 26.
    EXPECT_EQ(preview.MeshSpin(), 26);
    EXPECT_EQ(preview.MeshSizeText(), "2.60");
    preview.SetMeshSizeFromSpin(50);
    EXPECT_EQ(preview.MeshSizeText(), "5.00");
    // A 5 mm cell is 500 hundredths of a millimetre, and half of that is 250.
    EXPECT_DOUBLE_EQ(p.composer.HalfPitch(), 250.0);
    EXPECT_GT(preview.TotalPages(), before);
    preview.SetMeshSizeFromSpin(0);  // clamped to the spin's range
    // A spin value below the range is raised to kMeshSpinMin.
    EXPECT_EQ(preview.MeshSpin(), kMeshSpinMin);
}

TEST_F(PrintPreview, SeparateTableAddsAPageWhenTheTableSharedTheLastChartPage) {
    Preview p(30, 30);
    ZPrintPreview& preview = p.Open();
    // 30 × 30 cells and the colour table fit on one page until the table is set apart, which gives
    // it a page of its own.
    EXPECT_EQ(preview.TotalPages(), 1);
    preview.ShowPage(1);
    preview.SetOption(kPrintOptSeparateTable, true);
    EXPECT_EQ(preview.TotalPages(), 2);
}

TEST_F(PrintPreview, ChartSettingsTravelThroughThePreview) {
    Preview p;
    ZPrintPreview& preview = p.Open();
    // Landscape A3 (0x230 + 1), 4 mm, separate table.
    preview.SetChartSettings(ZPreviewChartSettings{4.0, 0x231, true});
    EXPECT_EQ(preview.PaperPosition(), 8);
    EXPECT_EQ(preview.OrientationPosition(), 2);
    EXPECT_EQ(preview.Printer().PaperName(), "A3");
    EXPECT_EQ(preview.Printer().OrientationCode(), kOrientationLandscape);
    EXPECT_EQ(preview.ChartSettings(), (ZPreviewChartSettings{4.0, 0x231, true}));
    preview.ChoosePaper(6);
    preview.ChooseOrientation(1);
    // Choosing A4 (position 6) in portrait writes back 0x240 + 1 − 1.
    EXPECT_EQ(preview.ChartSettings().pageOptions, 0x240);
}

TEST_F(PrintPreview, PagesMoveWithinTheCount) {
    Preview p(200, 200);
    ZPrintPreview& preview = p.Open();
    const int total = preview.TotalPages();
    ASSERT_GT(total, 3);
    // Paging stops at both ends: before page 1, and at the total even when ShowPage asks for more.
    preview.PreviousPage();
    EXPECT_EQ(preview.Page(), 1);
    preview.NextPage();
    preview.NextPage();
    EXPECT_EQ(preview.Page(), 3);
    preview.ShowPage(total + 5);
    EXPECT_EQ(preview.Page(), total);
    preview.NextPage();
    EXPECT_EQ(preview.Page(), total);
}

TEST_F(PrintPreview, MarginsAreStoredAndLayTheCellsOutAgain) {
    Preview p(150, 150);
    ZPrintPreview& preview = p.Open();
    const int before = preview.TotalPages();
    // English margins are in inches, so 3 inches is 7620 hundredths of a millimetre. The smaller
    // drawable area then needs more pages.
    preview.SetMargin(kPvMarginLeft, 3.0);  // inches
    EXPECT_EQ(Stored(p.settings, "PrintMarginX1"), "3.00");
    EXPECT_EQ(Stored(p.settings, "PrintMarginUnit"), "inch");
    EXPECT_EQ(preview.Request().margins.left, 7620);
    EXPECT_GT(preview.TotalPages(), before);
    // A change of unit keeps the lengths on paper: 1 inch becomes 25.4 mm, not 1 mm.
    preview.SetMarginUnit(ZMarginUnit::kMm);
    EXPECT_DOUBLE_EQ(preview.Margins().top, 25.4);
    EXPECT_EQ(Stored(p.settings, "PrintMarginUnit"), "mm");
    EXPECT_EQ(preview.Request().margins.top, 2540);
    // A negative margin is stored as 0.
    preview.SetMargin(kPvMarginTop, -4);
    EXPECT_EQ(preview.Margins().top, 0);
}

struct PageChoiceRow {
    ZPrintPageChoice choice;
    const char* typed;
    const char* list;
    const char* status;
};

TEST_F(PrintPreview, PageChoiceGivesThePageListAndTheStatusText) {
    Preview p(200, 200);
    ZPrintPreview& preview = p.Open();
    preview.ShowPage(2);
    const PageChoiceRow rows[] = {
        {ZPrintPageChoice::kAll, "", "", "Printing... : "},
        {ZPrintPageChoice::kCurrent, "", "2", "Printing... : 2"},
        {ZPrintPageChoice::kList, "1-3,5", "1-3,5", "Printing... : 1-3,5"},
    };
    for (const PageChoiceRow& row : rows) {
        preview.SetPageChoice(row.choice);
        if (row.choice == ZPrintPageChoice::kList) preview.SetPageListText(row.typed);
        EXPECT_EQ(preview.PrintPageList(), row.list);
        EXPECT_EQ(preview.PrintingStatusText(), row.status);
        EXPECT_EQ(preview.CheckPageSelection(), "");
    }
}

TEST_F(PrintPreview, APageListThatNamesNoPageIsRefusedWithAMessage) {
    Preview p(30, 30);
    ZPrintPreview& preview = p.Open();
    // With one page, every one of these texts names no page from 1 to 1. Typing a list selects
    // kList on its own.
    for (const char* typed : {"abc", "99", "", "0"}) {
        preview.SetPageListText(typed);
        EXPECT_EQ(preview.PageChoice(), ZPrintPageChoice::kList);
        const std::string message = preview.CheckPageSelection();
        EXPECT_NE(message.find("names no page from 1 to 1"), std::string::npos) << typed;
        // Print returns the same message and never starts a page.
        const ZPreviewPrintOutcome outcome = preview.Print(nullptr);
        EXPECT_EQ(outcome.message, message);
        EXPECT_EQ(p.device.startPageCalls, 0);
    }
}

TEST_F(PrintPreview, PrintsTheChosenPagesWithProgress) {
    Preview p(200, 200);
    ZPrintPreview& preview = p.Open();
    preview.SetPageListText("2-3");
    std::vector<std::pair<int, int>> reports;
    const ZPreviewPrintOutcome outcome = preview.Print([&](int printed, int toPrint) {
        reports.emplace_back(printed, toPrint);
        return true;
    });
    EXPECT_TRUE(outcome.run.complete);
    EXPECT_EQ(outcome.run.pagesPrinted, 2);
    EXPECT_EQ(outcome.message, "");
    // Progress is reported once with 0 before the first page, then after each page, against a
    // total of 2.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    // Two pages add startpage, endpage, startpage, endpage and enddoc after the document start, so
    // "startdoc" is the sixth call from the end; the document is named "Crossloom".
    EXPECT_EQ(p.device.calls[p.device.calls.size() - 6], "startdoc Crossloom");
    // The page texts carry the page numbers of the whole printout.
    const std::string pageTwo = "2 / " + std::to_string(preview.TotalPages());
    EXPECT_NE(std::find(p.surface.texts.begin(), p.surface.texts.end(), pageTwo), p.surface.texts.end());
    EXPECT_FALSE(preview.Printing());
}

TEST_F(PrintPreview, CancellingStopsThePrintAndSaysSo) {
    Preview p(200, 200);
    ZPrintPreview& preview = p.Open();
    // The callback returns false once two pages are done, which cancels the print. The document is
    // still ended, as the last call shows.
    const ZPreviewPrintOutcome outcome = preview.Print([](int printed, int) { return printed < 2; });
    EXPECT_TRUE(outcome.run.cancelled);
    EXPECT_FALSE(outcome.run.complete);
    EXPECT_EQ(outcome.run.pagesPrinted, 2);
    EXPECT_EQ(outcome.message, "Printing was cancelled.");
    EXPECT_EQ(p.device.calls.back(), "enddoc");
}

TEST_F(PrintPreview, APrinterThatFailsIsReportedAndThePreviewStaysUsable) {
    Preview p(30, 30);
    ZPrintPreview& preview = p.Open();
    p.device.startDocFails = true;
    ZPreviewPrintOutcome outcome = preview.Print(nullptr);
    EXPECT_FALSE(outcome.started);
    // The printer's name appears in quotes in the message.
    EXPECT_EQ(outcome.message, "Printing could not be started on \"Laser\".");
    p.device.startDocFails = false;
    p.device.openFails = true;
    // A printer that fails to open leaves the preview with no printer and 0 pages, and Print then
    // reports that there is nothing to print.
    EXPECT_FALSE(preview.ChoosePrinter(0));
    EXPECT_FALSE(preview.PrinterOpen());
    EXPECT_EQ(preview.TotalPages(), 0);
    EXPECT_EQ(preview.Print(nullptr).message, "There is no page to print.");
    p.device.openFails = false;
    // Choosing a printer that opens brings the pages back.
    EXPECT_TRUE(preview.ChoosePrinter(1));
    EXPECT_EQ(preview.TotalPages(), 1);
}

TEST_F(PrintPreview, WarnsWhenTheChartRunsOffThePaper) {
    Preview p(500, 500);
    ZPrintPreview& preview = p.Open();
    EXPECT_EQ(preview.FitWarning(), "");
    // PrintSthRunsOffPaper agrees with the warning on the composer's current layout.
    preview.SetMeshSizeFromSpin(300);  // 30 mm cells: far more than 19 pages across
    EXPECT_NE(preview.FitWarning().find("runs off the paper"), std::string::npos);
    EXPECT_TRUE(PrintSthRunsOffPaper(p.composer.Layout()));
    preview.SetMeshSizeFromSpin(26);
    EXPECT_EQ(preview.FitWarning(), "");
}

TEST_F(PrintPreview, RealSizeTakesTheCellSizeOfTheFinishedWork) {
    Preview p(56, 56);
    // 56 cells at 14 to the inch make 4 inches.
    p.extras.cloth = ZPrintSthCloth{14, 0, true, 1, 56, 56};  // 14 count Aida: 4 inches
    ZPrintPreview& preview = p.Open();
    preview.RealSize();
    // RealSize sets the cell to 25.4 / 14 ≈ 1.814 mm, which the spin shows as 18 tenths.
    EXPECT_NEAR(preview.MeshSize(), 25.4 / 14, 1e-9);
    EXPECT_EQ(preview.MeshSpin(), 18);
}

}  // namespace
