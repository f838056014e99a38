// Command 109, Preview/Print: the open chart handed to the print preview window, and its print
// settings read back when the window closes.
#include "app/zmainwindowlogic.h"
#include "dialogs/zexport.h"
#include "lib/zinifile.h"
#include "lib/zstrunicode.h"
#include "palette/zthreadnames.h"
#include "print/zprintchartsource.h"
#include "print/zprintoptions.h"

namespace {

// The chart keeps the mesh size in tenths of a millimetre; sizes outside 1..10 mm (damaged or
// unset records) print at the usual 2.6 mm.
double PreviewMeshSize(int32_t storedTenths) {
    const double mm = storedTenths * 0.1;
    return (mm < 1.0 || mm > 10.0) ? 2.6 : mm;
}

}  // namespace

void ZMainWindowLogic::CommandPreview() {
    if (!chartPresent_ || !printAllowed_ || previewOpen_) return;
    host_.SetWaitCursor(true);
    menu_.Enable(cmd::kPreview, false);
    RecountStitches();
    // The printout shows the comment as typed, saved or not.
    chart_.Comment() = ZStrFromUtf8(host_.CommentText()).Bytes();
    if (!finishedPicture_.HasPixels()) MakeFinishedPicture();
    FillPrintExtras();
    printComposer_->Bind(&chart_, printExtras_.get());

    const ZChartSettings& s = chart_.Info().settings;
    ZPreviewChartSettings settings;
    settings.meshSize = PreviewMeshSize(s.printMeshSize);
    settings.pageOptions = s.printPageOptions;
    settings.separateTable = (s.printOptionBit & kPrintOptSeparateTable) != 0;
    host_.SetWaitCursor(false);
    previewOpen_ = host_.OpenPrintPreview(*printComposer_, settings, ReadSettingSwitch("[Default]", "BeadsProcedure"));
    if (!previewOpen_) {
        printComposer_->Bind(nullptr, nullptr);
        finishedPicture_.Release();
        RefreshEnabled(cmd::kPreview);
    }
}

void ZMainWindowLogic::FillPrintExtras() {
    *printExtras_ = PrintExtrasFromChart(chart_, finishedPicture_.HasPixels() ? &finishedPicture_ : nullptr,
                                               ReadSettingSwitch("[Default]", "BeadsProcedureDirection"));
    // The key of a PDF for stitching apps names the threads.
    printExtras_->threadName = ThreadNameLookup(ReadThreadNames(dataFile_, chart_.Info().settings.paletteId));
    // The colour table's Skeins option: the texts of the last recount, copied (pages are drawn on
    // another thread).
    printExtras_->skeinText = [texts = skeinTexts_](ZColour colour) {
        const auto found = texts.find(colour);
        return found == texts.end() ? std::string() : found->second;
    };
}

bool ZMainWindowLogic::MakeFinishedPicture() {
    ZChartView view(chart_);
    PrepareFinishedPictureView(view, FinishedPictureMagnification(chart_.Width(), chart_.Height()),
                               textures_.HasPixels() ? &textures_ : nullptr, realBeads_);
    const bool made = host_.ExportHost().RenderViewPicture(view, finishedPicture_);
    if (!made) finishedPicture_.Release();
    return made;
}

void ZMainWindowLogic::PreviewClosed(const ZPreviewChartSettings& settings) {
    if (!previewOpen_) return;
    previewOpen_ = false;
    printComposer_->Bind(nullptr, nullptr);
    finishedPicture_.Release();
    ZChartSettings& s = chart_.Info().settings;
    s.printMeshSize = int32_t(settings.meshSize * 10.0 + 1e-9);
    s.printPageOptions = settings.pageOptions;
    s.printOptionBit = settings.separateTable ? (s.printOptionBit | int32_t(kPrintOptSeparateTable))
                                              : (s.printOptionBit & ~int32_t(kPrintOptSeparateTable));
    RefreshEnabled(cmd::kPreview);
}
