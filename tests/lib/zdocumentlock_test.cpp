// The lock file beside an open document: who holds it, stale locks of dead processes, release.
#include "lib/zdocumentlock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchDir;

// A process id that surely belongs to no running process: a child that has ended and been reaped.
long DeadProcessId() {
    // The child exits at once and the parent reaps it, so the id is returned only after the
    // process is fully gone; an unreaped child would linger as a zombie whose id still exists.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

void WriteLock(const std::string& document, const std::string& host, long pid) {
    // Writes the lock file directly, without going through ZDocumentLock: the host on line one,
    // the process id on line two and the user on line three. A test can then stage a lock that
    // another holder appears to own.
    std::ofstream(ZDocumentLock::LockPathFor(document), std::ios::binary) << host << "\n" << pid << "\nsomeone\n";
}

TEST(DocumentLock, LockFileLiesBesideTheDocument) {
    // The lock name is the document's file name with a leading dot and a ".lock" suffix, in the
    // same folder; a bare name gives a bare lock name in the current folder.
    EXPECT_EQ(ZDocumentLock::LockPathFor("/home/ann/rose.sth"), "/home/ann/.rose.sth.lock");
    EXPECT_EQ(ZDocumentLock::LockPathFor("rose.sth"), ".rose.sth.lock");
}

TEST(DocumentLock, AcquireWritesHostAndProcessAndReleaseRemovesIt) {
    ScratchDir dir;
    const std::string chart = dir.file("rose.sth");
    {
        ZDocumentLock lock;
        // The document itself is never created here, so taking a lock does not need the document
        // file to exist.
        ASSERT_EQ(lock.Acquire(chart), ZLockResult::kAcquired);
        EXPECT_TRUE(lock.Held());
        ZLockOwner owner;
        ASSERT_TRUE(ZDocumentLock::ReadOwner(chart, owner));
        EXPECT_EQ(owner.host, ThisHostName());
        EXPECT_EQ(owner.pid, long(getpid()));
        // The same process opening it again holds it too.
        ZDocumentLock again;
        // A second lock object in the same process also gets kAcquired, because the recorded host
        // and process id are its own.
        EXPECT_EQ(again.Acquire(chart), ZLockResult::kAcquired);
    }
    // Both lock objects have gone out of scope here, and their destruction has removed the lock
    // file.
    EXPECT_FALSE(fs::exists(ZDocumentLock::LockPathFor(chart)));
}

TEST(DocumentLock, ALiveOtherProcessHoldsItAndIsNamed) {
    ScratchDir dir;
    const std::string chart = dir.file("rose.sth");
    WriteLock(chart, ThisHostName(), 1);  // process 1 always runs
    ZDocumentLock lock;
    ZLockOwner other;
    // The optional second argument receives the owner read from the lock file, so the caller can
    // name the holder.
    EXPECT_EQ(lock.Acquire(chart, &other), ZLockResult::kHeldElsewhere);
    EXPECT_EQ(other.host, ThisHostName());
    EXPECT_EQ(other.pid, 1);
    EXPECT_EQ(other.user, "someone");
    EXPECT_FALSE(lock.Held());
    // Open anyway: the lock names this process now, and goes with it.
    ASSERT_TRUE(lock.TakeOver(chart));
    ZLockOwner owner;
    ASSERT_TRUE(ZDocumentLock::ReadOwner(chart, owner));
    EXPECT_EQ(owner.pid, long(getpid()));
    lock.Release();
    EXPECT_FALSE(fs::exists(ZDocumentLock::LockPathFor(chart)));
}

TEST(DocumentLock, StaleLockOfADeadProcessIsTakenOver) {
    ScratchDir dir;
    const std::string chart = dir.file("rose.sth");
    // The host matches but the recorded process has ended, so Acquire treats the lock as stale and
    // rewrites it with this process's id.
    WriteLock(chart, ThisHostName(), DeadProcessId());
    ZDocumentLock lock;
    ASSERT_EQ(lock.Acquire(chart), ZLockResult::kAcquired);
    ZLockOwner owner;
    ASSERT_TRUE(ZDocumentLock::ReadOwner(chart, owner));
    EXPECT_EQ(owner.pid, long(getpid()));
}

TEST(DocumentLock, ALockFromAnotherHostCannotBeJudgedAndIsReported) {
    ScratchDir dir;
    const std::string chart = dir.file("rose.sth");
    // The process id is from a dead local process, but the host differs, so this machine's process
    // table cannot judge it, and the lock counts as held.
    WriteLock(chart, "other-machine", DeadProcessId());
    ZDocumentLock lock;
    ZLockOwner other;
    EXPECT_EQ(lock.Acquire(chart, &other), ZLockResult::kHeldElsewhere);
    EXPECT_EQ(other.host, "other-machine");
}

TEST(DocumentLock, ReleaseLeavesALockThatAnotherProcessTookOver) {
    ScratchDir dir;
    const std::string chart = dir.file("rose.sth");
    ZDocumentLock lock;
    ASSERT_EQ(lock.Acquire(chart), ZLockResult::kAcquired);
    // Overwriting the lock with process 1 stands for another process taking it over; Release then
    // leaves the file alone because it no longer names this process.
    WriteLock(chart, ThisHostName(), 1);
    lock.Release();
    EXPECT_TRUE(fs::exists(ZDocumentLock::LockPathFor(chart)));
}

TEST(DocumentLock, AFolderWithoutRoomForALockGoesWithout) {
    ScratchDir dir;
    ZDocumentLock lock;
    // The missing parent folder means the lock file cannot be created; the result is kUnavailable
    // rather than a held or foreign lock.
    EXPECT_EQ(lock.Acquire(dir.file("no/such/folder/rose.sth")), ZLockResult::kUnavailable);
    EXPECT_FALSE(lock.Held());
}

}  // namespace
