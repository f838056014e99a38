/*
 * Keeps the print preview's state: printer, paper and orientation positions, margins, mesh size,
 * page shown, magnification and page choice. It feeds all of these into one page request that
 * CountPrintPages and RunPrintJob use. Each setter updates its member, pushes the value to the
 * printer, composer or request, and then either calls Recount (new page structure, back to page 1)
 * or Changed (bumps the page version only). Settings are read and written through short-lived
 * ZIniFile objects, and only when a settings path was given. Open must run before pages are
 * counted against a printer.
 */
#include "print/zprintpreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "print/zpaper.h"
#include "print/zprintoptions.h"
#include "print/zprintsth.h"

namespace {

const char* Pick(int language, const char* japanese, const char* english) {
    return language == kLangJapanese ? japanese : english;
}

constexpr int kFixedMagnifications[] = {150, 100, 80, 50};  // list positions 4..7

// The options a check box of the panel may switch.
constexpr unsigned kPanelOptions = kPrintOptFill | kPrintOptMesh | kPrintOptMark | kPrintOptSeparateTable |
                                   kPrintOptBeadsTable | kPrintOptFinishedImage | kPrintOptUnitInch |
                                   kPrintOptForApps | kPrintOptPageOverlap | kPrintOptSkeins;
// Options that change which pages there are.
constexpr unsigned kStructureOptions =
    kPrintOptSeparateTable | kPrintOptBeadsTable | kPrintOptFinishedImage | kPrintOptPageOverlap;

}  // namespace

std::string PreviewLabel(uint16_t control) {
    const int L = GetLanguage();
    switch (control) {
        case kPvSetup: return Pick(L, "設定", "Setup");
        case kPvPaperList: return Pick(L, "用紙:", "Paper:");
        case kPvUnitMm: return "mm";
        case kPvUnitInch: return "inch";
        case kPvMarginTop: return Pick(L, "上:", "Top:");
        case kPvMarginLeft: return Pick(L, "左:", "Left:");
        case kPvMarginRight: return Pick(L, "右:", "Right:");
        case kPvMarginBottom: return Pick(L, "下:", "Bottom:");
        case kPvPrint: return Pick(L, "印刷実行", "Print");
        case kPvBack: return Pick(L, "戻る", "Back");
        case kPvPrintAll: return Pick(L, "全て", "All");
        case kPvPrintCurrent: return Pick(L, "現在のページ", "Current page");
        case kPvPrintPages: return Pick(L, "指定:", "Page:");
        case kPvMagnificationList: return Pick(L, "表示倍率:", "Magnification:");
        case kPvFill: return Pick(L, "塗り/カラー", "Fill Color");
        case kPvMesh: return Pick(L, "メッシュ", "Mesh");
        case kPvMark: return Pick(L, "記号", "Mark");
        case kPvSizeUnitCm: return "cm";
        case kPvSizeUnitInch: return "inch";
        case kPvFinishedImage: return Pick(L, "完成図", "Finished Image");
        case kPvSeparateTable: return Pick(L, "色テーブル独立", "Separate Table");
        case kPvBeadsTable: return Pick(L, "目数表", "Beads Table");
        case kPvMeshSize: return Pick(L, "升目の大きさ:", "Mesh Size:");
        case kPvRealSize: return Pick(L, "実寸", "Real Size");
        case kPvForApps: return Pick(L, "刺しゅうアプリ用 (記号を文字で)", "For Stitching Apps");
        case kPvPageOverlap: return Pick(L, "ページを2目重ねる", "Overlap Pages");
        case kPvSkeins: return Pick(L, "カラーテーブルに必要なかせ数", "Skeins in the Color Table");
        default: return {};
    }
}

std::string PreviewTabLabel(int page) {
    const int L = GetLanguage();
    return page == 1 ? Pick(L, "プレビュー", "Preview") : Pick(L, "設定詳細", "Printer Detail");
}

std::vector<std::string> PreviewPaperEntries() {
    const int L = GetLanguage();
    return {Pick(L, "レター", "Letter"), Pick(L, "リーガル", "Legal"), "A6", "A5", "B5", "A4", "B4", "A3",
            Pick(L, "葉書", "Hagaki"), Pick(L, "プリンター設定", "Printer Setting")};
}

