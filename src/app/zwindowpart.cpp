/*
 * Finds and loads the window library with dlopen and checks that its entry returns a matching
 * interface. The library beside the program is tried first, and the installed location is the
 * fallback. The first successful load is cached for the life of the process.
 */
#include "app/zwindowpart.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "lib/zapppath.h"

#ifndef CROSSLOOM_WINDOW_LIBRARY_FROM_BIN
// The default path from the program's folder to the installed library folder, which the build may
// replace.
#define CROSSLOOM_WINDOW_LIBRARY_FROM_BIN "../lib/crossloom"
#endif

namespace {

std::string LoaderMessage() {
    const char* message = dlerror();
    // dlerror may return null when the loader recorded no error.
    return message != nullptr ? message : "unknown error";
}

}  // namespace

std::string WindowLibraryBesideProgram(const std::string& programFolder) {
    return WithTrailingSlash(programFolder) + kWindowLibraryFileName;
}

std::string InstalledWindowLibrary(const std::string& programFolder) {
    return (std::filesystem::path(programFolder) / CROSSLOOM_WINDOW_LIBRARY_FROM_BIN / kWindowLibraryFileName)
        .lexically_normal()
        .string();
}

const ZWindowPart* LoadWindowPartFrom(const std::string& path, std::string& error) {
    const std::string failed = "cannot load the window library '" + path + "': ";
    // Every symbol is bound now, so that a library that does not fit this program fails here
    // with the loader's message instead of at its first call. Never unloaded: its objects live
    // until the process ends.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = failed + LoaderMessage();
        return nullptr;
    }
    void* symbol = dlsym(handle, kWindowPartEntryName);
    if (symbol == nullptr) {
        error = failed + LoaderMessage();
        return nullptr;
    }
    const auto entry = reinterpret_cast<ZWindowPartEntry*>(symbol);
    const ZWindowPart* part = entry(kWindowPartInterface);
    // The interface number and both entry points must match, so a library from another build is
    // refused.
    if (part == nullptr || part->interface != kWindowPartInterface || part->runEditor == nullptr ||
        part->addBatchDrawing == nullptr) {
        error = failed + "it belongs to another build of the program";
        return nullptr;
    }
    return part;
}

const ZWindowPart* LoadWindowPart(const std::string& programFolder, std::string& error) {
    static const ZWindowPart* loaded = nullptr;
    // Only a success is cached; after a failure the next call tries to load again.
    if (loaded != nullptr) return loaded;
    std::error_code ec;
    std::string path = WindowLibraryBesideProgram(programFolder);
    // The library beside the program takes precedence over the installed one.
    if (!std::filesystem::exists(path, ec)) path = InstalledWindowLibrary(programFolder);
    loaded = LoadWindowPartFrom(path, error);
    return loaded;
}
