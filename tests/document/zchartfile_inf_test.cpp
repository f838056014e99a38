/*
 * Tests reading and writing the INF block: two version words, two dates, the rest of a 44-byte
 * fixed part, length-prefixed strings (author, title, a third string, the scrambled password and,
 * from 0x010700, the cloth name), the 96-byte settings record and a -1 end mark. InfBytes builds
 * expected blocks field by field through the little-endian helpers of LeBytesOf. Reading yields
 * kInfRead, kInfSettingsMissing when the record is absent, cut or unmarked, or kInfDamaged when
 * the fixed part or a string runs past the data.
 */
#include "document/zchartfile_inf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "le_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds INF blocks byte by byte, the way the stored layout reads.
class InfBytes : public testsupport::LeBytesOf<InfBytes> {
public:
    // Ten bytes: year, hour and milliseconds as 16-bit values, month, day, minute and second as
    // single bytes.
    InfBytes& Time(uint16_t y, uint8_t mo, uint8_t d, uint16_t h, uint8_t mi, uint8_t s, uint16_t ms) {
        return U16(y).U8(mo).U8(d).U16(h).U8(mi).U8(s).U16(ms);
    }
    // Both versions and the 44-byte fixed part of a 60 x 40 chart, 14 count, 2 threads.
    InfBytes& Head(uint32_t version, uint16_t countInt = 14, uint16_t threads = 2) {
        // The version is stored twice, once for formatVersion and once for formatVersion2.
        U32(version).U32(version);
        Time(2009, 3, 14, 15, 9, 26, 535).Time(2010, 12, 31, 23, 59, 58, 999);
        // Cell unit, width, height, count unit, two zero words, horizontal count and threads take
        // 24 bytes; with the 20 bytes of dates the fixed part is 44.
        U16(2).U32(60).U32(40).U16(1).U32(0).U32(0).U16(countInt).U16(threads);
        return *this;
    }
    // A settings record of palette 2, Aida, cloth index 3, vertical int 16, counts 14.5 / 16.
    InfBytes& Record() {
        // Mark -3, palette, record version, -1, creator 111 and last saver 222 fill the first 24
        // bytes; the 20 zero bytes at the end bring the record to 96.
        U32(0xFFFFFFFD).U32(2).U32(67328).U32(0xFFFFFFFF).U32(111).U32(222);
        U16(1).U16(3).U32(0x00ABCDEF).U32(7).U32(1234).U32(16).U32(26).U32(576).U32(0);
        F32(14.5f).F32(16.0f);
        U16(0x0011).U16(0).U16(uint16_t(-540)).U16(uint16_t(-540)).U8(1).U8(1).U16(0);
        for (int i = 0; i < 20; ++i) U8(0);
        return *this;
    }
};

// Each byte is XORed with a key byte chosen cyclically, so byte 33 uses the key of byte 0, and
// scrambling twice restores the text.
TEST(ChartInfPassword, ScrambleUsesTheKeyCyclicallyAndIsItsOwnInverse) {
    std::string plain(40, 'a');
    const std::string scrambled = ScramblePassword(plain);
    ASSERT_EQ(scrambled.size(), 40u);
    EXPECT_EQ(uint8_t(scrambled[0]), uint8_t('a' ^ 0x14));
    EXPECT_EQ(uint8_t(scrambled[1]), uint8_t('a' ^ 0x42));
    EXPECT_EQ(uint8_t(scrambled[32]), uint8_t('a' ^ 0x61));
    EXPECT_EQ(uint8_t(scrambled[33]), uint8_t('a' ^ 0x14));  // key restarts after 33 bytes
    EXPECT_EQ(ScramblePassword(scrambled), plain);
}

