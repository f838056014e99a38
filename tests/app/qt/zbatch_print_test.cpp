// `crossloom --batch print`: the PDF of a small chart holds the composer's pages with real text in
// embedded fonts; bad input gives one clear line and leaves files as they were.
#include "app/qt/zbatchprint.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "document/zchartfile.h"
#include "lib/zlanguage.h"
#include "lib/zstrunicode.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "pdf_tools.h"
#include "test_paths.h"
#include "document/zshapeset.h"

namespace {

using testsupport::ScratchDir;
namespace fs = std::filesystem;

struct Thread {
    ZColour colour;
    ZMark mark;
    const char* code;
};
const Thread kThreads[] = {{ZRgb(200, 0, 0), {'X', kMarkKindText}, "321"},
                           {ZRgb(0, 0, 200), {'O', kMarkKindText}, "820"},
                           {ZRgb(255, 255, 0), {0x2023, kMarkKindGlyph}, "307"}};

// A chart of W x H cells: stripes of the three threads, a title and a comment.
void MakeChart(ZBatchChart& c, int32_t width, int32_t height) {
    c.doc.NewChartInfo(2, width, height);
    ASSERT_TRUE(c.doc.NewEmptyChart(width * 2, height * 2));
    c.doc.Info().settings.horizontalCount = 14.0f;
    c.doc.Info().title = "Tiny";
    c.doc.Comment() = "Start at the centre.";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(c.doc.Threads().Slots().SetEntry(i + 1, kThreads[i].colour, kThreads[i].mark));
        c.doc.Threads().List().AddRow(
            ZColourListRow::ForThread(kThreads[i].colour, kThreads[i].mark, kThreads[i].code, i + 1), false);
    }
    c.doc.Threads().List().Renumber();
    for (int32_t y = 0; y < height * 2; ++y) {
        for (int32_t x = 0; x < width * 2; ++x) {
            const int i = (x / 2) % 4;
            if (i == 3) continue;
            c.doc.Planes().Image().SetRaw(x, y, kThreads[i].colour);
            c.doc.Planes().Attr1().SetRaw(x, y, uint32_t(i + 1));
        }
    }
}

std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' '; }), text.end());
    return text;
}

class BatchPrintPdf : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(kLangEnglish); }
    void TearDown() override { ResetLanguageForTests(); }
    ScratchDir dir;
};

