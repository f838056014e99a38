// The chart information dialog on screen in every mode and both languages, and the read-only
// information box with its bold labels: pictures for a look, and checks that nothing is clipped
// or overlaps.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/qt/zqtchartinfobox.h"
#include "dialogs/zchartinfotext.h"
#include "dialogs/zchartsettingsdialog.h"
#include "document/zchart.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/qt/zqtdialog.h"
#include "uilang/qt/zqtmsgbox.h"
#include "uilang/qt/zqttextmeasure.h"

namespace {

// Five passes of the event loop let the show, layout and paint events queued by show() run, so
// geometry and grabbed pixels reflect the finished window.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Dark pixels: text and lines, whatever the style's background.
int DarkPixels(const QImage& image) {
    // qGray weighs red, green and blue into 0 to 255, and a pixel counts once when that value is
    // below 96. Pure black adds one; the mid grey 128 adds nothing.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 96;
    }
    return count;
}

// Fixture for the dialog tests: an application path set in a scratch folder, and a chart with its
// information filled in so every mode has text to show.
class NewImageQt : public ::testing::Test {
protected:
    void SetUp() override {
        InitAppPaths("Threadhall/Crossloom LE",
                     ZAppPathEnvironment{dir_.file("bin/crossloom"), dir_.file("cfg"), ""});
        doc_.NewChartInfo(2, 120, 80);
        ASSERT_TRUE(doc_.NewEmptyChart(240, 160));
        ZChartInfo& info = doc_.Info();
        info.title = "Roses";
        info.author = "Ann";
        info.clothName = "Belfast";
        info.password = "p";
        // These counts, 14 across and 16 down, are the divisors behind the centimetre figures that
        // the size summary and the typing check expect.
        info.settings.horizontalCount = 14;
        info.settings.verticalCount = 16;
        info.settings.clothKind = kClothAida;
        info.created = ZDateTime{2024, 3, 5, 14, 7, 9, 0};
        info.updated = ZDateTime{2025, 11, 30, 8, 0, 59, 0};
    }
    // Resetting the language here keeps a Japanese case from leaking into the next test.
    void TearDown() override {
        FreeAppPaths();
        ResetLanguageForTests();
    }
    testsupport::ScratchDir dir_;
    ZChart doc_;
};

}  // namespace

// Each case builds its own dialog and window, so a language switch only affects layouts made after
// it.
TEST_F(NewImageQt, PicturesOfEveryModeInBothLanguages) {
    struct Case {
        int mode;
        int language;
        const char* file;
    };
    const Case cases[] = {
        {kNewImageNewChart, kLangEnglish, "newimage_new_english.png"},
        {kNewImageNewChart, kLangJapanese, "newimage_new_japanese.png"},
        {kNewImageImport, kLangEnglish, "newimage_import_english.png"},
        {kNewImageImport, kLangJapanese, "newimage_import_japanese.png"},
        {kNewImageChartInfo, kLangEnglish, "newimage_info_english.png"},
        {kNewImageChartInfo, kLangJapanese, "newimage_info_japanese.png"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        // 9600 reappears in the information summary as "9600 Ct.".
        ZChartSettingsDialog dialog(c.mode, doc_, 640, 480, 9600, 12, "Danish Flower Thread");
        // The Qt measure is set before BuildForm, so the form is laid out with the same font
        // widths that the static-text check below uses.
        ZQtTextMeasure measure;
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        ZQtDialog window(dialog);
        window.show();
        Settle();
        const std::string where = c.file;
        // Form control rectangles are compared directly against this rectangle, so they are read
        // as window client coordinates.
        const QRect client(0, 0, window.width(), window.height());
        const std::vector<ZFormControl>& controls = dialog.Form().controls;
        for (size_t i = 0; i < controls.size(); ++i) {
            const ZFormControl& control = controls[i];
            const QRect r(control.rect.left, control.rect.top, control.rect.Width(), control.rect.Height());
            EXPECT_TRUE(client.contains(r)) << where << ": " << control.text;
            // Texts fit their controls.
            if (control.IsStatic()) {
                const QFontMetrics metrics(ZQtTextMeasure::FontFor(ZUiFontRole::kDialog));
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(control.text)), r.width())
                    << where << ": " << control.text;
            }
            // No two controls overlap.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const ZRect& o = controls[j].rect;
                EXPECT_FALSE(r.intersects(QRect(o.left, o.top, o.Width(), o.Height())))
                    << where << ": " << control.text << " / " << controls[j].text;
            }
        }
        // The chart-information mode has no width spin box, so it checks the size summary label
        // instead.
        if (c.mode != kNewImageChartInfo) {
            auto* width = qobject_cast<QSpinBox*>(window.ControlWidget(kNiWidth));
            ASSERT_NE(width, nullptr) << where;
            EXPECT_EQ(width->value(), c.mode == kNewImageImport ? 300 : 20) << where;
        } else {
            auto* summary = qobject_cast<QLabel*>(window.ControlWidget(kNiSizeSummary));
            ASSERT_NE(summary, nullptr) << where;
            // 120 columns at 14 an inch give 120 / 14 × 2.54 = 21.77 cm. 80 rows at 16 an inch
            // give 80 / 16 × 2.54 = 12.70 cm.
            EXPECT_EQ(summary->text().toStdString(), "120w x 80h  :  9600 Ct.  :  21.77 cm x 12.70 cm")
                << where;
        }
        EXPECT_TRUE(window.OkButton()->isEnabled()) << where;
        const QImage picture = window.grab().toImage();
        // The threshold shows that text and frames were drawn. An empty or unpainted grab stays
        // far below 1500 dark pixels.
        EXPECT_GT(DarkPixels(picture), 1500) << where;
        EXPECT_TRUE(picture.save(QString::fromStdString(testsupport::OutputPath(c.file)))) << where;
        // Hiding before the next iteration leaves only one window on screen at a time. The window
        // is then destroyed when the loop scope ends.
        window.hide();
    }
}

