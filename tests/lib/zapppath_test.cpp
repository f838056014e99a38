/*
 * Checks path splitting and the program's table of standard paths. SplitPath cuts a path into
 * drive, folder, base name and extension. The app path tests show that GetAppPath gives empty
 * strings until InitAppPaths has run, and again after FreeAppPaths, so Init must come first and
 * Free ends the table. InitAppPaths derives the paths from the program file, settings folder and
 * documents folder in the environment it is given.
 */
#include "lib/zapppath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_paths.h"

namespace {

TEST(SplitPath, SplitsIntoDriveFolderBaseAndExtension) {
    struct Case {
        const char* path;
        ZPathParts parts;
    };
    // Only the last dot starts the extension, and dots in folder names don't count. After a drive,
    // a backslash is kept in the base name rather than taken as a separator. A name that begins
    // with a dot is all extension.
    const Case cases[] = {
        {"/usr/bin/crossloom", {"", "/usr/bin/", "crossloom", ""}},
        {"/home/a.b/chart.sth", {"", "/home/a.b/", "chart", ".sth"}},
        {"chart.old.sth", {"", "", "chart.old", ".sth"}},
        {"/folder/", {"", "/folder/", "", ""}},
        {"C:\\x", {"C:", "", "\\x", ""}},
        {"C:/docs/a.png", {"C:", "/docs/", "a", ".png"}},
        {".hidden", {"", "", "", ".hidden"}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitPath(c.path), c.parts) << c.path;
}

TEST(AppPaths, AreBuiltFromTheProgramAndTheUserFolders) {
    testsupport::ScratchDir dir;
    ZAppPathEnvironment env{dir.file("bin/crossloom"), dir.file("cfg"), dir.file("My Docs")};
    // Asking before InitAppPaths gives an empty string rather than failing.
    EXPECT_EQ(GetAppPath(kAppPathSettingsFile), "");  // before start-up
    InitAppPaths("Threadhall\\Crossloom LE", env);
    // The backslash in the application name becomes a folder level under the settings folder, and
    // InitAppPaths creates that folder.
    const std::string settings = dir.file("cfg") + "/Threadhall/Crossloom LE/";
    EXPECT_EQ(GetAppPath(kAppPathSettingsFolder), settings);
    EXPECT_TRUE(std::filesystem::is_directory(settings));
    EXPECT_EQ(GetAppPath(kAppPathSettingsFile), settings + "crossloom.ini");
    EXPECT_EQ(GetAppPath(kAppPathLegacySettingsFile), dir.file("bin") + "/crossloom.ini");
    EXPECT_EQ(GetAppPath(kAppPathLogFile), dir.file("bin/crossloom") + ".log");
    EXPECT_EQ(GetAppPath(kAppPathDocumentsFolder), dir.file("My Docs") + "/");
    EXPECT_EQ(GetAppPath(kAppPathProgramFolder), dir.file("bin") + "/");
    FreeAppPaths();
    EXPECT_EQ(GetAppPath(kAppPathSettingsFile), "");
}

TEST(AppPaths, UnwritableSettingsFolderFallsBackToTheProgramFolder) {
    // A folder below a regular file cannot be created, not even by root.
    testsupport::ScratchDir dir;
    testsupport::WriteFileBytes(dir.file("blocker"), {'x'});
    // The settings folder would have to lie below the regular file "blocker", and the documents
    // folder is empty. Both paths end up as the program folder.
    ZAppPathEnvironment env{dir.file("bin/crossloom"), dir.file("blocker"), ""};
    InitAppPaths("Threadhall\\Crossloom LE", env);
    EXPECT_EQ(GetAppPath(kAppPathSettingsFolder), dir.file("bin") + "/");
    EXPECT_EQ(GetAppPath(kAppPathDocumentsFolder), dir.file("bin") + "/");
    FreeAppPaths();
}

}  // namespace
