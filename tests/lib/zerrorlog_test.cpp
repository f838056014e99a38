/*
 * Checks the error log, which appends one "ERR:code:module:line" line per entry to a file named
 * after the program plus ".log" in the program's folder. An entry that cannot be written is
 * dropped and not counted. Each test resets the log state before and after its run.
 */
#include "lib/zerrorlog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "lib/zapppath.h"
#include "test_paths.h"

namespace {

TEST(ErrorLog, AppendsOneLinePerEntryBesideTheProgram) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directories(dir.file("bin"));
    InitAppPaths("", ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"), ""});
    ResetErrorLogForTests();
    LogError(129, "zapp", 60);
    LogError(-5, nullptr, 7);
    const auto bytes = testsupport::ReadFileBytes(dir.file("bin/crossloom.log"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ERR:129:zapp:60\nERR:-5:??:7\n");
    EXPECT_EQ(ErrorLogCount(), 2);
    FreeAppPaths();
    ResetErrorLogForTests();
}

TEST(ErrorLog, UnwritableLogDropsTheEntrySilently) {
    testsupport::ScratchDir dir;
    // The "program folder" is a regular file, so the log beside the program cannot be opened.
    testsupport::WriteFileBytes(dir.file("bin"), {'x'});
    InitAppPaths("", ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"), ""});
    ResetErrorLogForTests();
    LogError(1, "zapp", 1);
    EXPECT_EQ(ErrorLogCount(), 0);
    FreeAppPaths();
    ResetErrorLogForTests();
}

}  // namespace
