// What the user meets when the disk, the program or another instance gets in the way: failed
// saves and exports under injected faults, the crash recovery copy (written quietly, removed on
// save, close and exit, offered back after the editor was killed) and the lock of a chart that
// another instance has open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/zmainwindowlogic.h"
#include "codecs/zpicture.h"
#include "dialogs/zexportdialog.h"
#include "lib/zapppath.h"
#include "lib/zdocumentlock.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zwritefaults.h"
#include "main_window_fake_host.h"
#include "test_paths.h"

namespace {

using namespace main_window_test;
namespace fs = std::filesystem;

// Counts the wait cursors the logic asks for.
class CountingHost : public FakeHost {
public:
    void SetWaitCursor(bool on) override { waitCursors += on ? 1 : 0; }
    int waitCursors = 0;
};

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

class EditorMishaps : public MainWindowFixture<CountingHost> {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        fs::create_directories(dir.file("charts"));
    }
    ZAppPathEnvironment Environment() override {
        ZAppPathEnvironment environment = MainWindowFixture::Environment();
        environment.stateHome = dir.file("state");
        return environment;
    }
    // A new chart with one stitch, saved as charts/rose.sth, then changed again.
    std::string SavedAndChangedChart() {
        NewChart();
        Click(1, 1);
        host.saveAnswer = dir.file("charts/rose.sth");
        win->RunCommand(cmd::kSave);
        EXPECT_FALSE(win->Chart().Modified());
        Click(4, 4);
        EXPECT_TRUE(win->Chart().Modified());
        return host.saveAnswer;
    }
    std::string RecoveryFolder() const { return dir.file("state/Threadhall/Crossloom LE/recovery"); }
};

// ---- saves and exports that fail --------------------------------------------------------------

TEST_F(EditorMishaps, AFailedSaveTellsWhyAndKeepsTheChartModifiedAndThePreviousFile) {
    Start();
    const std::string path = SavedAndChangedChart();
    const auto before = testsupport::ReadFileBytes(path);
    const std::string title = host.title;
    struct Case {
        ZWriteFaults faults;
        const char* reason;
    } cases[] = {
        {{.diskSpace = 0}, "The disk is full."},
        {{.failRename = true}, "Writing to the disk failed."},
        {{.failFolderFlush = true}, "Writing to the disk failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        host.messages.clear();
        {
            const ZScopedWriteFaults failing(c.faults);
            win->RunCommand(cmd::kSave);
        }
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].caption, "Save File");
        EXPECT_NE(host.messages[0].text.find("The chart could not be saved."), std::string::npos);
        EXPECT_NE(host.messages[0].text.find(c.reason), std::string::npos) << host.messages[0].text;
        EXPECT_NE(host.messages[0].text.find("The file saved before is unchanged."), std::string::npos);
        EXPECT_TRUE(win->Chart().Modified());
        EXPECT_EQ(host.title, title);
        EXPECT_EQ(testsupport::ReadFileBytes(path), before);
        for (const std::string& name : NamesIn(dir.file("charts"))) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    win->RunCommand(cmd::kSave);
    EXPECT_FALSE(win->Chart().Modified());
    EXPECT_NE(testsupport::ReadFileBytes(path), before);
}

TEST_F(EditorMishaps, AFailedExportTellsTheUserAndKeepsThePreviousPicture) {
    Start();
    NewChart();
    Click(2, 2);
    host.exportHost.path = dir.file("charts/rose.png");
    host.runner.script = [](ZDialogBox& dialog) {
        dialog.UserSelectRadio(kExRawImage);
        dialog.UserPressRowButton(kMsgResultOk);
    };
    win->RunCommand(cmd::kExport);
    const auto before = testsupport::ReadFileBytes(host.exportHost.path);
    ASSERT_FALSE(before.empty());
    Click(3, 3);
    host.messages.clear();
    {
        const ZScopedWriteFaults failing(ZWriteFaults{.diskSpace = 10});
        win->RunCommand(cmd::kExport);
    }
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().kind & kMsgFlagError, kMsgFlagError);
    EXPECT_EQ(testsupport::ReadFileBytes(host.exportHost.path), before);
    EXPECT_EQ(NamesIn(dir.file("charts")), (std::set<std::string>{"rose.png"}));
}

// ---- the recovery copy ------------------------------------------------------------------------

TEST_F(EditorMishaps, RecoveryIntervalComesFromTheSettings) {
    Start();
    EXPECT_EQ(win->RecoveryMinutes(), 2);
    for (const auto& [text, minutes] : std::vector<std::pair<std::string, int>>{
             {"0", 0}, {"5", 5}, {"-3", 2}, {"soon", 2}, {"99999", 1440}}) {
        WriteSetting("[Default]", "RecoveryMinutes", text);
        EXPECT_EQ(win->RecoveryMinutes(), minutes) << text;
    }
}

