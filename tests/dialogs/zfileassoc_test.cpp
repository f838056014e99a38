// Association of ".sth" with the program: the MIME package, the program entry and the default
// program written into a scratch home, the desktop told afterwards, and failures that write
// nothing or stop early.
#include "dialogs/zfileassoc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// Points the data home, config home and program path into the scratch folder so an association
// writes nowhere else, and records each notification's folder list instead of telling a desktop.
// The fields are public so a test can change the program path or the system folders after
// construction; with systemDirs left empty no packaged install can be found.
class ScratchDesktop : public ZFileAssocDesktop {
public:
    explicit ScratchDesktop(const testsupport::ScratchDir& dir)
        : data(dir.file("home/.local/share")),
          config(dir.file("home/.config")),
          program(dir.file("bin/crossloom")) {}
    std::string DataHome() const override { return data; }
    std::string ConfigHome() const override { return config; }
    std::string ProgramPath() const override { return program; }
    // Hands back whatever the test put in systemDirs, which is how the package tests below make a
    // prefix look installed.
    std::vector<std::string> SystemDataDirs() const override { return systemDirs; }
    std::vector<std::string> systemDirs;
    // Keeps every call's folder list in order; tests read the count to see whether and how often
    // the desktop would have been told, and the contents to see which folders.
    void NotifyAssociationsChanged(const std::vector<std::string>& folders) override {
        notifications.push_back(folders);
    }
    std::string data, config, program;
    std::vector<std::vector<std::string>> notifications;
};

// Reads the whole file as raw bytes, so the comparisons below are exact down to each line end.
std::string Text(const std::string& path) {
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Creates the parent folders first; the failure tests also use it to put a plain file where a
// folder is expected.
void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    testsupport::WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// Restores the variables the system desktop reads.
class EnvironmentGuard {
public:
    // Records, for each of the three names, its value and whether it was set at all, so an unset
    // variable is unset again afterwards rather than left set to an empty string.
    EnvironmentGuard() {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? value : "", value != nullptr});
        }
    }
    // Puts each variable back as recorded; XDG_DATA_DIRS is not among them, so the test that
    // changes it restores it itself.
    ~EnvironmentGuard() {
        for (const Saved& s : saved_) {
            if (s.set) {
                setenv(s.name, s.value.c_str(), 1);
            } else {
                unsetenv(s.name);
            }
        }
    }

private:
    struct Saved {
        // Points at the string literals of the constructor's list, which live for the whole run.
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved_;
};

// dir_ is declared before desktop_ so the scratch folder is constructed by the time desktop_'s
// initializer reads its paths; swapping the two would build the desktop from an unconstructed
// folder.
class FileAssoc : public ::testing::Test {
protected:
    testsupport::ScratchDir dir_;
    ScratchDesktop desktop_{dir_};
};

}  // namespace

