// The render source read from a chart: the same parts the batch picture used to gather by hand,
// and the same picture drawn from them, for square and bead charts, Linen and Aida, normal and
// real view.
#include <gtest/gtest.h>

#include <QImage>

#include "document/zcell.h"
#include "document/zchart.h"
#include "document/zshape.h"
#include "lib/qt/zqt_test_canvas.h"
#include "palette/zcolourlistrow.h"
#include "palette/ztexturegen.h"
#include "render/qt/zchartimage.h"
#include "render/zchartrendersource.h"
#include "../sample_chart_fixture.h"
#include "texture_pictures.h"

namespace {

constexpr ZColour kCloth = ZRgb(240, 236, 220);
constexpr ZColour kRed = ZRgb(200, 20, 30);
constexpr ZColour kBlue = ZRgb(20, 40, 200);

// 6 x 5 cells: full crosses of two threads with marks, a half cross, a back stitch.
void MakeChart(ZChart& chart, int beadMode, int beadParity, int clothKind) {
    // MakeSampleChart builds the 6 by 5 cell chart with its cloth and two threads, and the bead
    // layout and cloth kind are then written over its settings.
    MakeSampleChart(chart, SampleChart{6, 5, kCloth, "Ecru", {kRed, kBlue}, ZPointF{0, 200}, ZPointF{1000, 800}, 0});
    ZChartSettings& s = chart.Info().settings;
    s.beadOffsetMode = uint8_t(beadMode);
    s.beadOffsetParity = uint8_t(beadParity);
    s.clothKind = int16_t(clothKind);
    // Quarters (1, 0) and (0, 1) of cell (0, 4) make a "/" half cross of thread 2.
    WriteQuarter(chart.Planes(), 0, 4, 1, 0, ZQuarter{kBlue, 2, kPartialHalf});
    WriteQuarter(chart.Planes(), 0, 4, 0, 1, ZQuarter{kBlue, 2, kPartialHalf});
}

// The source as the batch picture assembled it before the chart gave it.
ZChartRenderSource HandBuiltSource(const ZChart& chart, bool beadTextures) {
    // Every field is taken straight from the chart, and the grid comes from ZBeadGrid::Of with the
    // settings' mode and parity and kCellUnit; RenderSourceFor must match all of these.
    const ZChartSettings& settings = chart.Info().settings;
    ZChartRenderSource source;
    source.planes = &chart.Planes();
    source.shapes = &chart.Shapes();
    source.marks = &chart.Threads().Slots();
    source.cloth = chart.ClothColour();
    source.clothKind = settings.clothKind;
    source.beadTextures = beadTextures;
    source.grid = ZBeadGrid::Of(settings.beadOffsetMode, settings.beadOffsetParity, kCellUnit);
    return source;
}

using testsupport::GeneratedTextures;

// The whole chart at magnification 8, as the batch picture draws it.
QImage Draw(const ZChart& chart, const ZChartRenderSource& source, bool realView) {
    constexpr int kMagnification = 8;
    ZBackBuffer buffer;
    // The buffer is the planes' size times 8, and the inclusive cell rectangle covers the whole
    // chart.
    EXPECT_TRUE(buffer.Resize(chart.Planes().Width() * kMagnification, chart.Planes().Height() * kMagnification));
    ZChartRenderOptions options;
    options.magnification = kMagnification;
    options.realView = realView;
    // Real view draws with the generated textures and no mesh, while normal view draws the mesh.
    options.textures = realView ? &GeneratedTextures() : nullptr;
    options.mesh = !realView;
    ZChartPlacement placement;
    // Scale and grid come from the magnification and the source alone, so both sources are drawn
    // under the same placement.
    placement.scaleX = placement.scaleY = kMagnification;
    placement.grid = source.grid;
    ZChartRenderer renderer;
    const ZRect cells{0, 0, chart.Width() - 1, chart.Height() - 1};
    EXPECT_TRUE(DrawChartImage(renderer, buffer, source, placement, cells, options));
    return BackBufferImage(buffer).copy();
}

using testsupport::DifferingPixels;

struct Case {
    const char* name;
    int beadMode, beadParity, clothKind;
    bool beadTextures, realView;
};

class RenderSourceFromChart : public ::testing::TestWithParam<Case> {};

TEST_P(RenderSourceFromChart, ReadsWhatTheHandBuiltSourceRead) {
    const Case& c = GetParam();
    ZChart chart;
    MakeChart(chart, c.beadMode, c.beadParity, c.clothKind);
    const ZChartRenderSource expected = HandBuiltSource(chart, c.beadTextures);
    const ZChartRenderSource source = RenderSourceFor(chart, c.beadTextures);
    // The pointers must be the chart's own planes, shapes and slots.
    EXPECT_EQ(source.planes, &chart.Planes());
    EXPECT_EQ(source.shapes, &chart.Shapes());
    EXPECT_EQ(source.marks, &chart.Threads().Slots());
    EXPECT_EQ(source.cloth, kCloth);
    EXPECT_EQ(source.clothKind, c.clothKind);
    EXPECT_EQ(source.beadTextures, c.beadTextures);
    EXPECT_EQ(source.grid.mode, expected.grid.mode);
    EXPECT_EQ(source.grid.parity, expected.grid.parity);
    EXPECT_EQ(source.grid.unit, kCellUnit);
    // Mode 7 is none of the known layouts and must come out as 0, the square grid.
    if (c.beadMode > 2) {
        EXPECT_EQ(source.grid.mode, 0);
    }
    // With shifted rows, the parity set in the chart must carry through.
    if (c.beadMode == 2) {
        EXPECT_EQ(source.grid.parity, c.beadParity);
    }
}

TEST_P(RenderSourceFromChart, DrawsTheSamePictureAsTheHandBuiltSource) {
    const Case& c = GetParam();
    ZChart chart;
    MakeChart(chart, c.beadMode, c.beadParity, c.clothKind);
    const QImage drawn = Draw(chart, RenderSourceFor(chart, c.beadTextures), c.realView);
    const QImage before = Draw(chart, HandBuiltSource(chart, c.beadTextures), c.realView);
    // Zero differing pixels: the source read from the chart draws exactly what the hand-built one
    // drew.
    EXPECT_EQ(DifferingPixels(drawn, before), 0) << c.name;
    // The picture shows the chart, not an empty cloth.
    QImage cloth(drawn.size(), QImage::Format_RGB32);
    cloth.fill(QColor(int(ZRed(kCloth)), int(ZGreen(kCloth)), int(ZBlue(kCloth))));
    // More than a tenth of the pixels must differ from a plain cloth fill, so two empty pictures
    // cannot pass by matching each other.
    EXPECT_GT(DifferingPixels(drawn, cloth), drawn.width() * drawn.height() / 10) << c.name;
}

// The cases cover both cloth kinds, real view, both bead layouts with odd parity, real beads and
// an unknown bead mode.
INSTANTIATE_TEST_SUITE_P(Charts, RenderSourceFromChart,
                         ::testing::Values(Case{"square_linen", 0, 0, 0, false, false},
                                           Case{"square_aida_real", 0, 0, 1, false, true},
                                           Case{"square_linen_real", 0, 0, 0, false, true},
                                           Case{"bead_columns", 1, 0, 0, false, false},
                                           Case{"bead_rows_odd_parity", 2, 1, 0, false, false},
                                           Case{"bead_columns_real_beads", 1, 1, 0, true, true},
                                           Case{"unknown_bead_mode_is_square", 7, 3, 0, false, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The chart's own settings reach the picture: Aida and Linen give different real-view pictures,
// and so do the two bead layouts.
TEST(RenderSourceFromChartSettings, ClothKindAndBeadLayoutChangeThePicture) {
    ZChart linen, aida, columns, rows;
    MakeChart(linen, 0, 0, 0);
    MakeChart(aida, 0, 0, 1);
    MakeChart(columns, 1, 0, 0);
    MakeChart(rows, 2, 0, 0);
    // Any differing pixel is enough: Aida against Linen in real view, then shifted columns against
    // shifted rows in normal view.
    EXPECT_GT(DifferingPixels(Draw(linen, RenderSourceFor(linen), true), Draw(aida, RenderSourceFor(aida), true)), 0);
    EXPECT_GT(DifferingPixels(Draw(columns, RenderSourceFor(columns), false), Draw(rows, RenderSourceFor(rows), false)),
              0);
}

}  // namespace
