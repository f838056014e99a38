/*
 * Makes a chart from a picture in batch mode by driving the editor's own picture import without a
 * window. ParseBatchImportArguments reads the options and the two file names into a
 * ZBatchImportRequest. RunBatchImport checks the output folder, loads the palette and the picture,
 * then runs ImportLoadedPicture with BatchImportHost standing in for the user interface. The host
 * answers the import's chart dialog through DialogFiller, shows progress on standard error and
 * installs the palette once the chart is made. The finished chart is saved together with its
 * stitch count.
 */
#include "app/zbatch_import.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "codecs/zpicture.h"
#include "dialogs/zchartsettingsdialog.h"
#include "document/zchartfile.h"
#include "import/zimport.h"
#include "import/zimportdialog.h"
#include "import/zimportpicture.h"
#include "lib/zapppath.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "palette/zpaletteinfo.h"
#include "palette/zpaletteload.h"
#include "uilang/zform.h"
#include "uilang/zuilex.h"
#include "view/zcolourtableops.h"
#include "document/zstitchcount.h"
#include "view/zchartview.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool ParseWhole(const std::string& text, int low, int high, int& value) {
    // At most nine digits keeps v below 10^9, so the int cannot overflow. Signs, spaces and any
    // other character are refused, as is a value outside low to high.
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    value = v;
    return true;
}

bool ParseCount(const std::string& text, double& value) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod must consume the whole text: "14" and "14.5" pass, while "14x", "inf", "0" and "-3"
    // fail.
    if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(v) || v <= 0 || v > 200) return false;
    value = v;
    return true;
}

// The picture's real side and the chart's size in the dialog's words.
std::string CountText(double count) {
    char buffer[32];
    // %g drops trailing zeros, so 14.0 becomes "14" and 16.5 stays "16.5".
    std::snprintf(buffer, sizeof buffer, "%g", count);
    return buffer;
}

// Plays the user in the import's chart dialog: the fields take the command line's values, then OK.
class DialogFiller : public ZDialogRunner {
public:
    explicit DialogFiller(const ZBatchImportRequest& request) : request_(request) {}

    // Any dialog other than the picture import dialog is cancelled. After the fields are filled
    // and OK is pressed, the dialog's own result decides, so a value the dialog refuses ends as a
    // cancel.
    int RunModal(ZDialogBox& box) override {
        auto* dialog = dynamic_cast<ZImportPictureDialog*>(&box);
        if (dialog == nullptr) return kMsgResultCancel;
        const ZBatchImportRequest& r = request_;
        // The proposed width is read before any field changes, so it can be put back after the
        // cloth count is set.
        const int proposedW = dialog->GetInt(kNiWidth);
        if (r.titleGiven) dialog->UserSetText(kNiTitle, r.title);
        // Only the Danish flower thread palette has its own radio button here. Every other id, the
        // bead palettes included, selects DMC, and ImportChartMade puts the request's palette back
        // afterwards.
        dialog->UserSelectRadio(r.paletteId == kPaletteDanishFlowerThread ? kNiDanishFlowerThread : kNiDmc);
        if (r.count > 0) {
            dialog->UserSetText(kNiCountH, CountText(r.count));
            // The cloth changed, the chart's size in cells stays the proposed one.
            dialog->UserSetText(kNiWidth, std::to_string(proposedW));
        }
        if (r.cells > 0) {
            const ZImportPictureDialog& d = *dialog;
            // --cells sets the longer side, and a square picture counts as wide. Unlike the
            // SetText path below, this goes through UserSetText, so the dialog handles the other
            // side.
            const bool wide = d.CellsWidth() >= d.CellsHeight();
            dialog->UserSetText(wide ? kNiWidth : kNiHeight, std::to_string(r.cells));
        } else if (r.width > 0) {
            // Both sides given: no side follows the other.
            dialog->SetText(kNiWidth, std::to_string(r.width));
            dialog->SetText(kNiHeight, std::to_string(r.height));
        }
        dialog->UserSetText(kNiColours, std::to_string(r.colours));
        dialog->UserSelectRadio(r.perceptual ? kIdPerceptual : kIdClassic);
        dialog->UserSetCheck(kIdDithering, r.dithering);
        dialog->UserSetCheck(kIdCleanup, r.cleanup);
        dialog->UserPressRowButton(kMsgResultOk);
        return dialog->Result() == kMsgResultOk ? kMsgResultOk : kMsgResultCancel;
    }
    // A fixed text measure replaces font metrics, because the dialog is laid out without any
    // window.
    ZUiTextMeasure* TextMeasure() override { return &measure_; }

private:
    // The filler keeps a reference to the request. RunBatchImport keeps both the request and the
    // host holding this filler on its stack for the whole import.
    const ZBatchImportRequest& request_;
    ZUiFixedTextMeasure measure_{7, 16};
};

