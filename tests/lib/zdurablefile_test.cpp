// The durable writing layer: a file is replaced whole or not at all, under every injected fault.
#include "lib/zdurablefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lib/zwritefaults.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::ScratchDir;
using testsupport::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

// Lists the names in a folder, so tests can show that no temporary or partial file was left beside
// the target.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

Bytes NewContent() {
    Bytes bytes(100000);
    // The bytes follow a repeating, non-constant pattern, so a truncated or shifted write cannot
    // match: i=0 gives 3, i=1 gives 10, and i=37 gives 262, which is 6 once cut to a byte.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

TEST(DurableFile, WritesANewFileAndReplacesAnOldOneWithNothingLeftBeside) {
    ScratchDir dir;
    const std::string path = dir.file("a.dat");
    const Bytes first = {'o', 'n', 'e'};
    ASSERT_TRUE(WriteFileDurably(path, first.data(), first.size()));
    EXPECT_EQ(ReadFileBytes(path), first);
    const Bytes second = NewContent();
    ASSERT_TRUE(WriteFileDurably(path, second.data(), second.size()));
    EXPECT_EQ(ReadFileBytes(path), second);
    // Only the target remains, so any intermediate file used to replace it has been renamed into
    // place or removed.
    EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"a.dat"});
}

TEST(DurableFile, KeepsPermissionsAndFollowsSymbolicLinks) {
    ScratchDir dir;
    const std::string real = dir.file("real.ini"), link = dir.file("link.ini");
    WriteFileBytes(real, {'x'});
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, link);
    const Bytes text = {'n', 'e', 'w'};
    // The write goes through the link path; the link must stay a link, and the new bytes must land
    // in the file it points to.
    ASSERT_TRUE(WriteFileDurably(link, text.data(), text.size()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), text);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// One injected fault, a trace name, and the errno that must come back after the failure.
struct FaultCase {
    const char* name;
    ZWriteFaults faults;
    int error;  // the errno the caller learns
};

// Each entry sets one ZWriteFaults field by designated initialiser and leaves the rest at their
// defaults; a failed create reports EACCES, the exhausted disk reports ENOSPC, and every other
// fault reports EIO.
const FaultCase kFaults[] = {
    {"create", {.failCreate = true}, EACCES},
    {"first write", {.failWriteAt = 1}, EIO},
    {"second write", {.failWriteAt = 2}, EIO},
    {"file flush", {.failFileFlush = true}, EIO},
    {"rename", {.failRename = true}, EIO},
    {"folder flush", {.failFolderFlush = true}, EIO},
    {"full disk", {.diskSpace = 0}, ENOSPC},
    {"disk full after 1000 bytes", {.diskSpace = 1000}, ENOSPC},
};

TEST(DurableFile, EveryFaultLeavesThePreviousFileByteForByteAndNoTemporaryFile) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so leftovers from one fault cannot hide or cause a
        // failure in the next.
        ScratchDir dir;
        const std::string path = dir.file("keep.dat");
        const Bytes before = {'g', 'o', 'o', 'd'};
        WriteFileBytes(path, before);
        // Written in two parts, so the second write call exists.
        const Bytes content = NewContent();
        // The file object is created outside the fault scope, so Error() can still be read after
        // the faults are lifted.
        ZDurableFile file(path);
        {
            const ZScopedWriteFaults faults(c.faults);
            // The && chain stops at the first failing step, so each fault ends the sequence
            // wherever it strikes; only the combined result is checked.
            const bool ok = file.Open() && file.Write(content.data(), 50000) &&
                            file.Write(content.data() + 50000, 50000) && file.Commit();
            EXPECT_FALSE(ok);
        }
        // The errno of the failing step stays readable after the fault scope has closed.
        EXPECT_EQ(file.Error(), c.error);
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"keep.dat"});
    }
}

TEST(DurableFile, AFaultOnANewFileLeavesNoFileAtAll) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        // WriteFileDurably hands over the whole buffer in one write call, so a fault set for a
        // second call would never fire and the write would succeed; only "second write" is
        // skipped.
        if (c.faults.failWriteAt > 1) continue;  // the content goes in one write call here
        ScratchDir dir;
        const Bytes content = NewContent();
        int error = 0;
        {
            const ZScopedWriteFaults faults(c.faults);
            EXPECT_FALSE(WriteFileDurably(dir.file("new.dat"), content.data(), content.size(), &error));
        }
        EXPECT_EQ(error, c.error);
        // An empty folder shows that a failed first write leaves neither the target nor a
        // temporary file.
        EXPECT_TRUE(NamesIn(dir.path()).empty());
    }
}

TEST(DurableFile, CopiesDurablyAndAFailedCopyKeepsTheOldTarget) {
    ScratchDir dir;
    const Bytes content = NewContent();
    WriteFileBytes(dir.file("from.sth"), content);
    ASSERT_TRUE(CopyFileDurably(dir.file("from.sth"), dir.file("to.bak")));
    EXPECT_EQ(ReadFileBytes(dir.file("to.bak")), content);

    // The old target is written by plain means, so the later checks show that each failed durable
    // copy kept it.
    WriteFileBytes(dir.file("to.bak"), {'o', 'l', 'd'});
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        const ZScopedWriteFaults faults(c.faults);
        int error = 0;
        // Every case, including the second-write fault, must fail, so copying these 100000 bytes
        // takes at least two write calls.
        EXPECT_FALSE(CopyFileDurably(dir.file("from.sth"), dir.file("to.bak"), &error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(ReadFileBytes(dir.file("to.bak")), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"from.sth", "to.bak"}));
    // A copy from a missing source fails before anything is created at the target path.
    EXPECT_FALSE(CopyFileDurably(dir.file("missing"), dir.file("x")));
    EXPECT_FALSE(fs::exists(dir.file("x")));
}

TEST(DurableFile, WriteCallsAreCountedSoTestsCanFailEachInTurn) {
    ScratchDir dir;
    // An empty fault set injects nothing but starts the write counter from zero. Open adds nothing
    // to it, each Write adds one, and ClearWriteFaults resets it.
    SetWriteFaults({});
    const Bytes content = NewContent();
    ZDurableFile file(dir.file("n.dat"));
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write(content.data(), 10));
    ASSERT_TRUE(file.Write(content.data(), 10));
    EXPECT_EQ(WriteCallCount(), 2);
    ASSERT_TRUE(file.Commit());
    ClearWriteFaults();
    EXPECT_EQ(WriteCallCount(), 0);
}

}  // namespace
