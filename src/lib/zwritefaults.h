#pragma once
// The system calls through which every durable write goes (zdurablefile.h, the package writer,
// the picture writer), and the faults tests make them fail with. Without faults set they are the
// plain calls, retried on EINTR.
//
// The fault settings are process-wide and not guarded: only tests set them, on one thread.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

struct ZWriteFaults {
    bool failCreate = false;    // the temporary file cannot be created (EACCES)
    int failWriteAt = 0;        // the Nth write call (from 1) fails with EIO; 0 = none
    bool failFileFlush = false;  // fsync of a written file fails with EIO
    bool failRename = false;     // the rename into place fails with EIO
    bool failFolderFlush = false;  // fsync of the target's folder fails with EIO
    int64_t diskSpace = -1;     // bytes that still fit; a write beyond them is cut short, the next
                                // fails with ENOSPC (-1: no limit)
};

// Sets the faults and restarts the count of write calls.
void SetWriteFaults(const ZWriteFaults& faults);
void ClearWriteFaults();
// Write calls made since the faults were last set (tests use it to try every Nth write).
int WriteCallCount();

// Sets faults for the life of the object.
class ZScopedWriteFaults {
public:
    explicit ZScopedWriteFaults(const ZWriteFaults& faults) { SetWriteFaults(faults); }
    ~ZScopedWriteFaults() { ClearWriteFaults(); }
    ZScopedWriteFaults(const ZScopedWriteFaults&) = delete;
    ZScopedWriteFaults& operator=(const ZScopedWriteFaults&) = delete;
};

// open(2) of a new file with O_CREAT | O_EXCL; -1 with errno set.
int FaultableCreate(const char* path, int flags, unsigned mode);
// write(2) of the whole buffer (looping over short writes); false with errno set on failure.
bool FaultableWriteAll(int fd, const void* data, size_t size);
// fsync(2) of a file; false with errno set.
bool FaultableFileFlush(int fd);
// rename(2); false with errno set.
bool FaultableRename(const char* from, const char* to);
// fsync(2) of a folder opened read-only; false with errno set.
bool FaultableFolderFlush(const char* folder);