std::vector<std::string> PreviewOrientationEntries() {
    const int L = GetLanguage();
    return {Pick(L, "縦", "Portrait"), Pick(L, "横", "Landscape"), Pick(L, "プリンター設定", "Printer Setting")};
}

std::vector<std::string> PreviewMagnificationEntries() {
    const int L = GetLanguage();
    return {Pick(L, "任意", "Specified"), Pick(L, "幅", "Width"), Pick(L, "全体", "Whole"), "150%", "100%", "80%",
            "50%"};
}

std::string PreviewTitle(const std::string& ownerTitle) {
    return ownerTitle + Pick(GetLanguage(), ": 印刷プレビュー", ": Print Preview");
}

ZPrintPreview::ZPrintPreview(ZPrinterDevice& device, ZChartPrintout& composer, std::string settingsPath, int language)
    : device_(device), composer_(composer), settingsPath_(std::move(settingsPath)), language_(language),
      printer_(device, language) {
    request_.body = &composer_;
    request_.printer = &printer_;
    request_.documentName = kPrintDocNameChart;
    // These defaults hold until Open reads the stored margins; the paper and orientation come from
    // the default page options (-1).
    margins_ = ZPrintMarginSettings::Defaults(ZPrintMarginSettings::DefaultUnit(language));
    const ZPageOptionPositions positions = PositionsFromPageOptions(-1, language);
    paperPosition_ = positions.paper;
    orientationPosition_ = positions.orientation;
}

ZPrintPreview::~ZPrintPreview() { printer_.Close(); }

bool ZPrintPreview::Open() {
    unsigned switches = kPrintOptionsInitial;
    if (!settingsPath_.empty()) {
        const ZIniFile store(settingsPath_);
        magnificationPosition_ = LoadPrintViewMode(store);
        margins_ = LoadPrintMargins(store, language_);
        switches = LoadPrintOptionSwitches(store);
    }
    // Only the separate table and inch unit bits survive from the composer. Every other bit below
    // 0x10000 is cleared and then set from the stored switches, or from marks and mesh when there
    // is no settings file.
    const unsigned keep = composer_.Options() & (kPrintOptSeparateTable | kPrintOptUnitInch);
    composer_.SetOption(0xFFFF, false);
    composer_.SetOption(keep | switches, true);
    ApplyMargins();
    ChooseMagnification(magnificationPosition_);

    printers_ = device_.ListPrinters();
    printerIndex_ = -1;
    // The loop does not stop at the first hit: if several printers are marked default, the last
    // one wins. Without any default the first printer is used.
    for (size_t i = 0; i < printers_.size(); ++i)
        if (printers_[i].isDefault) printerIndex_ = int(i);
    if (printerIndex_ < 0 && !printers_.empty()) printerIndex_ = 0;
    // The chart's colours are what a chart printout is about: pages go out in colour.
    printer_.SetColourMode(kColourColour);
    // The paper is applied only to a printer that opened. Recount still runs, so a failed open
    // leaves zero pages.
    const bool opened = printerIndex_ >= 0 && printer_.Open(printers_[size_t(printerIndex_)].name);
    if (opened) ApplyPaper();
    Recount();
    return opened;
}

void ZPrintPreview::Close() {
    if (!settingsPath_.empty()) {
        ZIniFile store(settingsPath_);
        StorePrintViewMode(store, magnificationPosition_);
    }
    printer_.Close();
}

void ZPrintPreview::SetChartSettings(const ZPreviewChartSettings& settings) {
    meshSize_ = settings.meshSize;
    // The epsilon keeps a product such as 2.6 * 10 = 25.999… from flooring to 25, so 2.6 mm gives
    // spin 26; the result is clamped to 1..300.
    meshSpin_ = std::clamp(int(std::floor(meshSize_ * 10.0 + 1e-9)), kMeshSpinMin, kMeshSpinMax);
    composer_.SetMeshSize(meshSize_);
    const ZPageOptionPositions positions = PositionsFromPageOptions(settings.pageOptions, language_);
    paperPosition_ = positions.paper;
    orientationPosition_ = positions.orientation;
    composer_.SetOption(kPrintOptSeparateTable, settings.separateTable);
    // The finished picture is asked for anew in every preview.
    composer_.SetOption(kPrintOptFinishedImage, false);
    if (printer_.IsOpen()) ApplyPaper();
    Recount();
}

