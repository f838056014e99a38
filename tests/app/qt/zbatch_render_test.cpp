// Batch mode's render: the pixels of a tiny chart at two magnifications, the real view, the picture
// size from the cloth counts, refused sizes, the PNG file; and the real program run once per
// sub-command without any display.
#include "app/qt/zbatchrender.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>

#include "codecs/zpicture.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/ztexturegen.h"
#include "test_paths.h"
#include "document/zshapeset.h"

namespace {

using testsupport::ScratchDir;
namespace fs = std::filesystem;

constexpr ZColour kCloth = ZRgb(255, 255, 255);
constexpr ZColour kRed = ZRgb(200, 0, 0);
constexpr ZColour kBlue = ZRgb(0, 0, 200);
constexpr ZColour kYellow = ZRgb(255, 255, 0);
constexpr ZColour kMeshGrey = ZRgb(192, 192, 192);
constexpr ZColour kMeshDark = ZRgb(128, 128, 128);

void FullCell(ZBatchChart& c, int column, int row, ZColour colour, int index) {
    for (int q = 0; q < 4; ++q) {
        const int x = 2 * column + (q & 1), y = 2 * row + (q >> 1);
        c.doc.Planes().Image().SetRaw(x, y, colour);
        c.doc.Planes().Attr1().SetRaw(x, y, uint32_t(index));
    }
}

// 3 x 2 cells on white: red (0, 0) with the letter "X", blue (1, 0) with "O", yellow (2, 1) with a
// built-in glyph; the other cells bare.
void MakeTiny(ZBatchChart& c, float horizontalCount = 14.0f, float verticalCount = 0.0f) {
    c.doc.NewChartInfo(2, 3, 2);
    ASSERT_TRUE(c.doc.NewEmptyChart(6, 4));
    c.doc.Info().settings.horizontalCount = horizontalCount;
    c.doc.Info().settings.verticalCount = verticalCount;
    const struct {
        ZColour colour;
        ZMark mark;
        const char* code;
    } threads[] = {{kRed, {'X', kMarkKindText}, "321"},
                   {kBlue, {'O', kMarkKindText}, "820"},
                   {kYellow, {0x2023, kMarkKindGlyph}, "307"}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(c.doc.Threads().Slots().SetEntry(i + 1, threads[i].colour, threads[i].mark));
        c.doc.Threads().List().AddRow(
            ZColourListRow::ForThread(threads[i].colour, threads[i].mark, threads[i].code, i + 1), false);
    }
    c.doc.Threads().List().Renumber();
    FullCell(c, 0, 0, kRed, 1);
    FullCell(c, 1, 0, kBlue, 2);
    FullCell(c, 2, 1, kYellow, 3);
}

ZColour At(const ZDIB& picture, int x, int y) { return picture.GetColour(x, y); }

// Calls f for the pixels of a cell's inside: one pixel off every side, where no mesh line lies
// (the mesh runs along the cells' top and left edges and the picture's right and bottom edges).
template <typename F>
void ForInside(int column, int row, int side, F f) {
    for (int y = row * side + 1; y < (row + 1) * side - 1; ++y)
        for (int x = column * side + 1; x < (column + 1) * side - 1; ++x) f(x, y);
}

int CountInCell(const ZDIB& picture, int column, int row, int side, ZColour colour) {
    int n = 0;
    ForInside(column, row, side, [&](int x, int y) { n += At(picture, x, y) == colour ? 1 : 0; });
    return n;
}

int Lightness(ZColour c) { return int(ZRed(c) + ZGreen(c) + ZBlue(c)); }

ZDIB Render(ZBatchChart& c, int magnification, bool real, const ZDIB* textures = nullptr) {
    ZDIB picture;
    std::string error;
    EXPECT_TRUE(RenderChartPicture(c, magnification, real, textures, picture, error)) << error;
    return picture;
}

const ZDIB& Textures() {
    static ZDIB textures;
    if (!textures.HasPixels()) MakeTextureImage(textures);
    return textures;
}

}  // namespace