TEST_F(EditorMishaps, TheRecoveryCopyIsWrittenQuietlyAndOnlyForAModifiedChart) {
    Start();
    const std::string copy = win->Recovery().OwnChartPath();
    win->RecoveryTick();  // no chart
    EXPECT_FALSE(fs::exists(copy));
    NewChart();
    win->RecoveryTick();  // nothing changed yet
    EXPECT_FALSE(fs::exists(copy));

    Click(2, 3);
    host.comment = "typed, not saved";
    const std::string title = host.title;
    const int waits = host.waitCursors;
    const std::string undoText = win->Chart().History().CurrentLabel();
    const int undoSteps = win->Chart().History().Count();
    win->RecoveryTick();
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_TRUE(win->Chart().Modified());
    EXPECT_TRUE(win->Chart().FileName().empty());
    EXPECT_EQ(host.title, title);
    EXPECT_EQ(host.waitCursors, waits);
    EXPECT_EQ(win->Chart().History().Count(), undoSteps);
    EXPECT_EQ(win->Chart().History().CurrentLabel(), undoText);

    // Saving removes the copy; a change brings it back at the next tick; closing without saving
    // removes it again.
    host.saveAnswer = dir.file("charts/tulip.sth");
    win->RunCommand(cmd::kSave);
    EXPECT_FALSE(fs::exists(copy));
    Click(5, 5);
    win->RecoveryTick();
    EXPECT_TRUE(fs::exists(copy));
    host.answers = {kMsgResultNo};
    win->RunCommand(cmd::kClose);
    EXPECT_FALSE(fs::exists(copy));
    // A clean exit removes it too.
    NewChart();
    Click(6, 6);
    win->RecoveryTick();
    EXPECT_TRUE(fs::exists(copy));
    win.reset();
    EXPECT_TRUE(NamesIn(RecoveryFolder()).empty());
}