ZPreviewChartSettings ZPrintPreview::ChartSettings() const {
    ZPreviewChartSettings settings;
    settings.meshSize = meshSize_;
    settings.pageOptions = PageOptionsFromPositions(paperPosition_, orientationPosition_, language_);
    settings.separateTable = (composer_.Options() & kPrintOptSeparateTable) != 0;
    return settings;
}

void ZPrintPreview::SetBeadsProcedureDefault(bool on) {
    // Only turning the table on has an effect; off leaves whatever Open loaded from "BeadsTable".
    if (!on) return;
    composer_.SetOption(kPrintOptBeadsTable, true);
    Recount();
}

bool ZPrintPreview::IsBeadChart() const { return composer_.HasChart() && composer_.Extras()->beads; }

bool ZPrintPreview::ChoosePrinter(int index) {
    // Refused while a print runs, since the request points at this printer.
    if (index < 0 || size_t(index) >= printers_.size() || printing_) return false;
    printerIndex_ = index;
    const bool opened = printer_.Open(printers_[size_t(index)].name);
    if (opened) ApplyPaper();
    Recount();
    return opened;
}

bool ZPrintPreview::IsPdfPrinter() const {
    return printerIndex_ >= 0 && printers_[size_t(printerIndex_)].name == pdfPrinterName_;
}

void ZPrintPreview::ApplyPaper() {
    static const char* const kOrientationNames[] = {"P", "L", "X"};
    const std::string_view paper = PaperNameAtPosition(paperPosition_);
    // Positions 1, 2 and 3 name "P", "L" and "X"; out-of-range positions are clamped first, so the
    // array is never indexed outside its range.
    const int orientation = std::clamp(orientationPosition_, 1, kOrientationPositions);
    // "CUSTOM" is no name of the paper table: the printer's own paper stays.
    printer_.SetPaper(paper, kOrientationNames[orientation - 1]);
}

void ZPrintPreview::ChoosePaper(int position) {
    if (position < 1 || position > kPaperPositions) return;
    paperPosition_ = position;
    ApplyPaper();
    Recount();
}

void ZPrintPreview::ChooseOrientation(int position) {
    if (position < 1 || position > kOrientationPositions) return;
    orientationPosition_ = position;
    ApplyPaper();
    Recount();
}

void ZPrintPreview::TakeDeviceSetup() {
    if (!printer_.TakeDeviceSetup()) return;
    // The last position is not compared. When several positions match the printer's paper, the
    // highest one wins.
    int paper = kPaperPositions;  // "Printer Setting" for a paper the list does not name
    for (int p = 1; p < kPaperPositions; ++p)
        if (PaperNameAtPosition(p) == printer_.PaperName()) paper = p;
    paperPosition_ = paper;
    // Landscape maps to 2 and any other code to 1, so this never selects position 3.
    orientationPosition_ = printer_.OrientationCode() == kOrientationLandscape ? 2 : 1;
    Recount();
}

std::string ZPrintPreview::DetailText() const {
    if (!printer_.IsOpen()) return Pick(language_, "プリンターを使用できません。\n", "No printer can be used.\n");
    return "Printer = " + printer_.PrinterName() + "\n" + printer_.DetailText();
}

void ZPrintPreview::ApplyMargins() { request_.margins = margins_.ToHundredthsMm(); }

