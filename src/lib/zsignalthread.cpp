/*
 * Reads a pipe descriptor from a shared-memory block named after this process and watches that
 * pipe on a thread during start-up. The thread calls the exit routine on a stop message and
 * otherwise ends at the first message, at end of data, or when the start-up flag is set. The
 * destructor sets that flag and joins, waiting up to one 100 ms poll.
 */
#include "lib/zsignalthread.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "lib/zbytes.h"

namespace {
// std::_Exit ends the process without running destructors or atexit handlers.
void ExitAtOnce() { std::_Exit(0); }
}  // namespace

ZSignalReceiverThread::~ZSignalReceiverThread() {
    StartupFinished();
    if (thread_.joinable()) thread_.join();
}

// Process 1234 gives "/ZTKLBPROCID1234".
std::string ZSignalReceiverThread::SharedBlockName() { return "/ZTKLBPROCID" + std::to_string(getpid()); }

bool ZSignalReceiverThread::StartIfControlled() {
    const int fd = shm_open(SharedBlockName().c_str(), O_RDONLY, 0);
    if (fd < 0) return false;
    uint8_t header[16] = {};
    void* mapped = mmap(nullptr, sizeof header, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) return false;
    std::memcpy(header, mapped, sizeof header);
    munmap(mapped, sizeof header);
    // Only the first four bytes form the descriptor. fcntl(F_GETFD) fails unless it is open in
    // this process.
    const int pipeFd = int(GetLe32(header));
    if (pipeFd < 0 || fcntl(pipeFd, F_GETFD) < 0) return false;
    StartWatching(pipeFd);
    return true;
}

void ZSignalReceiverThread::StartWatching(int pipeFd, void (*exitProgram)()) {
    // A second start while a thread exists is ignored.
    if (thread_.joinable()) return;
    thread_ = std::thread([this, pipeFd, exitProgram] { Run(pipeFd, exitProgram ? exitProgram : ExitAtOnce); });
}

void ZSignalReceiverThread::StartupFinished() { startupFinished_ = true; }

void ZSignalReceiverThread::Run(int pipeFd, void (*exitProgram)()) {
    while (!startupFinished_) {
        pollfd p{pipeFd, POLLIN, 0};
        // The 100 ms timeout lets the loop see startupFinished_ about ten times a second.
        if (poll(&p, 1, 100) > 0 && (p.revents & (POLLIN | POLLHUP))) {
            char message[20];
            const ssize_t n = read(pipeFd, message, sizeof message);
            // A read of zero (writer closed) or an error ends the watch just like a continue
            // message, without calling exitProgram.
            if (n > 0 && message[0] != 'c') exitProgram();
            return;
        }
    }
}
