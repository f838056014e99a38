/*
 * Replaces a file so the path holds either the old content or the complete new one. Open makes a
 * uniquely named temporary beside the target; Write appends to it; Commit flushes it, renames it
 * over the target and flushes the folder. Abandon closes and deletes the temporary; it runs in the
 * destructor and on every failure. The first errno of a failure is kept in error_.
 * WriteFileDurably and CopyFileDurably drive this Open, Write, Commit sequence.
 */
#include "lib/zdurablefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "lib/zwritefaults.h"

namespace {

constexpr size_t kCopyChunk = 40000;

// Only a symlink is resolved, so its target is replaced and the link is kept. If canonical fails,
// for example on a dangling link, the path is used as given and the link itself is replaced.
std::string ResolvedTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::canonical(path, ec);
        if (!ec) return real.string();
    }
    return path;
}

// "/x" gives "/", "a/b" gives "a", and "b" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

ZDurableFile::ZDurableFile(const std::string& target)
    : target_(ResolvedTarget(target)), folder_(FolderOf(target_)) {}

ZDurableFile::~ZDurableFile() { Abandon(); }

// Only the first error is kept; an errno of 0 becomes EIO. Returning false lets callers write
// "return Fail()".
bool ZDurableFile::Fail() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    Abandon();
    return false;
}

bool ZDurableFile::Open() {
    Abandon();
    committed_ = false;
    error_ = 0;
    // The pid and a counter shared by every instance make the names unique, such as
    // "doc.z.tmp1234-0". Up to 100 names are tried, skipping those that already exist.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd_ = FaultableCreate(temp_.c_str(), O_RDWR, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) break;
    }
    if (fd_ < 0) {
        // Cleared so that Fail's Abandon does not delete a file this object did not create.
        temp_.clear();
        return Fail();
    }
    // A replaced file keeps its permissions; a new one gets the usual ones (0666 less umask).
    struct stat old;
    // Keeps the permission bits plus setuid, setgid and sticky. If stat fails or the target is not
    // a regular file, the mode given at creation stays.
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
    return true;
}

bool ZDurableFile::Write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    return FaultableWriteAll(fd_, data, size) || Fail();
}

bool ZDurableFile::Commit() {
    // Refused before Open, after a failure and after a successful Commit.
    if (fd_ < 0 || committed_) return false;
    if (!FaultableFileFlush(fd_)) return Fail();
    // fd_ is reset first so Fail's Abandon does not close the descriptor a second time.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail();

    // A second name for the previous file, so it can come back if the folder cannot be flushed.
    // File systems without hard links simply go without.
    struct stat st;
    const bool existed = ::lstat(target_.c_str(), &st) == 0;
    const std::string kept = temp_ + ".old";
    // Fails on file systems without hard links; haveKept is then false.
    const bool haveKept = existed && ::link(target_.c_str(), kept.c_str()) == 0;
    if (!FaultableRename(temp_.c_str(), target_.c_str())) {
        const int saved = errno;
        // errno is saved so Fail records the rename's error, not the unlink's.
        if (haveKept) ::unlink(kept.c_str());
        errno = saved;
        return Fail();
    }
    // Without a second name the previous file is gone once the rename is done: the new one, whose
    // content is on the disk, then stays.
    if (!FaultableFolderFlush(folder_.c_str()) && (haveKept || !existed)) {
        error_ = errno != 0 ? errno : EIO;
        if (haveKept) {
            std::rename(kept.c_str(), target_.c_str());
        } else {
            ::unlink(target_.c_str());
        }
        // The temporary name no longer exists after the rename.
        temp_.clear();
        return false;
    }
    if (haveKept) ::unlink(kept.c_str());
    temp_.clear();
    committed_ = true;
    return true;
}

void ZDurableFile::Abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool WriteFileDurably(const std::string& path, const void* data, size_t size, int* error) {
    ZDurableFile file(path);
    const bool ok = file.Open() && file.Write(data, size) && file.Commit();
    if (error != nullptr) *error = ok ? 0 : file.Error();
    return ok;
}

bool WriteFileDurably(const std::string& path, const std::vector<uint8_t>& bytes, int* error) {
    return WriteFileDurably(path, bytes.data(), bytes.size(), error);
}

bool CopyFileDurably(const std::string& from, const std::string& to, int* error) {
    if (error != nullptr) *error = 0;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        if (error != nullptr) *error = errno;
        return false;
    }
    ZDurableFile file(to);
    bool ok = file.Open();
    std::vector<uint8_t> buffer(kCopyChunk);
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error != nullptr) *error = errno;
            ok = false;
            break;
        }
        if (n == 0) break;
        ok = file.Write(buffer.data(), size_t(n));
    }
    ::close(in);
    // Commit runs only when every read and write succeeded; otherwise the destructor deletes the
    // temporary.
    ok = ok && file.Commit();
    // A read error already stored is kept; otherwise the error comes from the durable file.
    if (!ok && error != nullptr && *error == 0) *error = file.Error();
    return ok;
}
