/*
 * Tests the colour-list helpers: the nearest-colour search by squared RGB distance and its tie
 * rule, the result for an empty list, mapping a list onto a palette, and removing near duplicates.
 * List builds tagged lists, and Colours strips the tags so results compare on colours alone. The
 * final test checks ZNearestColourFinder against FindNearestColour on many pseudo-random lists. It
 * compares the finder's FindIndex, Find and FindIndexPlain answers with the free function's
 * answer.
 */
#include "imaging/zcolouritems.h"

#include <gtest/gtest.h>

#include "filter_test_support.h"

namespace {

// Tags start at 100 and rise by one per entry, so the second entry carries 101. A test that reads
// a tag can tell which original entry ended up at a position.
ZColourItems List(std::initializer_list<ZColour> colours) {
    ZColourItems list;
    uint32_t tag = 100;
    for (ZColour c : colours) list.push_back({c, tag++});
    return list;
}

std::vector<ZColour> Colours(const ZColourItems& list) {
    std::vector<ZColour> out;
    for (const ZTaggedColour& item : list) out.push_back(item.col);
    return out;
}

TEST(ZColourItems, NearestColourTakesTheSmallestDistanceAndTheFirstOfEquals) {
    const ZColourItems list = List({ZRgb(0, 0, 0), ZRgb(20, 0, 0), ZRgb(0, 20, 0), ZRgb(10, 10, 10)});
    struct Case {
        ZColour colour;
        ZNearestColour expected;
    };
    // For (19, 0, 0), entry 1 is at squared distance 1, against 361 for black. For white, (10, 10,
    // 10) at 3 * 245^2 = 180075 beats (20, 0, 0) at 235^2 + 2 * 255^2 = 185275.
    const Case cases[] = {
        {ZRgb(10, 0, 0), {0, ZRgb(0, 0, 0)}},      // 0 and 1 both at 100: the first wins
        {ZRgb(10, 10, 0), {3, ZRgb(10, 10, 10)}},  // 100 against 200 / 200 / 200
        {ZRgb(0, 10, 0), {0, ZRgb(0, 0, 0)}},      // 0 and 2 tie
        {ZRgb(19, 0, 0), {1, ZRgb(20, 0, 0)}},    {ZRgb(255, 255, 255), {3, ZRgb(10, 10, 10)}},
    };
    for (const Case& c : cases) {
        // Each case checks two paths: the free function, which returns index and colour, and a
        // finder built from the same list. The finder's FindIndex takes separate int components
        // and returns only the index.
        EXPECT_EQ(FindNearestColour(c.colour, list), c.expected) << std::hex << c.colour;
        const ZNearestColourFinder finder(list);
        EXPECT_EQ(finder.FindIndex(int(ZRed(c.colour)), int(ZGreen(c.colour)), int(ZBlue(c.colour))),
                  c.expected.index);
    }
}

TEST(ZColourItems, NearestColourInAnEmptyListIsIndexZeroColourZero) {
    // An empty list has no nearest entry, so both paths answer with index 0 and colour 0 rather
    // than failing.
    EXPECT_EQ(FindNearestColour(ZRgb(9, 9, 9), ZColourItems{}), (ZNearestColour{0, 0}));
    const ZNearestColourFinder finder(ZColourItems{});
    EXPECT_TRUE(finder.Empty());
    EXPECT_EQ(finder.Find(9, 9, 9), 0u);
}

TEST(ZColourItems, MapListReplacesColoursByTheirNearestPaletteColourAndKeepsTags) {
    const ZColourItems palette = List({ZRgb(0, 0, 0), ZRgb(255, 255, 255), ZRgb(255, 0, 0)});
    ZColourItems list = List({ZRgb(30, 30, 30), ZRgb(200, 10, 10), ZRgb(250, 240, 230)});
    // (200, 10, 10) is 55^2 + 2 * 10^2 = 3225 from red, against 40200 from black. (250, 240, 230)
    // is 25^2 + 15^2 + 5^2 = 875 from white. The tag check on entry 1 shows the colour is replaced
    // in place while the tag stays.
    MapColourList(palette, list);
    EXPECT_EQ(Colours(list), (std::vector<ZColour>{ZRgb(0, 0, 0), ZRgb(255, 0, 0), ZRgb(255, 255, 255)}));
    EXPECT_EQ(list[1].tag, 101u);

    ZColourItems untouched = List({ZRgb(30, 30, 30)});
    MapColourList(ZColourItems{}, untouched);  // nothing to map onto: the list stays
    EXPECT_EQ(Colours(untouched), (std::vector<ZColour>{ZRgb(30, 30, 30)}));
}

TEST(ZColourItems, RemoveNearDuplicatesKeepsFirstOccurrencesInOrder) {
    const ZColour a = ZRgb(1, 2, 3), b = ZRgb(200, 0, 0), c = ZRgb(0, 0, 200);
    struct Case {
        ZColourItems list;
        double radius;
        std::vector<ZColour> expected;
    };
    // Exact repeats go even at radius 0. At 0.5, distinct integer colours are at least squared
    // distance 1 apart, so they all stay.
    const Case cases[] = {
        {List({a, b, a, c, b}), 0.0, {a, b, c}},
        {List({a, b, a, c, b}), 0.5, {a, b, c}},
        // Radius 2: squared distances below 4 go; (2, 0, 0) is at exactly 4 and stays.
        {List({ZRgb(0, 0, 0), ZRgb(1, 1, 0), ZRgb(2, 0, 0), ZRgb(3, 0, 0)}),
         2.0,
         {ZRgb(0, 0, 0), ZRgb(2, 0, 0)}},
        // A removed entry no longer removes others: (2,0,0) goes with (0,0,0), so (4,0,0) stays.
        {List({ZRgb(0, 0, 0), ZRgb(2, 0, 0), ZRgb(4, 0, 0)}), 2.5, {ZRgb(0, 0, 0), ZRgb(4, 0, 0)}},
        {List({}), 3.0, {}},
    };
    for (const Case& t : cases) {
        ZColourItems list = t.list;
        RemoveNearDuplicates(list, t.radius);
        EXPECT_EQ(Colours(list), t.expected) << "radius " << t.radius;
    }
    ZColourItems tagged = List({a, b, a});
    // With a, b, a, the second a goes and b keeps its own tag 101 at position 1; surviving entries
    // are not renumbered.
    RemoveNearDuplicates(tagged, 0);
    EXPECT_EQ(tagged[1].tag, 101u);
}

}  // namespace

