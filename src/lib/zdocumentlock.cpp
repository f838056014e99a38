/*
 * Keeps an advisory lock file beside a document, holding three lines: host name, process id and
 * user name. Acquire makes the file only if none exists; when one does, it reads the owner and
 * takes the lock when the file names this process, deletes the file and tries again when its owner
 * on this host is dead, and otherwise reports the owner. TakeOver deletes any existing file and
 * makes a fresh one. Release deletes the file only while it still names this process. The held
 * lock path is the only state.
 */
#include "lib/zdocumentlock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace {

// The user line is left empty when getpwuid gives no name; ReadOwnerFile reads the lines back in
// the same order.
std::string OwnerText() {
    std::string user;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_name != nullptr) user = pw->pw_name;
    return ThisHostName() + "\n" + std::to_string(::getpid()) + "\n" + user + "\n";
}

// The user line may be missing. The result is false when the host or pid line is missing or the
// pid is not a positive number ("abc", "0"); owner can then be partly filled.
bool ReadOwnerFile(const std::string& lockPath, ZLockOwner& owner) {
    std::ifstream in(lockPath, std::ios::binary);
    if (!in) return false;
    std::string pid;
    if (!std::getline(in, owner.host) || !std::getline(in, pid)) return false;
    std::getline(in, owner.user);
    char* end = nullptr;
    owner.pid = std::strtol(pid.c_str(), &end, 10);
    return end != pid.c_str() && owner.pid > 0;
}

// The host must match as well, since the same pid on another host is a different process.
bool IsThisProcess(const ZLockOwner& owner) { return owner.host == ThisHostName() && owner.pid == ::getpid(); }

// Makes the lock file only when none exists, so two instances never both think they hold it.
bool CreateExclusive(const std::string& lockPath) {
    // O_EXCL makes the call fail with EEXIST when the file exists; Acquire tests errno for exactly
    // that.
    const int fd = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string text = OwnerText();
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    if (!ok) ::unlink(lockPath.c_str());
    return ok;
}

}  // namespace

std::string ThisHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0) return "localhost";
    return name;
}

bool ProcessAlive(long pid) {
    if (pid <= 0) return false;
    // Signal 0 only checks the process. EPERM means it exists but belongs to another user, so it
    // counts as alive.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

ZDocumentLock::~ZDocumentLock() { Release(); }

// For example "/a/b/doc.z" gives "/a/b/.doc.z.lock", and "doc.z" gives ".doc.z.lock".
std::string ZDocumentLock::LockPathFor(const std::string& document) {
    const size_t slash = document.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : document.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? document : document.substr(slash + 1);
    return folder + "." + name + ".lock";
}

bool ZDocumentLock::ReadOwner(const std::string& document, ZLockOwner& owner) {
    return ReadOwnerFile(LockPathFor(document), owner);
}

ZLockResult ZDocumentLock::Acquire(const std::string& document, ZLockOwner* other) {
    const std::string lockPath = LockPathFor(document);
    if (lockPath == lockPath_) return ZLockResult::kAcquired;
    Release();
    // Each pass that deletes a stale file tries the create again; after three passes the result is
    // kUnavailable.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (CreateExclusive(lockPath)) {
            lockPath_ = lockPath;
            return ZLockResult::kAcquired;
        }
        // Any other error, such as a folder that cannot be written, means no lock file can be
        // made.
        if (errno != EEXIST) return ZLockResult::kUnavailable;
        ZLockOwner owner;
        if (!ReadOwnerFile(lockPath, owner)) {
            // A lock file being written this very moment, or a damaged one: look again.
            ::usleep(20000);
            if (!ReadOwnerFile(lockPath, owner)) {
                if (other != nullptr) *other = owner;
                return ZLockResult::kHeldElsewhere;
            }
        }
        if (IsThisProcess(owner)) {
            lockPath_ = lockPath;
            return ZLockResult::kAcquired;
        }
        // Only processes on this host can be checked, so a lock from another host always counts as
        // held.
        if (owner.host == ThisHostName() && !ProcessAlive(owner.pid)) {
            ::unlink(lockPath.c_str());  // stale: its process is gone
            continue;
        }
        if (other != nullptr) *other = owner;
        return ZLockResult::kHeldElsewhere;
    }
    return ZLockResult::kUnavailable;
}

bool ZDocumentLock::TakeOver(const std::string& document) {
    Release();
    const std::string lockPath = LockPathFor(document);
    ::unlink(lockPath.c_str());
    if (!CreateExclusive(lockPath)) return false;
    lockPath_ = lockPath;
    return true;
}

void ZDocumentLock::Release() {
    if (lockPath_.empty()) return;
    ZLockOwner owner;
    // Another instance that opened the document anyway owns the file now: it stays.
    if (ReadOwnerFile(lockPath_, owner) && IsThisProcess(owner)) ::unlink(lockPath_.c_str());
    // Cleared even when the file stays, so Held turns false.
    lockPath_.clear();
}