class BatchImportHost : public ZImportHost {
public:
    BatchImportHost(const ZBatchImportRequest& request, const std::string& dataFile, ZChart& doc,
                    ZChartView& view, ZColourTableOps& ops, std::ostream& err, bool progress)
        : filler_(request), request_(request), dataFile_(dataFile), doc_(doc), view_(view), ops_(ops),
          err_(err), progress_(progress) {}

    // Messages are stored instead of shown and always answered with OK. Only the last one stays in
    // message.
    int ShowMessage(const std::string& text, const std::string&, int) override {
        message = text;
        return kMsgResultOk;
    }
    // Every request for another picture file is declined, because the picture is already loaded.
    bool AskPictureFile(const std::string&, const std::string&, const std::string&, int&, std::string&) override {
        return false;
    }
    ZDialogRunner& Dialogs() override { return filler_; }
    void SetWaitCursor(bool) override {}
    // Progress is written only when standard error is a terminal. "\r" returns to the start of the
    // line and "\033[K" clears the rest, so each update overwrites the previous one. A negative
    // percent clears a shown line.
    void SetProgress(const std::string& text, int percent) override {
        if (!progress_) return;
        if (percent < 0) {
            if (shown_) err_ << "\r\033[K" << std::flush;
            shown_ = false;
            return;
        }
        err_ << "\rcrossloom: " << text << " " << percent << "%\033[K" << std::flush;
        shown_ = true;
    }
    // Sets the request's palette id on the chart and loads that palette only if the host does not
    // hold one yet. It then points the colour operations at the host's palette, which lives as
    // long as the host.
    void ImportChartMade(int /*dialogPaletteId*/) override {
        // The command line's palette, bead palettes included.
        doc_.Info().settings.paletteId = request_.paletteId;
        if (!paletteLoaded)
            paletteLoaded = LoadPalette(request_.paletteId, dataFile_, &palette, &candidates) == kPaletteLoadOk;
        ops_.SetPalette(&palette);
        // Nothing is drawn here; the view only takes the cloth colour.
        view_.SetBackgroundColour(doc_.ClothColour());
    }
    void ImportChartConverted() override {}

    // These fields are public so that RunBatchImport can move its already loaded palette into the
    // host before the import starts.
    ZPalette palette;
    ZColourItems candidates;
    bool paletteLoaded = false;
    std::string message;

private:
    DialogFiller filler_;
    const ZBatchImportRequest& request_;
    const std::string& dataFile_;
    ZChart& doc_;
    ZChartView& view_;
    ZColourTableOps& ops_;
    std::ostream& err_;
    bool progress_;
    bool shown_ = false;
};

// Whether a file can be made at `path`: its folder exists and is writable.
bool OutputWritable(const std::string& path) {
    // A bare file name has no parent, so the current folder is checked instead. A path that is
    // itself a folder is refused, and access(W_OK) only tests permission; it creates nothing.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    if (std::filesystem::is_directory(path, ec)) return false;
    return ::access(folder.c_str(), W_OK) == 0;
}

