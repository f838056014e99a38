/*
 * Computes the program's file and folder paths once, from an environment holding the running
 * program's path, the XDG configuration and state homes and the documents folder. It keeps them in
 * a single process-wide record that GetAppPath reads by kind. InitAppPaths must run before any
 * lookup; before it and after FreeAppPaths, every lookup gives empty text. Folders in the record
 * end in "/", and the settings folder falls back to the program folder when it cannot be created
 * or written.
 */
#include "lib/zapppath.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

struct AppPaths {
    std::string settingsFile, logFile, legacySettingsFile, settingsFolder, documentsFolder, programFolder,
        programFile, recoveryFolder;
};

// The static lives inside a function so it exists on first use; an empty pointer means the record
// is not built.
std::unique_ptr<AppPaths>& Record() {
    static std::unique_ptr<AppPaths> record;
    return record;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs ("$HOME/Documents" style values).
std::optional<std::string> XdgDocumentsDir(const std::string& configHome, const std::string& home) {
    // A missing file ends the loop at once and gives nullopt. Example: the line
    // XDG_DOCUMENTS_DIR="$HOME/Docs" with home /home/u yields /home/u/Docs, while a value that is
    // still not absolute is skipped and later lines are tried.
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string prefix = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(prefix, 0) != 0) continue;
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return std::nullopt;
}

bool MakeFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Errors from create_directories are ignored; success means the folder exists and is writable
    // now, so an existing folder also counts.
    return std::filesystem::is_directory(folder, ec) && access(folder.c_str(), W_OK) == 0;
}

}  // namespace

ZAppPathEnvironment ZAppPathEnvironment::FromSystem() {
    ZAppPathEnvironment env;
    std::error_code ec;
    // Left empty when the link cannot be read.
    env.programPath = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    const std::string home = EnvOrEmpty("HOME");
    env.configHome = EnvOrEmpty("XDG_CONFIG_HOME");
    if (env.configHome.empty() && !home.empty()) env.configHome = home + "/.config";
    env.stateHome = EnvOrEmpty("XDG_STATE_HOME");
    if (env.stateHome.empty() && !home.empty()) env.stateHome = home + "/.local/state";
    // Documents folder order: the XDG entry if it names a folder, then ~/Documents, then home
    // itself, which may be empty.
    if (auto docs = XdgDocumentsDir(env.configHome, home); docs && std::filesystem::is_directory(*docs, ec)) {
        env.documentsFolder = *docs;
    } else if (!home.empty() && std::filesystem::is_directory(home + "/Documents", ec)) {
        env.documentsFolder = home + "/Documents";
    } else {
        env.documentsFolder = home;
    }
    return env;
}

std::string WithTrailingSlash(const std::string& folder) {
    if (folder.empty()) return folder;
    // Extra trailing slashes collapse: "/a//" becomes "/a/", and "///" becomes "/".
    std::string result = folder;
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    if (result != "/") result.push_back('/');
    return result;
}

ZPathParts SplitPath(const std::string& path) {
    ZPathParts parts;
    size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        parts.drive = path.substr(0, 2);
        pos = 2;
    }
    const size_t slash = path.find_last_of('/');
    size_t nameStart = pos;
    // Example: "/opt/tool/run.bin" gives folder "/opt/tool/", base name "run" and extension
    // ".bin"; a name with no dot has no extension, and ".ini" has an empty base name.
    if (slash != std::string::npos && slash >= pos) {
        parts.folder = path.substr(pos, slash + 1 - pos);
        nameStart = slash + 1;
    }
    const std::string name = path.substr(nameStart);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) {
        parts.baseName = name;
    } else {
        parts.baseName = name.substr(0, dot);
        parts.extension = name.substr(dot);
    }
    return parts;
}

void InitAppPaths(const std::string& productFolder) {
    InitAppPaths(productFolder, ZAppPathEnvironment::FromSystem());
}

void InitAppPaths(const std::string& productFolder, const ZAppPathEnvironment& env) {
    // Everything is built in a fresh record and swapped in at the end, so a rebuild replaces all
    // paths at once.
    auto record = std::make_unique<AppPaths>();
    const ZPathParts program = SplitPath(env.programPath);
    record->programFile = env.programPath;
    record->programFolder = program.drive + program.folder;
    record->logFile = env.programPath + ".log";
    record->legacySettingsFile = record->programFolder + program.baseName + ".ini";

    std::string product = productFolder;
    for (char& c : product) {
        if (c == '\\') c = '/';
    }
    std::string settingsFolder;
    if (!env.configHome.empty()) {
        settingsFolder = WithTrailingSlash(env.configHome);
        if (!product.empty()) settingsFolder = WithTrailingSlash(settingsFolder + product);
        // Example: config home /home/u/.config and product "A\B" give /home/u/.config/A/B/. A
        // failed create clears it, so the program folder is used instead.
        if (!MakeFolder(settingsFolder)) settingsFolder.clear();
    }
    record->settingsFolder = settingsFolder.empty() ? record->programFolder : settingsFolder;
    record->settingsFile = record->settingsFolder + program.baseName + ".ini";
    record->documentsFolder =
        env.documentsFolder.empty() ? record->programFolder : WithTrailingSlash(env.documentsFolder);
    // The recovery folder is only named here, not created.
    record->recoveryFolder = env.stateHome.empty()
                                 ? record->settingsFolder + "recovery/"
                                 : WithTrailingSlash(WithTrailingSlash(env.stateHome) + product) + "recovery/";
    Record() = std::move(record);
}

void FreeAppPaths() { Record().reset(); }

std::string GetAppPath(ZAppPathKind kind) {
    const AppPaths* record = Record().get();
    if (!record) return {};
    switch (kind) {
        case kAppPathSettingsFile: return record->settingsFile;
        case kAppPathLogFile: return record->logFile;
        case kAppPathLegacySettingsFile: return record->legacySettingsFile;
        case kAppPathSettingsFolder: return record->settingsFolder;
        case kAppPathDocumentsFolder: return record->documentsFolder;
        case kAppPathProgramFolder: return record->programFolder;
        case kAppPathProgramFile: return record->programFile;
        case kAppPathRecoveryFolder: return record->recoveryFolder;
    }
    // Reached only for a value outside the enumerators.
    return {};
}
