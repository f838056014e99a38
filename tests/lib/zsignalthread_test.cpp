/*
 * Tests a thread that reads bytes from a descriptor and may call an exit callback. It does not
 * start without a shared block. A 'q' byte calls the callback once, while 'c' does not, and after
 * StartupFinished a later byte does nothing.
 */
#include "lib/zsignalthread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<int> g_exitCalls{0};
void RecordExit() { ++g_exitCalls; }

TEST(SignalThread, NoSharedBlockMeansNoThread) {
    ZSignalReceiverThread thread;
    EXPECT_FALSE(thread.StartIfControlled());
    EXPECT_FALSE(thread.Running());
}

TEST(SignalThread, StopMessageEndsTheProgramContinueMessageDoesNot) {
    struct Case {
        const char* message;
        int exits;
    };
    for (const Case& c : {Case{"c", 0}, Case{"quit", 1}}) {
        g_exitCalls = 0;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        {
            ZSignalReceiverThread thread;
            thread.StartWatching(fds[0], RecordExit);
            // Only one byte is written, so "quit" sends just 'q'.
            ASSERT_EQ(write(fds[1], c.message, 1), 1);
            // The thread reads the message within its 100 ms look and then ends by itself.
            for (int i = 0; i < 100 && thread.Running() && g_exitCalls != c.exits; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // For "c" the loop above ends at once, since zero calls already match, so this wait
            // still gives a wrong late call time to be counted.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        EXPECT_EQ(g_exitCalls, c.exits) << c.message;
        close(fds[0]);
        close(fds[1]);
    }
}

TEST(SignalThread, EndsWithoutEffectOnceStartupFinished) {
    g_exitCalls = 0;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
        ZSignalReceiverThread thread;
        thread.StartWatching(fds[0], RecordExit);
        thread.StartupFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ASSERT_EQ(write(fds[1], "x", 1), 1);
    }
    EXPECT_EQ(g_exitCalls, 0);
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
