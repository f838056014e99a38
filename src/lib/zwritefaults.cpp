/*
 * Wraps the file calls of a save (create, write, file flush, rename, folder flush) so that faults
 * set beforehand make each fail with a chosen errno. SetWriteFaults installs the faults and
 * restarts the write count; the wrappers read this process-wide state, and each write spends the
 * disk-space budget.
 */
#include "lib/zwritefaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

ZWriteFaults g_faults;
int g_writeCalls = 0;

bool Fail(int error) {
    errno = error;
    return false;
}

}  // namespace

void SetWriteFaults(const ZWriteFaults& faults) {
    g_faults = faults;
    g_writeCalls = 0;
}

void ClearWriteFaults() { SetWriteFaults(ZWriteFaults{}); }

int WriteCallCount() { return g_writeCalls; }

int FaultableCreate(const char* path, int flags, unsigned mode) {
    if (g_faults.failCreate) {
        errno = EACCES;
        return -1;
    }
    int fd;
    do {
        // O_EXCL is always added, so an existing path fails with EEXIST rather than being
        // overwritten.
        fd = ::open(path, flags | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool FaultableWriteAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ++g_writeCalls;
        // failWriteAt counts write attempts from 1 since SetWriteFaults, EINTR retries included: 2
        // fails the second attempt, and 0 or less never fails.
        if (g_faults.failWriteAt > 0 && g_writeCalls == g_faults.failWriteAt) return Fail(EIO);
        size_t chunk = size;
        if (g_faults.diskSpace >= 0) {
            if (g_faults.diskSpace == 0) return Fail(ENOSPC);
            // A write is cut to the space left, so once the budget reaches 0 the next attempt
            // fails with ENOSPC; a negative budget means no limit.
            if (uint64_t(g_faults.diskSpace) < chunk) chunk = size_t(g_faults.diskSpace);
        }
        const ssize_t n = ::write(fd, bytes, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return Fail(EIO);
        if (g_faults.diskSpace >= 0) g_faults.diskSpace -= n;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

bool FaultableFileFlush(int fd) {
    if (g_faults.failFileFlush) return Fail(EIO);
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool FaultableRename(const char* from, const char* to) {
    if (g_faults.failRename) return Fail(EIO);
    return std::rename(from, to) == 0;
}

bool FaultableFolderFlush(const char* folder) {
    if (g_faults.failFolderFlush) return Fail(EIO);
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // Some file systems cannot flush a folder at all; that is no reason to fail a save.
    const bool ok = result == 0 || errno == EINVAL || errno == ENOTSUP;
    // close may change errno, so the errno from the flush is kept for the caller.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}