TEST(BatchRender, MagnificationTwoShowsColourBlocksAndTheMesh) {
    ZBatchChart c;
    MakeTiny(c);
    const ZDIB picture = Render(c, 2, false);
    ASSERT_EQ(picture.Width(), 12);
    ASSERT_EQ(picture.Height(), 8);
    ASSERT_EQ(picture.BitsPerPixel(), 24);
    // Cells are 4 x 4 pixels; at this size no marks are drawn, so each inside is one colour.
    EXPECT_EQ(CountInCell(picture, 0, 0, 4, kRed), 4);
    EXPECT_EQ(CountInCell(picture, 1, 0, 4, kBlue), 4);
    EXPECT_EQ(CountInCell(picture, 2, 1, 4, kYellow), 4);
    EXPECT_EQ(CountInCell(picture, 0, 1, 4, kCloth), 4);
    EXPECT_EQ(CountInCell(picture, 2, 0, 4, kCloth), 4);
    // Beside the rows of the insides the stitches reach the cell's right edge (x = 3, 7) ...
    EXPECT_EQ(At(picture, 3, 2), kRed);
    EXPECT_EQ(At(picture, 7, 2), kBlue);
    // ... and the mesh lines lie on the cells' left edges (x = 0, 4, 8) in greys over the stitches.
    for (const int x : {0, 4, 8}) {
        int grey = 0;
        for (int y = 1; y <= 3; ++y) {
            const ZColour p = At(picture, x, y);
            EXPECT_TRUE(p == kCloth || p == kMeshGrey || p == kMeshDark) << x << "," << y;
            grey += p != kCloth ? 1 : 0;
        }
        EXPECT_GE(grey, 1) << x;
    }
}

TEST(BatchRender, MagnificationFourShowsMarksInTheirContrastColours) {
    ZBatchChart c;
    MakeTiny(c);
    const ZDIB picture = Render(c, 4, false);
    ASSERT_EQ(picture.Width(), 24);
    ASSERT_EQ(picture.Height(), 16);
    struct Case {
        int column, row;
        ZColour fill;
        bool lighterInk;
    };
    // Red and blue are dark: their marks are drawn in white. Yellow is light: its mark is black.
    const Case cases[] = {{0, 0, kRed, true}, {1, 0, kBlue, true}, {2, 1, kYellow, false}};
    for (const Case& k : cases) {
        int fill = 0, ink = 0, wrongInk = 0;
        ForInside(k.column, k.row, 8, [&](int x, int y) {
            const ZColour p = At(picture, x, y);
            if (p == k.fill) {
                ++fill;
            } else if ((Lightness(p) > Lightness(k.fill)) == k.lighterInk) {
                ++ink;
            } else {
                ++wrongInk;
            }
        });
        EXPECT_GE(fill, 12) << k.column;
        EXPECT_GE(ink, 3) << k.column << " has its mark";
        EXPECT_EQ(wrongInk, 0) << k.column;
    }
    EXPECT_EQ(CountInCell(picture, 2, 1, 8, ZRgb(0, 0, 0)) > 0, true) << "the glyph is solid black";
    // Bare cells stay cloth.
    EXPECT_EQ(CountInCell(picture, 0, 1, 8, kCloth), 36);
    EXPECT_EQ(CountInCell(picture, 2, 0, 8, kCloth), 36);
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const ZColour p = At(picture, x, y);
            image.setPixel(x, y, qRgb(int(ZRed(p)), int(ZGreen(p)), int(ZBlue(p))));
        }
    image.scaled(96, 64).save(QString::fromStdString(testsupport::OutputPath("batch_render_m4.png")));
}

TEST(BatchRender, RealViewDiffersFromTheNormalView) {
    ZBatchChart c;
    MakeTiny(c);
    const ZDIB normal = Render(c, 4, false);
    const ZDIB real = Render(c, 4, true, &Textures());
    ASSERT_EQ(real.Width(), normal.Width());
    ASSERT_EQ(real.Height(), normal.Height());
    int different = 0;
    for (int y = 0; y < real.Height(); ++y)
        for (int x = 0; x < real.Width(); ++x) different += At(real, x, y) != At(normal, x, y) ? 1 : 0;
    EXPECT_GT(different, real.Width() * real.Height() / 4);
    // The real view shades the cloth: no bare cell keeps the flat cloth colour everywhere, and the
    // stitched cells keep their thread's hue.
    EXPECT_LT(CountInCell(real, 0, 1, 8, kCloth), 36);
    int reddish = 0;
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 8; ++x) {
            const ZColour p = At(real, x, y);
            reddish += ZRed(p) > ZGreen(p) + 40 && ZRed(p) > ZBlue(p) + 40 ? 1 : 0;
        }
    EXPECT_GE(reddish, 10);
}

TEST(BatchRender, PictureSizeFollowsMagnificationAndCounts) {
    struct Case {
        int magnification;
        float horizontal, vertical;
        int64_t width, height;
    };
    const Case cases[] = {
        {1, 14, 0, 6, 4},  {2, 14, 0, 12, 8},  {4, 14, 0, 24, 16},  {14, 14, 0, 84, 56},
        {4, 14, 7, 24, 32},  // cells twice as tall as wide on the cloth
        {6, 14, 14, 36, 24}, {4, 0, 16, 24, 16}, {4, 11, 12, 24, 14},
    };
    for (const Case& k : cases) {
        ZBatchChart c;
        MakeTiny(c, k.horizontal, k.vertical);
        int64_t width = 0, height = 0;
        ChartPictureSize(c.doc, k.magnification, width, height);
        EXPECT_EQ(width, k.width) << k.magnification << " " << k.vertical;
        EXPECT_EQ(height, k.height) << k.magnification << " " << k.vertical;
        const ZDIB picture = Render(c, k.magnification, false);
        EXPECT_EQ(picture.Width(), k.width);
        EXPECT_EQ(picture.Height(), k.height);
    }
}

