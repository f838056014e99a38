#pragma once
// The application paths: built once at start-up and looked up by kind.
#include <string>

enum ZAppPathKind {
    kAppPathSettingsFile,        // settings folder + program base name + ".ini"
    kAppPathLogFile,             // program path + ".log"
    kAppPathLegacySettingsFile,  // program folder + program base name + ".ini"
    kAppPathSettingsFolder,      // per-user configuration folder + product folder + "/"
    kAppPathDocumentsFolder,     // the user's documents folder + "/"
    kAppPathProgramFolder,       // folder of the program file, ending in "/"
    kAppPathProgramFile,         // full path of the program file
    kAppPathRecoveryFolder,      // per-user state folder + product folder + "/recovery/" (crash
                                 // recovery copies); without a state folder, the settings
                                 // folder + "recovery/"
};

// What the paths are built from; the platform gives it (ZAppPathEnvironment::FromSystem) and
// tests give their own.
struct ZAppPathEnvironment {
    std::string programPath;     // full path of the program file
    std::string configHome;      // per-user application data folder ($XDG_CONFIG_HOME, ~/.config)
    std::string documentsFolder; // the user's documents folder; empty when unknown
    std::string stateHome{};     // per-user state folder ($XDG_STATE_HOME, ~/.local/state); may be empty

    static ZAppPathEnvironment FromSystem();
};

// Builds (or rebuilds) the record. The product folder ("Threadhall\Crossloom LE") may use "\" or
// "/" as separator. The settings folder is created with its parents; when that fails the program
// folder is used instead.
void InitAppPaths(const std::string& productFolder);
void InitAppPaths(const std::string& productFolder, const ZAppPathEnvironment& environment);
// Frees the record; GetAppPath then returns empty text.
void FreeAppPaths();
std::string GetAppPath(ZAppPathKind kind);

// A path in its four parts: drive (a letter and ":" at the start, else empty), folder (up to the
// last "/", inclusive), base name (up to the last "." of the name) and extension (from that ".").
struct ZPathParts {
    std::string drive, folder, baseName, extension;
    bool operator==(const ZPathParts&) const = default;
};
ZPathParts SplitPath(const std::string& path);

// Folder with exactly one trailing "/" (an empty folder stays empty).
std::string WithTrailingSlash(const std::string& folder);
