#include "lib/zwinplacement.h"

#include <gtest/gtest.h>

#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "test_paths.h"

namespace {

const ZWinRect kWorkArea{0, 0, 1920, 1040};

TEST(WindowPlacement, PositionIsClampedIntoTheWorkArea) {
    struct Case {
        int storedX, storedY, x, y;
    };
    const Case cases[] = {
        {100, 50, 100, 50},
        {-30, -5, 0, 0},          // negative values give 0
        {5000, 4000, 1320, 505},  // far outside: the window is kept inside
        {1320, 505, 1320, 505},
    };
    for (const Case& c : cases) {
        ZStoredPlacement stored;
        stored.x = c.storedX;
        stored.y = c.storedY;
        int x = -1, y = -1;
        RestoredPosition(stored, kWorkArea, 600, 535, x, y);
        EXPECT_EQ(x, c.x) << c.storedX;
        EXPECT_EQ(y, c.y) << c.storedY;
    }
}

TEST(WindowPlacement, WindowLargerThanTheWorkAreaGoesToItsOrigin) {
    ZStoredPlacement stored;
    stored.x = 300;
    stored.y = 300;
    int x = -1, y = -1;
    RestoredPosition(stored, ZWinRect{100, 30, 800, 600}, 1000, 700, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 30);
}

TEST(WindowPlacement, SizeIsRaisedToTheBuiltInSizeAndCutToTheWorkArea) {
    struct Case {
        int storedW, storedH;
        bool applies;
        int w, h;
    };
    const Case cases[] = {
        {800, 700, true, 800, 700},
        {300, 700, true, 600, 700},   // smaller than the built-in width: the built-in width stays
        {0, 700, false, 600, 700},    // absent width: nothing applied
        {4000, 3000, true, 1920, 1040},
    };
    for (const Case& c : cases) {
        ZStoredPlacement stored;
        stored.width = c.storedW;
        stored.height = c.storedH;
        int w = 0, h = 0;
        EXPECT_EQ(RestoredSize(stored, kWorkArea, 600, 535, w, h), c.applies) << c.storedW;
        if (c.applies) {
            EXPECT_EQ(w, c.w) << c.storedW;
            EXPECT_EQ(h, c.h) << c.storedW;
        }
    }
}

TEST(WindowPlacement, SaveWritesPositionThenSizeAndStateAndReadsBack) {
    testsupport::ScratchDir dir;
    InitAppPaths("P", ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"), ""});
    SaveWindowPos("MainWindow", ZWinRect{12, 34, 640, 480});
    SaveWindowSize("MainWindow", ZWinRect{12, 34, 640, 480}, true);
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(GetAppPath(kAppPathSettingsFile));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "[WindowPos]\r\nMainWindow_x=12\r\nMainWindow_y=34\r\nMainWindow_w=640\r\nMainWindow_h=480\r\n"
              "MainWindow_s=1\r\n");
    const ZStoredPlacement stored = ReadWindowPlacement("MainWindow");
    EXPECT_EQ(stored.x, 12);
    EXPECT_EQ(stored.height, 480);
    EXPECT_TRUE(stored.maximised);
    FreeAppPaths();
}

}  // namespace

namespace {

// First start: two thirds of the work area, centred, below the title bar; never smaller than the
// window's minimum and never larger than the work area.
TEST(WindowPlacement, FirstStartOpensTwoThirdsOfTheWorkAreaCentred) {
    struct Case {
        ZWinRect work;
        int minW, minH;
        ZWinRect expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1040}, 600, 535, {320, 198, 1280, 673}},
        {{0, 0, 1600, 1000}, 600, 535, {267, 192, 1066, 646}},
        {{1920, 24, 1280, 1000}, 600, 535, {2133, 216, 853, 646}},  // a second screen with a panel
        {{0, 0, 800, 600}, 700, 535, {50, 47, 700, 535}},           // the minimum wins
        {{0, 0, 640, 480}, 700, 535, {0, 30, 640, 450}},            // the work area wins
    };
    for (const Case& c : cases) {
        const ZWinRect r = OpeningRect(ZStoredPlacement{}, c.work, c.minW, c.minH, 30);
        EXPECT_EQ(r, c.expected) << c.work.width << "x" << c.work.height << ": " << r.x << "," << r.y << " "
                                 << r.width << "x" << r.height;
        EXPECT_GE(r.y, c.work.y + 30);  // the title bar is on the screen
        EXPECT_LE(r.y + r.height, c.work.y + c.work.height);
    }
}

// A stored placement comes back, moved onto the screens that exist now.
TEST(WindowPlacement, StoredPlacementIsKeptAndClampedToTheWorkArea) {
    ZStoredPlacement stored;
    stored.x = 200;
    stored.y = 100;
    stored.width = 1000;
    stored.height = 700;
    EXPECT_EQ(OpeningRect(stored, kWorkArea, 600, 535, 30), (ZWinRect{200, 100, 1000, 700}));
    stored.x = 3000;  // saved on a monitor that is gone
    stored.y = -50;
    EXPECT_EQ(OpeningRect(stored, kWorkArea, 600, 535, 30), (ZWinRect{920, 30, 1000, 700}));
    stored.width = 4000;  // saved on a larger monitor
    stored.height = 3000;
    EXPECT_EQ(OpeningRect(stored, kWorkArea, 600, 535, 30), (ZWinRect{0, 30, 1920, 1010}));
}

}  // namespace
