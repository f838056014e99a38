/*
 * Carries out the import command around the conversion. It reads and writes the open dialog's
 * settings in "[Default]", gives the interface texts in Japanese or English, and runs the steps in
 * order. ImportPictureCommand calls ImportPictureFile, which loads the picture and calls
 * ImportLoadedPicture; that runs the chart dialog and then ConvertIntoChart. Each step stops with
 * its own result code at a cancel or failure. Status text and progress go to the host, each update
 * followed by PumpEvents so the interface keeps up.
 */
#include "import/zimport.h"

#include <filesystem>
#include <utility>

#include "codecs/zpicture.h"
#include "dialogs/zchartsettingsdialog.h"
#include "import/zimportdialog.h"
#include "import/zimportpicture.h"
#include "document/zchart.h"
#include "lib/zapppath.h"
#include "lib/zdib.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "uilang/zform.h"
#include "view/zcolourtableops.h"

namespace {

constexpr const char* kSection = "[Default]";
constexpr const char* kKeyDir = "DIB_LastImportDir";
constexpr const char* kKeyFilterIndex = "DIB_LastImportFilterIndex";
constexpr const char* kKeyFormat = "DIB_LastImportFormat";

bool Japanese(int language) {
    return language == kLangJapanese;
}

// The number of "Description|patterns|" pairs of a filter list.
int FilterCount(const std::string& filter) {
    int bars = 0;
    for (char c : filter) bars += c == '|' ? 1 : 0;
    // Each pair has two bars, so the integer division drops an odd trailing bar. "A|*.a|B|*.b|"
    // has four bars and gives 2.
    return bars / 2;
}

}  // namespace

// ---- the open dialog ------------------------------------------------------------------------

ZImportDialogSetup ReadImportDialogSetup() {
    ZImportDialogSetup setup;
    setup.title = ImportDialogTitle(GetLanguage());
    ReadSetting(kSection, kKeyDir, "", setup.folder);
    // Settings written on another system may still hold the old "current folder" default; the
    // working folder of a desktop program means nothing to its user, the documents folder does.
    if (setup.folder.empty() || setup.folder == ".\\" || setup.folder == "./") {
        setup.folder = GetAppPath(kAppPathDocumentsFolder);
    }
    setup.filter = PictureImportFilterList();
    const int index = ReadSettingInt(kSection, kKeyFilterIndex, 1);
    // An index outside 1..count, such as 0 or one past the last pair, falls back to the first
    // filter.
    setup.filterIndex = index >= 1 && index <= FilterCount(setup.filter) ? index : 1;
    return setup;
}

int RememberImportChoice(const std::string& path, int filterIndex) {
    // The format comes from the path's extension, not from the chosen filter. It is returned so
    // the load uses the same code.
    const int format = PictureFormatFromPath(path);
    WriteSettingInt(kSection, kKeyFormat, format);
    WriteSettingInt(kSection, kKeyFilterIndex, filterIndex);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A path with no folder part stores an empty folder, which the next ReadImportDialogSetup
    // turns into the documents folder. Otherwise a slash is appended: "/pics/a.png" stores
    // "/pics/".
    WriteSetting(kSection, kKeyDir, parent.empty() ? std::string() : parent.string() + "/");
    return format;
}

// ---- texts ----------------------------------------------------------------------------------

std::string ImportStatusText(ZImportStage stage, int language) {
    switch (stage) {
        case ZImportStage::kLoading:
            return "Loading...";
        case ZImportStage::kReducing:
            return Japanese(language) ? "減色中 ..." : "Decreasing Colors ...";
        case ZImportStage::kConverting:
            return Japanese(language) ? "変換中 ..." : "Converting ...";
    }
    // Reached only by a stage value outside the three enumerators, which gets an empty text.
    return {};
}

std::string ImportFailedMessage(int language) {
    return Japanese(language) ? "指定された画像ファイルの読み込みが出来ませんでした。"
                              : "I'm sorry I couldn't read the file.";
}

std::string ImportFailedCaption(int language) {
    return Japanese(language) ? "画像ファイルからの変換" : "Import";
}

std::string ImportDialogTitle(int language) {
    return Japanese(language) ? "ファイルを開く" : "File Open";
}

// ---- the command ----------------------------------------------------------------------------