TEST(BatchRender, RefusesPicturesTooLargeBeforeDrawing) {
    ZBatchChart c;
    c.doc.NewChartInfo(2, 600, 600);
    ASSERT_TRUE(c.doc.NewEmptyChart(1200, 1200));
    ZDIB picture;
    std::string error;
    EXPECT_FALSE(RenderChartPicture(c, 14, false, nullptr, picture, error));
    EXPECT_EQ(error, "the picture would be 16800 x 16800 pixels, too large; choose a smaller --mag");
    EXPECT_FALSE(picture.HasPixels());
}

TEST(BatchRender, WritesThePictureAsPng) {
    ScratchDir dir;
    const std::string chartPath = dir.file("tiny.sth"), png = dir.file("tiny.png");
    {
        ZBatchChart c;
        MakeTiny(c);
        ASSERT_TRUE(SaveChart(c.doc, chartPath).Ok());
    }
    ZBatchEnvironment environment;
    environment.renderer = [](ZBatchChart& chart, const ZBatchRequest& request, std::string& error) {
        return RenderBatchChart(chart, request, "", error);
    };
    std::ostringstream out, err;
    ASSERT_EQ(RunBatch({"render", chartPath, png, "--mag", "4"}, environment, out, err), kBatchExitOk) << err.str();
    EXPECT_EQ(err.str(), "");
    ZDIB written;
    ASSERT_EQ(LoadPicture(png, kPicFormatPng, written), kPicOk);
    ZBatchChart c;
    MakeTiny(c);
    const ZDIB expected = Render(c, 4, false);
    ASSERT_EQ(written.Width(), expected.Width());
    ASSERT_EQ(written.Height(), expected.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) ASSERT_EQ(At(written, x, y), At(expected, x, y)) << x << "," << y;

    // A folder that does not exist cannot take the picture.
    std::ostringstream out2, err2;
    const std::string bad = dir.file("none/tiny.png");
    EXPECT_EQ(RunBatch({"render", chartPath, bad}, environment, out2, err2), kBatchExitFailed);
    EXPECT_EQ(err2.str(), "crossloom: cannot write picture '" + bad + "'\n");
}

// The program itself, once per sub-command and once failing, with no display and no platform
// chosen: it must need neither.
TEST(BatchProgram, RunsEverySubCommandWithoutADisplay) {
    const std::string program = std::string(CROSSLOOM_BINARY_DIR) + "/crossloom";
    if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
    ScratchDir dir;
    const std::string chartPath = dir.file("tiny.sth");
    {
        ZBatchChart c;
        MakeTiny(c);
        c.doc.Info().title = "Tiny";
        ASSERT_TRUE(SaveChart(c.doc, chartPath).Ok());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);

    struct Case {
        QStringList args;
        int exit;
        std::string outStart;  // what standard output starts with
        int errLines;
        std::string produced;  // a file the run must make
    };
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    const Case cases[] = {
        {{"--batch", "info", q(chartPath)}, 0, "{\n  \"formatVersion\": 67848,", 0, ""},
        {{"--batch", "render", q(chartPath), q(dir.file("out.png")), "--mag", "2", "--real"}, 0, "", 0,
         dir.file("out.png")},
        {{"--batch", "resave", q(chartPath), q(dir.file("again.sth"))}, 0, "", 0, dir.file("again.sth")},
        {{"--batch", "info", q(dir.file("missing.sth"))}, 1, "", 1, ""},
        {{"--batch", "draw"}, 2, "", 1, ""},
    };
    for (const Case& k : cases) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(q(program), k.args);
        ASSERT_TRUE(process.waitForFinished(120000)) << k.args.join(' ').toStdString();
        const std::string out = process.readAllStandardOutput().toStdString();
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), k.exit) << k.args.join(' ').toStdString() << "\n" << err;
        EXPECT_EQ(out.rfind(k.outStart, 0), 0u) << out;
        EXPECT_EQ(int(std::count(err.begin(), err.end(), '\n')), k.errLines) << err;
        if (k.errLines > 0) {
            EXPECT_EQ(err.rfind("crossloom: ", 0), 0u) << err;
        }
        if (!k.produced.empty()) {
            EXPECT_TRUE(fs::exists(k.produced)) << k.produced;
        }
    }
}
