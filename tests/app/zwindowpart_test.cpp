// Loading the window library: where the program looks for it, and the one line it reports when
// the library is missing, damaged or not a window library. (Loading the real library needs the
// program, which exports the core to it: tests/install/check_program_start.sh and the tests that
// run the program's drawing commands cover that.)
#include "app/zwindowpart.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/zprogram.h"
#include "test_paths.h"

namespace fs = std::filesystem;
using testsupport::ScratchDir;

namespace {

std::string MissingFileMessage(const std::string& path) {
    return "cannot load the window library '" + path + "': " + path +
           ": cannot open shared object file: No such file or directory";
}

TEST(WindowPart, IsLookedForBesideTheProgramThenInTheInstalledLibraryFolder) {
    EXPECT_EQ(WindowLibraryBesideProgram("/opt/cl/bin"), "/opt/cl/bin/libcrossloom-window.so");
    EXPECT_EQ(WindowLibraryBesideProgram("/opt/cl/bin/"), "/opt/cl/bin/libcrossloom-window.so");
    for (const std::string folder : {"/opt/cl/bin", "/opt/cl/bin/"}) {
        const std::string installed = InstalledWindowLibrary(folder);
        // Under the same prefix, in a "crossloom" folder of a library folder, no ".." left.
        EXPECT_EQ(installed.rfind("/opt/cl/lib", 0), 0u) << installed;
        EXPECT_NE(installed.find("/crossloom/libcrossloom-window.so"), std::string::npos) << installed;
        EXPECT_EQ(installed.find(".."), std::string::npos) << installed;
    }
}

TEST(WindowPart, AMissingLibraryIsReportedWithItsPathAndTheLoadersReason) {
    ScratchDir dir;
    const std::string path = dir.file("libcrossloom-window.so");
    std::string error;
    EXPECT_EQ(LoadWindowPartFrom(path, error), nullptr);
    EXPECT_EQ(error, MissingFileMessage(path));
}

TEST(WindowPart, ADamagedLibraryIsReportedNotLoaded) {
    ScratchDir dir;
    const std::string path = dir.file("libcrossloom-window.so");
    struct Case {
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"", "file too short"},
        {"not a library, just text that is long enough to hold an ELF header of sixty-four bytes",
         "invalid ELF header"},
        {std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(120, '\xff'), ""},
    };
    for (const Case& k : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << k.bytes;
        std::string error;
        EXPECT_EQ(LoadWindowPartFrom(path, error), nullptr);
        EXPECT_EQ(error.rfind("cannot load the window library '" + path + "': ", 0), 0u) << error;
        EXPECT_NE(error.find(k.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// A real shared library that is not the window library (zlib, which this test links) has no
// entry point.
TEST(WindowPart, ALibraryWithoutTheEntryPointIsRefused) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&zlibVersion), &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    ScratchDir dir;
    const std::string path = dir.file("libcrossloom-window.so");
    fs::copy_file(info.dli_fname, path);
    std::string error;
    EXPECT_EQ(LoadWindowPartFrom(path, error), nullptr);
    EXPECT_EQ(error, "cannot load the window library '" + path + "': " + path +
                         ": undefined symbol: crossloom_window_part");
}

// With no library beside the program, the installed place is the one named.
TEST(WindowPart, TheEditorWithoutItsLibraryEndsWithOneLineAndExitCodeOne) {
    ScratchDir dir;
    const std::string bin = dir.file("bin");
    fs::create_directory(bin);
    char program[] = "crossloom";
    char* argv[] = {program, nullptr};
    std::ostringstream err;
    EXPECT_EQ(RunEditorProgram(1, argv, bin, err), 1);
    EXPECT_EQ(err.str(), "crossloom: " + MissingFileMessage(InstalledWindowLibrary(bin)) + "\n");

    // A file beside the program is the one tried, even when it is damaged.
    std::ofstream(WindowLibraryBesideProgram(bin)) << "x";
    err.str("");
    EXPECT_EQ(RunEditorProgram(1, argv, bin, err), 1);
    EXPECT_EQ(err.str().rfind("crossloom: cannot load the window library '" + WindowLibraryBesideProgram(bin) + "': ", 0),
              0u)
        << err.str();
}

}  // namespace
