// The export on screen: the export dialog in both languages (pictures for a look, texts that fit,
// nothing overlapping), the save dialog as it is set up and read back, and the current view drawn
// with the view's Qt paint.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "codecs/zpicture.h"
#include "dialogs/qt/zexporthostqt.h"
#include "dialogs/zexportdialog.h"
#include "dialogs/zexportfile.h"
#include "document/zcell.h"
#include "document/zchart.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/qt/zqtdialog.h"
#include "uilang/qt/zqttextmeasure.h"
#include "view/zchartview.h"

namespace {

// ZColour keeps red in the low byte, so this cloth colour has red F8, green E8 and blue D0.
constexpr ZColour kCloth = 0xD0E8F8;
constexpr ZColour kRed = 0x0000FF;

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The threshold of 96 is lower than mid grey, so only clearly dark text and strokes count.
int DarkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 96;
    return count;
}

class ExportQt : public ::testing::Test {
protected:
    void SetUp() override {
        // The docs folder must exist before InitAppPaths, which points the documents path into
        // this per-test scratch folder.
        std::filesystem::create_directories(dir_.path() / "docs");
        InitAppPaths("Threadhall/Crossloom LE",
                     ZAppPathEnvironment{dir_.file("bin/crossloom"), dir_.file("cfg"), dir_.file("docs")});
    }
    void TearDown() override {
        // App paths and language are process-wide, so they are reset here to stop one test's
        // settings leaking into the next.
        FreeAppPaths();
        ResetLanguageForTests();
    }
    testsupport::ScratchDir dir_;
};

}  // namespace

TEST_F(ExportQt, PicturesOfTheDialogInBothLanguages) {
    const struct {
        int language;
        const char* file;
        const char* title;
    } cases[] = {{kLangEnglish, "export_dialog_english.png", "Export"},
                 {kLangJapanese, "export_dialog_japanese.png", "画像として出力"}};
    for (const auto& c : cases) {
        SetLanguage(c.language);
        ZExportDialog dialog;
        ZQtTextMeasure measure;
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        ZQtDialog window(dialog);
        window.show();
        Settle();
        EXPECT_EQ(window.windowTitle().toStdString(), c.title) << c.file;
        const QRect client(0, 0, window.width(), window.height());
        const std::vector<ZFormControl>& controls = dialog.Form().controls;
        EXPECT_EQ(controls.size(), 4u) << c.file;  // label, two buttons, the note
        // Each control must fit inside the window. Static text must fit its width when measured
        // with the dialog font, and the inner loop starts after i so each pair of controls is
        // checked once for overlap.
        for (size_t i = 0; i < controls.size(); ++i) {
            const ZFormControl& control = controls[i];
            const QRect r(control.rect.left, control.rect.top, control.rect.Width(), control.rect.Height());
            EXPECT_TRUE(client.contains(r)) << c.file << ": " << control.text;
            if (control.IsStatic()) {
                const QFontMetrics metrics(ZQtTextMeasure::FontFor(ZUiFontRole::kDialog));
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(control.text)), r.width())
                    << c.file << ": " << control.text;
            }
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const ZRect& o = controls[j].rect;
                EXPECT_FALSE(r.intersects(QRect(o.left, o.top, o.Width(), o.Height())))
                    << c.file << ": " << control.text << " / " << controls[j].text;
            }
        }
        auto* raw = qobject_cast<QRadioButton*>(window.ControlWidget(kExRawImage));
        auto* current = qobject_cast<QRadioButton*>(window.ControlWidget(kExCurrentView));
        ASSERT_TRUE(raw && current) << c.file;
        // The dialog opens with the current view chosen and the raw image option off.
        EXPECT_FALSE(raw->isChecked());
        EXPECT_TRUE(current->isChecked());
        // A click on the window's button reaches the dialog.
        raw->click();
        // Each radio click is read back through dialog.Kind(), which shows that the window
        // forwards the button to the dialog.
        EXPECT_EQ(dialog.Kind(), kExportRawImage) << c.file;
        current->click();
        EXPECT_EQ(dialog.Kind(), kExportCurrentView) << c.file;
        const QImage picture = window.grab().toImage();
        EXPECT_GT(DarkPixels(picture), 400) << c.file;
        EXPECT_TRUE(picture.save(QString::fromStdString(testsupport::OutputPath(c.file)))) << c.file;
        window.hide();
    }
}

