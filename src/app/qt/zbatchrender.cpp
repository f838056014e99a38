#include "app/qt/zbatchrender.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>
#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

#include "app/qt/zbatchprint.h"
#include "codecs/zpicture.h"
#include "lib/zapppath.h"
#include "lib/zinstalledfiles.h"
#include "palette/zpalettedatafile.h"
#include "palette/zpaletteinfo.h"
#include "palette/ztexturegen.h"
#include "view/qt/zviewrender.h"
#include "view/ztoolstitch.h"

namespace {

double VerticalScaleOf(const ZChartDoc& doc, int magnification) {
    const ZChartSettings& s = doc.Info().settings;
    return VerticalScale(magnification, s.horizontalCount, s.verticalCount);
}

// The drawn view (Format_RGB32) as a 24-bit bitmap.
bool ToBitmap(const QImage& image, ZDIB& picture) {
    if (!picture.Create(image.width(), image.height(), 24)) return false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* row = picture.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = uint8_t(qBlue(source[x]));
            row[3 * x + 1] = uint8_t(qGreen(source[x]));
            row[3 * x + 2] = uint8_t(qRed(source[x]));
        }
    }
    return true;
}

// Batch mode reports on standard error in exactly one line; Qt's own diagnostics would add more.
void QuietMessageHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

void ChartPictureSize(const ZChartDoc& doc, int magnification, int64_t& width, int64_t& height) {
    const double scaleX = std::max(1.0, double(magnification));
    const double scaleY = std::max(1.0, VerticalScaleOf(doc, magnification));
    width = int64_t(std::trunc(double(doc.Planes().Width()) * scaleX));
    height = int64_t(std::trunc(double(doc.Planes().Height()) * scaleY));
}

bool RenderChartPicture(ZBatchChart& chart, int magnification, bool realView, const ZDIB* textures, ZDIB& picture,
                        std::string& error) {
    ZChartDoc& doc = chart.doc;
    int64_t width = 0, height = 0;
    ChartPictureSize(doc, magnification, width, height);
    if (width <= 0 || height <= 0) {
        error = "the chart is empty";
        return false;
    }
    if (width > kBatchRenderMaxSide || height > kBatchRenderMaxSide || width * height > kBatchRenderMaxPixels) {
        error = "the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, too large; choose a smaller --mag";
        return false;
    }

    const ZChartSettings& settings = doc.Info().settings;
    ZToolStitch view;
    view.AttachPlanes(&doc.Planes());
    view.Shapes().CopyFrom(chart.doc.Shapes());
    view.Shapes().SelectAll(false);
    view.SetBackgroundColour(doc.ClothColour());
    view.SetBeadOffset(settings.beadOffsetMode, settings.beadOffsetParity);
    view.SetMagnification(magnification, settings.horizontalCount, settings.verticalCount);
    view.SetShowRulers(false);
    view.SetCentrePicture(false);
    view.SetShowCentreMark(false);
    // The view as the program starts: mesh and marks on; real view turns the mesh off itself.
    view.SetShowMesh(true);
    view.SetShowMarks(true);
    view.SetRealView(realView);
    view.StitchPaint().SetMarkTable(&chart.doc.Marks());
    view.StitchPaint().SetTextures(textures);
    view.StitchPaint().SetBeadTextures(chart.load.realBeads);
    view.StitchPaint().SetClothKind(settings.clothKind);
    view.SetClientSize(int32_t(width), int32_t(height));
    view.SetScroll(0, 0);

    const QImage image = PaintView(view);
    const bool ok = !image.isNull() && ToBitmap(image, picture);
    view.AttachPlanes(nullptr);
    if (!ok) error = "not enough memory for the picture";
    return ok;
}

namespace {

// Fonts and painting need a GUI application; batch mode never shows a window, so it runs on the
// offscreen platform whatever the environment asks for and needs no display. Null when an
// application exists already.
std::unique_ptr<QGuiApplication> OffscreenApplication(int& argc, char** argv) {
    if (QCoreApplication::instance() != nullptr) return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessageHandler);
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The real view's thread textures: from the palette data file, else made afresh.
void LoadRealViewTextures(const std::string& dataFile, ZDIB& textures) {
    if (dataFile.empty() || ReadPaletteDataPicture(dataFile, kTextureBlockName, textures) != kPaletteDataOk)
        MakeTextureImage(textures);
}

}  // namespace

bool RenderBatchChart(ZBatchChart& chart, const ZBatchRequest& request, const std::string& dataFile,
                      std::string& error) {
    ZDIB textures;
    if (request.realView) LoadRealViewTextures(dataFile, textures);
    ZDIB picture;
    if (!RenderChartPicture(chart, request.magnification, request.realView, textures.HasPixels() ? &textures : nullptr,
                            picture, error)) {
        error = "cannot render chart '" + request.input + "': " + error;
        return false;
    }
    if (SavePicture(picture, request.output, kPicFormatPng) != kPicOk) {
        error = "cannot write picture '" + request.output + "'";
        return false;
    }
    return true;
}

int RunBatchProgram(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 2), argv + argc);
    ZBatchEnvironment environment;
    const ZPathParts program = SplitPath(ZAppPathEnvironment::FromSystem().programPath);
    if (!program.folder.empty()) environment.dataFile = LocateDataFile(program.drive + program.folder, kPaletteDataFileName);

    static int qtArgc = 1;
    static char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    environment.renderer = [&environment](ZBatchChart& chart, const ZBatchRequest& request, std::string& error) {
        const auto application = OffscreenApplication(qtArgc, qtArgv);
        return RenderBatchChart(chart, request, environment.dataFile, error);
    };
    environment.pdfPrinter = [&environment](ZBatchChart& chart, const ZBatchPrintRequest& request, std::string& error) {
        const auto application = OffscreenApplication(qtArgc, qtArgv);
        return PrintBatchChart(chart, request, environment.dataFile, error);
    };
    environment.pictureRenderer = [&environment](ZBatchChart& chart, int magnification, bool realView, ZDIB& picture,
                                                 std::string& error) {
        const auto application = OffscreenApplication(qtArgc, qtArgv);
        ZDIB textures;
        if (realView) LoadRealViewTextures(environment.dataFile, textures);
        return RenderChartPicture(chart, magnification, realView, textures.HasPixels() ? &textures : nullptr, picture,
                                  error);
    };
    environment.progress = ::isatty(2) != 0;
    return RunBatch(arguments, environment, std::cout, std::cerr);
}
