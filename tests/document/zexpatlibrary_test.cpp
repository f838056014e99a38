#include <expat.h>
#include <gtest/gtest.h>

#include "document/zexpatlibrary.h"

// The XML reader loads expat by name when first used; every function loaded must be the very one
// the headers describe (this test links expat too, so both resolve to the same code).
TEST(ZExpatLibrary, IsTheLibraryOfTheHeaders) {
    const ZExpatLibrary* library = ZExpatLibrary::Get();
    ASSERT_NE(library, nullptr);
#define CROSSLOOM_EXPECT_LINKED(name) EXPECT_EQ(library->name, &::XML_##name) << #name;
    CROSSLOOM_EXPAT_FUNCTIONS(CROSSLOOM_EXPECT_LINKED)
#undef CROSSLOOM_EXPECT_LINKED
    EXPECT_EQ(ZExpatLibrary::Get(), library);
}
