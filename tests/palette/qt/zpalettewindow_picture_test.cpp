// Pictures of the palette window with the real DMC palette and of the current colour window, drawn
// with real text, left in the test output folder for a look; and the two windows' Qt adapters.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/qt/zqtdrawsurface.h"
#include "lib/zstrunicode.h"
#include "palette/qt/zcurrentcolourwidget.h"
#include "view/qt/zpalettewindowwidget.h"
#include "palette/zcurrentcolourwindow.h"
#include "palette/zmarktable.h"
#include "palette/zpaletteinfo.h"
#include "view/zpalettewindow.h"
#include "support/test_paths.h"
#include "view/qt/zviewrender.h"

namespace {

ZColour At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return ZRgb(uint32_t(qRed(p)), uint32_t(qGreen(p)), uint32_t(qBlue(p)));
}

// Pixels of a rectangle whose grey level is below `below`.
int Darker(const QImage& image, const ZRect& r, int below) {
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) n += qGray(image.pixel(x, y)) < below ? 1 : 0;
    return n;
}

// Where a cell's code is written: from the code's left to the colour area's right.
ZRect CodeArea(const ZPaletteWindow& view, int32_t x, int32_t y) {
    const ZPaletteCellLayout layout = view.CellLayout(x, y);
    return ZRect{layout.codeX, layout.colour.top, layout.colour.right, layout.colour.bottom};
}

QImage Render(ZPaletteWindow& view) {
    return PaintView(view).copy();
}

// A palette of the swatches in `image` (one cell per pixel) with the codes of `codeText`.
ZPalette SwatchPalette(const ZDIB& image, const char* codeText) {
    ZPalette palette;
    EXPECT_TRUE(palette.SetColourImage(image));
    palette.SetCodeText(codeText);
    palette.SetGeometry(kLoadedCellGeometry);
    return palette;
}

struct Recorder : ZNotifyTarget {
    void OnChildNotify(uint16_t code, uint16_t) override { codes.push_back(code); }
    std::vector<uint16_t> codes;
};

}  // namespace

TEST(ZPalWinPicture, DmcPaletteWithCodesMarksAndSelection) {
    const std::string path = CROSSLOOM_BINARY_DIR "/ZTK7301.DAT";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    ZPaletteWindow view;
    ZLArray<ZTaggedColour> candidates;
    ASSERT_EQ(view.Load(kPaletteDmc, path, &candidates), kPaletteLoadOk);
    view.SetClientSize(480, 230);
    const ZPalette& palette = view.Palette();
    ASSERT_GE(palette.Height(), 5);
    ASSERT_EQ(palette.CellCode(0, 0), "BLANC");
    // Cell (0, 3) is the colour to be changed, (0, 1) and (0, 2) are in the colour list.
    view.MarkCells(palette.CellColour(0, 3),
                   std::vector<ZColour>{palette.CellColour(0, 1), palette.CellColour(0, 2)});
    view.SelectCell(1, 2, false);
    const QImage image = Render(view);
    image.save(QString::fromStdString(testsupport::OutputPath("palwin_dmc.png")));

    for (int32_t y = 0; y < 5; ++y) {
        const ZPaletteCellLayout layout = view.CellLayout(0, y);
        // The colour area's far corner holds the cell colour: the code does not reach it.
        EXPECT_EQ(At(image, layout.colour.right - 1, layout.colour.bottom - 1), palette.CellColour(0, y)) << y;
        // Left of the colour area the cell is white (where no mark crosses it).
        if (palette.CellFlag(0, y) == kCellFlagNone) {
            EXPECT_EQ(At(image, layout.colour.left - 1, layout.colour.top + 2), 0xFFFFFFu) << y;
        }
    }
    // "BLANC" is written in black on the near-white cell.
    EXPECT_GT(Darker(image, CodeArea(view, 0, 0), 100), 10);
    // The marks.
    EXPECT_EQ(At(image, view.CellLayout(0, 3).outline2.left, view.CellLayout(0, 3).outline2.top),
              kPalWinFlagCurrent);
    EXPECT_EQ(At(image, view.CellLayout(0, 1).outline2.right, view.CellLayout(0, 1).outline2.bottom),
              kPalWinFlagUsed);
    // The selection frame lies around the selected cell, on the white rims of its neighbours.
    const ZRect selected = view.CellLayout(1, 2).cell;
    int frame = 0;
    for (int y = selected.top; y <= selected.bottom; ++y)
        frame += At(image, selected.left - 1, y) != 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(frame, 3);

    // Disabled: the codes turn light grey.
    view.SetEnabled(false);
    const QImage disabled = Render(view);
    disabled.save(QString::fromStdString(testsupport::OutputPath("palwin_dmc_disabled.png")));
    EXPECT_EQ(Darker(disabled, CodeArea(view, 0, 0), 150), 0);
    EXPECT_GT(Darker(disabled, CodeArea(view, 0, 0), 235), 5);
}

