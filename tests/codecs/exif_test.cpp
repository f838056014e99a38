/*
 * Checks EXIF orientation handling in two parts. MakeExif builds an APP1 payload by hand: the Exif
 * signature, a TIFF header in either byte order, and one IFD. ExifOrientation must return the
 * tag's value for a well-formed SHORT entry and 1 for anything malformed, truncated or out of
 * range. OrientPicture is then run on a 3 x 2 picture whose pixels hold the letters a to f, and
 * Layout reads them back as a string to compare against each of the eight orientations at 8 and 24
 * bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/zexif.h"

namespace {

using Payload = std::vector<uint8_t>;

// An APP1 payload: "Exif\0\0", a TIFF header in the given byte order and IFD0 with the entries.
struct Entry {
    uint16_t tag, type;
    uint32_t count;
    // Written into the first two bytes of the entry's four-byte value field, in the payload's byte
    // order, followed by two zero bytes.
    uint16_t value;
};

// ifdOffset counts from the start of the TIFF header, which is byte 6 of the payload; the default
// 8 places IFD0 right after the 8-byte header.
Payload MakeExif(bool bigEndian, const std::vector<Entry>& entries, uint32_t ifdOffset = 8) {
    Payload p = {'E', 'x', 'i', 'f', 0, 0};
    auto u16 = [&](uint16_t v) {
        if (bigEndian)
            p.insert(p.end(), {uint8_t(v >> 8), uint8_t(v)});
        else
            p.insert(p.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    auto u32 = [&](uint32_t v) {
        if (bigEndian)
            p.insert(p.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
        else
            p.insert(p.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    // II or MM names the byte order, and the 42 that follows is written in that order.
    if (bigEndian)
        p.insert(p.end(), {'M', 'M', 0, 42});
    else
        p.insert(p.end(), {'I', 'I', 42, 0});
    u32(ifdOffset);
    // Each entry then takes 12 bytes: tag, type, count and value field.
    u16(uint16_t(entries.size()));
    for (const Entry& e : entries) {
        u16(e.tag);
        u16(e.type);
        u32(e.count);
        u16(e.value);  // a SHORT sits in the first half of the value field
        u16(0);
    }
    u32(0);  // no next IFD
    return p;
}

struct OrientationCase {
    const char* name;
    Payload payload;
    int expected;
};

TEST(ExifOrientation, ReadsTheTagDefensively) {
    const Entry width{0x0100, 4, 1, 640}, orient6{0x0112, 3, 1, 6}, orient8{0x0112, 3, 1, 8};
    const Payload full = MakeExif(false, {width, orient6});
    // 6 bytes for the signature, 8 for the TIFF header, 2 for the entry count and 12 for the first
    // entry, then only 6 of the second entry's 12 bytes.
    const Payload truncated(full.begin(), full.begin() + 6 + 8 + 2 + 12 + 6);  // second entry cut
    Payload notExif = MakeExif(false, {orient6});
    notExif[0] = 'X';
    Payload badOrder = MakeExif(false, {orient6});
    // Byte 6 is the first byte-order byte, so the header is now neither II nor MM.
    badOrder[6] = 'X';
    // Only a type-3 SHORT entry with count 1 and a value from 1 to 8 is read. Every other case
    // returns the default 1.
    const std::vector<OrientationCase> cases = {
        {"little endian", MakeExif(false, {orient6}), 6},
        {"big endian", MakeExif(true, {orient8}), 8},
        {"after another tag", MakeExif(true, {width, orient6}), 6},
        {"no orientation", MakeExif(false, {width}), 1},
        {"wrong type", MakeExif(false, {Entry{0x0112, 4, 1, 6}}), 1},
        {"count of two", MakeExif(false, {Entry{0x0112, 3, 2, 6}}), 1},
        {"value out of range", MakeExif(false, {Entry{0x0112, 3, 1, 9}}), 1},
        {"value zero", MakeExif(false, {Entry{0x0112, 3, 1, 0}}), 1},
        {"IFD offset beyond the end", MakeExif(false, {orient6}, 0xFFFFFFF0u), 1},
        {"entries cut off", truncated, 1},
        {"not EXIF", notExif, 1},
        {"unknown byte order", badOrder, 1},
        {"empty", Payload{}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zcodec::ExifOrientation(c.payload.data(), c.payload.size()), c.expected) << c.name;
    }
}

TEST(ExifOrientation, EntryCountLargerThanTheData) {
    Payload p = MakeExif(false, {Entry{0x0100, 4, 1, 1}});
    // Bytes 14 and 15 are the entry count, right after the 6-byte signature and the 8-byte header;
    // 65535 entries would need 786420 bytes.
    p[6 + 8] = 0xFF;  // claims 65535 entries
    p[6 + 9] = 0xFF;
    EXPECT_EQ(zcodec::ExifOrientation(p.data(), p.size()), 1);
}

// The picture "abc/def" (3 x 2) as the letters' codes, turned by each orientation.
std::string Layout(const ZDIB& dib) {
    // Turns each pixel's low byte back into its letter and joins rows with slashes, so the string
    // shows both size and order.
    std::string s;
    for (int y = 0; y < dib.Height(); ++y) {
        if (y) s += '/';
        for (int x = 0; x < dib.Width(); ++x) s += char(dib.GetRaw(x, y) & 0xFF);
    }
    return s;
}

TEST(OrientPicture, EveryOrientationAtEveryKeptDepth) {
    // Entry 0 is unused. Orientations 5 to 8 swap width and height, giving three rows of two.
    const char* expected[9] = {"",         "abc/def",  "cba/fed",  "fed/cba", "def/abc",
                               "ad/be/cf", "da/eb/fc", "fc/eb/da", "cf/be/ad"};
    for (int depth : {8, 24}) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            ZDIB dib;
            ASSERT_TRUE(dib.Create(3, 2, depth));
            // A colour table entry set before turning lets the 8-bit run check that the table
            // survives.
            dib.SetTableColour(7, ZRgb(1, 2, 3));
            const char* letters = "abcdef";
            // i % 3 and i / 3 lay abc on row 0 and def on row 1; the letters' codes fit both
            // depths.
            for (int i = 0; i < 6; ++i) dib.SetRaw(i % 3, i / 3, uint32_t(letters[i]));
            ASSERT_TRUE(zcodec::OrientPicture(dib, orientation));
            EXPECT_EQ(Layout(dib), expected[orientation])
                << "orientation " << orientation << " depth " << depth;
            EXPECT_EQ(dib.BitsPerPixel(), depth);
            if (depth == 8) {
                EXPECT_EQ(dib.TableColour(7), ZRgb(1, 2, 3));
            }
        }
    }
}

TEST(OrientPicture, UnknownValuesLeaveThePicture) {
    for (int orientation : {0, 9, -1, 1000}) {
        ZDIB dib;
        ASSERT_TRUE(dib.Create(3, 2, 24));
        dib.SetRaw(0, 0, 0x123456);
        // Values outside 1 to 8 still return true but leave the size and pixels unchanged.
        ASSERT_TRUE(zcodec::OrientPicture(dib, orientation));
        EXPECT_EQ(dib.Width(), 3);
        EXPECT_EQ(dib.GetRaw(0, 0), 0x123456u);
    }
}

}  // namespace
