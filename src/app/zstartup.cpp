/*
 * Holds the plain start-up steps: moving legacy settings into place, finding the data file, and
 * building the error messages in Japanese or English. Each message returns a text and a caption as
 * UTF-8, written into fixed 200-byte buffers with snprintf, which cuts off longer text.
 */
#include "app/zstartup.h"

#include <cstdio>
#include <filesystem>

#include "lib/zapppath.h"
#include "lib/zinstalledfiles.h"
#include "lib/zlanguage.h"

namespace zapp {

void MigrateLegacySettings(const std::string& legacyPath, const std::string& settingsPath) {
    std::error_code ec;
    // Without a legacy file nothing happens, including no deletion.
    if (legacyPath.empty() || !std::filesystem::exists(legacyPath, ec)) return;
    if (!settingsPath.empty() && !std::filesystem::exists(settingsPath, ec)) {
        // An existing settings file is never overwritten. A copy error is ignored.
        std::filesystem::copy_file(legacyPath, settingsPath, std::filesystem::copy_options::skip_existing, ec);
    }
    // The legacy file is removed even when the copy was skipped or failed.
    std::filesystem::remove(legacyPath, ec);
}

std::string DataFilePath() { return LocateDataFile(GetAppPath(kAppPathProgramFolder), kDataFileName); }

bool DataFilePresent(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

Message DataFileMissingMessage(int language, const std::string& fullPath) {
    if (language == kLangJapanese) {
        return {std::string(kDataFileName) + "ファイルがありません。\n\n[" + fullPath + "]", "初期化処理"};
    }
    return {std::string(kDataFileName) + " not found.\n[" + fullPath + "]", "Initialization"};
}

Message SeriousErrorMessage(int language, int exitCode) {
    char text[200];
    if (language == kLangJapanese) {
        // The second number printed is always 0.
        std::snprintf(text, sizeof text, "重大なエラーが発生したため異常終了しました。 (%d:%X)", exitCode, 0);
        return {text, "アプリケーションエラー"};
    }
    std::snprintf(text, sizeof text, "A serious problem has occurred. The application exits. (%d:%X)", exitCode, 0);
    return {text, "Application Error"};
}

Message PlatformTooOldMessage(int language, unsigned versionNumber) {
    char text[200];
    if (language == kLangJapanese) {
        // The version number is printed in hexadecimal.
        std::snprintf(text, sizeof text, "申し訳ありませんが、このプログラムの実行には新しいQtが必要です。(%x)", versionNumber);
        return {text, "アプリケーションエラー"};
    }
    std::snprintf(text, sizeof text, "Sorry, but this program needs a newer Qt library. (%x)", versionNumber);
    return {text, "Application Error"};
}

}  // namespace zapp