TEST(ZPalWinPicture, CodeZeroShowsNoCode) {
    ZDIB image;
    ASSERT_TRUE(image.Create(1, 3, 24));
    image.Fill(0xF0F0F0);
    ZPaletteWindow view;
    view.SetPalette(SwatchPalette(image, "0\n01\n"));
    view.SetClientSize(100, 60);
    const QImage hidden = Render(view);
    hidden.save(QString::fromStdString(testsupport::OutputPath("palwin_code_zero.png")));
    EXPECT_EQ(Darker(hidden, CodeArea(view, 0, 0), 200), 0);  // "0": colour only
    EXPECT_GT(Darker(hidden, CodeArea(view, 0, 1), 200), 5);  // "01"
    EXPECT_EQ(Darker(hidden, CodeArea(view, 0, 2), 200), 0);  // empty cell
    EXPECT_EQ(At(hidden, view.CellLayout(0, 0).colour.left + 1, view.CellLayout(0, 0).colour.top + 1),
              0xF0F0F0u);
    view.SetHideCodeZero(false);
    EXPECT_GT(Darker(Render(view), CodeArea(view, 0, 0), 200), 2);
}

// Codes on dark swatches are written in white, on light ones in black: every code stays readable.
TEST(ZPalWinPicture, CodeColourFollowsTheSwatchLightness) {
    const ZColour swatches[] = {0x000000, 0x800000, 0x202080, 0xFFFFFF, 0x80FFFF};
    ZDIB image;
    ASSERT_TRUE(image.Create(1, 5, 24));
    for (int y = 0; y < 5; ++y) image.SetRaw(0, y, swatches[y]);
    ZPaletteWindow view;
    view.SetPalette(SwatchPalette(image, "310\n336\n814\nB5200\n745\n"));
    view.SetClientSize(100, 120);
    const QImage picture = Render(view);
    picture.save(QString::fromStdString(testsupport::OutputPath("palwin_code_contrast.png")));
    for (int y = 0; y < 5; ++y) {
        SCOPED_TRACE(y);
        const ZRect area = CodeArea(view, 0, y);
        const bool dark = MarkTextColour(swatches[y]) == 0xFFFFFF;
        // Ink is what differs clearly from the swatch, lighter or darker.
        const int swatch = qGray(int(ZRed(swatches[y])), int(ZGreen(swatches[y])), int(ZBlue(swatches[y])));
        int light = 0, black = 0;
        for (int py = area.top; py <= area.bottom; ++py)
            for (int px = area.left; px <= area.right; ++px) {
                const int g = qGray(picture.pixel(px, py));
                light += g > swatch + 60 ? 1 : 0;
                black += g < swatch - 60 ? 1 : 0;
            }
        if (dark) {
            EXPECT_GT(light, 5) << "white code on a dark swatch";
        } else {
            EXPECT_GT(black, 5) << "black code on a light swatch";
        }
    }
}

