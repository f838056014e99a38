// The files that ship with the program are found beside it (build tree) or in the installed
// layout relative to its folder (bin/ -> share/crossloom/, share/doc/crossloom/).
#include "lib/zinstalledfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_paths.h"

namespace {

void Touch(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testsupport::WriteFileBytes(path, {'x'});
}

TEST(InstalledFiles, BesideTheProgramComesFirstThenTheInstalledPlace) {
    testsupport::ScratchDir dir;
    const std::string bin = dir.file("usr/bin/");
    std::filesystem::create_directories(bin);
    // Neither: the path beside the program, which the missing-file message names.
    EXPECT_EQ(LocateDataFile(bin, "ZTK7301.DAT"), bin + "ZTK7301.DAT");
    Touch(dir.file("usr/share/crossloom/ZTK7301.DAT"));
    Touch(dir.file("usr/share/doc/crossloom/readme_e.txt"));
    EXPECT_EQ(LocateDataFile(bin, "ZTK7301.DAT"), dir.file("usr/share/crossloom/ZTK7301.DAT"));
    EXPECT_EQ(LocateDocFile(bin, "readme_e.txt"), dir.file("usr/share/doc/crossloom/readme_e.txt"));
    EXPECT_EQ(LocateDocFile(bin, "readme_j.txt"), bin + "readme_j.txt");
    // A copy beside the program wins (the build tree, a program run from its folder).
    Touch(bin + "ZTK7301.DAT");
    EXPECT_EQ(LocateDataFile(bin, "ZTK7301.DAT"), bin + "ZTK7301.DAT");
    // The folder may come without its final "/".
    EXPECT_EQ(LocateDocFile(dir.file("usr/bin"), "readme_e.txt"), dir.file("usr/share/doc/crossloom/readme_e.txt"));
}

TEST(InstalledFiles, FoldersAreRelativeToTheProgram) {
    EXPECT_EQ(InstalledDataFolderFromProgram(), "../share/crossloom");
    EXPECT_EQ(InstalledDocFolderFromProgram(), "../share/doc/crossloom");
    EXPECT_EQ(LocateDataFile("", "ZTK7301.DAT"), "ZTK7301.DAT");
}

}  // namespace
