#pragma once
// ZPrintPreview: the state and arithmetic of the print preview window. It holds the printer
// connection with its paper and orientation, the margins, the page shown, the magnification, the
// print page choice and the chart options, keeps the "[Print]" settings, and drives the chart page
// composer through the page request. The Qt window (print/qt/zqtprintpreview.h) shows this state
// and forwards the user's input; it draws the page images and runs the print with progress.
//
// Every change that alters the page structure recounts the pages; every change of what the page
// shows raises PageVersion(), which tells the window that its page image is out of date.
#include <cstdint>
#include <string>
#include <vector>

#include "print/zprintbody.h"
#include "print/zprinter.h"
#include "print/zprintmargins.h"
#include "print/zprintrun.h"

class ZChartPrintout;

// Identifiers of the preview's controls.
enum ZPreviewControl : uint16_t {
    kPvTabs = 221,
    kPvPrinterList = 23001,
    kPvSetup = 23002,
    kPvPrint = 23003,
    kPvBack = 23004,
    kPvMagnificationText = 23006,
    kPvMagnificationSpin = 23007,
    kPvPageText = 23008,
    kPvPageSpin = 23009,
    kPvPageScroll = 23010,
    kPvMagnificationList = 23011,
    kPvPrintCurrent = 23012,
    kPvPrintAll = 23013,
    kPvPrintPages = 23014,
    kPvPageList = 23015,
    kPvPaperList = 23016,
    kPvOrientationList = 23017,
    kPvMarginLeft = 23020,
    kPvMarginTop = 23021,
    kPvMarginRight = 23022,
    kPvMarginBottom = 23023,
    kPvUnitMm = 23024,
    kPvUnitInch = 23025,
    kPvStatusBar = 21003,
    // the chart options panel
    kPvFill = 301,
    kPvSizeUnitCm = 302,
    kPvSizeUnitInch = 303,
    kPvSeparateTable = 304,
    kPvMeshSize = 305,
    kPvBeadsTable = 306,
    kPvFinishedImage = 307,
    kPvRealSize = 315,
    kPvMesh = 401,
    kPvMark = 402,
    // PDF for stitching apps: marks as characters of embedded fonts; overlapping chart pages
    kPvForApps = 308,
    kPvPageOverlap = 309,
    kPvSkeins = 310,  // the colour table shows the skeins to buy
};

// The label of a control (UTF-8) in the interface language; empty for controls without one.
std::string PreviewLabel(uint16_t control);
// The tab titles: 1 "Preview", 2 "Printer Detail".
std::string PreviewTabLabel(int page);
// The entries of the paper list (10), the orientation list (3) and the magnification list (7).
std::vector<std::string> PreviewPaperEntries();
std::vector<std::string> PreviewOrientationEntries();
std::vector<std::string> PreviewMagnificationEntries();
// The window title: the owner's title + ": Print Preview" (Japanese ": 印刷プレビュー").
std::string PreviewTitle(const std::string& ownerTitle);

struct ZPrintSthLayout;
// Whether the counted chart runs off the paper: a page too small for one cell, or more than 19
// page columns or rows needed (the last part then takes the rest and runs off the paper).
bool PrintSthRunsOffPaper(const ZPrintSthLayout& layout);

// Magnification limits and the fixed values of list positions 4..7.
inline constexpr int kPreviewMagnificationMin = 10;
inline constexpr int kPreviewMagnificationMax = 200;
inline constexpr int kViewModeWidth = 2;
inline constexpr int kViewModeWhole = 3;
// Room left around the paper when it is fitted into the image area (pixels).
inline constexpr int kPreviewFitRoom = 20;
// Mesh size spin: tenths of a millimetre.
inline constexpr int kMeshSpinMin = 1;
inline constexpr int kMeshSpinMax = 300;

enum class ZPrintPageChoice { kAll, kCurrent, kList };

// What the main window hands to a preview and reads back when it closes.
struct ZPreviewChartSettings {
    double meshSize = 2.6;  // millimetres
    int pageOptions = 0x100;
    bool separateTable = false;
    bool operator==(const ZPreviewChartSettings&) const = default;
};

// How a print ended, with the message to show (UTF-8, empty when there is nothing to say).
struct ZPreviewPrintOutcome {
    ZPrintRunResult run;
    bool started = false;  // the document was started
    std::string message;   // a failure or a cancelled run, in the interface language
};

class ZPrintPreview {
public:
    // `settingsPath` is the settings file ("[Print]" is read from and written to it; empty: no
    // settings are kept). The device and the composer must outlive the preview.
    ZPrintPreview(ZPrinterDevice& device, ZChartPrintout& composer, std::string settingsPath, int language);
    ~ZPrintPreview();
    ZPrintPreview(const ZPrintPreview&) = delete;
    ZPrintPreview& operator=(const ZPrintPreview&) = delete;

    // Reads "ViewMode", the margins and the option switches, lists the printers and opens the
    // default one (false when no printer can be opened: the preview then shows no pages).
    bool Open();
    // Stores "ViewMode" and closes the printer.
    void Close();

    // --- from the main window, before the window shows ---------------------------------------
    void SetChartSettings(const ZPreviewChartSettings& settings);
    ZPreviewChartSettings ChartSettings() const;
    // The Beads Table box starts checked from "[Print]" "BeadsTable" or the "BeadsProcedure"
    // switch of the main window.
    void SetBeadsProcedureDefault(bool on);
    bool IsBeadChart() const;

