/*
 * Keeps crash-recovery copies of an open chart in a folder shared by all processes. Each store
 * names its files after an id made of host name and process id: a chart copy, an info text with
 * the original path and the time, and a lock file. HoldLock takes an flock on the lock file before
 * the first copy is written and keeps it for the life of the store. Orphans lists copies from
 * other ids whose lock nobody holds, newest first. Remove clears this process's own files, and
 * Discard clears another id's files.
 */
#include "app/zrecovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "lib/zapppath.h"
#include "lib/zdocumentlock.h"
#include "lib/zdurablefile.h"

namespace fs = std::filesystem;

namespace {

constexpr char kChartSuffix[] = ".sth";
constexpr char kInfoSuffix[] = ".txt";
constexpr char kLockSuffix[] = ".lock";

// Host names may hold characters a file name should not: keep letters, digits, "-" and ".".
std::string SafeName(const std::string& text) {
    std::string safe;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.';
        safe += plain ? c : '_';
    }
    // Each character other than a letter, digit, "-" or "." becomes "_", so "my host" gives
    // "my_host". An empty host name gives "host".
    return safe.empty() ? "host" : safe;
}

bool ReadInfo(const std::string& path, ZRecoveryEntry& entry) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    bool haveTime = false;
    while (std::getline(in, line)) {
        // Write ends each line with "\r\n", so the "\r" that getline leaves behind is stripped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // rfind with position 0 only matches at the start, so it tests the "name=" prefix. A later
        // line with the same key overwrites an earlier one.
        if (line.rfind("name=", 0) == 0) entry.originalPath = line.substr(5);
        if (line.rfind("time=", 0) == 0) {
            entry.savedTime = line.substr(5);
            haveTime = true;
        }
    }
    // An info file without a time line is not offered as a copy.
    return haveTime;
}

// True when no running process holds the copy's lock file.
bool LeftBehind(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;  // no lock: nobody holds it
    // A non-blocking exclusive flock succeeds only when no process holds the lock. Closing the
    // descriptor releases the lock again at once.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

}  // namespace

ZRecoveryStore::ZRecoveryStore(std::string folder)
    : folder_(std::move(folder)), id_(SafeName(ThisHostName()) + "-" + std::to_string(::getpid())) {}

ZRecoveryStore::~ZRecoveryStore() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string ZRecoveryStore::DefaultFolder() {
    std::string folder = GetAppPath(kAppPathRecoveryFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string ZRecoveryStore::OwnChartPath() const { return folder_ + "/" + id_ + kChartSuffix; }

bool ZRecoveryStore::HasCopy() const {
    std::error_code ec;
    return fs::exists(OwnChartPath(), ec);
}

bool ZRecoveryStore::HoldLock() {
    // The lock is taken once and then kept until Remove or destruction.
    if (lockFd_ >= 0) return true;
    const std::string path = folder_ + "/" + id_ + kLockSuffix;
    lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) return false;
    // Failing here means another live process with the same id holds the lock, so this store
    // writes nothing.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    return true;
}

bool ZRecoveryStore::Write(ZChart& chart, const std::string& originalPath, ZChartSaveOptions options) {
    if (folder_.empty()) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!HoldLock()) return false;
    // The caller's options are a copy, so marking the save as a snapshot changes nothing outside
    // this call.
    options.snapshot = true;
    if (!SaveChart(chart, OwnChartPath(), options).Ok()) return false;
    const std::string info = "name=" + originalPath + "\r\ntime=" + options.now.Format() + "\r\n";
    // The info file is written after the chart, so an info file names a chart that was saved.
    return WriteFileDurably(folder_ + "/" + id_ + kInfoSuffix, info.data(), info.size());
}

void ZRecoveryStore::Remove() {
    std::error_code ec;
    fs::remove(OwnChartPath(), ec);
    fs::remove(folder_ + "/" + id_ + kInfoSuffix, ec);
    if (lockFd_ >= 0) {
        // The lock file is deleted while this process still holds it, and then released.
        fs::remove(folder_ + "/" + id_ + kLockSuffix, ec);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

std::vector<ZRecoveryEntry> ZRecoveryStore::Orphans() const {
    std::vector<ZRecoveryEntry> found;
    if (folder_.empty()) return found;
    std::error_code ec;
    // An unreadable folder or an iteration error ends the scan with whatever has been found so
    // far.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != kInfoSuffix) continue;
        ZRecoveryEntry entry;
        entry.id = path.stem().string();
        // This process's own copy is never an orphan.
        if (entry.id == id_) continue;
        entry.chartPath = folder_ + "/" + entry.id + kChartSuffix;
        std::error_code exists;
        if (!fs::is_regular_file(entry.chartPath, exists)) continue;
        // Copies whose lock a running process holds are skipped.
        if (!LeftBehind(folder_ + "/" + entry.id + kLockSuffix)) continue;
        if (ReadInfo(path.string(), entry)) found.push_back(entry);
    }
    // Times have the fixed-width form "YYYY/MM/DD hh:mm:ss", so comparing the strings orders them
    // by time.
    std::sort(found.begin(), found.end(),
              [](const ZRecoveryEntry& a, const ZRecoveryEntry& b) { return a.savedTime > b.savedTime; });
    return found;
}

// The lock is not checked here; each file is removed if present, and failures are ignored.
void ZRecoveryStore::Discard(const ZRecoveryEntry& entry) const {
    std::error_code ec;
    fs::remove(entry.chartPath, ec);
    fs::remove(folder_ + "/" + entry.id + kInfoSuffix, ec);
    fs::remove(folder_ + "/" + entry.id + kLockSuffix, ec);
}
