/*
 * Creates a new empty temporary file in TMPDIR, or else /tmp, and hands back its path. Each
 * candidate name is the folder, '~' and the prefix, then the thread id, the low 32 bits of a time
 * stamp and a shared counter in hex, ending in '.tmp'. Up to 30 candidates are tried, 100 ms
 * apart.
 */
#include "lib/ztempfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {

constexpr int kMaxAttempts = 30;
constexpr auto kRetryDelay = std::chrono::milliseconds(100);
constexpr unsigned kCounterLimit = 999;

uint32_t TimeStampLow32() {
#if defined(__x86_64__) || defined(__i386__)
    // The processor's cycle counter, cut to its low 32 bits, differs between attempts made close
    // together.
    return static_cast<uint32_t>(__rdtsc());
#else
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

// The process-wide attempt counter: one step per attempt, back to 0 once it passes 999.
unsigned NextCounter() {
    static std::mutex mutex;
    static unsigned counter = 0;
    std::lock_guard<std::mutex> lock(mutex);
    if (++counter > kCounterLimit) counter = 0;
    return counter;
}

std::string CandidateName(const std::string& folder, const std::string& prefix) {
    // Room for three hex numbers of at most 8 digits each, plus the terminator.
    char numbers[3 * 8 + 1];
    std::snprintf(numbers, sizeof numbers, "%X%X%X", static_cast<unsigned>(gettid()), TimeStampLow32(),
                  NextCounter());
    return folder + "~" + prefix + numbers + ".tmp";
}

}  // namespace

std::string GetTempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string folder = (env && *env) ? env : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder != "/") folder += '/';
    return folder;
}

bool CreateTempFile(const std::string& prefix, std::string& path) {
    path.clear();
    const std::string folder = GetTempFolder();
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kRetryDelay);
        const std::string candidate = CandidateName(folder, prefix);
        int fd;
        do {
            // O_EXCL makes open fail with EEXIST on a taken name, so no existing file is reused.
            // The descriptor is closed at once, and only the path is returned.
            fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            close(fd);
            path = candidate;
            return true;
        }
        // Only a taken name is worth another try; a missing or read-only folder stays so.
        if (errno != EEXIST) return false;
    }
    return false;
}