void ZPrintPreview::SetMargin(uint16_t side, double value) {
    // A NaN or infinite value is ignored. A finite one is clamped to 0..the unit's limit, and an
    // unknown side returns before anything is stored or recounted.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, 0.0, ZPrintMarginSettings::Limit(margins_.unit));
    switch (side) {
        case kPvMarginLeft: margins_.left = value; break;
        case kPvMarginTop: margins_.top = value; break;
        case kPvMarginRight: margins_.right = value; break;
        case kPvMarginBottom: margins_.bottom = value; break;
        default: return;
    }
    ApplyMargins();
    if (!settingsPath_.empty()) {
        ZIniFile store(settingsPath_);
        StorePrintMargins(store, margins_);
    }
    // New margins change how many cells a page holds: the pages are laid out again, on the
    // page the user is looking at.
    const int page = page_;
    Recount();
    ShowPage(page);
}

void ZPrintPreview::SetMarginUnit(ZMarginUnit unit) {
    if (unit == margins_.unit) return;
    // The lengths on paper stay; only the numbers change with the unit.
    margins_ = margins_.InUnit(unit);
    ApplyMargins();
    if (!settingsPath_.empty()) {
        ZIniFile store(settingsPath_);
        StorePrintMargins(store, margins_);
    }
    // Changed rather than Recount: the margins in hundredths of a millimetre stay the same, so the
    // pages do too.
    Changed();
}

unsigned ZPrintPreview::Options() const { return composer_.Options(); }

void ZPrintPreview::StoreSwitch(unsigned option, bool on) {
    if (settingsPath_.empty() || !PrintOptionKey(option)) return;
    ZIniFile store(settingsPath_);
    StorePrintOptionSwitch(store, option, on);
}

void ZPrintPreview::SetOption(unsigned option, bool on) {
    // Any value sharing a bit with the panel set passes, including combined bits. StoreSwitch
    // writes only a single bit that has a key.
    if (!(option & kPanelOptions)) return;
    composer_.SetOption(option, on);
    StoreSwitch(option, on);
    // Structure options recount and send the view back to page 1; the others only mark the page
    // image out of date.
    if (option & kStructureOptions)
        Recount();
    else
        Changed();
}

std::string ZPrintPreview::MeshSizeText() const {
    char buffer[32];
    // Two decimals, e.g. 2.6 shows as "2.60".
    std::snprintf(buffer, sizeof buffer, "%0.02f", meshSize_);
    return buffer;
}

void ZPrintPreview::SetMeshSizeFromSpin(int tenths) {
    meshSpin_ = std::clamp(tenths, kMeshSpinMin, kMeshSpinMax);
    // Tenths of a millimetre to millimetres: spin 26 gives 2.6 mm.
    meshSize_ = meshSpin_ * 0.1;
    composer_.SetMeshSize(meshSize_);
    Recount();
}

void ZPrintPreview::RealSize() {
    if (composer_.CellsAcross() <= 0 || !(composer_.FinishedWidthCm() > 0)) return;
    // The finished width in centimetres times 10 gives millimetres per row, split over the cells:
    // 13 cm across 50 cells gives 2.6 mm, spin 26.
    meshSize_ = composer_.FinishedWidthCm() * 10.0 / composer_.CellsAcross();
    meshSpin_ = std::clamp(int(std::floor(meshSize_ * 10.0 + 1e-9)), kMeshSpinMin, kMeshSpinMax);
    composer_.SetMeshSize(meshSize_);
    Recount();
}

bool PrintSthRunsOffPaper(const ZPrintSthLayout& layout) {
    const bool pageTooSmall = layout.usableWidth < layout.cellWidth || layout.usableHeight < layout.cellHeight;
    // The bounds hold pagesAcross + 1 (and pagesDown + 1) entries, so pagesAcross and pagesDown
    // must be at least 1. The last page's share is the gap between the last two bounds. With
    // bounds {0, 400, 850} and 400 pixels across, the last column is 450 wide and runs off.
    const int32_t lastColumn = layout.columnBounds[size_t(layout.pagesAcross)] -
                               layout.columnBounds[size_t(layout.pagesAcross - 1)];
    const int32_t lastRow =
        layout.rowBounds[size_t(layout.pagesDown)] - layout.rowBounds[size_t(layout.pagesDown - 1)];
    return pageTooSmall || lastColumn > layout.pixelsAcross || lastRow > layout.pixelsDown;
}