TEST_F(ExportQt, SaveDialogIsSetUpFromTheRequestAndReadBack) {
    std::filesystem::create_directories(dir_.path() / "out");
    ZExportFileRequest request = ExportFileRequest("roses", 24, kPicFormatPng, kLangJapanese);
    request.folder = dir_.file("out") + "/";
    const QStringList filters = ExportNameFilters(request.filter);
    // The request's filter string yields eight Qt name filters, each with a title and its
    // extensions.
    ASSERT_EQ(filters.size(), 8);
    EXPECT_EQ(filters[0].toStdString(), "Bitmap (*.bmp)");
    EXPECT_EQ(filters[1].toStdString(), "Jpeg (*.jpg *.jpeg)");
    EXPECT_EQ(filters[3].toStdString(), "TIFF (*.tif *.tiff)");
    EXPECT_EQ(filters[7].toStdString(), "Jpeg-2000 (*.jp2)");

    const std::unique_ptr<QFileDialog> dialog = MakeExportFileDialog(nullptr, request);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "ファイルの保存");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->nameFilters(), filters);
    // The PNG format in the request makes the third filter, index 2, the selected one.
    EXPECT_EQ(dialog->selectedNameFilter(), filters[2]);
    // Both sides are made canonical so that symlinks in the scratch path do not break the
    // comparison.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath().toStdString(),
              std::filesystem::canonical(dir_.path() / "out").string());

    std::string path;
    int index = -1;
    ReadExportFileDialog(*dialog, path, index);
    // The index read back is one-based: filters[2] gives 3 here, and selecting filters[3] gives 4
    // below.
    EXPECT_EQ(index, 3);
    // The suggested name is kept without an extension.
    EXPECT_EQ(std::filesystem::path(path).filename().string(), "roses");
    dialog->selectNameFilter(filters[3]);
    ReadExportFileDialog(*dialog, path, index);
    EXPECT_EQ(index, 4);
}

TEST_F(ExportQt, CurrentViewIsDrawnWithTheViewsOwnPaint) {
    const struct {
        double countH, countV;
        int width, height;
        const char* file;
    } cases[] = {
        {14, 0, 480, 360, "export_view_square.png"},
        {14, 16, 480, 315, "export_view_tall_count.png"},
    };
    for (const auto& c : cases) {
        ZChart doc;
        doc.NewChartInfo(2, 40, 30);
        doc.SetClothColour(kCloth, "cream");
        // The checks below step 12 pixels per cell across, and the picture is 480 wide, so each of
        // the 40 steps across spans 12 pixels.
        ASSERT_TRUE(doc.NewEmptyChart(80, 60));
        for (int i = 0; i < 30; ++i) WriteCell(doc.Planes(), i, i, ZQuarter{kRed, 1, kPartialNone});
        ZChartView view(doc);
        view.SetBackgroundColour(kCloth);
        // The horizontal count of 14 sets the width. A vertical count of 16 shortens the height by
        // 14/16, so 360 becomes 315 in the second case.
        view.SetMagnification(6, c.countH, c.countV);
        view.SetShowMesh(true);
        view.SetShowRulers(true);
        // The client area is much smaller than the picture and is scrolled by 10, yet the picture
        // starts at the first cell, so the export draws the whole chart regardless of the window.
        view.SetClientSize(200, 120);
        view.SetScroll(10, 10);
        const ZViewGeometry before = view.Geometry();

        ZDIB picture;
        ASSERT_TRUE(PaintExportView(view, picture)) << c.file;
        EXPECT_EQ(picture.Width(), c.width) << c.file;
        EXPECT_EQ(picture.Height(), c.height) << c.file;
        EXPECT_EQ(picture.BitsPerPixel(), 24);
        // The diagonal of red crosses starts in the first cell and ends in cell (29, 29).
        EXPECT_EQ(picture.GetColour(3, 3), kRed) << c.file;
        EXPECT_EQ(picture.GetColour(12 + 3, 3), kCloth) << c.file;
        // Rows step by 2 times ScaleY pixels while columns step by 12, so a vertical count that
        // differs from the horizontal moves the last cross up.
        const int lastY = int(29 * 2 * view.ScaleY()) + 3;
        EXPECT_EQ(picture.GetColour(29 * 12 + 3, lastY), kRed) << c.file;
        // The export changes the view only for the drawing; size, scroll and rulers must be back
        // as they were.
        EXPECT_EQ(view.Geometry().clientWidth, before.clientWidth);
        EXPECT_EQ(view.Geometry().scrollX, before.scrollX);
        EXPECT_EQ(view.Geometry().scrollY, before.scrollY);
        EXPECT_TRUE(view.ShowRulers());
        EXPECT_EQ(SavePicture(picture, testsupport::OutputPath(c.file), kPicFormatPng), kPicOk);
    }
}

