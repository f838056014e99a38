#pragma once
// Start-up facts and the plain steps of start-up: identity texts, settings migration, the checks
// that can stop the program and their messages.
#include <string>

namespace zapp {

inline constexpr char kAppName[] = "Crossloom LE";
inline constexpr char kProductTitle[] = "Crossloom LE for Cross Stitch";
inline constexpr char kVersionText[] = "ver 1.09.08";
inline constexpr char kProductFolder[] = "Threadhall\\Crossloom LE";
inline constexpr char kDataFileName[] = "ZTK7301.DAT";
inline constexpr char kMainWindowName[] = "MainWindow";
// The main window's built-in placement.
inline constexpr int kMainWindowDefaultX = 10, kMainWindowDefaultY = 10;
inline constexpr int kMainWindowDefaultWidth = 600, kMainWindowDefaultHeight = 535;

struct Message {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
};

// Copies the legacy settings file to the settings file unless that exists, then deletes the
// legacy file in every case. Nothing happens when there is no legacy file.
void MigrateLegacySettings(const std::string& legacyPath, const std::string& settingsPath);

// Program folder + "ZTK7301.DAT"; an installed program finds it in share/crossloom/.
std::string DataFilePath();
bool DataFilePresent(const std::string& path);

Message DataFileMissingMessage(int language, const std::string& fullPath);
Message SeriousErrorMessage(int language, int exitCode);
Message PlatformTooOldMessage(int language, unsigned versionNumber);

}  // namespace zapp