// Any status not listed here reads as not a picture or a damaged one.
std::string PictureFailure(int status) {
    switch (status) {
        case kPicNotRead: return "not a picture format Crossloom reads (bmp, jpg, png, gif, tif, ico, tga, pcx, jp2)";
        case kPicCannotOpen: return "the file cannot be opened";
        case kPicNoBitmap: return "the picture is too large";
        default: return "not a picture, or a damaged one";
    }
}

}  // namespace

bool ParseBatchImportArguments(const std::vector<std::string>& arguments, ZBatchImportRequest& request,
                               std::string& error) {
    request = ZBatchImportRequest{};
    std::vector<std::string> files;
    bool cellsGiven = false, widthGiven = false, heightGiven = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Anything shorter than two characters or not starting with '-' is a file name, so "-"
        // alone counts as a file.
        if (a.size() < 2 || a[0] != '-') {
            files.push_back(a);
            continue;
        }
        // value takes the next argument and moves i past it, so a value that starts with '-' is
        // still taken as a value.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = a + " needs a value; usage: " + kUsageImport;
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (a == "--colors" || a == "--colours") {
            if (!value(v)) return false;
            if (!ParseWhole(v, 1, kNewImageMaxColours, request.colours)) {
                error = "invalid colour count " + Quoted(v) + " (1 to " + std::to_string(kNewImageMaxColours) + ")";
                return false;
            }
        } else if (a == "--cells" || a == "--width" || a == "--height") {
            if (!value(v)) return false;
            int n = 0;
            if (!ParseWhole(v, 1, kNewImageMaxSize, n)) {
                error = "invalid " + a.substr(2) + " " + Quoted(v) + " (1 to " + std::to_string(kNewImageMaxSize) +
                        " cells)";
                return false;
            }
            (a == "--cells" ? request.cells : a == "--width" ? request.width : request.height) = n;
            (a == "--cells" ? cellsGiven : a == "--width" ? widthGiven : heightGiven) = true;
        } else if (a == "--palette") {
            if (!value(v)) return false;
            if (v == "dmc") request.paletteId = kPaletteDmc;
            else if (v == "danish") request.paletteId = kPaletteDanishFlowerThread;
            else if (v == "delica") request.paletteId = kPaletteDelica;
            else if (v == "toho") request.paletteId = kPaletteTohoBest;
            else {
                error = "unknown palette " + Quoted(v) + " (dmc, danish, delica or toho)";
                return false;
            }
        } else if (a == "--method") {
            if (!value(v)) return false;
            if (v != "classic" && v != "perceptual") {
                error = "unknown method " + Quoted(v) + " (classic or perceptual)";
                return false;
            }
            request.perceptual = v == "perceptual";
        } else if (a == "--dither") {
            request.dithering = true;
        } else if (a == "--cleanup") {
            request.cleanup = true;
        } else if (a == "--count") {
            if (!value(v)) return false;
            if (!ParseCount(v, request.count)) {
                error = "invalid cloth count " + Quoted(v) + " (above 0, at most 200)";
                return false;
            }
        } else if (a == "--title") {
            if (!value(request.title)) return false;
            request.titleGiven = true;
        } else {
            error = "unknown option " + Quoted(a) + " for import; usage: " + kUsageImport;
            return false;
        }
    }
    // The rules that combine options are checked after every option has been read, so the order on
    // the command line does not matter.
    if (cellsGiven && (widthGiven || heightGiven)) {
        error = "--cells and --width/--height exclude each other";
        return false;
    }
    if (widthGiven != heightGiven) {
        error = "--width and --height go together";
        return false;
    }
    if (request.cleanup && !request.perceptual) {
        error = "--cleanup belongs to --method perceptual";
        return false;
    }
    if (files.size() != 2) {
        error = std::string(files.size() < 2 ? "missing" : "too many") + " arguments; usage: " + kUsageImport;
        return false;
    }
    request.picture = files[0];
    request.output = files[1];
    const ZPathParts out = SplitPath(request.output);
    std::string extension = out.extension;
    // The extension is lowered byte by byte, so "OUT.STH" is accepted. A path with an empty base
    // name is refused.
    for (char& c : extension) c = char(std::tolower(uint8_t(c)));
    if (out.baseName.empty() || extension != ".sth") {
        error = "cannot write chart " + Quoted(request.output) + ": the file name must end in .sth";
        return false;
    }
    return true;
}

