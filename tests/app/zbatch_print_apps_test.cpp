// The switches of `--batch print` for PDFs that stitching apps read.
#include <gtest/gtest.h>

#include "app/zbatch_print.h"

// The same request object is parsed twice, so the second call shows that a parse resets forApps
// and pageOverlap to false instead of keeping the earlier true values. A switch with an "=1"
// suffix is refused like any unknown option, and the usage text must list both switches together.
TEST(BatchPrintForApps, SwitchesAreParsed) {
    ZBatchPrintRequest request;
    std::string error;
    ASSERT_TRUE(ParseBatchPrintArguments({"print", "in.sth", "out.pdf", "--for-apps", "--page-overlap"},
                                         request, error))
        << error;
    EXPECT_TRUE(request.forApps);
    EXPECT_TRUE(request.pageOverlap);
    ASSERT_TRUE(ParseBatchPrintArguments({"print", "in.sth", "out.pdf"}, request, error)) << error;
    EXPECT_FALSE(request.forApps);
    EXPECT_FALSE(request.pageOverlap);
    EXPECT_FALSE(ParseBatchPrintArguments({"print", "in.sth", "out.pdf", "--for-apps=1"}, request, error));
    EXPECT_NE(std::string(kBatchPrintUsage).find("[--for-apps] [--page-overlap]"), std::string::npos);
}

// Reusing the request shows that --skeins falls back to false when it is absent. The shared usage
// text must also list the switch.
TEST(BatchPrintSkeins, SwitchIsParsedAndListed) {
    ZBatchPrintRequest request;
    std::string error;
    ASSERT_TRUE(ParseBatchPrintArguments({"print", "in.sth", "out.pdf", "--skeins"}, request, error)) << error;
    EXPECT_TRUE(request.skeins);
    ASSERT_TRUE(ParseBatchPrintArguments({"print", "in.sth", "out.pdf"}, request, error)) << error;
    EXPECT_FALSE(request.skeins);
    EXPECT_NE(std::string(kBatchPrintUsage).find("[--skeins]"), std::string::npos);
}
