/*
 * Finds a file that ships with the program by trying two places in turn: first beside the program,
 * then a folder given relative to the program's folder. That relative folder comes from build-time
 * macros, which default to the /usr layout. The data and documentation locators share one probe
 * and differ only in that folder.
 */
#include "lib/zinstalledfiles.h"

#include <filesystem>
#include <system_error>

#include "lib/zapppath.h"

#ifndef CROSSLOOM_DATA_FROM_BIN
#define CROSSLOOM_DATA_FROM_BIN "../share/crossloom"
#endif
#ifndef CROSSLOOM_DOC_FROM_BIN
#define CROSSLOOM_DOC_FROM_BIN "../share/doc/crossloom"
#endif

namespace {

// Errors from is_regular_file go into ec and count as "not there". An empty programFolder tries
// only the beside path.
std::string Locate(const std::string& programFolder, const std::string& name, const std::string& installedFolder) {
    const std::string beside = WithTrailingSlash(programFolder) + name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside, ec)) return beside;
    if (programFolder.empty()) return beside;
    // For example, programFolder "/usr/bin/" and name "p.dat" give
    // "/usr/bin/../share/crossloom/p.dat", which lexically_normal turns into
    // "/usr/share/crossloom/p.dat".
    const std::filesystem::path installed =
        (std::filesystem::path(programFolder) / installedFolder / name).lexically_normal();
    if (std::filesystem::is_regular_file(installed, ec)) return installed.string();
    return beside;
}

}  // namespace

std::string InstalledDataFolderFromProgram() { return CROSSLOOM_DATA_FROM_BIN; }

std::string InstalledDocFolderFromProgram() { return CROSSLOOM_DOC_FROM_BIN; }

std::string LocateDataFile(const std::string& programFolder, const std::string& name) {
    return Locate(programFolder, name, InstalledDataFolderFromProgram());
}

std::string LocateDocFile(const std::string& programFolder, const std::string& name) {
    return Locate(programFolder, name, InstalledDocFolderFromProgram());
}
