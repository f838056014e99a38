/*
 * Turns a chart into a picture file in batch mode. ParseBatchExportArguments separates the two
 * file names from the options and hands --mag and --real to ParseBatchArguments as a made-up
 * render command, so both commands apply the same rules. It then fixes the picture format from the
 * output's extension. RunBatchExport loads the chart, builds the picture either from the raw
 * planes or through the environment's picture renderer, and saves it. Argument errors exit with 2
 * and later failures with 1.
 */
#include "app/zbatch_export.h"

#include <ostream>

#include "codecs/zpicture.h"
#include "dialogs/zexportraw.h"
#include "lib/zapppath.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

bool ParseBatchExportArguments(const std::vector<std::string>& arguments, ZBatchExportRequest& request,
                               std::string& error) {
    request = ZBatchExportRequest{};
    std::vector<std::string> files;
    // The render command's options are read by the render parser: reuse it for --mag and --real.
    std::vector<std::string> renderArguments{"render"};
    // The loop starts at 1 because arguments[0] is the word "export".
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--raw") {
            request.raw = true;
        } else if (a == "--mag" || a == "--real" || a.rfind("--mag=", 0) == 0) {
            renderArguments.push_back(a);
            // A separate --mag brings its value along, so that value is kept out of the file list.
            if (a == "--mag" && i + 1 < arguments.size()) renderArguments.push_back(arguments[++i]);
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + Quoted(a) + " for export; usage: " + kUsageExport;
            return false;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        error = std::string(files.size() < 2 ? "missing" : "too many") + " arguments; usage: " + kUsageExport;
        return false;
    }
    // renderArguments holds only "render" unless --mag or --real was seen, so a size above 1 means
    // one of them was combined with --raw.
    if (request.raw && renderArguments.size() > 1) {
        error = "--raw excludes --mag and --real";
        return false;
    }
    // The file names are appended so the render parser sees a complete render command. Any error
    // it reports is returned unchanged, and its magnification and real-view flag are copied over.
    renderArguments.push_back(files[0]);
    renderArguments.push_back(files[1]);
    ZBatchRequest render;
    if (!ParseBatchArguments(renderArguments, render, error)) return false;
    request.input = files[0];
    request.output = files[1];
    request.magnification = render.magnification;
    request.realView = render.realView;
    request.format = PictureFormatFromPath(request.output);
    if (request.format == kPicFormatNone) {
        error = "cannot write picture " + Quoted(request.output) +
                ": the name must end in .png, .jpg, .bmp, .tif, .gif, .ico, .tga, .pcx or .jp2";
        return false;
    }
    return true;
}

int RunBatchExport(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment,
                   std::ostream& err) {
    ZBatchExportRequest request;
    std::string error;
    if (!ParseBatchExportArguments(arguments, request, error)) {
        err << BatchErrorLine(error);
        return kBatchExitUsage;
    }
    // The renderer is checked before the chart is loaded, so a program without one fails without
    // reading the input. --raw needs no renderer.
    if (!request.raw && !environment.pictureRenderer) {
        err << BatchErrorLine("export of the drawn chart is not available in this program");
        return kBatchExitFailed;
    }
    ZBatchChart chart;
    if (!LoadBatchChart(request.input, environment.dataFile, chart, error)) {
        err << BatchErrorLine(error);
        return kBatchExitFailed;
    }
    ZDIB picture;
    if (request.raw) {
        // Raw export reads only the stored planes and the cloth colour. A false return is reported
        // as an empty chart.
        if (!MakeRawExportPicture(chart.doc.Planes(), chart.doc.ClothColour(), picture)) {
            err << BatchErrorLine("cannot export chart " + Quoted(request.input) + ": the chart is empty");
            return kBatchExitFailed;
        }
    } else if (!environment.pictureRenderer(chart, request.magnification, request.realView, picture, error)) {
        err << BatchErrorLine("cannot export chart " + Quoted(request.input) + ": " + error);
        return kBatchExitFailed;
    }
    // Any status other than kPicOk fails. Only kPicCannotOpen is reported as an unwritable file;
    // every other status counts as a format problem.
    const int status = SavePicture(picture, request.output, request.format);
    if (status != kPicOk) {
        err << BatchErrorLine("cannot write picture " + Quoted(request.output) + ": " +
                              (status == kPicCannotOpen ? "the file cannot be written"
                                                        : "the picture cannot be stored in this format"));
        return kBatchExitFailed;
    }
    return kBatchExitOk;
}
