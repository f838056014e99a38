#pragma once
// The lock of an open document: a small file beside it (".NAME.lock") that names the host and the
// process holding the document open, so another instance that opens the same file can warn. The
// lock is advisory; a lock left by a process that died on this host is stale and taken over.
#include <string>

struct ZLockOwner {
    std::string host;
    long pid = 0;
    std::string user;
};

enum class ZLockResult {
    kAcquired,       // the lock is ours now
    kHeldElsewhere,  // another live process (or one on another host) holds it; `other` says who
    kUnavailable,    // no lock file can be made here (read-only folder...): go on without one
};

class ZDocumentLock {
public:
    ZDocumentLock() = default;
    // Releases the lock it holds.
    ~ZDocumentLock();
    ZDocumentLock(const ZDocumentLock&) = delete;
    ZDocumentLock& operator=(const ZDocumentLock&) = delete;

    // The lock file of a document: the same folder, "." + file name + ".lock".
    static std::string LockPathFor(const std::string& document);

    // Takes the lock of the document, releasing the one held before. A lock of this process is
    // ours; a lock of a dead process on this host is removed first.
    ZLockResult Acquire(const std::string& document, ZLockOwner* other = nullptr);
    // Takes the lock although another process holds it (the user chose to open anyway).
    bool TakeOver(const std::string& document);
    // Removes the lock file when it still names this process.
    void Release();
    bool Held() const { return !lockPath_.empty(); }

    // Who holds the lock of the document; false when there is no (readable) lock file.
    static bool ReadOwner(const std::string& document, ZLockOwner& owner);

private:
    std::string lockPath_;
};

// This machine's host name, and whether a process of this host still runs.
std::string ThisHostName();
bool ProcessAlive(long pid);