// Checks the three files byte for byte: the MIME type is application/x- followed by the extension
// and "file", both file names join the program's file name and that type name, the description is
// the comment of both files, and the Exec line quotes the path because it holds a space. With no
// mimeapps.list present, one is created with just the default section.
TEST_F(FileAssoc, WritesTypeEntryAndDefaultProgram) {
    ASSERT_TRUE(
        AssociateFileType("sth", "/opt/Crossloom LE/crossloom", "Crossloom for Cross Stitch File", desktop_));

    EXPECT_EQ(Text(desktop_.data + "/mime/packages/crossloom-sthfile.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-sthfile\">\n"
              "    <comment>Crossloom for Cross Stitch File</comment>\n"
              "    <generic-icon name=\"x-office-document\"/>\n"
              "    <glob pattern=\"*.sth\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    EXPECT_EQ(Text(desktop_.data + "/applications/crossloom-sthfile.desktop"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Crossloom LE\n"
              "Comment=Crossloom for Cross Stitch File\n"
              "Exec=\"/opt/Crossloom LE/crossloom\" %f\n"
              "MimeType=application/x-sthfile;\n"
              "NoDisplay=true\n"
              "Terminal=false\n");
    EXPECT_EQ(Text(desktop_.config + "/mimeapps.list"),
              "[Default Applications]\napplication/x-sthfile=crossloom-sthfile.desktop;\n");

    // Exactly one notification follows the writes, naming the mime folder first and the
    // applications folder second, both under the data home.
    ASSERT_EQ(desktop_.notifications.size(), 1u);
    EXPECT_EQ(desktop_.notifications[0],
              (std::vector<std::string>{desktop_.data + "/mime", desktop_.data + "/applications"}));
    // Nothing is left half-written beside the files.
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
        EXPECT_NE(entry.path().extension(), ".new") << entry.path();
}

// An empty program argument falls back to desktop.ProgramPath(); the PNG planted next to that
// program with the same stem becomes the Icon line. The non-ASCII description passes into both
// files unchanged.
TEST_F(FileAssoc, EmptyProgramPathMeansTheRunningProgramAndItsIcon) {
    WriteText(dir_.file("bin/crossloom.png"), "png");
    ASSERT_TRUE(AssociateFileType("sth", "", "Crossloom for Cross Stitch ファイル", desktop_));
    const std::string entry = Text(desktop_.data + "/applications/crossloom-sthfile.desktop");
    EXPECT_NE(entry.find("\nExec=\"" + desktop_.program + "\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + dir_.file("bin/crossloom.png") + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nComment=Crossloom for Cross Stitch ファイル\n"), std::string::npos) << entry;
    EXPECT_NE(Text(desktop_.data + "/mime/packages/crossloom-sthfile.xml")
                  .find("<comment>Crossloom for Cross Stitch ファイル</comment>"),
              std::string::npos);
}

// A leading dot on the extension gives the same file names as without it. The two files escape
// differently: the XML turns &, < and > into entities but keeps the newline and backslash, while
// the desktop entry keeps &, < and > and writes the newline as backslash-n and the backslash as
// two backslashes.
TEST_F(FileAssoc, DescriptionIsEscapedForEachFile) {
    ASSERT_TRUE(AssociateFileType(".sth", "/p/crossloom", "Rose & <Thorn>\n\\", desktop_));
    EXPECT_NE(Text(desktop_.data + "/mime/packages/crossloom-sthfile.xml")
                  .find("<comment>Rose &amp; &lt;Thorn&gt;\n\\</comment>"),
              std::string::npos);
    EXPECT_NE(Text(desktop_.data + "/applications/crossloom-sthfile.desktop")
                  .find("\nComment=Rose & <Thorn>\\n\\\\\n"),
              std::string::npos);
}

// DesktopExecLine wraps the path in double quotes and adds %f. Inside the quotes each double
// quote, dollar sign and backtick gets two backslashes in front, each backslash becomes four, and
// each percent sign is doubled, so /opt/100%/crossloom gives "/opt/100%%/crossloom" %f. A path
// holding a newline or a tab, and an empty path, give an empty string.
TEST_F(FileAssoc, ExecLineQuotesTheProgramPath) {
    struct Case {
        std::string program, exec;
    };
    const Case cases[] = {
        {"/usr/bin/crossloom", R"("/usr/bin/crossloom" %f)"},
        {"/opt/My Charts/crossloom", R"("/opt/My Charts/crossloom" %f)"},
        {"/opt/a\"b/crossloom", R"("/opt/a\\"b/crossloom" %f)"},
        {"/opt/$HOME/crossloom", R"("/opt/\\$HOME/crossloom" %f)"},
        {"/opt/`x`/crossloom", R"("/opt/\\`x\\`/crossloom" %f)"},
        {"/opt/a\\b/crossloom", R"("/opt/a\\\\b/crossloom" %f)"},
        {"/opt/100%/crossloom", R"("/opt/100%%/crossloom" %f)"},
        {"/opt/a\nb/crossloom", ""},
        {"/opt/a\tb/crossloom", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopExecLine(c.program), c.exec) << c.program;
}

// Each case overwrites the list before associating, so the cases do not depend on each other.
// Lines for other types and sections are kept; the new line goes at the end of [Default
// Applications], before the blank line that starts the next section; a line for the same type is
// replaced where it stands; a missing section is appended after a blank line; CR LF input is
// written back with LF only; an empty file gets just the section.
TEST_F(FileAssoc, DefaultProgramIsMergedIntoAnExistingList) {
    const std::string entry = "application/x-sthfile=crossloom-sthfile.desktop;";
    struct Case {
        const char* what;
        std::string before, after;
    };
    const Case cases[] = {
        {"other types kept, entry added at the end of the section",
         "[Default Applications]\ntext/plain=gedit.desktop;\n\n[Added "
         "Associations]\nimage/png=gimp.desktop;\n",
         "[Default Applications]\ntext/plain=gedit.desktop;\n" + entry +
             "\n\n[Added Associations]\nimage/png=gimp.desktop;\n"},
        {"an older choice is replaced",
         "[Default Applications]\napplication/x-sthfile=other.desktop;\ntext/plain=gedit.desktop;\n",
         "[Default Applications]\n" + entry + "\ntext/plain=gedit.desktop;\n"},
        {"section added after the others", "[Added Associations]\nimage/png=gimp.desktop;\n",
         "[Added Associations]\nimage/png=gimp.desktop;\n\n[Default Applications]\n" + entry + "\n"},
        {"CR LF lines read", "[Default Applications]\r\ntext/plain=gedit.desktop;\r\n",
         "[Default Applications]\ntext/plain=gedit.desktop;\n" + entry + "\n"},
        {"empty file", "", "[Default Applications]\n" + entry + "\n"},
    };
    for (const Case& c : cases) {
        WriteText(desktop_.config + "/mimeapps.list", c.before);
        ASSERT_TRUE(AssociateFileType("sth", "/p/crossloom", "d", desktop_)) << c.what;
        EXPECT_EQ(Text(desktop_.config + "/mimeapps.list"), c.after) << c.what;
    }
}

// Associating again with the same arguments rewrites the files to the same bytes and adds no
// second default line, yet the desktop is told on each run, hence two notifications.
TEST_F(FileAssoc, AssociatingTwiceGivesTheSameFiles) {
    ASSERT_TRUE(AssociateFileType("sth", "/p/crossloom", "d", desktop_));
    const std::string list = Text(desktop_.config + "/mimeapps.list");
    const std::string entry = Text(desktop_.data + "/applications/crossloom-sthfile.desktop");
    ASSERT_TRUE(AssociateFileType("sth", "/p/crossloom", "d", desktop_));
    EXPECT_EQ(Text(desktop_.config + "/mimeapps.list"), list);
    EXPECT_EQ(Text(desktop_.data + "/applications/crossloom-sthfile.desktop"), entry);
    EXPECT_EQ(desktop_.notifications.size(), 2u);
}

// Each case builds its own scratch folder and desktop so nothing written by one case can affect
// the next. Bad extensions, a program path with a line end, no program path at all and a data home
// that is a plain file all answer false, tell the desktop nothing and leave no mimeapps.list, so
// each of these failures comes before the list is written.
TEST_F(FileAssoc, FailuresAnswerFalseAndDoNotNotify) {
    struct Case {
        const char* what;
        std::string extension, program, data;
    };
    const Case cases[] = {
        {"empty extension", "", "/p/crossloom", ""},
        {"extension with a folder", "s/h", "/p/crossloom", ""},
        {"extension with a glob", "st*", "/p/crossloom", ""},
        {"program path with a line end", "sth", "/p/cross\nloom", ""},
        {"no program path known", "sth", "", ""},
        {"data folder is a file", "sth", "/p/crossloom", "blocked"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchDir dir;
        ScratchDesktop desktop(dir);
        // Clearing the stored path makes ProgramPath() return empty, so the empty argument has
        // nothing to fall back to.
        if (c.program.empty()) desktop.program.clear();
        // A plain file at the data-home path makes creating any folder under it fail.
        if (!c.data.empty()) {
            WriteText(dir.file("home/.local/share"), "not a folder");
        }
        EXPECT_FALSE(AssociateFileType(c.extension, c.program, "d", desktop)) << c.what;
        EXPECT_TRUE(desktop.notifications.empty()) << c.what;
        EXPECT_FALSE(fs::exists(desktop.config + "/mimeapps.list")) << c.what;
    }
}

// A folder at the list's path cannot be read as the list; the call fails after the desktop entry
// is written and before any notification, so the list is handled after the user files and the
// notification comes last.
TEST_F(FileAssoc, UnreadableListStopsBeforeTheNotification) {
    fs::create_directories(desktop_.config + "/mimeapps.list");  // a folder where the file should be
    EXPECT_FALSE(AssociateFileType("sth", "/p/crossloom", "d", desktop_));
    EXPECT_TRUE(desktop_.notifications.empty());
    // What was written before the failure stays.
    EXPECT_TRUE(fs::exists(desktop_.data + "/applications/crossloom-sthfile.desktop"));
}

// Worked example of the naming: extension STH is lowered to sth, giving application/x-sthfile; the
// program name Cross Loom-2.bin loses its .bin suffix and its space and is lowered to crossloom-2,
// so both user files are named crossloom-2-sthfile. The package goes under mime/packages and the
// entry under applications of the data home, and the list sits directly in the config home.
TEST_F(FileAssoc, FilesAreNamedAfterProgramAndExtension) {
    const ZFileAssocFiles files = FileAssocFiles(desktop_, "STH", "/opt/Cross Loom-2.bin");
    EXPECT_EQ(files.mimeType, "application/x-sthfile");
    EXPECT_EQ(files.desktopId, "crossloom-2-sthfile.desktop");
    EXPECT_EQ(files.desktopFile, desktop_.data + "/applications/crossloom-2-sthfile.desktop");
    EXPECT_EQ(files.mimePackage, desktop_.data + "/mime/packages/crossloom-2-sthfile.xml");
    EXPECT_EQ(files.mimeApps, desktop_.config + "/mimeapps.list");
}

// The system desktop reads the environment on each call, since values set after it is constructed
// still take effect. An absolute XDG_DATA_HOME is used as it is; a relative XDG_CONFIG_HOME is
// ignored in favour of HOME/.config; without XDG_DATA_HOME the data home is HOME/.local/share, and
// without HOME as well it is empty.
TEST_F(FileAssoc, SystemDesktopFollowsTheXdgFolders) {
    EnvironmentGuard guard;
    ZSystemFileAssocDesktop desktop;
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "/data/ann", 1);
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(desktop.DataHome(), "/data/ann");
    EXPECT_EQ(desktop.ConfigHome(), "/home/ann/.config");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(desktop.DataHome(), "/home/ann/.local/share");
    unsetenv("HOME");
    EXPECT_EQ(desktop.DataHome(), "");
    EXPECT_FALSE(desktop.ProgramPath().empty());
    EXPECT_TRUE(fs::exists(desktop.ProgramPath()));
}

// AssociateFileType without a desktop argument uses the system desktop, so pointing both XDG
// variables into the scratch folder keeps the real home untouched. The written files are checked
// before the skip, so they are tested even where the tool is missing.
TEST_F(FileAssoc, SystemDesktopRebuildsTheMimeCacheBeforeAnswering) {
    EnvironmentGuard guard;
    setenv("XDG_DATA_HOME", dir_.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir_.file("config").c_str(), 1);
    ASSERT_TRUE(AssociateFileType("sth", "/opt/crossloom/crossloom", "Crossloom for Cross Stitch File"));
    EXPECT_TRUE(fs::exists(dir_.file("data/mime/packages/crossloom-sthfile.xml")));
    EXPECT_TRUE(fs::exists(dir_.file("config/mimeapps.list")));
    bool toolInstalled = false;
    // Only these three folders are searched, not PATH.
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        toolInstalled = toolInstalled || fs::exists(std::string(folder) + "update-mime-database");
    if (!toolInstalled) GTEST_SKIP() << "update-mime-database is not installed";
    // The tool has run to its end: the type's own file of the rebuilt database is there.
    EXPECT_TRUE(fs::exists(dir_.file("data/mime/application/x-sthfile.xml")));
}

// ---- a program installed by its package ---------------------------------------------------

namespace {

// What the package puts under a prefix: the program, its desktop entry and its MIME types.
void InstallPackageFiles(const std::string& prefix) {
    // The contents are placeholders; the tests below depend only on which of these files exist.
    WriteText(prefix + "/bin/crossloom", "program");
    WriteText(prefix + "/share/applications/crossloom.desktop", "[Desktop Entry]\n");
    WriteText(prefix + "/share/mime/packages/crossloom.xml", "<mime-info/>\n");
}

}  // namespace

// The program sits in the prefix's bin folder and the prefix's share folder is the second system
// folder, so the search passes over the first, which holds nothing, and PackagedDesktopId gives
// the package's own entry id. The association then only writes the default line naming that entry.
TEST_F(FileAssoc, PackagedProgramOnlyBecomesTheDefaultOfThePackagesEntry) {
    const std::string prefix = dir_.file("usr");
    InstallPackageFiles(prefix);
    desktop_.systemDirs = {dir_.file("opt/share"), prefix + "/share"};
    desktop_.program = prefix + "/bin/crossloom";
    EXPECT_EQ(PackagedDesktopId(desktop_, desktop_.program), "crossloom.desktop");
    ASSERT_TRUE(AssociateFileType("sth", "", "Crossloom for Cross Stitch File", desktop_));
    const ZFileAssocFiles files = FileAssocFiles(desktop_, "sth", desktop_.program);
    EXPECT_NE(Text(files.mimeApps).find("[Default Applications]\napplication/x-sthfile=crossloom.desktop;\n"),
              std::string::npos);
    // Nothing that duplicates the package: no user MIME type, no user entry, no cache rebuild.
    EXPECT_FALSE(fs::exists(files.mimePackage));
    EXPECT_FALSE(fs::exists(files.desktopFile));
    EXPECT_TRUE(desktop_.notifications.empty());
}

// The scratch desktop's program is bin/crossloom in the scratch folder, not under the prefix, so
// no packaged entry is found and the full user association is written and notified once.
TEST_F(FileAssoc, ProgramOutsideThePackageKeepsItsUserLocalAssociation) {
    const std::string prefix = dir_.file("usr");
    InstallPackageFiles(prefix);
    desktop_.systemDirs = {prefix + "/share"};
    // A build tree or a copy elsewhere: the package's entry would start another program.
    EXPECT_EQ(PackagedDesktopId(desktop_, desktop_.program), "");
    ASSERT_TRUE(AssociateFileType("sth", "", "Crossloom for Cross Stitch File", desktop_));
    const ZFileAssocFiles files = FileAssocFiles(desktop_, "sth", desktop_.program);
    EXPECT_TRUE(fs::exists(files.mimePackage));
    EXPECT_TRUE(fs::exists(files.desktopFile));
    EXPECT_EQ(desktop_.notifications.size(), 1u);
    // The package's program without its desktop files counts as not installed either.
    fs::remove(prefix + "/share/mime/packages/crossloom.xml");
    // With its MIME package removed, even the program inside the prefix gives an empty id.
    EXPECT_EQ(PackagedDesktopId(desktop_, prefix + "/bin/crossloom"), "");
}

// XDG_DATA_DIRS is split at colons and empty and relative parts are dropped, so
// /opt/x/share::relative:/usr/share keeps only the two absolute folders; unset, it falls back to
// /usr/local/share then /usr/share.
TEST_F(FileAssoc, SystemDataFoldersFollowXdgDataDirs) {
    EnvironmentGuard guard;
    const char* saved = std::getenv("XDG_DATA_DIRS");
    const std::string restore = saved ? saved : "";
    ZSystemFileAssocDesktop system;
    setenv("XDG_DATA_DIRS", "/opt/x/share::relative:/usr/share", 1);
    EXPECT_EQ(system.SystemDataDirs(), (std::vector<std::string>{"/opt/x/share", "/usr/share"}));
    unsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(system.SystemDataDirs(), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
    // Restores the variable only when it was set before; if it was unset, the unsetenv above
    // already left it so.
    if (saved) setenv("XDG_DATA_DIRS", restore.c_str(), 1);
}
