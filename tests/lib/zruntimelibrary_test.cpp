#include <gtest/gtest.h>
#include <zlib.h>

#include "lib/zruntimelibrary.h"

// zlib is linked into this test, so the loaded functions must be the very ones it calls.
TEST(ZRuntimeLibrary, FindsTheFunctionsOfTheNamedLibrary) {
    ZRuntimeLibrary library("libz.so.1");
    decltype(&::zlibVersion) version = nullptr;
    decltype(&::crc32) crc = nullptr;
    library.Find(version, "zlibVersion");
    library.Find(crc, "crc32");
    ASSERT_TRUE(library.Complete());
    EXPECT_EQ(version, &::zlibVersion);
    EXPECT_EQ(crc, &::crc32);
    EXPECT_STREQ(version(), zlibVersion());
}

// A library without one of the functions is not the one the caller was built for.
TEST(ZRuntimeLibrary, AMissingFunctionLeavesTheLibraryIncomplete) {
    ZRuntimeLibrary library("libz.so.1");
    decltype(&::zlibVersion) version = nullptr;
    decltype(&::zlibVersion) missing = &::zlibVersion;
    library.Find(version, "zlibVersion");
    library.Find(missing, "crossloomNoSuchFunction");
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(library.Complete());
}

TEST(ZRuntimeLibrary, ALibraryThatCannotBeOpenedIsIncomplete) {
    ZRuntimeLibrary library("libcrossloom-no-such-library.so.0");
    decltype(&::zlibVersion) version = &::zlibVersion;
    library.Find(version, "zlibVersion");
    EXPECT_EQ(version, nullptr);
    EXPECT_FALSE(library.Complete());
}