// The password is stored scrambled behind its plain length, here 2. The size adds 8 version bytes,
// the 44 fixed, each string's 4-byte length and bytes, the record and the end mark.
TEST(ChartInfWrite, BytesFollowTheStoredLayout) {
    ZChartInfo info;
    info.formatVersion = info.formatVersion2 = kChartFormatVersion;
    info.created = {2009, 3, 14, 15, 9, 26, 535};
    info.updated = {2010, 12, 31, 23, 59, 58, 999};
    info.cellUnit = 2;
    info.width = 60;
    info.height = 40;
    info.countUnit = 1;
    info.horizontalCountInt = 14;
    info.threadsPerStitch = 2;
    info.author = "Ann";
    info.title = "Rose";
    info.password = "pw";
    info.clothName = "Aida";
    info.settings = ZChartSettings::FromBytes(InfBytes().Record().b.data());

    InfBytes expected;
    expected.Head(67848).Str("Ann").Str("Rose").Str("");
    expected.U32(2).U8(uint8_t('p' ^ 0x14)).U8(uint8_t('w' ^ 0x42));
    expected.Str("Aida").Record().U32(0xFFFFFFFF);
    EXPECT_EQ(WriteChartInf(info), expected.b);
    EXPECT_EQ(WriteChartInf(info).size(), 8 + 44 + (4 + 3) + (4 + 4) + 4 + (4 + 2) + (4 + 4) + 96 + 4u);
}

// A 50-byte password runs past the key length, so the cycling key is checked on the way back as
// well.
TEST(ChartInfRead, WhatIsWrittenReadsBackEqual) {
    ZChartInfo info;
    NewChartInfo(info, 2, 33, 44);
    info.title = "T\x1b\x62\x20x";  // styled bytes pass through untouched
    info.password = std::string(50, 'z');
    info.clothName = "Linen 32";
    info.settings.horizontalCount = 32.0f;
    ZChartInfo back;
    EXPECT_EQ(ReadChartInf(WriteChartInf(info), back), kInfRead);
    EXPECT_EQ(back, info);
}

struct VersionCase {
    uint32_t version;
    bool clothName;
};

class ChartInfVersions : public ::testing::TestWithParam<VersionCase> {};

