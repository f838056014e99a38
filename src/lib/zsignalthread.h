#pragma once
// ZSignalReceiverThread: exists only when a controlling process prepared a shared block named
// "ZTKLBPROCID" + our process id. The block's first 16 bytes begin with the descriptor of a pipe
// (32-bit, little-endian) inherited from that process. Every 100 ms the thread looks for data in
// the pipe; a message whose first character is not "c" ends the program at once (exit code 0),
// one that begins with "c" lets it go on. Either way the thread then ends; it also ends, without
// effect, once start-up has finished, so it watches start-up only.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class ZSignalReceiverThread {
public:
    ZSignalReceiverThread() = default;
    ~ZSignalReceiverThread();
    ZSignalReceiverThread(const ZSignalReceiverThread&) = delete;
    ZSignalReceiverThread& operator=(const ZSignalReceiverThread&) = delete;

    // Starts the thread when the shared block exists; false (and no thread) otherwise.
    bool StartIfControlled();
    // Starts watching the given pipe descriptor (the tested core of StartIfControlled).
    // `exitProgram` is called for a stop message; by default it ends the process with code 0.
    void StartWatching(int pipeFd, void (*exitProgram)() = nullptr);
    // Start-up finished: the thread ends at its next look.
    void StartupFinished();
    bool Running() const { return thread_.joinable(); }

    static std::string SharedBlockName();

private:
    void Run(int pipeFd, void (*exitProgram)());

    std::thread thread_;
    std::atomic<bool> startupFinished_{false};
};