namespace {

class RecordingPlatform : public ZPlatform {
public:
    // Every message is answered Yes and its text kept; the full command test expects no message at
    // all.
    int ShowMessage(const std::string& text, const std::string&, int) override {
        texts.push_back(text);
        return kMsgResultYes;
    }
    std::vector<std::string> texts;
};

// Chooses the raw image and confirms.
class RawRunner : public ZDialogRunner {
public:
    // The dialog is answered in code without being shown: raw image is chosen, then OK is pressed.
    int RunModal(ZDialogBox& dialog) override {
        dialog.UserSelectRadio(kExRawImage);
        dialog.UserPressRowButton(kMsgResultOk);
        return dialog.Result();
    }
};

}  // namespace

TEST_F(ExportQt, WholeCommandThroughTheQtSaveDialog) {
    SetLanguage(kLangEnglish);
    std::filesystem::create_directories(dir_.path() / "out");
    ZChart doc;
    doc.NewChartInfo(2, 5, 4);
    doc.SetClothColour(kCloth, "cream");
    ASSERT_TRUE(doc.NewEmptyChart(10, 8));
    WriteCell(doc.Planes(), 4, 3, ZQuarter{kRed, 1, kPartialNone});
    ZChartView view(doc);
    RecordingPlatform platform;
    RawRunner runner;
    ZQtExportHost host(nullptr, platform, runner);
    ASSERT_TRUE(WriteSetting("[Default]", kExportDirKey, dir_.file("out") + "/"));
    // These stored settings set the folder and make the save dialog open on its TIFF filter, which
    // the timer checks.
    ASSERT_TRUE(WriteSetting("[Default]", kExportFormatKey, "5"));

    // The user types a name without extension and keeps the TIFF line the dialog opened on.
    bool answered = false;
    QTimer::singleShot(0, [&] {
        // The zero-delay timer runs once the file dialog's modal loop has started. Accepting it
        // with a name that has no extension makes the export add the TIFF one.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        answered = dialog->selectedNameFilter().startsWith(QStringLiteral("TIFF"));
        dialog->selectFile(QString::fromStdString(dir_.file("out/tiny")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_EQ(ExportCommand(host, doc, view), kExportWritten);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(platform.texts.empty());
    ZDIB back;
    // A raw image export writes one pixel per chart cell, so the 5 by 4 chart gives a 5 by 4
    // picture with the red cell at (4, 3).
    ASSERT_EQ(LoadPicture(dir_.file("out/tiny.tif"), kPicFormatTiff, back), kPicOk);
    EXPECT_EQ(back.Width(), 5);
    EXPECT_EQ(back.Height(), 4);
    EXPECT_EQ(back.GetColour(4, 3), kRed);
    EXPECT_EQ(back.GetColour(0, 0), kCloth);
}