// The search in groups of four must answer exactly as the plain first-nearest scan: lists of
// every length around the group size, with repeated entries (ties), and colours at the corners.
TEST(ZColourItems, FinderGivesTheSameIndexAsThePlainSearchOnManyLists) {
    // A fixed linear congruential sequence gives the same lists on every run. The shift discards
    // the low bits, which cycle with short periods in such a generator.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Lengths 1 to 37 cover lists shorter than one group of four and every remainder from 0 to 3
    // several times over.
    for (int length = 1; length <= 37; ++length) {
        ZColourItems list;
        for (int i = 0; i < length; ++i) {
            // Coarse components make equal distances common.
            const ZColour c = i > 0 && next() % 5 == 0 ? list[next() % size_t(i)].col
                                                        : ZRgb(next() % 8 * 36, next() % 8 * 36, next() % 8 * 36);
            // About one entry in five copies an earlier entry, giving exact ties. The other
            // entries use components that are multiples of 36, from 0 to 252.
            list.push_back({c, 0});
        }
        const ZNearestColourFinder finder(list);
        ASSERT_TRUE(finder.Ok());
        for (int k = 0; k < 400; ++k) {
            // The first eight queries are the corners of the RGB cube: bits 0, 1 and 2 of k choose
            // 0 or 255 for red, green and blue. The remaining queries are random.
            const ZColour c = k < 8 ? ZRgb(k & 1 ? 255 : 0, k & 2 ? 255 : 0, k & 4 ? 255 : 0)
                                    : ZRgb(next() % 256, next() % 256, next() % 256);
            const ZNearestColour expected = FindNearestColour(c, list);
            ASSERT_EQ(finder.FindIndex(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c))), expected.index)
                << "length " << length << " colour " << std::hex << c;
            ASSERT_EQ(finder.Find(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c))), expected.colour);
            // The grouped search and the plain loop of the same finder must agree on every query,
            // not only with the free function.
            ASSERT_EQ(finder.FindIndex(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c))),
                      finder.FindIndexPlain(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c))));
        }
        // Components outside 0..255 (error diffusion may ask for them) take the plain loop.
        EXPECT_EQ(finder.FindIndex(-40, 300, 128), finder.FindIndexPlain(-40, 300, 128));
    }
}