// Changing a spin box must reach the dialog's arithmetic through the Qt signal path, without any
// explicit call into the dialog.
TEST_F(NewImageQt, TypingInTheWindowReachesTheArithmetic) {
    SetLanguage(kLangEnglish);
    ZChartSettingsDialog dialog(kNewImageImport, doc_, 640, 480);
    ZQtTextMeasure measure;
    dialog.SetTextMeasure(&measure);
    dialog.BuildForm();
    ZQtDialog window(dialog);
    auto* width = qobject_cast<QSpinBox*>(window.ControlWidget(kNiWidth));
    auto* height = qobject_cast<QSpinBox*>(window.ControlWidget(kNiHeight));
    ASSERT_TRUE(width && height);
    // With a 640 × 480 source the height follows the width at that ratio: 200 × 480 / 640 = 150.
    // The width in centimetres is 200 / 14 × 2.54 = 36.2857, shown as "36.29".
    width->setValue(200);
    EXPECT_EQ(height->value(), 150);
    EXPECT_EQ(dialog.GetText(kNiWidthCm), "36.29");
    auto* colours = qobject_cast<QSpinBox*>(window.ControlWidget(kNiColours));
    ASSERT_NE(colours, nullptr);
    // The spin box's upper bound is taken from the dialog's colour limit.
    EXPECT_EQ(colours->maximum(), kNewImageMaxColours);
}

TEST_F(NewImageQt, InformationBoxDrawsItsLabelsBold) {
    struct Case {
        int language;
        const char* file;
    };
    const Case cases[] = {{kLangEnglish, "newimage_infotext_english.png"},
                          {kLangJapanese, "newimage_infotext_japanese.png"}};
    for (const Case& c : cases) {
        // The same source values as the dialog cases, with the thread name given as "DMC".
        const ZChartInfoText text = ChartInfoText(doc_, 9600, 12, "DMC", c.language);
        ZQtChartInfoBox box(text, c.language);
        // A plain message box with the same text and caption but no bold labels serves as the
        // baseline for the ink comparison below.
        ZQtMsgBox plain(kMsgOk, text.Plain(), ChartInfoCaption(c.language), c.language);
        EXPECT_EQ(box.windowTitle().toStdString(), ChartInfoCaption(c.language));
        box.show();
        plain.show();
        Settle();
        // Every bold label and its value fit inside the margins.
        const QFontMetrics bold(ZQtChartInfoBox::LabelFont());
        const QFontMetrics regular(ZQtTextMeasure::FontFor(ZUiFontRole::kMessage));
        for (const ZChartInfoTextLine& line : text.lines) {
            // The room one line needs is its label in the bold label font plus its value in the
            // regular message font.
            const int needed = bold.horizontalAdvance(QString::fromStdString(line.label)) +
                               regular.horizontalAdvance(QString::fromStdString(line.value));
            // The margin counts on both sides. The extra pixel allows for rounding between font
            // advances and the box width.
            EXPECT_LE(needed + 2 * ZMsgBox::kMargin, box.width() + 1) << c.file << ": " << line.label;
        }
        // The button row stays centred.
        ASSERT_EQ(box.ButtonWidgets().size(), 1u);
        const QPushButton* ok = box.ButtonWidgets()[0];
        // The button's centre and the box's centre are both found by integer halving, so a
        // one-pixel gap is allowed.
        EXPECT_LE(std::abs(ok->x() + ok->width() / 2 - box.width() / 2), 1) << c.file;
        // Bold labels put more ink on the page than the same text drawn plain.
        const QImage picture = box.grab().toImage();
        const QImage plainPicture = plain.grab().toImage();
        // Bold strokes are wider, so the same lines should darken more than 100 extra pixels. A
        // box that ignored the label font would fail here.
        EXPECT_GT(DarkPixels(picture), DarkPixels(plainPicture) + 100) << c.file;
        EXPECT_TRUE(picture.save(QString::fromStdString(testsupport::OutputPath(c.file)))) << c.file;
        box.hide();
        plain.hide();
    }
}