    // --- printer, paper, orientation ---------------------------------------------------------
    const std::vector<ZPrinterListEntry>& Printers() const { return printers_; }
    int PrinterIndex() const { return printerIndex_; }
    bool ChoosePrinter(int index);
    bool PrinterOpen() const { return printer_.IsOpen(); }
    bool IsPdfPrinter() const;
    void SetPdfPrinterName(std::string name) { pdfPrinterName_ = std::move(name); }
    int PaperPosition() const { return paperPosition_; }            // 1..10
    int OrientationPosition() const { return orientationPosition_; }  // 1..3
    void ChoosePaper(int position);
    void ChooseOrientation(int position);
    // After the printer's own settings dialog was confirmed: the lists follow the device.
    void TakeDeviceSetup();
    std::string DetailText() const;

    // --- margins -----------------------------------------------------------------------------
    const ZPrintMarginSettings& Margins() const { return margins_; }
    // side: kPvMarginLeft .. kPvMarginBottom; negative or too large values are clamped.
    void SetMargin(uint16_t side, double value);
    void SetMarginUnit(ZMarginUnit unit);

    // --- chart options -----------------------------------------------------------------------
    unsigned Options() const;
    // Fill, Mesh, Mark, Separate Table, Beads Table, Finished Image, unit inch: stores the
    // switch where it has a key, then recounts or redraws.
    void SetOption(unsigned option, bool on);
    double MeshSize() const { return meshSize_; }
    int MeshSpin() const { return meshSpin_; }
    std::string MeshSizeText() const;  // "%0.02f"
    void SetMeshSizeFromSpin(int tenths);
    // The mesh size of the real cell size; nothing while no colour table was laid out.
    void RealSize();
    // The chart part runs off the paper: more than 19 pages across or down, or a page too small
    // for one cell. The text is the warning to show (empty when the chart fits).
    std::string FitWarning() const;

    // --- pages -------------------------------------------------------------------------------
    int Page() const { return page_; }
    int TotalPages() const { return request_.totalPages; }
    std::string PageText() const;  // "3/7"
    void ShowPage(int page);       // clamped to 1..total
    void NextPage() { ShowPage(page_ + 1); }
    void PreviousPage() { ShowPage(page_ - 1); }
    void Recount();
    unsigned PageVersion() const { return pageVersion_; }

    // --- magnification -----------------------------------------------------------------------
    int MagnificationPosition() const { return magnificationPosition_; }
    int Magnification() const { return magnification_; }
    bool MagnificationSpinEnabled() const;
    // Chooses a list position; Width and Whole fit the paper into the area (pixels) at the
    // screen resolution.
    void ChooseMagnification(int position);
    void SetMagnificationSpin(int value);  // selects Specified
    void SetImageArea(int width, int height, int screenDpi);
    // The paper drawn at the magnification, in pixels of the screen.
    int PaperPixelsWide() const;
    int PaperPixelsHigh() const;
    int ScreenDpi() const { return screenDpi_; }

    // --- printing ----------------------------------------------------------------------------
    ZPrintPageChoice PageChoice() const { return pageChoice_; }
    void SetPageChoice(ZPrintPageChoice choice) { pageChoice_ = choice; }
    const std::string& PageListText() const { return pageListText_; }
    // Typing in the page list field selects "Page:".
    void SetPageListText(const std::string& text);
    // The page list the print run gets: empty for All, the current page, or the typed list.
    std::string PrintPageList() const;
    // The status text while printing: "Printing... : " + the selection.
    std::string PrintingStatusText() const;
    // Empty when the selection names at least one page, else the message to show.
    std::string CheckPageSelection() const;
    // Runs the print on the open printer. `progress` is the run's progress callback.
    ZPreviewPrintOutcome Print(const std::function<bool(int, int)>& progress);
    bool Printing() const { return printing_; }

    // --- drawing -----------------------------------------------------------------------------
    // A request for drawing page `page` off the window's thread: geometry and margins copied.
    ZPrintRequest& Request() { return request_; }
    ZPrinter& Printer() { return printer_; }
    ZChartPrintout& Composer() { return composer_; }

private:
    void ApplyPaper();
    void ApplyMargins();
    void Changed() { ++pageVersion_; }
    void RecomputeFit();
    void StoreSwitch(unsigned option, bool on);

    ZPrinterDevice& device_;
    ZChartPrintout& composer_;
    std::string settingsPath_;
    int language_;
    ZPrinter printer_;
    ZPrintRequest request_;
    std::vector<ZPrinterListEntry> printers_;
    int printerIndex_ = -1;
    std::string pdfPrinterName_ = "Print to PDF";
    int paperPosition_ = 1, orientationPosition_ = 1;
    ZPrintMarginSettings margins_;
    double meshSize_ = 2.6;
    int meshSpin_ = 26;
    int page_ = 1;
    unsigned pageVersion_ = 1;
    int magnificationPosition_ = 1;
    int magnification_ = 100;
    int specified_ = 100;
    int areaWidth_ = 0, areaHeight_ = 0, screenDpi_ = 96;
    ZPrintPageChoice pageChoice_ = ZPrintPageChoice::kAll;
    std::string pageListText_;
    bool printing_ = false;
};
