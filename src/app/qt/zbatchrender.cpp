/*
 * Draws charts into 24-bit bitmaps for batch mode and connects the batch drawing and printing
 * callbacks. ChartPictureSize multiplies the plane size by the horizontal and vertical scales.
 * RenderChartPicture refuses sizes over the batch limits, draws the chart cells into a back buffer
 * with the batch placement and options, and converts the result to a bitmap. RenderBatchChart
 * saves that bitmap as PNG. AddBatchDrawing stores three lambdas in the environment, and each one
 * creates an offscreen Qt GUI application for the length of its call, unless an application
 * already exists.
 */
#include "app/qt/zbatchrender.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>
#include <cmath>
#include <memory>
#include <vector>

#include "app/qt/zbatchprint.h"
#include "codecs/zpicture.h"
#include "palette/zpalettedatafile.h"
#include "palette/zpaletteinfo.h"
#include "palette/ztexturegen.h"
#include "render/qt/zchartimage.h"
#include "render/zchartrendersource.h"

namespace {

double VerticalScaleOf(const ZChart& doc, int magnification) {
    const ZChartSettings& s = doc.Info().settings;
    return VerticalScale(magnification, s.horizontalCount, s.verticalCount);
}

// Where a batch chart is drawn: the whole chart from the picture's top-left, the vertical scale
// following the cloth counts.
ZChartPlacement BatchPlacement(const ZChart& doc, int magnification) {
    const ZChartSettings& settings = doc.Info().settings;
    ZChartPlacement placement;
    // A magnification below 1 is treated as 1, and both scales are kept at 1 or more.
    placement.scaleX = std::max(1.0, double(std::max(magnification, 1)));
    const double scaleY = VerticalScaleOf(doc, std::max(magnification, 1));
    // A non-finite vertical scale falls back to 1, so the placement never carries infinity or NaN.
    placement.scaleY = std::max(1.0, std::isfinite(scaleY) ? scaleY : 1.0);
    placement.grid = ZBeadGrid::Of(settings.beadOffsetMode, settings.beadOffsetParity, kCellUnit);
    return placement;
}

// The drawn picture (Format_RGB32) as a 24-bit bitmap.
bool ToBitmap(const QImage& image, ZDIB& picture) {
    // Creation fails, and the conversion with it, when the bitmap cannot be allocated.
    if (!picture.Create(image.width(), image.height(), 24)) return false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* row = picture.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            // 24-bit rows are written blue, green, red, so each pixel's channels are stored in
            // reverse of RGB order.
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

void ChartPictureSize(const ZChart& doc, int magnification, int64_t& width, int64_t& height) {
    const double scaleX = std::max(1.0, double(magnification));
    const double scaleY = std::max(1.0, VerticalScaleOf(doc, magnification));
    // Fractional pixels are dropped: 301 rows at a vertical scale of 1.25 give 376.25, truncated
    // to 376.
    width = int64_t(std::trunc(double(doc.Planes().Width()) * scaleX));
    height = int64_t(std::trunc(double(doc.Planes().Height()) * scaleY));
}

bool RenderChartPicture(ZBatchChart& chart, int magnification, bool realView, const ZDIB* textures, ZDIB& picture,
                        std::string& error) {
    ZChart& doc = chart.doc;
    int64_t width = 0, height = 0;
    ChartPictureSize(doc, magnification, width, height);
    // Planes with no width or height make a zero-sized picture, reported as an empty chart.
    if (width <= 0 || height <= 0) {
        error = "the chart is empty";
        return false;
    }
    // The limits are checked on 64-bit values before the narrowing to int32_t below, so the cast
    // never meets an oversized value.
    if (width > kBatchRenderMaxSide || height > kBatchRenderMaxSide || width * height > kBatchRenderMaxPixels) {
        error = "the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, too large; choose a smaller --mag";
        return false;
    }

    ZBackBuffer buffer;
    if (!buffer.Resize(int32_t(width), int32_t(height))) {
        error = "not enough memory for the picture";
        return false;
    }
    // The chart as the view shows it when the program starts, without rulers: mesh and marks on;
    // the real view without the mesh.
    ZChartRenderOptions options;
    options.magnification = std::max(magnification, 1);
    options.showMarks = true;
    options.realView = realView;
    options.textures = textures;
    options.mesh = !realView;
    options.centreMark = false;
    const ZChartRenderSource source = RenderSourceFor(doc, chart.load.realBeads);
    const ZChartPlacement placement = BatchPlacement(doc, magnification);
    ZChartRenderer renderer;
    // Plane sizes are in units of kCellUnit, and the rectangle's bounds are inclusive, hence the
    // -1 on each.
    const ZRect cells{0, 0, doc.Planes().Width() / kCellUnit - 1, doc.Planes().Height() / kCellUnit - 1};
    // The conversion runs only after a successful draw, and a failure in either step is reported
    // as lack of memory.
    const bool ok = DrawChartImage(renderer, buffer, source, placement, cells, options) &&
                    ToBitmap(BackBufferImage(buffer), picture);
    if (!ok) error = "not enough memory for the picture";
    return ok;
}

namespace {

// Fonts and painting need a GUI application; batch mode never shows a window, so it runs on the
// offscreen platform whatever the environment asks for and needs no display. Null when an
// application exists already.
std::unique_ptr<QGuiApplication> OffscreenApplication(int& argc, char** argv) {
    // An existing application is left alone. Returning null means the caller owns nothing and
    // nothing is destroyed after the call.
    if (QCoreApplication::instance() != nullptr) return nullptr;
    // The platform is forced before the application is constructed, overriding the environment's
    // choice.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler is installed before construction so that Qt's start-up messages are silenced as
    // well.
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
        // The renderer's reason is kept, behind a prefix naming the input chart.
        error = "cannot render chart '" + request.input + "': " + error;
        return false;
    }
    if (SavePicture(picture, request.output, kPicFormatPng) != kPicOk) {
        error = "cannot write picture '" + request.output + "'";
        return false;
    }
    return true;
}

void AddBatchDrawing(ZBatchEnvironment& environment) {
    // Static storage because Qt requires argc and argv to stay valid for as long as the
    // application object lives.
    static int qtArgc = 1;
    static char programName[] = "crossloom";
    static char* qtArgv[] = {programName, nullptr};
    // Each lambda captures its own copy of the data file path, independent of the environment's
    // lifetime.
    const std::string dataFile = environment.dataFile;
    environment.renderer = [dataFile](ZBatchChart& chart, const ZBatchRequest& request, std::string& error) {
        // The application lives until the lambda returns, then is destroyed if this call created
        // it.
        const auto application = OffscreenApplication(qtArgc, qtArgv);
        return RenderBatchChart(chart, request, dataFile, error);
    };
    environment.pdfPrinter = [dataFile](ZBatchChart& chart, const ZBatchPrintRequest& request, std::string& error) {
        const auto application = OffscreenApplication(qtArgc, qtArgv);
        return PrintBatchChart(chart, request, dataFile, error);
    };
    // Unlike the renderer above, this returns the bitmap to the caller and writes no file.
    environment.pictureRenderer = [dataFile](ZBatchChart& chart, int magnification, bool realView, ZDIB& picture,
                                             std::string& error) {
        const auto application = OffscreenApplication(qtArgc, qtArgv);
        ZDIB textures;
        if (realView) LoadRealViewTextures(dataFile, textures);
        return RenderChartPicture(chart, magnification, realView, textures.HasPixels() ? &textures : nullptr, picture,
                                  error);
    };
}
