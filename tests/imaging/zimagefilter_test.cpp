/*
 * Tests the behaviour all image filters share, plus the replace filter. The base class answers
 * false to every operation, and each filter refuses a bitmap without pixels: it sets
 * kErrorNoPixels and notifies nothing. A successful run sends its notifications to the owner,
 * framed by 201 and 202 with percentages between, each followed by a pumped event. The start/end
 * and progress notifications can be switched off separately. Whole and Blank give the full-bitmap
 * rectangles and the zero-filled targets most cases use.
 */
#include "imaging/zimagefilter.h"

#include <gtest/gtest.h>

#include <functional>

#include "filter_test_support.h"
#include "imaging/zimagefilter_colour.h"
#include "imaging/zcolourdivisionfilter.h"
#include "imaging/zimagefilter_replace.h"
#include "imaging/zimagefilter_resize.h"

namespace {

using filtertest::Grey;
using filtertest::MakePhoto;
using filtertest::NotifyRecorder;

// Passing this as both source and target rectangle makes a filter work over every pixel of the
// bitmap.
ZRect Whole(const ZDIB& dib) {
    return ZRect::FromSize(0, 0, dib.Width(), dib.Height());
}

// The zero fill gives each target known content before a filter writes to it.
ZDIB Blank(int32_t w, int32_t h, int32_t bits = 24) {
    ZDIB dib;
    dib.Create(w, h, bits);
    dib.Fill(0);
    return dib;
}

// Divide and Pick write into the list they are given, so tests that call them copy this constant
// first.
const ZColourItems kTwoColours{{ZRgb(0, 0, 0), 0}, {ZRgb(255, 255, 255), 0}};

TEST(ZImageFilter, BaseOperationsAnswerFalse) {
    ZImageFilter base;
    ZDIB a = Blank(2, 2), b = Blank(2, 2);
    EXPECT_FALSE(base.Query(nullptr, 1));
    EXPECT_FALSE(base.FilterInPlace(a));
    EXPECT_FALSE(base.FilterRect(a, Whole(a), b, Whole(b)));
    // Copy works only from one rectangle into another, so its in-place call fails.
    EXPECT_FALSE(ZCopyFilter().FilterInPlace(a));  // a rectangle filter has no in-place form
    ZReplaceFilter replace;
    // The replace filter works only in place, the reverse of the rectangle filters.
    EXPECT_FALSE(replace.FilterRect(a, Whole(a), b, Whole(b)));
    // A fresh filter has no error, notifies with the standard progress code, and has both
    // notification switches on.
    EXPECT_EQ(base.ErrorCode(), ZImageFilter::kErrorNone);
    EXPECT_EQ(base.NotifyCode(), kProgressNotifyCode);
    EXPECT_TRUE(base.NotifiesStartEnd());
    EXPECT_TRUE(base.NotifiesProgress());
}

// Every filter given a bitmap without pixels answers false, sets the error field to 1 and
// sends nothing.
TEST(ZImageFilter, BitmapWithoutPixelsSetsErrorOneWithoutNotifications) {
    using Run = std::function<bool(ZImageFilter*&, NotifyRecorder*, const ZDIB&, ZDIB&)>;
    // Each case's run hands back, through the pointer argument, the filter it used, so the loop
    // can read that filter's error code afterwards.
    struct Case {
        const char* name;
        Run run;
    };
    // The filter is captured by value in a mutable lambda, so `used` points at the copy stored
    // inside the std::function. Each case runs twice on that same copy, so ClearError stops the
    // error of the first run showing in the second. The 4x4 source rectangle fits the photo and
    // the 2x2 target fits Blank(2, 2).
    auto rect = [](auto filter) {
        return [filter](ZImageFilter*& used, NotifyRecorder* owner, const ZDIB& s, ZDIB& t) mutable {
            filter.SetOwner(owner);
            filter.ClearError();
            used = &filter;
            const bool ok = filter.FilterRect(s, ZRect::FromSize(0, 0, 4, 4), t, ZRect::FromSize(0, 0, 2, 2));
            return ok;
        };
    };
    const Case cases[] = {
        {"Copy", rect(ZCopyFilter())},
        {"Demagnify", rect(ZDemagnifyFilter())},
        {"Enlarge", rect(ZEnlargeFilter())},
        {"Resize", rect(ZResizeFilter())},
    };
    const ZDIB photo = MakePhoto(4, 4);
    ZDIB empty;
    for (const Case& c : cases) {
        // Side 0 passes an empty source with a valid target; side 1 passes the 4x4 photo into an
        // empty target.
        for (int emptySide = 0; emptySide < 2; ++emptySide) {
            NotifyRecorder owner;
            ZImageFilter* used = nullptr;
            ZDIB target = Blank(2, 2);
            const bool ok =
                emptySide == 0 ? c.run(used, &owner, empty, target) : c.run(used, &owner, photo, empty);
            EXPECT_FALSE(ok) << c.name;
            // `used` is set before FilterRect is called, so it is valid even when the filter fails
            // at once.
            EXPECT_EQ(used->ErrorCode(), ZImageFilter::kErrorNoPixels) << c.name;
            EXPECT_TRUE(owner.events.empty()) << c.name;
        }
    }

    // These filters have their own entry points instead of FilterRect; all five share one owner,
    // which must stay silent.
    NotifyRecorder owner;
    ZColourItems list = kTwoColours;
    ZReplaceFilter replace(&owner);
    EXPECT_FALSE(replace.FilterInPlace(empty));
    ZReplaceColourFilter replaceC(&owner);
    ZDIB target = Blank(4, 4);
    EXPECT_FALSE(replaceC.ReplaceColours(target, empty, list));
    ZColourDivisionFilter divc(&owner);
    EXPECT_FALSE(divc.Divide(empty, 2, list));
    // The failed Divide leaves the list empty, so Pick below receives an empty list.
    EXPECT_TRUE(list.empty());
    ZPickColourFilter pick(&owner);
    EXPECT_FALSE(pick.Pick(empty, list, 80));
    ZErrorDiffusionFilter dither(&owner);
    // Here the target is the empty bitmap and the source is the valid photo.
    EXPECT_FALSE(dither.Dither(empty, photo, 0.4, kTwoColours));
    for (const ZImageFilter* f :
         std::initializer_list<const ZImageFilter*>{&replace, &replaceC, &divc, &pick, &dither})
        EXPECT_EQ(f->ErrorCode(), ZImageFilter::kErrorNoPixels);
    EXPECT_TRUE(owner.events.empty());
}

TEST(ZImageFilter, ProgressIsFramedByStartAndEndEachFollowedByPumpingEvents) {
    const ZDIB tall = MakePhoto(10, 300);
    const ZDIB small = MakePhoto(5, 10);
    const ZDIB photo45 = MakePhoto(6, 45);
    using Run = std::function<bool(NotifyRecorder&)>;
    struct Case {
        const char* name;
        Run run;
        std::vector<int> values;
    };
    // Each expected percentage is row × 100 / rows, rounded down: 50 × 100 / 120 = 41 and 100 ×
    // 100 / 120 = 83 for Demagnify, 20 × 100 / 45 = 44 and 40 × 100 / 45 = 88 for the 45-row
    // cases.
    const Case cases[] = {
        // Step max(120 / 5, 50) = 50, reported after rows 0, 50, 100.
        {"Demagnify",
         [&](NotifyRecorder& o) {
             ZDIB t = Blank(5, 120);
             return ZDemagnifyFilter(&o).FilterRect(tall, Whole(tall), t, Whole(t));
         },
         {201, 0, 41, 83, 202}},
        // Every 20 target rows.
        {"Enlarge",
         [&](NotifyRecorder& o) {
             ZDIB t = Blank(10, 50);
             return ZEnlargeFilter(&o).FilterRect(small, Whole(small), t, Whole(t));
         },
         {201, 0, 40, 80, 202}},
        {"Resize hands its owner on",
         [&](NotifyRecorder& o) {
             ZDIB t = Blank(10, 50);
             return ZResizeFilter(&o).FilterRect(small, Whole(small), t, Whole(t));
         },
         {201, 0, 40, 80, 202}},
        {"Copy",
         [&](NotifyRecorder& o) {
             // Copy and the dither below report only start and end, with no percentages between.
             ZDIB t = Blank(5, 10);
             return ZCopyFilter(&o).FilterRect(small, Whole(small), t, Whole(t));
         },
         {201, 202}},
        {"ReplaceC",
         [&](NotifyRecorder& o) {
             ZDIB t = Blank(6, 45);
             return ZReplaceColourFilter(&o).ReplaceColours(t, photo45, kTwoColours);
         },
         {201, 0, 44, 88, 202}},
        {"PickCol",
         [&](NotifyRecorder& o) {
             ZColourItems list = kTwoColours;
             return ZPickColourFilter(&o).Pick(photo45, list, 80);
         },
         {201, 0, 44, 88, 202}},
        {"RndDither",
         [&](NotifyRecorder& o) {
             ZDIB t = Blank(6, 45);
             return ZErrorDiffusionFilter(&o).Dither(t, photo45, 0.4, kTwoColours);
         },
         {201, 202}},
    };
    for (const Case& c : cases) {
        NotifyRecorder owner;
        ASSERT_TRUE(c.run(owner)) << c.name;
        EXPECT_EQ(owner.Values(), c.values) << c.name;
        // Code 21006 every time, and events pumped after each notification.
        ASSERT_EQ(owner.events.size(), c.values.size() * 2) << c.name;
        for (size_t i = 0; i < owner.events.size(); i += 2) {
            // rfind with position 0 returns 0 only when the event begins with the prefix.
            EXPECT_EQ(owner.events[i].rfind("N21006:", 0), 0u) << c.name;
            EXPECT_EQ(owner.events[i + 1], "P") << c.name;
        }
    }
}

TEST(ZImageFilter, SwitchesSilenceStartEndAndProgressSeparately) {
    const ZDIB small = MakePhoto(5, 10);
    struct Case {
        bool startEnd, progress;
        std::vector<int> values;
    };
    // Without start/end the percentages still arrive on their own; with both switches off the
    // owner hears nothing.
    const Case cases[] = {{true, true, {201, 0, 40, 80, 202}},
                          {true, false, {201, 202}},
                          {false, true, {0, 40, 80}},
                          {false, false, {}}};
    for (const Case& c : cases) {
        NotifyRecorder owner;
        ZResizeFilter resize(&owner);
        // The switches are set before the run, because they only affect the notifications sent
        // after them.
        resize.SetNotifyStartEnd(c.startEnd);
        resize.SetNotifyProgress(c.progress);
        ZDIB t = Blank(10, 50);
        ASSERT_TRUE(resize.FilterRect(small, Whole(small), t, Whole(t)));
        EXPECT_EQ(owner.Values(), c.values) << c.startEnd << c.progress;
    }
}

TEST(ZImageFilterReplace, ReplacesOneIndexOfAnEightBitPlaneAndLeavesPaddingAlone) {
    ZDIB plane;
    // A row has five bytes of pixels and three of padding.
    ASSERT_TRUE(plane.Create(5, 3, 8));  // stride 8: three padding bytes a row
    const uint8_t values[3][5] = {{3, 1, 3, 0, 3}, {0, 0, 0, 0, 0}, {3, 3, 2, 255, 3}};
    for (int y = 0; y < 3; ++y) {
        uint8_t* row = plane.Row(y);
        // The padding bytes also hold 3, the value being replaced, so any write past the row width
        // would change them and fail the check.
        for (int x = 0; x < 8; ++x) row[x] = x < 5 ? values[y][x] : 3;
    }
    ZReplaceFilter replace;
    replace.Set(3, 7);
    ASSERT_TRUE(replace.FilterInPlace(plane));
    for (int y = 0; y < 3; ++y) {
        const uint8_t* row = plane.Row(y);
        for (int x = 0; x < 8; ++x) {
            const int expected = x >= 5 ? 3 : values[y][x] == 3 ? 7 : values[y][x];
            EXPECT_EQ(row[x], expected) << x << "," << y;
        }
    }
    // 258 does not fit in 8 bits and is not cut down to 2, so the pixel at (2, 2) that holds 2
    // stays 2.
    replace.Set(256 + 2, 9);  // no 8-bit value equals 258
    ASSERT_TRUE(replace.FilterInPlace(plane));
    EXPECT_EQ(plane.GetRaw(2, 2), 2u);
}

TEST(ZImageFilterReplace, ReplacesColoursOfATwentyFourBitPicture) {
    ZDIB dib = filtertest::MakePicture(3, 1, {Grey(5), ZRgb(1, 2, 3), Grey(5)});
    ZReplaceFilter replace;
    // At 24 bits the whole colour must match, so (1, 2, 3) stays unchanged between the two
    // replaced greys.
    replace.Set(Grey(5), ZRgb(9, 8, 7));
    ASSERT_TRUE(replace.FilterInPlace(dib));
    EXPECT_EQ(filtertest::Pixels(dib), (std::vector<ZColour>{ZRgb(9, 8, 7), ZRgb(1, 2, 3), ZRgb(9, 8, 7)}));
}

}  // namespace
