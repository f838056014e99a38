// The change-size dialog on screen in both languages: a picture for a look, nothing clipped or
// overlapping, and the spin fields reaching the arithmetic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/zchartsize.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/qt/zqtdialog.h"
#include "uilang/qt/zqttextmeasure.h"

namespace {

// Five passes of the event loop let show and paint events finish before checks.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Counts pixels whose qGray value, from 0 to 255, is below 96.
int DarkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 96;
    }
    return count;
}

// A 100 × 80 chart whose data lies in columns 10 to 59 and rows 5 to 44: 100 - 40 - 1 = 59 and 80
// - 35 - 1 = 44.
const ZDataMargins kMargins{true, 10, 5, 40, 35};

}  // namespace

TEST(ChartSizeQt, PicturesInBothLanguages) {
    struct Case {
        int language;
        const char* file;
    };
    const Case cases[] = {{kLangEnglish, "chartsize_english.png"}, {kLangJapanese, "chartsize_japanese.png"}};
    for (const Case& c : cases) {
        SetLanguage(c.language);
        ZChartSizeDialog dialog(100, 80, kMargins);
        ZQtTextMeasure measure;
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        ZQtDialog window(dialog);
        window.show();
        Settle();
        const QRect client(0, 0, window.width(), window.height());
        const std::vector<ZFormControl>& controls = dialog.Form().controls;
        const QFontMetrics metrics(ZQtTextMeasure::FontFor(ZUiFontRole::kDialog));
        for (size_t i = 0; i < controls.size(); ++i) {
            const ZFormControl& control = controls[i];
            const QRect r(control.rect.left, control.rect.top, control.rect.Width(), control.rect.Height());
            EXPECT_TRUE(client.contains(r)) << c.file << ": " << control.text;
            // Header texts are left out of the width check; only the other static texts must fit
            // their rectangles.
            if (control.IsStatic() && control.kind != ZFormControlKind::kHeader) {
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(control.text)), r.width())
                    << c.file << ": " << control.text;
            }
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const ZRect& o = controls[j].rect;
                EXPECT_FALSE(r.intersects(QRect(o.left, o.top, o.Width(), o.Height())))
                    << c.file << ": " << control.text << " / " << controls[j].text;
            }
        }
        auto* width = qobject_cast<QSpinBox*>(window.ControlWidget(kRsWidth));
        auto* left = qobject_cast<QSpinBox*>(window.ControlWidget(kRsLeft));
        ASSERT_TRUE(width && left) << c.file;
        EXPECT_EQ(width->value(), 100) << c.file;
        // The difference fields allow -1000, while the width field stops at 500.
        EXPECT_EQ(left->minimum(), -1000) << c.file;
        EXPECT_EQ(width->maximum(), 500) << c.file;
        EXPECT_TRUE(window.OkButton()->isEnabled()) << c.file;
        const QImage picture = window.grab().toImage();
        EXPECT_GT(DarkPixels(picture), 1000) << c.file;
        EXPECT_TRUE(picture.save(QString::fromStdString(testsupport::OutputPath(c.file)))) << c.file;
        window.hide();
    }
    // The language is restored once, after both cases.
    ResetLanguageForTests();
}

TEST(ChartSizeQt, TypingAndFittingInTheWindow) {
    SetLanguage(kLangEnglish);
    ZChartSizeDialog dialog(100, 80, kMargins);
    ZQtTextMeasure measure;
    dialog.SetTextMeasure(&measure);
    dialog.BuildForm();
    ZQtDialog window(dialog);
    auto* right = qobject_cast<QSpinBox*>(window.ControlWidget(kRsRight));
    auto* bottom = qobject_cast<QSpinBox*>(window.ControlWidget(kRsBottom));
    auto* width = qobject_cast<QSpinBox*>(window.ControlWidget(kRsWidth));
    auto* height = qobject_cast<QSpinBox*>(window.ControlWidget(kRsHeight));
    ASSERT_TRUE(right && bottom && width && height);
    // Right +10 and bottom -5 give 100 + 10 = 110 columns and 80 - 5 = 75 rows through the spin
    // boxes' signals.
    right->setValue(10);
    bottom->setValue(-5);
    EXPECT_EQ(width->value(), 110);
    EXPECT_EQ(height->value(), 75);
    auto* fit = qobject_cast<QPushButton*>(window.ControlWidget(kRsFit));
    ASSERT_NE(fit, nullptr);
    // Fitting trims to the data: 100 - 10 - 40 = 50 columns and 80 - 5 - 35 = 40 rows. The right
    // difference becomes -40, replacing the typed +10.
    fit->click();
    EXPECT_EQ(width->value(), 50);
    EXPECT_EQ(height->value(), 40);
    EXPECT_EQ(right->value(), -40);
    EXPECT_EQ(dialog.Rect().cells, (ZRect{10, 5, 59, 44}));
    // Two differences in range that leave no column: OK goes off and the message shows whole.
    auto* left = qobject_cast<QSpinBox*>(window.ControlWidget(kRsLeft));
    ASSERT_NE(left, nullptr);
    // Left -60 with right -40 leaves 100 - 60 - 40 = 0 columns. Both values are inside the field
    // range, yet OK must turn off.
    left->setValue(-60);
    EXPECT_EQ(dialog.Rect().NewWidth(), 0);
    EXPECT_FALSE(window.OkButton()->isEnabled());
    auto* message = qobject_cast<QLabel*>(window.ControlWidget(kRsMessage));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text().toStdString(), ZChartSizeDialog::SizeMessage(kLangEnglish));
    const QFontMetrics metrics(ZQtTextMeasure::FontFor(ZUiFontRole::kDialog));
    // The message label must be at least as wide as its text in the dialog font, so the whole
    // message shows.
    EXPECT_LE(metrics.horizontalAdvance(message->text()), message->width());
    ResetLanguageForTests();
}
