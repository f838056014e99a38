/*
 * Tests the temporary-file helpers with TMPDIR pointed elsewhere per test. GetTempFolder turns
 * TMPDIR into a folder with one trailing slash. CreateTempFile makes an empty file named "~",
 * prefix, thread id, more upper-case hex and ".tmp", distinct across threads, or fails with an
 * empty path when the folder is missing.
 */
#include "lib/ztempfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "test_paths.h"

namespace {

// Points TMPDIR somewhere for one test and puts the old value back.
class TmpDirOverride {
public:
    // The old value is copied before setenv, which may replace the memory getenv returned; a null
    // value unsets TMPDIR.
    explicit TmpDirOverride(const char* value) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        if (value)
            setenv("TMPDIR", value, 1);
        else
            unsetenv("TMPDIR");
    }
    ~TmpDirOverride() {
        if (old_)
            setenv("TMPDIR", old_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    // Empty when TMPDIR was unset, so the destructor unsets it again rather than setting an empty
    // value.
    std::optional<std::string> old_;
};

TEST(TempFolder, IsTmpDirWithOneTrailingSlash) {
    struct Case {
        const char* tmpdir;
        const char* expected;
    };
    // An unset or empty TMPDIR falls back to /tmp/, extra trailing slashes collapse to one, and
    // "/" stays as it is.
    const Case cases[] = {
        {nullptr, "/tmp/"},
        {"", "/tmp/"},
        {"/var/scratch", "/var/scratch/"},
        {"/var/scratch/", "/var/scratch/"},
        {"/var/scratch//", "/var/scratch/"},
        {"/", "/"},
    };
    for (const Case& c : cases) {
        TmpDirOverride tmp(c.tmpdir);
        EXPECT_EQ(GetTempFolder(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
}

TEST(CreateTempFile, MakesAnEmptyFileNamedAfterThreadTimeAndCounter) {
    testsupport::ScratchDir dir;
    TmpDirOverride tmp(dir.path().c_str());
    for (const std::string prefix : {"", "ZTK"}) {
        std::string path;
        ASSERT_TRUE(CreateTempFile(prefix, path)) << prefix;
        char threadHex[16];
        // The thread id in upper-case hex with no leading zeros, as the name is expected to start
        // with it.
        std::snprintf(threadHex, sizeof threadHex, "%X", static_cast<unsigned>(gettid()));
        const std::string folder = dir.path().string() + "/";
        // Three upper-case hex numbers, none with a leading zero; the thread id comes first.
        const std::string start = folder + "~" + prefix + threadHex;
        ASSERT_EQ(path.compare(0, start.size(), start), 0) << path;
        // More than four characters past the start leaves at least one hex digit before ".tmp".
        ASSERT_GT(path.size(), start.size() + 4) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".tmp") << path;
        const std::string rest = path.substr(start.size(), path.size() - start.size() - 4);
        EXPECT_EQ(rest.find_first_not_of("0123456789ABCDEF"), std::string::npos) << path;
        EXPECT_NE(rest[0], '0') << path;  // the time-stamp value: no leading zero
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        std::filesystem::remove(path);
    }
}

TEST(CreateTempFile, NamesAreUniqueAcrossThreads) {
    testsupport::ScratchDir dir;
    TmpDirOverride tmp(dir.path().c_str());
    // 1200 names in all, so distinct names cannot come from the counter alone.
    constexpr int kThreads = 4, kPerThread = 300;  // more than the counter's 1000 values in all
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kPerThread; ++i) {
                std::string path;
                if (CreateTempFile("", path)) made[t].push_back(path);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<std::string> unique;
    for (const auto& list : made) {
        EXPECT_EQ(list.size(), size_t(kPerThread));
        unique.insert(list.begin(), list.end());
    }
    EXPECT_EQ(unique.size(), size_t(kThreads * kPerThread));
    size_t onDisk = 0;
    // Each successful call must leave its own file, so the folder holds exactly as many entries as
    // distinct names.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++onDisk;
    EXPECT_EQ(onDisk, unique.size());
}

TEST(CreateTempFile, FailsAtOnceWithEmptyPathWhenTheFolderIsMissing) {
    testsupport::ScratchDir dir;
    const std::string missing = dir.file("no/such/folder");
    TmpDirOverride tmp(missing.c_str());
    std::string path = "left over";
    EXPECT_FALSE(CreateTempFile("", path));
    // A failed call clears the output path and does not create the missing folder.
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
