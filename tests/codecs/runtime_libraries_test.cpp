#include <gif_lib.h>
#include <gtest/gtest.h>
#include <openjpeg.h>
#include <tiffio.h>

#include "codecs/zgiflibrary.h"
#include "codecs/zopenjpeglibrary.h"
#include "codecs/ztifflibrary.h"

// The codecs load their libraries by name when first used; every function loaded must be the very
// one the headers describe. This test links the libraries too, so both resolve to the same code.

TEST(RuntimeLibraries, TiffIsTheLibraryOfTheHeaders) {
    const ZTiffLibrary* library = ZTiffLibrary::Get();
    ASSERT_NE(library, nullptr);
#define CROSSLOOM_EXPECT_LINKED(name) EXPECT_EQ(library->name, &::TIFF##name) << #name;
    CROSSLOOM_TIFF_FUNCTIONS(CROSSLOOM_EXPECT_LINKED)
#undef CROSSLOOM_EXPECT_LINKED
    EXPECT_EQ(ZTiffLibrary::Get(), library);  // loaded once
}

TEST(RuntimeLibraries, GifIsTheLibraryOfTheHeaders) {
    const ZGifLibrary* library = ZGifLibrary::Get();
    ASSERT_NE(library, nullptr);
#define CROSSLOOM_EXPECT_LINKED(name) EXPECT_EQ(library->name, &::name) << #name;
    CROSSLOOM_GIF_FUNCTIONS(CROSSLOOM_EXPECT_LINKED)
#undef CROSSLOOM_EXPECT_LINKED
    EXPECT_EQ(ZGifLibrary::Get(), library);
}

TEST(RuntimeLibraries, OpenJpegIsTheLibraryOfTheHeaders) {
    const ZOpenJpegLibrary* library = ZOpenJpegLibrary::Get();
    ASSERT_NE(library, nullptr);
#define CROSSLOOM_EXPECT_LINKED(name) EXPECT_EQ(library->name, &::opj_##name) << #name;
    CROSSLOOM_OPENJPEG_FUNCTIONS(CROSSLOOM_EXPECT_LINKED)
#undef CROSSLOOM_EXPECT_LINKED
    EXPECT_EQ(ZOpenJpegLibrary::Get(), library);
}
