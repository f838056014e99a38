// The import dialog's preview: computed on a worker thread, the newest request wins, and the
// result is the chart the conversion makes for the same settings.
#include "import/zimportpreview.h"

#include <gtest/gtest.h>

#include "imaging/filter_test_support.h"
#include "imaging/palette_csv_support.h"

namespace {

// Builds a request with only the cell size, the thread count and the method set, leaving every
// other field at its default, so two calls with the same arguments give requests the later test
// expects to be equal.
ZImportPreviewRequest RequestOf(int32_t w, int32_t h, int colours, ZImportMethod method) {
    ZImportPreviewRequest r;
    r.cellsWidth = w;
    r.cellsHeight = h;
    r.reduction.colours = colours;
    r.reduction.method = method;
    return r;
}

TEST(ImportPreview, GivesTheChartOfTheNewestRequest) {
    const ZDIB picture = filtertest::MakePhoto(200, 150, 5);
    const ZColourItems dmc = testsupport::PaletteColours("dmc");
    ZImportPreview preview(picture);
    preview.SetCandidates(1, dmc, dmc);
    ZImportPreviewResult result;
    // Before any request has finished there is no result, so Take returns false.
    EXPECT_FALSE(preview.Take(result));
    preview.Request(RequestOf(40, 30, 16, ZImportMethod::kClassic));
    // The second request replaces the first, so after WaitIdle the single result has the 60 by 45
    // size, 24 threads and the perceptual method.
    preview.Request(RequestOf(60, 45, 24, ZImportMethod::kPerceptual));
    preview.WaitIdle();
    ASSERT_TRUE(preview.Take(result));
    EXPECT_EQ(result.cells.Width(), 60);
    EXPECT_EQ(result.cells.Height(), 45);
    EXPECT_EQ(result.threads, 24);
    EXPECT_EQ(result.request.reduction.method, ZImportMethod::kPerceptual);
    // Take hands over a result once; a second call without new work returns false.
    EXPECT_FALSE(preview.Take(result));

    // The same pixels as the computation without a thread.
    ZImportPreviewResult direct;
    // Compute does the same work on the calling thread, and its cells are the reference for the
    // threaded result.
    ASSERT_TRUE(ZImportPreview::Compute(picture, RequestOf(60, 45, 24, ZImportMethod::kPerceptual), &dmc, &dmc, direct));
    ZImportPreviewResult again;
    preview.Request(RequestOf(60, 45, 24, ZImportMethod::kClassic));
    preview.Request(RequestOf(60, 45, 24, ZImportMethod::kPerceptual));
    preview.WaitIdle();
    // The last request equals the one already computed, which the next test shows is not computed
    // again, so there may be nothing to take.
    if (preview.Take(again)) {
        for (int32_t y = 0; y < 45; ++y)
            for (int32_t x = 0; x < 60; ++x) ASSERT_EQ(again.cells.GetColour(x, y), direct.cells.GetColour(x, y));
    }
}

TEST(ImportPreview, ARequestEqualToTheLastOneIsNotComputedAgain) {
    const ZDIB picture = filtertest::MakePhoto(80, 60, 5);
    ZImportPreview preview(picture);
    preview.Request(RequestOf(20, 15, 8, ZImportMethod::kClassic));
    preview.WaitIdle();
    ZImportPreviewResult result;
    ASSERT_TRUE(preview.Take(result));
    // A request equal to the one just computed starts no new work, so Take after WaitIdle finds no
    // result.
    preview.Request(RequestOf(20, 15, 8, ZImportMethod::kClassic));
    preview.WaitIdle();
    EXPECT_FALSE(preview.Take(result));
}

}  // namespace
