// A photograph-like picture (sky, sun, hills, a house, noise) imported into a chart and drawn by
// the chart view, written to test-output/import_*.png for a human look; plus the open dialog's
// filters as Qt sees them.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "codecs/zpicture.h"
#include "dialogs/zchartsettingsdialog.h"
#include "document/zchart.h"
#include "import/qt/zimportfiledialog.h"
#include "import/zimport.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "test_paths.h"
#include "uilang/zform.h"
#include "uilang/zuilex.h"
#include "view/qt/zviewrender.h"
#include "view/zcolourtableops.h"
#include "view/zchartview.h"

namespace {

// The landscape's size in pixels. MakeLandscape places the sun, hills and house at fixed
// coordinates inside it, and the test scales its sampling points by these values.
constexpr int32_t kPictureW = 640, kPictureH = 480;
// 120 × 480 / 640 = 90 rows, the height the test expects after import.
constexpr int kChartWidth = 120;  // cells; the height follows the picture: 90

// Clamps before rounding, so sums of colour and noise below 0 or above 255 end as 0 or 255 instead
// of wrapping in the unsigned result.
uint32_t Clip(double v) {
    return uint32_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

// Deterministic noise in -1 .. 1.
double Noise(int32_t x, int32_t y) {
    // Mixes x and y by multiplying in 32-bit unsigned arithmetic, which wraps the same way
    // everywhere, so the picture is repeatable.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits span 0 .. 65535, and dividing by 32767.5 maps them to 0 .. 2, so 0 gives -1
    // and 65535 gives 1.
    return double(h & 0xFFFF) / 32767.5 - 1.0;
}

// Paints each pixel in layers, each later layer overwriting the earlier: sky, sun, far hill, near
// hill, wall, roof and window. Last comes the same noise of up to ±12 on all three components.
ZDIB MakeLandscape() {
    ZDIB dib;
    dib.Create(kPictureW, kPictureH, 24);
    for (int32_t y = 0; y < kPictureH; ++y) {
        for (int32_t x = 0; x < kPictureW; ++x) {
            const double fy = double(y) / kPictureH, fx = double(x) / kPictureW;
            // Sky from deep blue to pale near the horizon.
            double r = 60 + 150 * fy, g = 110 + 110 * fy, b = 220 + 30 * fy;
            // The sun with a soft edge.
            const double sun = std::hypot(x - 500.0, y - 100.0);
            if (sun < 60) {
                r = 255, g = 220, b = 80;
            } else if (sun < 75) {
                // Blends from the sun colour at distance 60 to the sky at 75. At distance 67.5, t
                // is 0.5 and each component is half sun, half sky.
                const double t = (sun - 60) / 15;
                r = r * t + 255 * (1 - t), g = g * t + 220 * (1 - t), b = b * t + 80 * (1 - t);
            }
            // Two hills, the nearer one darker.
            const double far = 300 + 40 * std::sin(fx * 6.0);
            const double near = 360 + 30 * std::cos(fx * 4.0 + 1);
            if (y > far) r = 90, g = 150 - 40 * fy, b = 70;
            if (y > near) r = 40 + 30 * fx, g = 110 - 30 * fy, b = 40;
            // A house: red wall, dark roof, a window.
            if (x >= 120 && x < 240 && y >= 300 && y < 400) r = 190, g = 40, b = 35;
            // A triangle with its apex at (180, 250) whose half width grows by 1.3 per row, to
            // about 64 pixels by row 299, so the roof overhangs the wall on both sides.
            if (y >= 250 && y < 300 && std::abs(x - 180) < (y - 250) * 1.3) r = 70, g = 45, b = 40;
            if (x >= 160 && x < 200 && y >= 330 && y < 370) r = 250, g = 240, b = 170;
            const double n = 12 * Noise(x, y);
            dib.SetRaw(x, y, ZRgb(Clip(r + n), Clip(g + n), Clip(b + n)));
        }
    }
    return dib;
}

// A palette of 6 levels per component (216 threads), codes "C000" .. "C215".
ZPalette MakeCubePalette() {
    ZDIB image;
    image.Create(18, 12, 24);
    std::string codes;
    for (int i = 0; i < 216; ++i) {
        // Red runs fastest, then green, then blue: i = 7 gives (51, 51, 0), and i = 215 gives
        // (255, 255, 255).
        const uint32_t r = uint32_t(i % 6) * 51, g = uint32_t(i / 6 % 6) * 51, b = uint32_t(i / 36) * 51;
        // Cell number i + 1 lies at column i / 12, row i % 12.
        image.SetRaw(i / 12, i % 12, ZRgb(r, g, b));
        char code[16];
        // Three-digit codes, one line each, in the same order as the cells.
        std::snprintf(code, sizeof code, "C%03d", i);
        codes += code;
        codes += "\n";
    }
    ZPalette palette;
    palette.SetColourImage(image);
    palette.SetCodeText(codes);
    return palette;
}

// A function-local static, so the measure outlives each Runner that hands out a pointer to it.
ZUiFixedTextMeasure& Measure() {
    static ZUiFixedTextMeasure measure(7, 16);
    return measure;
}

// Acts as the user in the settings dialog the import opens: it sets the width and 24 colours, then
// presses OK. The cast assumes every modal dialog run here is a chart settings dialog.
class Runner : public ZDialogRunner {
public:
    int RunModal(ZDialogBox& dialog) override {
        auto& dlg = static_cast<ZChartSettingsDialog&>(dialog);
        dlg.UserSetText(kNiWidth, std::to_string(kChartWidth));
        dlg.UserSetText(kNiColours, "24");
        dlg.UserPressRowButton(kMsgResultOk);
        return dialog.Result();
    }
    ZUiTextMeasure* TextMeasure() override { return &Measure(); }
};

// Answers the import's questions without a user. There is no file prompt, since the test hands
// ImportPictureFile the path; every message is acknowledged with OK, and the wait cursor and
// progress are ignored.
class Host : public ZImportHost {
public:
    Host(ZChartView& view, const ZPalette& palette, ZColourItems& candidates)
        : view_(view), palette_(palette), candidates_(candidates) {}
    bool AskPictureFile(const std::string&, const std::string&, const std::string&, int&,
                        std::string&) override {
        return false;
    }
    int ShowMessage(const std::string&, const std::string&, int) override { return kMsgResultOk; }
    ZDialogRunner& Dialogs() override { return runner_; }
    void SetWaitCursor(bool) override {}
    void SetProgress(const std::string&, int) override {}
    // Once the chart exists, the candidate list is refilled from the palette and the view is told
    // to redraw from the new picture.
    void ImportChartMade(int) override {
        palette_.FillCandidateList(candidates_);
        view_.PictureChanged();
    }
    void ImportChartConverted() override {}

private:
    Runner runner_;
    // Host holds references into Chart, so it must not outlive the Chart that owns these objects.
    ZChartView& view_;
    const ZPalette& palette_;
    ZColourItems& candidates_;
};

// Members are built in declaration order: doc comes before the view and ops that take it, and
// palette and candidates come before host, which keeps references to them. The palette is handed
// to ops in the body, after it is built.
struct Chart {
    Chart() : ops(doc, view), palette(MakeCubePalette()), host(view, palette, candidates) {
        ops.SetPalette(&palette);
    }
    ZChart doc;
    ZChartView view{doc};
    // The chart's thread table, under the names the tests use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZColourTableOps ops;
    ZPalette palette;
    ZColourItems candidates;
    Host host;
};

// Drops the alpha channel of the Qt pixel.
ZColour At(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return ZRgb(uint32_t(qRed(rgb)), uint32_t(qGreen(rgb)), uint32_t(qBlue(rgb)));
}

// SetUp points the application paths into a scratch directory and selects English. TearDown undoes
// both, so later tests start from the defaults.
class ImportLook : public ::testing::Test {
protected:
    void SetUp() override {
        InitAppPaths("Threadhall/Crossloom LE",
                     ZAppPathEnvironment{dir_.file("bin/crossloom"), dir_.file("cfg"), dir_.file("docs")});
        SetLanguage(kLangEnglish);
    }
    void TearDown() override {
        FreeAppPaths();
        ResetLanguageForTests();
    }
    testsupport::ScratchDir dir_;
};

}  // namespace

TEST_F(ImportLook, ALandscapeBecomesAChart) {
    const ZDIB landscape = MakeLandscape();
    const std::string path = dir_.file("landscape.png");
    ASSERT_EQ(SavePicture(landscape, path, 0), kPicOk);
    ASSERT_EQ(SavePicture(landscape, testsupport::OutputPath("import_source.png"), 0), kPicOk);

    for (const bool dithering : {false, true}) {
        // A fresh Chart for each pass, so the dithered import starts from an empty document.
        Chart chart;
        int paletteId = 0;
        const ZImportThreadChoice threads{chart.palette, chart.candidates, dithering};
        // The Runner's answers give the chart its 120 cells, and the 90 rows follow from the
        // picture.
        ASSERT_EQ(ImportPictureFile(chart.host, chart.doc, chart.ops, threads, path, 0, paletteId), kImportDone);
        ASSERT_EQ(chart.doc.Width(), kChartWidth);
        ASSERT_EQ(chart.doc.Height(), 90);
        EXPECT_GE(chart.colours.Count(), 6);

        // Cells are two bitmap pixels wide: 6 window pixels at magnification 3.
        constexpr int kMag = 3, kCell = 2 * kMag, kRuler = 20;
        ZChartView& view = chart.view;
        view.SetShowRulers(true);
        // 20 + 120 × 6 = 740 by 20 + 90 × 6 = 560 window pixels, so the whole chart fits beside
        // the rulers at scroll 0, 0.
        view.SetClientSize(kRuler + kChartWidth * kCell, kRuler + 90 * kCell);
        view.SetMagnification(kMag, 0, 0);
        view.SetScroll(0, 0);
        const QImage image = PaintView(view);
        const std::string name = dithering ? "import_landscape_dithered.png" : "import_landscape.png";
        ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputPath(name))));

        // The mean colour of 5 x 5 cells around a picture point, read in window pixels at the
        // cells' middles (dithered cells mix, their mean keeps the picture's colour).
        const ZRect origin = view.BitmapToWindow(ZRect{0, 0, 1, 1});
        const auto cell = [&](double px, double py) {
            // Maps a picture point to a cell by the scales 120 / 640 and 90 / 480. The sun at
            // (500, 100) gives column int(93.75) = 93 and row int(18.75) = 18, so the 25 samples
            // cover columns 91..95 and rows 16..20.
            const int c0 = int(px / kPictureW * kChartWidth), r0 = int(py / kPictureH * 90);
            uint32_t r = 0, g = 0, b = 0;
            for (int dr = -2; dr <= 2; ++dr) {
                for (int dc = -2; dc <= 2; ++dc) {
                    const ZColour c = At(image, origin.left + (c0 + dc) * kCell + kCell / 2,
                                        origin.top + (r0 + dr) * kCell + kCell / 2);
                    r += ZRed(c), g += ZGreen(c), b += ZBlue(c);
                }
            }
            // Integer means of the 25 samples; the sums stay below 25 × 256, far inside uint32_t.
            return ZRgb(r / 25, g / 25, b / 25);
        };
        // The sun is yellow, the wall red, the sky blue, the near hill green.
        const ZColour sun = cell(500, 100), wall = cell(140, 385), sky = cell(60, 30), hill = cell(420, 440);
        EXPECT_GT(ZRed(sun), 200u);
        EXPECT_GT(ZGreen(sun), 150u);
        EXPECT_LT(ZBlue(sun), 120u);
        EXPECT_GT(ZRed(wall), 140u);
        EXPECT_LT(ZGreen(wall), 80u);
        EXPECT_GT(ZBlue(sky), 180u);
        EXPECT_LT(ZRed(sky), 150u);
        EXPECT_GT(ZGreen(hill), ZRed(hill));
        EXPECT_GT(ZGreen(hill), ZBlue(hill));
        // Every cell colour is a palette thread (multiples of 51) or the white cloth.
        for (int r = 0; r < 90; ++r) {
            for (int c = 0; c < kChartWidth; ++c) {
                // Each cell is two bitmap pixels wide and high, so (2c, 2r) reads one pixel per
                // cell. Each remainder is nonnegative, so their sum is 0 only when all three are,
                // and white, 255 = 5 × 51, passes as well.
                const ZColour colour = chart.doc.Planes().Image().GetColour(2 * c, 2 * r);
                ASSERT_EQ(ZRed(colour) % 51 + ZGreen(colour) % 51 + ZBlue(colour) % 51, 0u) << c << "," << r;
            }
        }
    }
}

// Each pair of filter fields becomes Qt's "label (patterns)" form, with the semicolons turned into
// spaces. The Jpeg entry shows that the pattern list can hold more than the label names.
TEST(ImportFileDialog, FilterLinesBecomeQtNameFilters) {
    const QStringList filters = PictureNameFilters(PictureImportFilterList());
    ASSERT_EQ(filters.size(), 11);
    EXPECT_EQ(
        filters[0].toStdString(),
        "Image Files(*.bmp;*.jpg;*.png;*.gif;*.tif;*.ico;*.tga;*.pcx;*.jp2) (*.bmp *.jpg *.png *.gif *.tif "
        "*.ico *.tga *.pcx *.jp2)");
    EXPECT_EQ(filters[2].toStdString(), "Jpeg (*.jpg) (*.jpg *.jpeg)");
    EXPECT_EQ(filters[10].toStdString(), "All file(*.*) (*.*)");
    EXPECT_TRUE(PictureNameFilters("").isEmpty());
    EXPECT_EQ(PictureNameFilters("|*.x|Only (*.y)|*.y|").size(), 1);
}
