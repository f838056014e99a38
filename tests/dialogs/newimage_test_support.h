#pragma once
// Shared pieces of the dialog tests: a settings store in a scratch folder, the interface language,
// and a runner that plays a script on the dialog instead of showing it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/zchartsettingsdialog.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/zform.h"
#include "uilang/zuilex.h"

namespace dialogstest {

// 7 pixels a character, CJK 14: layouts do not depend on fonts.
inline ZUiFixedTextMeasure& Measure() {
    static ZUiFixedTextMeasure measure(7, 16);
    return measure;
}

class ScriptedRunner : public ZDialogRunner {
public:
    // The script plays the user; it ends by pressing a row button (or leaves the dialog open,
    // which answers 0).
    explicit ScriptedRunner(std::function<void(ZChartSettingsDialog&)> script) : script_(std::move(script)) {}
    int RunModal(ZDialogBox& dialog) override {
        ++runs;
        script_(static_cast<ZChartSettingsDialog&>(dialog));
        return dialog.Result();
    }
    ZUiTextMeasure* TextMeasure() override { return &Measure(); }
    int runs = 0;

private:
    std::function<void(ZChartSettingsDialog&)> script_;
};

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitAppPaths("Threadhall/Crossloom LE",
                     ZAppPathEnvironment{dir_.file("bin/crossloom"), dir_.file("cfg"), ""});
        SetLanguage(kLangEnglish);
    }
    void TearDown() override {
        FreeAppPaths();
        ResetLanguageForTests();
    }
    static std::string ImageSetting(const char* key) {
        std::string value;
        ZIniFile store(GetAppPath(kAppPathSettingsFile));
        if (!store.GetValue("[Image]", key, value)) return "<none>";
        return value;
    }
    static void SetImageSetting(const char* key, const std::string& value) {
        ASSERT_TRUE(WriteSetting("[Image]", key, value));
    }
    testsupport::ScratchDir dir_;
};

}  // namespace dialogstest
