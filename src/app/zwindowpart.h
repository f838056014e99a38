#pragma once
// The window part of the program: the editor and the batch commands that draw through Qt
// (render, print, export of the drawn view). It is a shared library beside the program (build
// tree) or under the installation's library folder, loaded only when one of them is needed, so
// that the program answers --help and --version and runs the other batch commands without
// loading Qt. The library takes everything plain C++ from the program itself (the program
// exports its symbols), and is entered through the one C function kWindowPartEntryName.
#include <string>

#include "app/zbatch.h"

// File name of the library and of its entry point.
inline constexpr char kWindowLibraryFileName[] = "libcrossloom-window.so";
inline constexpr char kWindowPartEntryName[] = "crossloom_window_part";
// Raised whenever ZWindowPart changes; a library of another build refuses to serve.
inline constexpr int kWindowPartInterface = 1;

// What the library offers.
struct ZWindowPart {
    int interface = 0;
    // Runs the editor (its message loop); returns the exit code.
    int (*runEditor)(int argc, char** argv) = nullptr;
    // Fills the drawing commands of a batch environment (render, print, picture renderer); each
    // runs on its own offscreen application.
    void (*addBatchDrawing)(ZBatchEnvironment& environment) = nullptr;
};

// The entry point: the library's part when `interface` is the one it was built with, else null.
extern "C" typedef const ZWindowPart* ZWindowPartEntry(int interface);

// Where the library is looked for, in this order: beside the program (build tree), then the
// installed library folder relative to the program's folder.
std::string WindowLibraryBesideProgram(const std::string& programFolder);
std::string InstalledWindowLibrary(const std::string& programFolder);

// Loads the library from `path` and asks it for its part. Null with the reason on failure (one
// line naming the path, with the loader's own message).
const ZWindowPart* LoadWindowPartFrom(const std::string& path, std::string& error);

// Loads the library from the first of the two places where a file exists (the installed place
// when neither has one); the library stays loaded for the rest of the process, and a second call
// gives the same part. Null with the reason on failure.
const ZWindowPart* LoadWindowPart(const std::string& programFolder, std::string& error);