TEST(ZCurrentColourWindowPicture, SwatchesOutlinesAndTexts) {
    struct Case {
        bool showThread, showCloth;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        ZCurrentColourWindow window;
        window.SetThread(0x0000FF, ZStr("321"));
        window.SetCloth(0xBCFAFF, ZStrFromUtf8("Off White"));
        window.SetShowThread(c.showThread);
        window.SetShowCloth(c.showCloth);
        QImage image(220, 28, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            ZQtDrawSurface surface(painter);
            window.Paint(surface, image.width(), image.height());
        }
        if (c.showThread && c.showCloth)
            image.save(QString::fromStdString(testsupport::OutputPath("curcolwin.png")));
        const ZColour grey = ZCurrentColourWindow::kOutline;
        const ZColour white = 0xFFFFFF;
        // Thread swatch x 3..23, y 3..22 (5 pixels above the bottom of 28).
        EXPECT_EQ(ZCurrentColourWindow::ThreadSwatch(28), (ZRect{3, 3, 23, 22}));
        EXPECT_EQ(At(image, 3, 3), c.showThread ? grey : white);
        EXPECT_EQ(At(image, 23, 22), c.showThread ? grey : white);
        EXPECT_EQ(At(image, 13, 12), c.showThread ? 0x0000FFu : white);
        EXPECT_EQ(At(image, 2, 12), white);
        EXPECT_EQ(At(image, 13, 23), white);
        // Cloth swatch x 85..105.
        EXPECT_EQ(At(image, 85, 3), c.showCloth ? grey : white);
        EXPECT_EQ(At(image, 105, 22), c.showCloth ? grey : white);
        EXPECT_EQ(At(image, 95, 12), c.showCloth ? 0xBCFAFFu : white);
        EXPECT_EQ(At(image, 106, 12), white);
        // The code from x = 26, the name from x = 108.
        EXPECT_EQ(Darker(image, ZRect{24, 0, 25, 27}, 200), 0);
        EXPECT_EQ(Darker(image, ZRect{26, 0, 82, 27}, 128) > 5, c.showThread);
        EXPECT_EQ(Darker(image, ZRect{108, 0, 219, 27}, 128) > 5, c.showCloth);
    }
}

TEST(ZCurrentColourWidget, PaintsInsideItsFrameAndFollowsTheModel) {
    ZCurrentColourWindow model;
    ZCurrentColourWidget widget(model);
    widget.resize(220, 34);
    model.SetThread(0x00A000, ZStr("700"));
    const QImage image = widget.grab().toImage();
    const QRect inside = widget.contentsRect();
    EXPECT_EQ(At(image, inside.left() + 13, inside.top() + 12), 0x00A000u);
    EXPECT_EQ(At(image, inside.left() + 3, inside.top() + 3), ZCurrentColourWindow::kOutline);
    model.SetThread(0xC00000, ZStr("820"));
    EXPECT_EQ(At(widget.grab().toImage(), inside.left() + 13, inside.top() + 12), 0xC00000u);
}

TEST(ZPaletteWindowWidget, DoubleClickAsksForTheTableAndDisablingGreysTheCodes) {
    ZDIB image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    image.Fill(0x336699);
    ZPaletteWindow view;
    Recorder recorder;
    view.SetParent(&recorder);
    view.SetPalette(SwatchPalette(image, "321\n700\n820\n0"));
    ZPaletteWindowWidget widget(view);
    widget.resize(300, 200);
    widget.show();
    QCoreApplication::processEvents();
    ASSERT_GT(view.Geometry().clientWidth, 110);

    const QPoint cell(52 + 26, 7);  // cell (1, 0), code "820"
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(cell),
                      widget.viewport()->mapToGlobal(QPointF(cell)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget.viewport(), &twice);
    EXPECT_EQ(view.Selected(), (ZPaletteCell{1, 0}));
    EXPECT_EQ(recorder.codes, std::vector<uint16_t>{kPalNotifyEnsureInTable});

    EXPECT_TRUE(view.Enabled());
    widget.setEnabled(false);
    EXPECT_FALSE(view.Enabled());
    widget.setEnabled(true);
    EXPECT_TRUE(view.Enabled());
}