TEST_F(BatchPrintPdf, WritesThePagesWithRealTextInEmbeddedFonts) {
    ZBatchChart chart;
    MakeChart(chart, 120, 40);
    ZBatchPrintRequest request;
    request.input = "tiny.sth";
    request.output = dir.file("tiny.pdf");
    request.paper = "A4";
    request.fill = true;
    std::string error;
    ASSERT_TRUE(PrintBatchChart(chart, request, "", error)) << error;
    ASSERT_TRUE(fs::exists(request.output));
    EXPECT_FALSE(fs::exists(request.output + ".part"));
    // A4 with 1 inch margins at 2.6 mm: 60 cells across, so two page columns, one row, and the
    // table under the chart.
    EXPECT_EQ(testsupport::PdfPageCount(request.output), 2);
    const std::string text = testsupport::PdfText(request.output);
    for (const char* expected : {"Tiny", "Color Table", "Stitch Count:120w x 40h", "Start at the centre.", "Color:White"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Every thread code and the row and column numbers (the first page holds columns 1 to 61)
    // as words of the text; the page numbers without the blanks a text extractor may drop.
    const std::set<std::string> words = Words(text);
    for (const char* word : {"321", "820", "307", "1", "10", "40", "60", "61", "62", "120"})
        EXPECT_TRUE(words.count(word)) << word;
    const std::string packed = WithoutBlanks(text);
    EXPECT_NE(packed.find("1/2"), std::string::npos);
    EXPECT_NE(packed.find("2/2"), std::string::npos);
    const std::vector<testsupport::PdfFont> fonts = testsupport::PdfFonts(request.output);
    ASSERT_FALSE(fonts.empty());
    for (const testsupport::PdfFont& font : fonts) EXPECT_TRUE(font.embedded) << font.name;
    // Vector pages: a page of 2400 filled cells stays small.
    EXPECT_LT(fs::file_size(request.output), 400u * 1024u);
    EXPECT_TRUE(testsupport::PdfPageToPng(request.output, 1, 60, testsupport::OutputPath("batch_print_en_p1")));
}

TEST_F(BatchPrintPdf, JapanesePagesCarryJapaneseText) {
    SetLanguage(kLangJapanese);
    ZBatchChart chart;
    MakeChart(chart, 30, 30);
    chart.doc.Comment() = ZStrFromUtf8("中心から刺し始めます").Bytes();
    ZBatchPrintRequest request;
    request.input = "tiny.sth";
    request.output = dir.file("tiny_ja.pdf");
    std::string error;
    ASSERT_TRUE(PrintBatchChart(chart, request, "", error)) << error;
    EXPECT_EQ(testsupport::PdfPageCount(request.output), 1);
    const std::string text = testsupport::PdfText(request.output);
    // The Japanese comment copies out of the PDF as it was typed.
    for (const char* expected : {"カラーテーブル", "ステッチカウント", "321", "説明/コメント", "中心から刺し始めます",
                                 "布の色:白"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    for (const testsupport::PdfFont& font : testsupport::PdfFonts(request.output)) EXPECT_TRUE(font.embedded);
    EXPECT_TRUE(testsupport::PdfPageToPng(request.output, 1, 60, testsupport::OutputPath("batch_print_ja_p1")));
}

TEST_F(BatchPrintPdf, PageListMeshSizeAndOptionsShapeThePrintout) {
    ZBatchChart chart;
    MakeChart(chart, 120, 40);
    ZBatchPrintRequest request;
    request.input = "tiny.sth";
    request.output = dir.file("some.pdf");
    request.paper = "A4";
    request.pages = "2";
    request.separateTable = true;
    std::string error;
    ASSERT_TRUE(PrintBatchChart(chart, request, "", error)) << error;
    EXPECT_EQ(testsupport::PdfPageCount(request.output), 1);
    EXPECT_NE(WithoutBlanks(testsupport::PdfText(request.output)).find("2/3"), std::string::npos);

    request.pages.clear();
    request.landscape = true;
    request.meshSize = 2.0;
    request.separateTable = false;
    ASSERT_TRUE(PrintBatchChart(chart, request, "", error)) << error;
    EXPECT_EQ(testsupport::PdfPageCount(request.output), 1);  // 120 cells across a landscape A4 at 2 mm
}

TEST_F(BatchPrintPdf, BadInputGivesAReasonAndKeepsTheOldFile) {
    ZBatchChart chart;
    MakeChart(chart, 500, 500);
    ZBatchPrintRequest request;
    request.input = "big.sth";
    request.output = dir.file("kept.pdf");
    testsupport::WriteFileBytes(request.output, {'o', 'l', 'd'});
    std::string error;

    request.meshSize = 30;  // 500 cells of 30 mm: far more than 19 pages across
    EXPECT_FALSE(PrintBatchChart(chart, request, "", error));
    EXPECT_EQ(error, "cannot print chart 'big.sth': the chart does not fit on the pages of LETTER at mesh size "
                     "30.00 mm; choose a smaller --mesh-size or larger paper");

    request.meshSize = 2.6;
    request.pages = "900";
    EXPECT_FALSE(PrintBatchChart(chart, request, "", error));
    EXPECT_NE(error.find("the page list '900' names no page from 1 to "), std::string::npos) << error;
    EXPECT_EQ(testsupport::ReadFileBytes(request.output), (std::vector<unsigned char>{'o', 'l', 'd'}));

    request.pages.clear();
    request.output = dir.file("no/such/folder/x.pdf");
    EXPECT_FALSE(PrintBatchChart(chart, request, "", error));
    EXPECT_EQ(error, "cannot write PDF '" + request.output + "'");
    EXPECT_FALSE(fs::exists(request.output + ".part"));
}

// The program itself with no display: a PDF made, help, a wrong option.
TEST(BatchPrintProgram, RunsWithoutADisplay) {
    const std::string program = std::string(CROSSLOOM_BINARY_DIR) + "/crossloom";
    if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
    ScratchDir dir;
    const std::string chartPath = dir.file("tiny.sth");
    {
        ZBatchChart c;
        MakeChart(c, 30, 20);
        ASSERT_TRUE(SaveChart(c.doc, chartPath).Ok());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    environment.insert("LANG", "C");
    const auto run = [&](const QStringList& args, int& exitCode, std::string& err) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(program), args);
        EXPECT_TRUE(process.waitForFinished(120000));
        exitCode = process.exitCode();
        err = process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    };
    int exitCode = -1;
    std::string err;
    const std::string pdf = dir.file("tiny.pdf");
    run({"--batch", "print", QString::fromStdString(chartPath), QString::fromStdString(pdf), "--fill", "--paper",
         "A5"},
        exitCode, err);
    EXPECT_EQ(exitCode, 0) << err;
    EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
    EXPECT_NE(testsupport::PdfText(pdf).find("Tiny"), std::string::npos);
    const std::string help = run({"--batch", "--help"}, exitCode, err);
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(help.find("crossloom --batch print IN.sth OUT.pdf"), std::string::npos);
    run({"--batch", "print", QString::fromStdString(chartPath), QString::fromStdString(pdf), "--paper", "A9"},
        exitCode, err);
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(err, "crossloom: unknown paper 'A9' (A4, Letter, Legal, A3, A5, B4 or B5)\n");
}

}  // namespace

namespace {

// The Skeins option adds each thread's skeins to buy to its colour table row; without it the
// table is as it always was.
TEST_F(BatchPrintPdf, SkeinsOptionAddsTheSkeinsToBuyToTheColourTable) {
    ZBatchChart chart;
    MakeChart(chart, 120, 40);  // 1200 full crosses a thread on linen of 14 threads an inch, over two
    ZBatchPrintRequest request;
    request.input = "tiny.sth";
    request.output = dir.file("plain.pdf");
    request.paper = "A4";
    std::string error;
    ASSERT_TRUE(PrintBatchChart(chart, request, "", error)) << error;
    EXPECT_EQ(WithoutBlanks(testsupport::PdfText(request.output)).find("ct)2sk"), std::string::npos);

    request.output = dir.file("skeins.pdf");
    request.skeins = true;
    ASSERT_TRUE(PrintBatchChart(chart, request, "", error)) << error;
    const std::string packed = WithoutBlanks(testsupport::PdfText(request.output));
    size_t rows = 0;
    // 7 stitches an inch with two strands: a little over one skein a thread, so two to buy.
    for (size_t at = packed.find("(1200ct)2sk"); at != std::string::npos; at = packed.find("(1200ct)2sk", at + 1))
        ++rows;
    EXPECT_EQ(rows, 3u) << packed;
}

}  // namespace

namespace {

// A title written on a Japanese system prints as Japanese in the English interface too.
TEST_F(BatchPrintPdf, TextsPrintInTheCodePageTheChartWasWrittenIn) {
    ZBatchChart chart;
    MakeChart(chart, 20, 20);
    chart.doc.Info().title = "\x82\xd0\x82\xdc\x82\xed\x82\xe8";  // "ひまわり" in code page 932
    chart.doc.SetTextCodePage(932);
    ZBatchPrintRequest request;
    request.input = "sun.sth";
    request.output = dir.file("sun.pdf");
    std::string error;
    ASSERT_TRUE(PrintBatchChart(chart, request, "", error)) << error;
    EXPECT_NE(testsupport::PdfText(request.output).find("ひまわり"), std::string::npos);
}

}  // namespace