// Blocks before 0x010700 hold no cloth name, so the caller's value stays. Their horizontal count
// comes from the integer count 14 of the fixed part, not from the record's 14.5.
TEST_P(ChartInfVersions, HandBuiltBlockReads) {
    const VersionCase c = GetParam();
    InfBytes bytes;
    bytes.Head(c.version).Str("Me").Str("Tulips").Str("").Str(ScramblePassword("secret"));
    if (c.clothName) bytes.Str("Belfast");
    bytes.Record().U32(0xFFFFFFFF);

    ZChartInfo info;
    info.clothName = "kept";
    ASSERT_EQ(ReadChartInf(bytes.b, info), kInfRead);
    EXPECT_EQ(info.formatVersion, int32_t(c.version));
    EXPECT_EQ(info.created, (ZDateTime{2009, 3, 14, 15, 9, 26, 535}));
    EXPECT_EQ(info.updated, (ZDateTime{2010, 12, 31, 23, 59, 58, 999}));
    EXPECT_EQ(info.width, 60);
    EXPECT_EQ(info.height, 40);
    EXPECT_EQ(info.horizontalCountInt, 14);
    EXPECT_EQ(info.author, "Me");
    EXPECT_EQ(info.title, "Tulips");
    EXPECT_EQ(info.password, "secret");
    EXPECT_EQ(info.clothName, c.clothName ? "Belfast" : "kept");
    EXPECT_EQ(info.settings.paletteId, 2);
    EXPECT_EQ(info.settings.clothColourIndex, 3);
    EXPECT_EQ(info.settings.paletteClothColour, 0x00ABCDEFu);
    EXPECT_EQ(info.settings.lastSaverUserId, 222u);
    EXPECT_EQ(info.settings.timeZoneBiasSaved, -540);
    EXPECT_TRUE(info.settings.Editable());
    EXPECT_TRUE(info.settings.RealBeads());
    if (c.version < 0x010700) {
        // Counts of older files come from the integer counts.
        EXPECT_EQ(info.settings.horizontalCount, 14.0f);
        EXPECT_EQ(info.settings.verticalCount, 16.0f);
    } else {
        EXPECT_EQ(info.settings.horizontalCount, 14.5f);
        EXPECT_EQ(info.settings.verticalCount, 16.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, ChartInfVersions,
                         ::testing::Values(VersionCase{0x010400, false}, VersionCase{0x010500, false},
                                           VersionCase{0x010700, true}, VersionCase{0x010800, true}));

// A zero count reads as 28 and zero threads as 2; the count unit takes the block's 1 over the
// caller's 0.
TEST(ChartInfRead, ZeroCountAndZeroThreadsTakeDefaults) {
    InfBytes bytes;
    bytes.Head(0x010908, 0, 0).Str("").Str("").Str("").Str("").Str("").Record().U32(0xFFFFFFFF);
    ZChartInfo info;
    info.countUnit = 0;
    ASSERT_EQ(ReadChartInf(bytes.b, info), kInfRead);
    EXPECT_EQ(info.horizontalCountInt, 28);
    EXPECT_EQ(info.countUnit, 1);
    EXPECT_EQ(info.threadsPerStitch, 2);
}

// A -1 length in place of the title ends the block: fields not yet read keep their old values and
// the settings become a new chart's record.
TEST(ChartInfRead, MinusOneLengthEndsTheBlockAndTheRecordIsMissing) {
    InfBytes bytes;
    bytes.Head(0x010800).Str("Me").U32(0xFFFFFFFF);
    ZChartInfo info;
    info.title = "old title";
    info.settings.paletteId = 21;
    ASSERT_EQ(ReadChartInf(bytes.b, info), kInfSettingsMissing);
    EXPECT_EQ(info.author, "Me");
    EXPECT_EQ(info.title, "old title");
    EXPECT_EQ(info.settings.paletteId, 1);  // a new chart's record
    EXPECT_EQ(info.settings.recordMark, -3);
}

// Any other negative length gives an empty string and reading goes on with the next length.
TEST(ChartInfRead, NegativeLengthOtherThanMinusOneIsAnEmptyString) {
    InfBytes bytes;
    bytes.Head(0x010800).U32(uint32_t(-7)).Str("T").Str("").Str("").Str("").Record();
    ZChartInfo info;
    info.author = "old";
    ASSERT_EQ(ReadChartInf(bytes.b, info), kInfRead);
    EXPECT_EQ(info.author, "");
    EXPECT_EQ(info.title, "T");
}

// A record whose first word is not the -3 mark is treated as absent and replaced by the defaults.
TEST(ChartInfRead, RecordWithoutMarkIsMissing) {
    InfBytes bytes;
    bytes.Head(0x010800).Str("").Str("").Str("").Str("").Str("").U32(5).U32(0xFFFFFFFF);
    ZChartInfo info;
    EXPECT_EQ(ReadChartInf(bytes.b, info), kInfSettingsMissing);
    EXPECT_EQ(info.settings.paletteId, 1);
}

// The fixed part ends at byte 52, the author's length fills bytes 52 to 55 and "abc" 56 to 58, so
// each cut stops inside a field. In the length cases only one byte follows the length.
TEST(ChartInfRead, DamagedBlocksFailCleanly) {
    InfBytes whole;
    whole.Head(0x010800).Str("abc").Str("").Str("").Str("").Str("").Record().U32(0xFFFFFFFF);
    const Bytes& good = whole.b;

    std::vector<Bytes> damaged;
    damaged.push_back({});
    damaged.push_back(Bytes(good.begin(), good.begin() + 51));  // fixed part cut short
    damaged.push_back(Bytes(good.begin(), good.begin() + 54));  // inside a string length
    damaged.push_back(Bytes(good.begin(), good.begin() + 58));  // inside the author's bytes
    // Huge, negative (an empty string, then the next length is cut) and past the end.
    for (uint32_t length : {0x7FFFFFFFu, 0x80000000u + 5, 1000u}) {
        InfBytes huge;
        huge.Head(0x010800).U32(length).U8('x');
        damaged.push_back(huge.b);
    }
    for (const Bytes& bytes : damaged) {
        ZChartInfo info;
        EXPECT_EQ(ReadChartInf(bytes, info), kInfDamaged) << bytes.size();
    }
}

// A block may end straight after the record; cutting ten bytes out of the record gives settings
// missing rather than damaged.
TEST(ChartInfRead, RecordCutShortCountsAsMissingAndBlockWithoutEndMarkReads) {
    InfBytes whole;
    whole.Head(0x010800).Str("").Str("").Str("").Str("").Str("").Record();
    ZChartInfo info;
    EXPECT_EQ(ReadChartInf(whole.b, info), kInfRead);  // no end mark
    Bytes cut(whole.b.begin(), whole.b.end() - 10);
    EXPECT_EQ(ReadChartInf(cut, info), kInfSettingsMissing);
}

}  // namespace
