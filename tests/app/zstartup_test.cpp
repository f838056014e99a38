/*
 * Tests two startup helpers from zapp: moving a legacy settings file to the new settings path, and
 * the text and caption of the startup error messages in English and Japanese. Each migration test
 * works in its own ScratchDir, so the files it writes and checks start empty and are not shared
 * with other tests.
 */
#include "app/zstartup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/zlanguage.h"
#include "test_paths.h"

namespace {

std::string Text(const std::string& path) {
    const auto bytes = testsupport::ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST(SettingsMigration, LegacyFileIsMovedOnce) {
    testsupport::ScratchDir dir;
    const std::string legacy = dir.file("legacy.ini"), settings = dir.file("settings.ini");
    testsupport::WriteFileBytes(legacy, {'o', 'l', 'd'});
    zapp::MigrateLegacySettings(legacy, settings);
    EXPECT_EQ(Text(settings), "old");
    EXPECT_FALSE(std::filesystem::exists(legacy));
}

// Existing settings take precedence: the legacy contents are discarded rather than merged, yet the
// legacy file is still removed.
TEST(SettingsMigration, LegacyFileIsDeletedEvenWhenSettingsExist) {
    testsupport::ScratchDir dir;
    const std::string legacy = dir.file("legacy.ini"), settings = dir.file("settings.ini");
    testsupport::WriteFileBytes(legacy, {'o', 'l', 'd'});
    testsupport::WriteFileBytes(settings, {'n', 'e', 'w'});
    zapp::MigrateLegacySettings(legacy, settings);
    EXPECT_EQ(Text(settings), "new");
    EXPECT_FALSE(std::filesystem::exists(legacy));
}

TEST(StartupMessages, DataFileMissingInBothLanguages) {
    const zapp::Message en = zapp::DataFileMissingMessage(kLangEnglish, "/opt/cl/ZTK7301.DAT");
    EXPECT_EQ(en.text, "ZTK7301.DAT not found.\n[/opt/cl/ZTK7301.DAT]");
    EXPECT_EQ(en.caption, "Initialization");
    const zapp::Message ja = zapp::DataFileMissingMessage(kLangJapanese, "/opt/cl/ZTK7301.DAT");
    EXPECT_EQ(ja.text, "ZTK7301.DATファイルがありません。\n\n[/opt/cl/ZTK7301.DAT]");
    EXPECT_EQ(ja.caption, "初期化処理");
}

// The code given appears before ":0" inside the parentheses, and it is placed the same way after
// the English and the Japanese sentence.
TEST(StartupMessages, SeriousErrorShowsTheExitCode) {
    EXPECT_EQ(zapp::SeriousErrorMessage(kLangEnglish, -7).text,
              "A serious problem has occurred. The application exits. (-7:0)");
    EXPECT_EQ(zapp::SeriousErrorMessage(kLangJapanese, -7).text,
              "重大なエラーが発生したため異常終了しました。 (-7:0)");
    EXPECT_EQ(zapp::SeriousErrorMessage(kLangJapanese, -7).caption, "アプリケーションエラー");
}

}  // namespace