namespace {

// Shows the status text and progress of the pipeline and lets the interface breathe.
void Progress(ZImportHost& host, ZImportStage stage, int percent) {
    host.SetProgress(ImportStatusText(stage, GetLanguage()), percent);
    host.PumpEvents();
}

void EndProgress(ZImportHost& host) {
    host.SetProgress({}, -1);
    host.PumpEvents();
}

// Steps after the new chart exists: scale, reduce, fill the colour table, write the cells.
void ConvertIntoChart(ZImportHost& host, ZChart& chart, ZColourTableOps& ops, const ZImportThreadChoice& choice,
                      ZImportPicture& picture, ZColourReduction reduction) {
    // The host may return null here; the scaling, reduction and cell writing all receive it as
    // given.
    ZNotifyTarget* owner = host.ProgressTarget();
    const int32_t unit = chart.CellUnit();

    ZDIB work;
    // A failed scale is not an early return. The chart is still emptied, marked modified, handed
    // to the host and recounted, only without threads or cells.
    const bool scaled = ScaleImportPicture(picture, chart.Width(), chart.Height(), work, owner) == kPicOk;
    // Both loaded bitmaps are released right after scaling, so only the scaled copy stays in
    // memory during reduction.
    picture.whole.Release();
    picture.preview.Release();

    // The colour table starts empty; nothing of the conversion is an undo step.
    ops.SetRecording(false);
    // Auto-recount stays off until all threads and cells are in, so the explicit Recount near the
    // end does the only count.
    ops.SetAutoRecount(false);
    chart.Threads().List().Clear();
    chart.Threads().List().ResetCounter();
    chart.Threads().Slots().Reset();
    chart.Shapes().Clear();

    if (scaled) {
        ZColourItems list;
        // The reduction points at choice.candidates and at the local threads list, which lives
        // only inside this block. ReduceColours fills list with the colours it chose.
        reduction.candidates = &choice.candidates;
        const ZColourItems threads = PaletteThreadColours(choice.candidates, choice.palette);
        reduction.threads = &threads;
        reduction.owner = owner;
        reduction.step = [&host](ZImportStage stage, int percent) { Progress(host, stage, percent); };
        ReduceColours(work, reduction, list);

        Progress(host, ZImportStage::kConverting, 50);
        for (const ZThread& thread : ImportThreads(list, choice.palette)) {
            ops.AddThread(thread.colour, thread.threadCode, false, false);
        }

        Progress(host, ZImportStage::kConverting, 70);
        WriteImportCells(work, chart.Planes().Image(), unit, chart.Info().settings.beadOffsetMode, owner);
        // The cells were written into the image plane first, so the colour index plane is rebuilt
        // after them.
        ops.RebuildColourIndexPlane(nullptr);
    }

    ops.SetRecording(true);
    ops.SetAutoRecount(true);
    // The chart exists nowhere but here: closing it asks before the conversion is lost.
    chart.SetModified(true);
    // The host is told only after recording is back on and the chart is marked modified. The
    // recount at 80 percent follows.
    host.ImportChartConverted();
    Progress(host, ZImportStage::kConverting, 80);
    ops.Recount();
    Progress(host, ZImportStage::kConverting, 100);
}

}  // namespace

ZImportResult ImportLoadedPicture(ZImportHost& host, ZChart& chart, ZColourTableOps& ops,
                                  const ZImportThreadChoice& choice, ZImportPicture& picture, int& paletteId) {
    // The chart dialog replaces the open chart only on OK. The busy cursor waits until it has
    // closed: the user is still to type into it.
    ZForm<ZImportPictureDialog> form(chart, picture.width, picture.height, choice.dithering);
    form.Dialog().SetPreviewSource(&picture.preview,
                                   [&host](int id, ZColourItems& candidates, ZColourItems& threads) {
                                       return host.PreviewCandidates(id, candidates, threads);
                                   });
    // A cancel leaves the open chart as it was. paletteId is set after OK even when no chart was
    // made.
    if (form.Run(host.Dialogs()) != kMsgResultOk) return kImportCancelled;
    paletteId = form.Dialog().ChosenPaletteId();
    if (!form.Dialog().ChartMade()) return kImportNoChart;
    ZColourReduction reduction = form.Dialog().Reduction();
    // A colour count below one, for example 0, becomes kImportDefaultColours.
    if (reduction.colours < 1) reduction.colours = kImportDefaultColours;

    // The wait cursor goes on only after the dialog has closed. The host takes the new chart
    // before the conversion writes into it.
    host.SetWaitCursor(true);
    host.ImportChartMade(paletteId);
    ConvertIntoChart(host, chart, ops, choice, picture, reduction);
    host.SetWaitCursor(false);
    EndProgress(host);
    return kImportDone;
}

ZImportResult ImportPictureFile(ZImportHost& host, ZChart& chart, ZColourTableOps& ops,
                                const ZImportThreadChoice& choice, const std::string& path, int format,
                                int& paletteId, int* loadStatus) {
    const int language = GetLanguage();
    Progress(host, ZImportStage::kLoading, 0);

    ZImportPicture picture;
    const int status = LoadImportPicture(path, format, picture);
    // The status is reported whether or not the load succeeded.
    if (loadStatus != nullptr) *loadStatus = status;
    // Nothing loads while the dialog is open: the status bar says so.
    EndProgress(host);
    // A load that reports success but gives a zero or negative size is treated as unreadable too.
    if (status != kPicOk || picture.width <= 0 || picture.height <= 0) {
        host.ShowMessage(ImportFailedMessage(language), ImportFailedCaption(language),
                         kMsgOk | kMsgFlagError);
        return kImportNotRead;
    }
    return ImportLoadedPicture(host, chart, ops, choice, picture, paletteId);
}

ZImportResult ImportPictureCommand(ZImportHost& host, ZChart& chart, ZColourTableOps& ops,
                                   const ZImportThreadChoice& choice, int& paletteId) {
    ZImportDialogSetup setup = ReadImportDialogSetup();
    std::string path;
    int filterIndex = setup.filterIndex;
    // filterIndex starts at the remembered index and comes back as the filter the user ended on.
    if (!host.AskPictureFile(setup.title, setup.folder, setup.filter, filterIndex, path))
        return kImportCancelled;
    // Settings are written as soon as a file is confirmed, before loading, so a file that then
    // fails to read is still remembered.
    const int format = RememberImportChoice(path, filterIndex);
    return ImportPictureFile(host, chart, ops, choice, path, format, paletteId);
}