std::string ZPrintPreview::FitWarning() const {
    if (!composer_.HasChart() || !printer_.IsOpen()) return {};
    if (!PrintSthRunsOffPaper(composer_.Layout())) return {};
    return Pick(language_,
                "図案が用紙に収まりません。升目を小さくするか、余白を狭くするか、大きな用紙を選んでください。",
                "The chart does not fit on the pages: its last part runs off the paper. Choose a smaller mesh "
                "size, smaller margins or larger paper.");
}

std::string ZPrintPreview::PageText() const {
    // Shows "0/0" when there are no pages, although page_ stays at least 1.
    return std::to_string(TotalPages() > 0 ? page_ : 0) + "/" + std::to_string(TotalPages());
}

void ZPrintPreview::ShowPage(int page) {
    // The range is at least 1..1 even with zero pages. Showing the same page again does not bump
    // the version.
    page = std::clamp(page, 1, std::max(1, TotalPages()));
    if (page == page_) return;
    page_ = page;
    Changed();
}

void ZPrintPreview::Recount() {
    request_.totalPages = 0;
    request_.pagesAcross = request_.pagesDown = 1;
    // Pages are counted only on an open printer, and a missing chart forces the total to zero. The
    // fit is recomputed because the paper geometry may have changed.
    if (printer_.IsOpen()) {
        CountPrintPages(request_);
    }
    if (!printer_.IsOpen() || !composer_.HasChart()) request_.totalPages = 0;
    page_ = 1;
    RecomputeFit();
    Changed();
}

bool ZPrintPreview::MagnificationSpinEnabled() const {
    return magnificationPosition_ != kViewModeWidth && magnificationPosition_ != kViewModeWhole;
}

void ZPrintPreview::ChooseMagnification(int position) {
    if (position < 1 || position > kViewModeCount) position = kViewModeSpecified;
    magnificationPosition_ = position;
    // Positions 4..7 set the fixed values 150, 100, 80 and 50. Positions 1..3 keep the previous
    // spin value, so Specified returns to it.
    if (position >= 4) specified_ = kFixedMagnifications[position - 4];
    RecomputeFit();
    Changed();
}

void ZPrintPreview::SetMagnificationSpin(int value) {
    specified_ = std::clamp(value, kPreviewMagnificationMin, kPreviewMagnificationMax);
    magnificationPosition_ = kViewModeSpecified;
    RecomputeFit();
    Changed();
}

void ZPrintPreview::SetImageArea(int width, int height, int screenDpi) {
    areaWidth_ = width;
    areaHeight_ = height;
    // A non-positive resolution keeps the previous one. The version is bumped only when the fit
    // actually changes the magnification.
    if (screenDpi > 0) screenDpi_ = screenDpi;
    const int before = magnification_;
    RecomputeFit();
    if (magnification_ != before) Changed();
}

void ZPrintPreview::RecomputeFit() {
    int value = specified_;
    const ZRect& paper = printer_.Geometry().paperSize;
    // paperSize is in hundredths of a millimetre, and 2540 is one inch in those units. For A4,
    // 21000 * 96 / 2540 ≈ 793.7 pixels at 100 %.
    const double paperW = double(paper.right) * screenDpi_ / 2540.0;  // pixels at 100 %
    const double paperH = double(paper.bottom) * screenDpi_ / 2540.0;
    if (magnificationPosition_ == kViewModeWidth || magnificationPosition_ == kViewModeWhole) {
        value = kPreviewMagnificationMin;
        if (paperW > 0 && paperH > 0) {
            // With an area 820 wide: (820 − 20) * 100 / 793.7 ≈ 100.8, floored to 100. Whole also
            // takes the height into account and uses the smaller result.
            const double byWidth = (areaWidth_ - kPreviewFitRoom) * 100.0 / paperW;
            const double byHeight = (areaHeight_ - kPreviewFitRoom) * 100.0 / paperH;
            const double fit = magnificationPosition_ == kViewModeWidth ? byWidth : std::min(byWidth, byHeight);
            value = int(std::floor(fit));
        }
    }
    // Without a paper size the fit stays at the minimum of 10. Every result is clamped to 10..200
    // and copied into the request the page drawing uses.
    magnification_ = std::clamp(value, kPreviewMagnificationMin, kPreviewMagnificationMax);
    request_.magnification = magnification_;
}

