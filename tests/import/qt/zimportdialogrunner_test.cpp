// The import dialog's window with its live preview, driven with synthetic key and mouse events:
// the preview appears without the dialog waiting for it, follows a change of the colour count,
// and OK returns the settings. The window is written to test-output/import_dialog*.png.
#include "import/qt/zimportdialogrunner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "imaging/palette_csv_support.h"
#include "document/zchart.h"
#include "import/zimportdialog.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/zform.h"

namespace {

// Builds a 24-bit test picture: a sky gradient, ground below a jagged horizon, and a sun disc.
ZDIB Landscape(int32_t w, int32_t h) {
    ZDIB dib;
    dib.Create(w, h, 24);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The horizon lies at 6/10 of the height plus a sawtooth of 0 to 9 rows that repeats
            // every 50 columns.
            const bool ground = y > h * 6 / 10 + (x % 50) / 5;
            // A disc centred at (3w/4, h/5) with radius h/8: for 400 x 300 that is centre (300,
            // 60) and radius 37.
            const bool sun = (x - w * 3 / 4) * (x - w * 3 / 4) + (y - h / 5) * (y - h / 5) < (h / 8) * (h / 8);
            dib.SetRaw(x, y, sun ? ZRgb(250, 220, 80)
                             : ground ? ZRgb(60 + uint32_t(x * 40 / w), 130 - uint32_t(y * 30 / h), 50)
                                      : ZRgb(90 + uint32_t(y * 120 / h), 140 + uint32_t(y * 80 / h), 230));
        }
    return dib;
}

// Runs `step` every 20 ms until it answers true or 20 seconds pass.
bool WaitFor(const std::function<bool()>& step) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        // Processing events for up to 20 ms on each pass lets the dialog's queued work and its
        // preview run while the test waits inside the modal loop.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (step()) return true;
    }
    return false;
}

void Click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // sendEvent delivers at once; the release carries no held buttons, as a real one would.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void Type(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Each test gets app paths inside a scratch directory and English text, so captions such as "8
// threads" can be matched; TearDown undoes both.
class ImportDialogWindow : public ::testing::Test {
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

TEST_F(ImportDialogWindow, ThePreviewFollowsTheColourCountAndOkKeepsIt) {
    const ZDIB picture = Landscape(400, 300);
    const ZColourItems dmc = testsupport::PaletteColours("dmc");
    ZChart doc;
    ZForm<ZImportPictureDialog> form(doc, 4000, 3000, false);
    int paletteRequests = 0;
    // The counter shows how many times the dialog asks for palettes; the test expects one request
    // even after the colour count changes.
    form.Dialog().SetPreviewSource(&picture, [&](int, ZColourItems& candidates, ZColourItems& threads) {
        ++paletteRequests;
        candidates = dmc;
        threads = dmc;
        return true;
    });

    std::string firstCaption, secondCaption;
    bool previewShown = false;
    // A zero-delay timer fires only after form.Run has entered the modal loop, so the active modal
    // widget is the dialog.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        auto* dialog = static_cast<ZQtDialog*>(window);
        auto* caption = window->findChild<QLabel*>("importPreviewCaption");
        auto* preview = window->findChild<QLabel*>("importPreview");
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(preview, nullptr);
        // The dialog answers at once; the preview comes when it is computed.
        EXPECT_TRUE(WaitFor([&] { return !caption->text().isEmpty(); }));
        firstCaption = caption->text().toStdString();
        previewShown = !preview->pixmap().isNull();
        window->grab().save(QString::fromStdString(testsupport::OutputPath("import_dialog.png")));

        // Eight colours, typed into the field.
        auto* spin = qobject_cast<QSpinBox*>(dialog->ControlWidget(kNiColours));
        ASSERT_NE(spin, nullptr);
        QLineEdit* edit = spin->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        spin->setFocus();
        // Ctrl+A selects the current value so that the typed 8 replaces it instead of being
        // appended.
        Type(edit, Qt::Key_A, "a", Qt::ControlModifier);
        Type(edit, Qt::Key_8, "8");
        EXPECT_TRUE(WaitFor([&] { return caption->text().startsWith("8 threads"); })) << caption->text().toStdString();
        secondCaption = caption->text().toStdString();
        // The perceptual method, by a click on its radio button.
        Click(dialog->ControlWidget(kIdPerceptual));
        EXPECT_TRUE(WaitFor([&] { return form.Dialog().GetRadio(kIdMethodGroup) == kIdPerceptual; }));
        window->grab().save(QString::fromStdString(testsupport::OutputPath("import_dialog_8.png")));
        // OK ends the modal loop, which lets form.Run return below.
        Click(dialog->OkButton());
    });
    ZQtImportDialogRunner runner;
    EXPECT_EQ(form.Run(runner), kMsgResultOk);
    EXPECT_TRUE(previewShown);
    EXPECT_NE(firstCaption.find("300 x 225 cells"), std::string::npos) << firstCaption;
    EXPECT_EQ(secondCaption.rfind("8 threads", 0), 0u) << secondCaption;
    // The change of colour count must reuse the palettes fetched for the first preview.
    EXPECT_EQ(paletteRequests, 1);
    const ZColourReduction chosen = form.Dialog().Reduction();
    EXPECT_EQ(chosen.colours, 8);
    EXPECT_EQ(chosen.method, ZImportMethod::kPerceptual);
    // The width label shows the picture width passed to the form, followed by a trailing space.
    EXPECT_EQ(form.Dialog().GetText(kNiPictureWidth), "Org. Width(dot): 4000 ");
}

}  // namespace