// The editor is killed (SIGKILL) with unsaved changes after its recovery copy was written. The
// next start offers the chart with its name and time; Yes brings it back modified under its own
// name, as it was when the copy was made.
TEST_F(EditorMishaps, AKilledEditorOffersItsChartAtTheNextStart) {
    const std::string path = dir.file("charts/rose.sth");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t editor = fork();
    ASSERT_GE(editor, 0);
    if (editor == 0) {
        // The editor that will be killed: no gtest assertions here, only its answer on the pipe.
        close(ready[0]);
        Start();
        SavedAndChangedChart();
        win->RecoveryTick();
        const char ok = fs::exists(win->Recovery().OwnChartPath()) && win->HoldsChartLock() ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    kill(editor, SIGKILL);
    int status = 0;
    waitpid(editor, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(ok, '1');
    ASSERT_TRUE(fs::exists(ZDocumentLock::LockPathFor(path)));  // the killed editor's lock is left

    Start();
    host.answers = {kMsgResultYes};
    ASSERT_TRUE(win->OfferRecovery());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Restore Chart");
    EXPECT_EQ(host.messages[0].kind & 0xF, kMsgYesNoCancel);
    const std::string& offer = host.messages[0].text;
    EXPECT_NE(offer.find("\"" + path + "\""), std::string::npos) << offer;
    EXPECT_NE(offer.find(ZDateTime::Now().Format().substr(0, 10)), std::string::npos) << offer;

    EXPECT_TRUE(win->Chart().ChartPresent());
    EXPECT_EQ(win->Chart().FileName(), path);
    EXPECT_TRUE(win->Chart().Modified());
    EXPECT_EQ(host.title, "Crossloom LE : " + path);
    EXPECT_NE(ImageAt(1, 1), win->Chart().ClothColour());
    EXPECT_NE(ImageAt(4, 4), win->Chart().ClothColour());  // the change that was never saved
    EXPECT_FALSE(win->EditingOff());
    // The stale lock of the killed editor is now this one's, and the copy is its own.
    EXPECT_TRUE(win->HoldsChartLock());
    EXPECT_EQ(NamesIn(RecoveryFolder()).size(), 3u);  // own chart, information and lock
    EXPECT_TRUE(win->Recovery().Orphans().empty());
    // The restored chart saves under its name.
    win->RunCommand(cmd::kSave);
    EXPECT_FALSE(win->Chart().Modified());
    EXPECT_FALSE(fs::exists(win->Recovery().OwnChartPath()));
}

class LeftCopy : public EditorMishaps {
protected:
    // A copy left by a process that is gone: its files without a held lock.
    void LeaveCopy(const std::string& originalPath) {
        Start();
        NewChart();
        Click(7, 7);
        host.saveAnswer = dir.file("left.sth");
        win->RunCommand(cmd::kSave);
        win.reset();
        fs::create_directories(RecoveryFolder());
        fs::rename(dir.file("left.sth"), RecoveryFolder() + "/far-away-77.sth");
        std::ofstream(RecoveryFolder() + "/far-away-77.txt", std::ios::binary)
            << "name=" << originalPath << "\r\ntime=2026/01/02 03:04:05\r\n";
        host.messages.clear();
    }
};

TEST_F(LeftCopy, NoDiscardsAndCancelKeepsForTheNextStart) {
    LeaveCopy("");
    Start();
    host.answers = {kMsgResultCancel};
    EXPECT_FALSE(win->OfferRecovery());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("(untitled chart)"), std::string::npos);
    EXPECT_NE(host.messages[0].text.find("2026/01/02 03:04:05"), std::string::npos);
    EXPECT_FALSE(win->Chart().ChartPresent());
    EXPECT_EQ(win->Recovery().Orphans().size(), 1u);

    host.answers = {kMsgResultNo};
    EXPECT_FALSE(win->OfferRecovery());
    EXPECT_FALSE(win->Chart().ChartPresent());
    EXPECT_TRUE(NamesIn(RecoveryFolder()).empty());
    host.messages.clear();
    EXPECT_FALSE(win->OfferRecovery());  // nothing left: no question
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(LeftCopy, AnUntitledChartComesBackUntitledAndModified) {
    LeaveCopy("");
    Start();
    host.answers = {kMsgResultYes};
    ASSERT_TRUE(win->OfferRecovery());
    EXPECT_TRUE(win->Chart().FileName().empty());
    EXPECT_TRUE(win->Chart().Modified());
    EXPECT_EQ(host.title, win->WindowTitle());
    EXPECT_NE(ImageAt(7, 7), win->Chart().ClothColour());
    // The copy it came from is no file of the user's: it is not remembered as a recent file.
    for (const std::string& entry : win->RecentFiles().Entries()) EXPECT_EQ(entry.find("recovery"), std::string::npos);
}

// ---- a chart open in another instance ---------------------------------------------------------

class OpenElsewhere : public EditorMishaps {
protected:
    std::string SavedChart() {
        Start();
        NewChart();
        Click(1, 1);
        host.saveAnswer = dir.file("charts/rose.sth");
        win->RunCommand(cmd::kSave);
        win->RunCommand(cmd::kClose);
        EXPECT_FALSE(fs::exists(ZDocumentLock::LockPathFor(host.saveAnswer)));
        // Another instance, still running (process 1 always runs), has it open.
        std::ofstream(ZDocumentLock::LockPathFor(host.saveAnswer), std::ios::binary)
            << ThisHostName() << "\n1\nsomeone\n";
        host.messages.clear();
        return host.saveAnswer;
    }
};

TEST_F(OpenElsewhere, TheUserChoosesReadOnlyOpenAnywayOrCancel) {
    const std::string path = SavedChart();
    host.answers = {kMsgResultCancel};
    EXPECT_FALSE(win->OpenFile(path));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Open File");
    EXPECT_NE(host.messages[0].text.find("is open in another window (computer " + ThisHostName() + ", process 1)"),
              std::string::npos)
        << host.messages[0].text;
    EXPECT_FALSE(win->Chart().ChartPresent());

    host.answers = {kMsgResultYes};  // read-only
    ASSERT_TRUE(win->OpenFile(path));
    EXPECT_TRUE(win->Chart().ReadOnly());
    EXPECT_TRUE(win->EditingOff());
    EXPECT_FALSE(win->HoldsChartLock());

    host.answers = {kMsgResultNo};  // anyway
    ASSERT_TRUE(win->OpenFile(path));
    EXPECT_FALSE(win->Chart().ReadOnly());
    EXPECT_FALSE(win->EditingOff());
    EXPECT_TRUE(win->HoldsChartLock());
    ZLockOwner owner;
    ASSERT_TRUE(ZDocumentLock::ReadOwner(path, owner));
    EXPECT_EQ(owner.pid, long(getpid()));
    win->RunCommand(cmd::kClose);
    EXPECT_FALSE(fs::exists(ZDocumentLock::LockPathFor(path)));
}

TEST_F(OpenElsewhere, AStaleLockIsTakenOverWithoutAQuestion) {
    const std::string path = SavedChart();
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    std::ofstream(ZDocumentLock::LockPathFor(path), std::ios::binary) << ThisHostName() << "\n" << gone << "\n";
    ASSERT_TRUE(win->OpenFile(path));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(win->HoldsChartLock());
    // Opening the same chart again in this window keeps its lock.
    ASSERT_TRUE(win->OpenFile(path));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(fs::exists(ZDocumentLock::LockPathFor(path)));
    win.reset();
    EXPECT_FALSE(fs::exists(ZDocumentLock::LockPathFor(path)));
}

}  // namespace
