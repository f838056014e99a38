// The options dialog on screen in both languages: a picture for a look, checks that its texts fit
// and nothing overlaps, and a click on each button reaching the dialog's logic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <string>
#include <vector>

#include "dialogs/zoptionsdialog.h"
#include "dialogs/zfileassoc.h"
#include "dialogs/zrecentfiles.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "test_paths.h"
#include "uilang/qt/zqtdialog.h"
#include "uilang/qt/zqttextmeasure.h"

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Dark pixels of a region: text, whatever the style's background.
int DarkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    // Clipping to the picture first keeps every pixel read inside the image.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) count += qGray(image.pixel(x, y)) < 96;
    }
    return count;
}

class RecordingPlatform : public ZPlatform {
public:
    // Every message is recorded in order and answered OK, so the tests can check which caption
    // each button raised.
    int ShowMessage(const std::string& text, const std::string& caption, int kind) override {
        captions.push_back(caption);
        texts.push_back(text);
        kinds.push_back(kind);
        return kMsgResultOk;
    }
    std::vector<std::string> captions, texts;
    std::vector<int> kinds;
};

class ScratchDesktop : public ZFileAssocDesktop {
public:
    // The scratch folder is held by reference, so it must outlive this object; the tests declare
    // it first.
    explicit ScratchDesktop(const testsupport::ScratchDir& dir) : dir_(dir) {}
    // Data and config homes point into the scratch folder, so association files are written only
    // there.
    std::string DataHome() const override { return dir_.file("data"); }
    std::string ConfigHome() const override { return dir_.file("config"); }
    std::string ProgramPath() const override { return "/opt/crossloom/crossloom"; }
    // Counts notifications, so a test can check that setting the association announced it once.
    void NotifyAssociationsChanged(const std::vector<std::string>&) override { ++notified; }
    int notified = 0;

private:
    const testsupport::ScratchDir& dir_;
};

QRect RectOf(const ZFormControl& control) {
    return QRect(control.rect.left, control.rect.top, control.rect.Width(), control.rect.Height());
}

}  // namespace

TEST(OptionsQt, PicturesInBothLanguages) {
    struct Case {
        int language;
        const char* file;
        const char* set;
        const char* clear;
    };
    const Case cases[] = {
        {kLangEnglish, "options_english.png", "Set", "Clear"},
        {kLangJapanese, "options_japanese.png", "セット", "クリア"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        testsupport::ScratchDir dir;
        RecordingPlatform platform;
        ScratchDesktop desktop(dir);
        ZOptionsDialog dialog(platform, nullptr, &desktop);
        ZQtTextMeasure measure;
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        ZQtDialog window(dialog);
        window.show();
        Settle();
        const std::string where = c.file;

        EXPECT_EQ(window.windowTitle().toStdString(), dialog.Form().title) << where;
        ASSERT_NE(window.OkButton(), nullptr) << where;
        // The options dialog has only an OK button, so no Cancel button exists.
        EXPECT_EQ(window.CancelButton(), nullptr) << where;  // only OK
        auto* set = qobject_cast<QPushButton*>(window.ControlWidget(kOptSetAssociation));
        auto* clear = qobject_cast<QPushButton*>(window.ControlWidget(kOptClearRecent));
        ASSERT_TRUE(set && clear) << where;
        EXPECT_EQ(set->text().toStdString(), c.set);
        EXPECT_EQ(clear->text().toStdString(), c.clear);

        const QRect client(0, 0, window.width(), window.height());
        const std::vector<ZFormControl>& controls = dialog.Form().controls;
        const QImage picture = window.grab().toImage();
        for (size_t i = 0; i < controls.size(); ++i) {
            const QRect r = RectOf(controls[i]);
            EXPECT_TRUE(client.contains(r)) << where << ": " << controls[i].text;
            if (controls[i].IsStatic()) {
                const QFontMetrics metrics(ZQtTextMeasure::FontFor(ZUiFontRole::kDialog));
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(controls[i].text)), r.width())
                    << where << ": " << controls[i].text;
                // The label is drawn where its control stands.
                EXPECT_GT(DarkPixels(picture, r), 20) << where << ": " << controls[i].text;
            }
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(r.intersects(RectOf(controls[j]))) << where << ": " << controls[i].text;
        }
        // The OK button lies under the body.
        EXPECT_GT(window.OkButton()->geometry().top(), RectOf(controls.back()).bottom()) << where;
        EXPECT_TRUE(picture.save(QString::fromStdString(testsupport::OutputPath(c.file)))) << where;
        window.hide();
    }
    ResetLanguageForTests();
}

TEST(OptionsQt, ButtonClicksReachTheListAndTheAssociation) {
    SetLanguage(kLangEnglish);
    testsupport::ScratchDir dir;
    RecordingPlatform platform;
    ScratchDesktop desktop(dir);
    // One history entry is written to the settings file before the list loads it, so clearing has
    // something to remove.
    ZIniFile(dir.file("settings.ini")).SetValue("[FileHist]", "File_01", "/charts/rose.sth");
    ZRecentFileList list(dir.file("settings.ini"));
    list.Load();
    ZOptionsDialog dialog(platform, &list, &desktop);
    ZQtTextMeasure measure;
    dialog.SetTextMeasure(&measure);
    dialog.BuildForm();
    ZQtDialog window(dialog);
    window.show();
    Settle();
    qobject_cast<QPushButton*>(window.ControlWidget(kOptClearRecent))->click();
    qobject_cast<QPushButton*>(window.ControlWidget(kOptSetAssociation))->click();
    // The captions come in click order, one message from each button.
    EXPECT_EQ(platform.captions, (std::vector<std::string>{"Recently Used File list", "File Association"}));
    // After clearing, the list still holds kRecentCapacity entries, all empty strings.
    EXPECT_EQ(list.Entries(), std::vector<std::string>(kRecentCapacity));
    EXPECT_EQ(desktop.notified, 1);
    EXPECT_TRUE(window.isVisible());  // the buttons do not close the dialog
    window.OkButton()->click();
    Settle();
    EXPECT_EQ(dialog.Result(), kMsgResultOk);
    ResetLanguageForTests();
}