int ZPrintPreview::PaperPixelsWide() const {
    // The same conversion with the magnification in percent, hence 254000: A4 at 96 dpi and 100 %
    // gives lround(793.7) = 794 pixels.
    return int(std::lround(double(printer_.Geometry().paperSize.right) * screenDpi_ * magnification_ / 254000.0));
}

int ZPrintPreview::PaperPixelsHigh() const {
    return int(std::lround(double(printer_.Geometry().paperSize.bottom) * screenDpi_ * magnification_ / 254000.0));
}

void ZPrintPreview::SetPageListText(const std::string& text) {
    pageListText_ = text;
    pageChoice_ = ZPrintPageChoice::kList;
}

std::string ZPrintPreview::PrintPageList() const {
    switch (pageChoice_) {
        case ZPrintPageChoice::kCurrent: return std::to_string(page_);
        case ZPrintPageChoice::kList: return pageListText_;
        // All hands the run an empty list.
        default: return {};
    }
}

std::string ZPrintPreview::PrintingStatusText() const {
    return std::string(Pick(language_, "印刷中...", "Printing...")) + " : " + PrintPageList();
}

std::string ZPrintPreview::CheckPageSelection() const {
    // Zero pages fail first. All and Current need no further check. A blank list, or one that
    // names no page in 1..total, gets the message with the typed text.
    if (TotalPages() <= 0) return Pick(language_, "印刷するページがありません。", "There is no page to print.");
    if (pageChoice_ != ZPrintPageChoice::kList) return {};
    const bool blank = pageListText_.find_first_not_of(" \t") == std::string::npos;
    if (!blank && PageListCount(ParsePageList(pageListText_, TotalPages())) > 0) return {};
    const std::string total = std::to_string(TotalPages());
    if (language_ == kLangJapanese)
        return "ページの指定「" + pageListText_ + "」は 1〜" + total +
               " のページを指していません。1-3,5 のように、ページ番号と範囲をコンマで区切って入力してください。";
    return "The page list \"" + pageListText_ + "\" names no page from 1 to " + total +
           ". Type page numbers and ranges separated by commas, for example 1-3,5.";
}

ZPreviewPrintOutcome ZPrintPreview::Print(const std::function<bool(int, int)>& progress) {
    ZPreviewPrintOutcome outcome;
    outcome.message = CheckPageSelection();
    if (!outcome.message.empty()) return outcome;
    if (!printer_.IsOpen()) {
        outcome.message = Pick(language_, "プリンターを使用できません。", "No printer can be used.");
        return outcome;
    }
    // The flag blocks ChoosePrinter during the run. The progress callback and page list are
    // cleared afterwards so the request keeps neither.
    printing_ = true;
    request_.pageList = PrintPageList();
    request_.progress = progress;
    outcome.run = RunPrintJob(request_);
    request_.progress = nullptr;
    request_.pageList.clear();
    printing_ = false;
    outcome.started = request_.errorCode != kPrintDocumentNotStarted;
    const std::string& name = printer_.PrinterName();
    // Only one message is chosen, checked in this order: cancelled, then not started, then some
    // pages failed. A complete run leaves the message empty.
    if (outcome.run.cancelled) {
        outcome.message = Pick(language_, "印刷を中止しました。", "Printing was cancelled.");
    } else if (!outcome.started) {
        outcome.message = language_ == kLangJapanese
                              ? "プリンター「" + name + "」で印刷を開始できませんでした。"
                              : "Printing could not be started on \"" + name + "\".";
    } else if (!outcome.run.complete) {
        outcome.message = language_ == kLangJapanese
                              ? "プリンター「" + name + "」で印刷できなかったページがあります。"
                              : "Some pages could not be printed on \"" + name + "\".";
    }
    Changed();
    return outcome;
}
