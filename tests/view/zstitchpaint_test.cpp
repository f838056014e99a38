// The chart view's placement for the renderer lands every pixel edge where the view's own
// geometry puts it, at whole and fractional scales, scrolled and centred.
#include "view/zstitchpaint.h"

#include <gtest/gtest.h>

TEST(ViewPlacement, MatchesTheViewGeometryEverywhere) {
    const struct {
        double scaleX, scaleY;
        int32_t scrollX, scrollY, ruler;
        bool centre;
        int32_t beadMode, parity;
    } cases[] = {{1, 1, 0, 0, 0, false, 0, 0},     {4, 4, 3, 2, 20, false, 1, 0},
                 {6, 7.71, 1, 5, 20, false, 2, 1},  {2.5, 3.25, 0, 0, 0, true, 0, 0},
                 {12, 12, 7, 9, 20, true, 1, 1}};
    for (const auto& c : cases) {
        ZViewGeometry g;
        g.scaleX = c.scaleX, g.scaleY = c.scaleY;
        g.unit = 2, g.fine = 0.01;
        g.pictureWidth = 80, g.pictureHeight = 60;
        g.clientWidth = 400, g.clientHeight = 300;
        g.ruler = c.ruler, g.centre = c.centre;
        g.scrollX = c.scrollX, g.scrollY = c.scrollY;
        g.beadMode = c.beadMode, g.beadParity = c.parity;
        const ZChartPlacement p = ViewPlacement(g);
        for (int32_t b = -2; b <= 82; ++b) {
            EXPECT_EQ(p.X(b), g.WindowX(b)) << c.scaleX << " " << b;
            EXPECT_EQ(p.Y(b), g.WindowY(b)) << c.scaleY << " " << b;
        }
        for (int32_t i = -1; i <= 40; ++i) EXPECT_EQ(p.grid.IsShiftedLine(i), g.IsShiftedLine(i)) << i;
    }
}
