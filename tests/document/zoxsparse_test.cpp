/*
 * Tests for the OXS chart reader and writer, run through two helpers that hand raw bytes to
 * ParseOxs, one from a string and one from a corpus file. Each test checks the returned status,
 * the error line, or the chart fields for one concern. The concerns are refusal reasons, size and
 * depth limits, the styles of different writers, line ends, and the number, colour, bool and
 * thread-number helpers. The writer tests build a chart, write it with WriteOxs, look for exact
 * attribute text, and parse the result again to compare fields.
 */
#include "document/zoxsparse.h"

#include <gtest/gtest.h>

#include <string>

#include "document/zoxswrite.h"
#include "document/zxmlreader.h"
#include "oxs_fixture.h"
#include "test_paths.h"

namespace {

using namespace oxstest;

// The length is passed explicitly and no terminator is relied on, so strings holding any bytes can
// be fed to the parser.
ZOxsParseResult ParseText(const std::string& text) {
    return ParseOxs(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

ZOxsParseResult ParseFile(const std::string& name) {
    // The byte vector lives until ParseOxs returns, so the pointer stays valid for the whole
    // parse.
    const auto bytes = testsupport::ReadFileBytes(CorpusFile(name));
    return ParseOxs(bytes.data(), bytes.size());
}

TEST(OxsParse, BadFilesAreRefusedWithTheirReason) {
    // Each corpus file is paired with the status it must produce: a cut-off file counts as
    // kNotXml, and external entities are refused like internal ones.
    const struct {
        const char* file;
        ZOxsParseStatus status;
    } cases[] = {
        {"not_xml.oxs", ZOxsParseStatus::kNotXml},
        {"truncated.oxs", ZOxsParseStatus::kNotXml},
        {"entities.oxs", ZOxsParseStatus::kEntities},
        {"external_entity.oxs", ZOxsParseStatus::kEntities},
        {"no_chart.oxs", ZOxsParseStatus::kNoChart},
        {"ursa_style.oxs", ZOxsParseStatus::kOk},
        {"minimal_bom.oxs", ZOxsParseStatus::kOk},
        {"other_writer.oxs", ZOxsParseStatus::kOk},
    };
    for (const auto& c : cases) {
        const ZOxsParseResult r = ParseFile(c.file);
        EXPECT_EQ(r.status, c.status) << c.file;
        // A refused file must leave no partial content behind, checked here through the
        // full-stitch list.
        if (!r.Ok()) {
            EXPECT_TRUE(r.chart.fullStitches.empty()) << c.file;
        }
    }
}

TEST(OxsParse, TruncatedFileTellsTheLine) {
    // The input stops inside a tag on its third line, so the reported line must be 3 and some
    // detail text must be given.
    const ZOxsParseResult r = ParseText("<chart>\n<fullstitches>\n<stitch x=\"1\"");
    EXPECT_EQ(r.status, ZOxsParseStatus::kNotXml);
    EXPECT_EQ(r.line, 3);
    EXPECT_FALSE(r.detail.empty());
}

TEST(OxsParse, HugeValuesAndDeepNestingAreRefused) {
    // The attribute is one byte over ZXmlReader::kMaxAttributeBytes, which must give kTooLarge
    // rather than kNotXml.
    const std::string huge = "<chart><properties charttitle=\"" + std::string(ZXmlReader::kMaxAttributeBytes + 1, 'x') +
                             "\"/></chart>";
    EXPECT_EQ(ParseText(huge).status, ZOxsParseStatus::kTooLarge);
    std::string deep;
    // One hundred nested chart elements must be refused with the same kTooLarge status as an
    // oversized value.
    for (int i = 0; i < 100; ++i) deep += "<chart>";
    for (int i = 0; i < 100; ++i) deep += "</chart>";
    EXPECT_EQ(ParseText(deep).status, ZOxsParseStatus::kTooLarge);
    // A value just inside the limit is fine.
    const std::string long_ok = "<chart><properties charttitle=\"" + std::string(100000, 'y') + "\"/></chart>";
    const ZOxsParseResult r = ParseText(long_ok);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.chart.properties.title.size(), 100000u);
}

TEST(OxsParse, ReadsEverySectionOfTheUrsaStyle) {
    const ZOxsParseResult r = ParseFile("ursa_style.oxs");
    ASSERT_TRUE(r.Ok());
    const ZOxsChart& c = r.chart;
    EXPECT_EQ(c.properties.width, 10);
    EXPECT_EQ(c.properties.height, 12);
    EXPECT_EQ(c.properties.title, "Piggies");
    EXPECT_EQ(c.properties.copyright, "by someone");
    EXPECT_DOUBLE_EQ(c.properties.stitchesPerInch, 14);
    ASSERT_EQ(c.palette.size(), 4u);
    // The number is kept exactly as written, inner spaces included; splitting it is left to
    // SplitThreadNumber.
    EXPECT_EQ(c.palette[1].number, "DMC    310");
    EXPECT_EQ(c.palette[2].colour, kRed);
    EXPECT_EQ(c.palette[2].strands, 2);
    EXPECT_EQ(c.fullStitches.size(), 5u);
    EXPECT_EQ(c.partStitches.size(), 6u);
    EXPECT_EQ(c.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(c.lines[0].y2, 2.5);
    ASSERT_EQ(c.objects.size(), 3u);
    EXPECT_EQ(c.objects[0].objectType, "knot");
    EXPECT_EQ(c.objects[1].petit, -1);
    EXPECT_EQ(c.objects[2].petit, 0);
    // An empty unreadable map means no element of this file was dropped.
    EXPECT_TRUE(c.unreadable.empty());
}

TEST(OxsParse, OtherWritersStyles) {
    const ZOxsParseResult r = ParseFile("other_writer.oxs");
    ASSERT_TRUE(r.Ok());
    const ZOxsChart& c = r.chart;
    EXPECT_EQ(c.properties.width, 8);  // " 8 " with blanks
    EXPECT_EQ(c.properties.title, "Other & writer");
    EXPECT_DOUBLE_EQ(c.properties.stitchesPerInch, 18);  // "18,0"
    ASSERT_EQ(c.palette.size(), 6u);
    EXPECT_EQ(c.palette[0].clothKind, "Linen");
    EXPECT_TRUE(c.palette[3].blend);
    EXPECT_FALSE(c.palette[5].colourGiven);
    EXPECT_EQ(c.fullStitches.size(), 7u);
    // One stitch element could not be read and is counted by element name, while the seven good
    // ones are still kept.
    EXPECT_EQ(c.unreadable.at("stitch"), 1);
    EXPECT_TRUE(c.lines[1].curved);
    // Sections the reader skips are counted by name rather than failing the parse.
    EXPECT_EQ(c.ignoredSections.at("commentboxes"), 1);
}

TEST(OxsParse, MinimalFileWithByteOrderMarkAndNoIndexes) {
    const ZOxsParseResult r = ParseFile("minimal_bom.oxs");
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.chart.properties.width, -1);
    ASSERT_EQ(r.chart.palette.size(), 3u);
    // Items without index attributes take their position in the palette as their index.
    EXPECT_EQ(r.chart.palette[0].index, 0);
    EXPECT_EQ(r.chart.palette[2].index, 2);
}

TEST(OxsParse, WindowsLineEndsInsideValuesSurvive) {
    const ZOxsParseResult r =
        ParseText("<chart>\r\n<properties instructions=\"one&#13;&#10;two\" chartwidth=\"3\"\r\n chartheight=\"4\"/>\r\n</chart>\r\n");
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.chart.properties.instructions, "one\r\ntwo");
    EXPECT_EQ(r.chart.properties.height, 4);
}

TEST(OxsParse, Numbers) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"14", true, 14},     {" 2.5 ", true, 2.5}, {"2,5", true, 2.5}, {"+3", true, 3},
                 {"1e1", true, 10},    {"", false, 0},       {"abc", false, 0},  {"1.5x", false, 0},
                 {"nan", false, 0},    {"inf", false, 0},    {"1e999", false, 0}};
    for (const auto& c : cases) {
        // Starting at -1 makes it visible whether a successful parse really wrote the value.
        double v = -1;
        EXPECT_EQ(ParseOxsNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    int64_t i = 0;
    // An integer written with a zero fraction is accepted, but a real fraction or a value beyond
    // int64 is refused.
    EXPECT_TRUE(ParseOxsInteger("3.0", i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(ParseOxsInteger("3.5", i));
    EXPECT_FALSE(ParseOxsInteger("99999999999999999999", i));
    ZColour colour = 0;
    // Six hex digits are required, in either case, with an optional leading '#'.
    EXPECT_TRUE(ParseOxsColour("2C3225", colour));
    EXPECT_EQ(colour, ZRgb(0x2C, 0x32, 0x25));
    EXPECT_TRUE(ParseOxsColour("#ff00FF", colour));
    EXPECT_FALSE(ParseOxsColour("nil", colour));
    EXPECT_FALSE(ParseOxsColour("12345", colour));
    bool b = false;
    // Upper-case TRUE is accepted, and an unknown word returns false.
    EXPECT_TRUE(ParseOxsBool("TRUE", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(ParseOxsBool("maybe", b));
}

TEST(OxsParse, ThreadNumbers) {
    const struct {
        const char* text;
        const char* brand;
        const char* number;
    } cases[] = {{"DMC 310", "DMC", "310"},        {"DMC    310", "DMC", "310"},
                 {"DMC 158 [+]", "DMC", "158"},    {"310", "", "310"},
                 {"  Anchor  403 ", "Anchor", "403"}, {"Danish Flower Thread 12", "Danish Flower Thread", "12"}};
    for (const auto& c : cases) {
        const ZOxsThreadNumber n = SplitThreadNumber(c.text);
        EXPECT_EQ(n.brand, c.brand) << c.text;
        EXPECT_EQ(n.number, c.number) << c.text;
    }
}

TEST(OxsWrite, WrittenFileParsesBackWithEscapedText) {
    ZOxsChart chart;
    chart.properties.width = 3;
    chart.properties.height = 2;
    // The title holds &, quotes and angle brackets, and the instructions hold CR LF, so both must
    // be escaped on writing and restored on reading.
    chart.properties.title = "Tom & \"Jerry\" <3>";
    chart.properties.instructions = "line one\r\nline two";
    chart.palette.push_back(ZOxsPaletteItem{0, "cloth", "cloth", 0xFFFFFF, true, 0, "", "Aida", false});
    chart.palette.push_back(ZOxsPaletteItem{1, "DMC 310", "DMC 310", kBlack, true, 2, "A", "", false});
    chart.fullStitches.push_back(ZOxsFullStitch{2, 1, 1});
    chart.lines.push_back(ZOxsLine{0.5, 0, 2.5, 2, 1, "backstitch", false});
    const std::string xml = WriteOxs(chart);
    // The writer keeps inner spaces in the thread number and prints 0.5 in its short form.
    EXPECT_NE(xml.find("number=\"DMC 310\""), std::string::npos);
    EXPECT_NE(xml.find("x1=\"0.5\""), std::string::npos);
    EXPECT_NE(xml.find("<partstitches/>"), std::string::npos);  // sections present even when empty
    // Reading the written text back must give the same title, instructions, symbol, stitch and
    // line values.
    const ZOxsParseResult r = ParseText(xml);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.chart.properties.title, chart.properties.title);
    EXPECT_EQ(r.chart.properties.instructions, chart.properties.instructions);
    EXPECT_EQ(r.chart.palette[1].symbol, "A");
    ASSERT_EQ(r.chart.fullStitches.size(), 1u);
    EXPECT_EQ(r.chart.fullStitches[0].x, 2);
    EXPECT_DOUBLE_EQ(r.chart.lines[0].x2, 2.5);
}

TEST(OxsWrite, NumbersAreShortAndExact) {
    // Numbers are printed in their shortest exact form, with no trailing zeros, and negative zero
    // is printed as plain 0.
    EXPECT_EQ(OxsNumberText(14), "14");
    EXPECT_EQ(OxsNumberText(2.5), "2.5");
    EXPECT_EQ(OxsNumberText(0.125), "0.125");
    EXPECT_EQ(OxsNumberText(-0.0), "0");
}

}  // namespace