int RunBatchImport(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment,
                   std::ostream& err, bool progress) {
    ZBatchImportRequest request;
    std::string error;
    if (!ParseBatchImportArguments(arguments, request, error)) {
        err << BatchErrorLine(error);
        return kBatchExitUsage;
    }
    // The output folder is checked before any palette or picture work, so an unwritable output
    // fails early.
    if (!OutputWritable(request.output)) {
        err << BatchErrorLine("cannot write chart " + Quoted(request.output) + ": the folder is missing or not writable");
        return kBatchExitFailed;
    }
    // The palette must have colours before any picture work.
    ZPalette palette;
    ZColourItems candidates;
    {
        if (LoadPalette(request.paletteId, environment.dataFile, &palette, &candidates) != kPaletteLoadOk) {
            err << BatchErrorLine("cannot read the palette data file " + Quoted(environment.dataFile));
            return kBatchExitFailed;
        }
        ZPaletteCell cell;
        // A palette without any coded cell leaves the conversion nothing to map colours to, so the
        // import stops here.
        if (!palette.FindFirstCodedCell(cell)) {
            std::string name;
            GetPaletteName(request.paletteId, name);
            err << BatchErrorLine("the palette " + Quoted(name) + " has no thread colours to convert to");
            return kBatchExitFailed;
        }
    }

    ZImportPicture picture;
    // No preview: the header (or the whole picture of other formats) is all the dialog needs.
    const int status = LoadImportPicture(request.picture, 0, picture, false);
    if (status != kPicOk) {
        err << BatchErrorLine("cannot read picture " + Quoted(request.picture) + ": " + PictureFailure(status));
        return kBatchExitFailed;
    }

    ZBatchChart chart;
    ZChartView view(chart.doc);
    // Nothing is undone here: without undo the view keeps no snapshot, a copy of every plane
    // that each change of the conversion would otherwise refresh.
    view.History().SetEnabled(false);
    ZColourTableOps ops(chart.doc, view);
    BatchImportHost host(request, environment.dataFile, chart.doc, view, ops, err, progress);
    // The palette loaded above moves into the host, and setting paletteLoaded makes
    // ImportChartMade reuse it instead of loading it again. threads refers to the host's copies.
    host.palette = std::move(palette);
    host.candidates = std::move(candidates);
    host.paletteLoaded = true;
    const ZImportThreadChoice threads{host.palette, host.candidates, request.dithering};
    int paletteId = request.paletteId;
    const ZImportResult result = ImportLoadedPicture(host, chart.doc, ops, threads, picture, paletteId);
    // A negative percent clears any progress line before an error line is written, so that error
    // stands on its own line.
    host.SetProgress({}, -1);
    if (result == kImportDone && picture.scaleStatus != kPicOk) {
        // The header read well, the rows did not: a cut-short or damaged file; no chart is written.
        err << BatchErrorLine("cannot read picture " + Quoted(request.picture) + ": " +
                              PictureFailure(picture.scaleStatus));
        return kBatchExitFailed;
    }
    if (result != kImportDone || !host.paletteLoaded) {
        err << BatchErrorLine("cannot convert picture " + Quoted(request.picture) + ": the chart could not be made");
        return kBatchExitFailed;
    }

    ZChartSaveOptions options;
    // The conversion ends with a count of the finished chart.
    options.totalStitchCount = ops.LastCount().total;
    const ZChartSaveResult saved = SaveChart(chart.doc, request.output, options);
    // Any status other than kChartSaved fails. Only kChartSaveWriteFailed is told apart; every
    // other status is reported as a file that cannot be created.
    if (saved.status != kChartSaved) {
        err << BatchErrorLine("cannot write chart " + Quoted(request.output) + ": " +
                              (saved.status == kChartSaveWriteFailed ? "writing failed" : "the file cannot be created"));
        return kBatchExitFailed;
    }
    return kBatchExitOk;
}
