// PDF charts for stitching apps, read back the way such an app reads them: the text of every
// page with its positions (pdftotext -bbox) must rebuild the chart's grid of marks, the key must
// list each mark's character beside its thread code, and every font must be embedded (pdffonts).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "document/zcell.h"
#include "lib/qt/zqtmarkfont.h"
#include "lib/zlanguage.h"
#include "palette/zglyphfont.h"
#include "palette/zmarktable.h"
#include "print/qt/zqtprinterdevice.h"
#include "print/zprinter.h"
#include "print/zprintmarkchar.h"
#include "print/zprintrun.h"
#include "print/zprintsth.h"
#include "test_paths.h"
#include "document/zchart.h"
#include "document/zplaneset.h"

namespace {

// Fills the planes at creation and clears cell (5,3) before its petite stitches are added, so
// cells left at this colour carry no thread.
constexpr ZColour kCloth = 0xFFFFFF;

// The threads of the chart: marks of every kind.
struct Thread {
    // Colour and mark go into the mark table at the thread's position plus one. The code is what
    // the key prints and what the key test looks for beside the mark.
    ZColour colour;
    ZMark mark;
    const char* code;
};
// Position i here becomes mark table slot i + 1, and the pattern writes slot t + 1 for thread t.
const Thread kThreads[] = {
    {0x2030C0, ZMark{0x2023, kMarkKindGlyph}, "321"},    // plus
    {0xC08020, ZMark{0x2026, kMarkKindGlyph}, "797"},    // E
    {0x20A020, ZMark{0x2044, kMarkKindGlyph}, "700"},    // triangle pointing left
    {0x9090F0, ZMark{'a', kMarkKindSymbol}, "3716"},     // alpha
    {0x404040, ZMark{0xA8, kMarkKindSymbol}, "413"},     // diamond suit
    {0x00D0F0, ZMark{'a', kMarkKindText}, "444"},        // the letter a
    {0xF0F0A0, ZMark{0xA7, kMarkKindText}, "3823"},      // section sign
    {0x7000A0, ZMark{0x266A, kMarkKindUnicode}, "550"},  // quaver
    {0x30C0C0, ZMark{0x207B, kMarkKindGlyph}, "3845"},   // three dots, two above one
};
// Count taken from the array, so adding a thread also changes the pattern's modulus below.
constexpr int kThreadCount = int(std::size(kThreads));

// A chart of 60 x 30 cells: cells carry the threads in a pattern with bare cells between, one
// cell has two petite stitches of different threads and one is split into two colours, so they
// show no mark.
struct AppsChart {
    // Declared first because the references below are bound from it, and members initialise in
    // declaration order.
    ZChart doc;
    ZPlaneSet& planes = doc.Planes();
    ZMarkTable& marks = doc.Threads().Slots();
    ZPrintExtras extras;
    // Counts are in cells; the planes hold quarters, two by two per cell, so they are twice as
    // wide and high.
    static constexpr int kAcross = 60, kDown = 30;

    AppsChart() {
        // 120 x 60 quarters for 60 x 30 cells.
        planes.Create(kAcross * 2, kDown * 2, kCloth);
        // Fills slots 1 to 9 with the nine threads.
        for (int i = 0; i < kThreadCount; ++i) marks.SetEntry(i + 1, kThreads[i].colour, kThreads[i].mark);
        for (int r = 0; r < kDown; ++r)
            for (int c = 0; c < kAcross; ++c) {
                // t runs from 0 to 10, and values 9 and 10 leave the cell bare. For example, (0,0)
                // gives t = 0, which is thread 0; (1,0) gives 3; (3,0) gives 9, so that cell stays
                // bare.
                const int t = (c * 3 + r * 5 + c * r) % (kThreadCount + 2);
                if (t < kThreadCount)
                    WriteCell(planes, c, r, ZQuarter{kThreads[t].colour, uint8_t(t + 1), 0});
            }
        // Clears the patterned cell so that only the two petite quarters below carry thread.
        WriteCell(planes, 5, 3, ZQuarter{kCloth, 0, 0});
        // Petite stitches of threads 0 and 1 in diagonally opposite quarters, (0,0) and (1,1).
        WriteQuarter(planes, 5, 3, 0, 0, ZQuarter{kThreads[0].colour, 1, kPartialPetite});
        WriteQuarter(planes, 5, 3, 1, 1, ZQuarter{kThreads[1].colour, 2, kPartialPetite});
        // The pattern gives (7,4) t = (21 + 20 + 28) % 11 = 3. Overwriting one quarter with thread
        // 2 leaves the cell with two colours.
        WriteQuarter(planes, 7, 4, 1, 0, ZQuarter{kThreads[2].colour, 3, 0});
        doc.Info().title = "Garden";
        extras.colourCount = kThreadCount;
        extras.paletteName = "DMC";
        extras.cloth = ZPrintSthCloth{14, 0, true, 1, kAcross, kDown};
        extras.clothName = "Aida";
        extras.clothColourName = "White";
        // A header row, then one row per thread with count 10, its mark and its code; the key test
        // reads these codes back.
        extras.countTable.push_back(ZStitch_ColTable_Item::Header(0));
        for (const Thread& t : kThreads)
            extras.countTable.push_back(
                ZStitch_ColTable_Item::Thread(0, t.colour, 10, t.mark, t.code, ZLinePattern{}));
    }

    // The character a cell must carry, or an empty text for none.
    std::u32string Expected(int c, int r) const {
        // Quarter q sits at column q & 1 and row q >> 1 within the cell.
        ZCellValues values;
        for (int q = 0; q < 4; ++q) values.quarters[q] = ReadQuarter(planes, c, r, q & 1, q >> 1);
        // ShowsMark decides whether the cell prints a mark; the mark is then taken from quarter
        // 0's slot.
        if (!values.ShowsMark()) return U"";
        ZMarkCharacter ch;
        // A mark with no character mapping expects an empty cell.
        if (!MarkCharacter(marks.MarkOf(values.quarters[0].colourIndex), ch)) return U"";
        std::u32string text;
        // Each UTF-16 unit is widened to one char32_t, for comparison with DecodeUtf8's output.
        for (char16_t u : ch.text) text += char32_t(u);
        return text;
    }
};

// Collects the whole standard output of a shell command through a pipe. It returns an empty string
// if the pipe cannot be opened, and standard error is captured only where the command redirects
// it.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

bool HaveTool(const char* name) {
    // The shell's command -v exits with 0 only when the name resolves; its output is discarded.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte sets how many continuation bytes follow. Each continuation byte adds six
        // bits: EE 80 A3 gives 0xE, then 0x380, then 0xE023. A sequence cut short at the end of
        // the string stops early.
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out += cp;
        i += size_t(extra) + 1;
    }
    return out;
}

// Turns pdftotext's XML entities back into characters.
std::string Unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::strlen(from), to);
    return s;
}

// One character read back: where its centre lies on the page, in points.
struct ReadChar {
    // The point is a centre in points; y grows downward, as in pdftotext's boxes.
    char32_t cp;
    double x, y;
};
struct ReadWord {
    std::string text;  // UTF-8
    double xMin, yMin, xMax, yMax;
};

// The words of every page of `pdftotext -bbox`.
std::vector<std::vector<ReadWord>> ReadWords(const std::string& pdf) {
    // "-" sends the output to standard output, and errors are discarded; the path is quoted for
    // the shell.
    const std::string html = RunCommand("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    std::vector<std::vector<ReadWord>> pages;
    size_t at = 0;
    // Visits every '<'. A page tag opens a new page list, and words before the first page are
    // ignored.
    while ((at = html.find('<', at)) != std::string::npos) {
        if (html.compare(at, 6, "<page ") == 0) {
            pages.emplace_back();
        } else if (html.compare(at, 6, "<word ") == 0 && !pages.empty()) {
            ReadWord w{};
            // Reads the attributes in the order pdftotext writes them; on a mismatch the fields
            // keep the zeros from w{}.
            std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                        &w.xMin, &w.yMin, &w.xMax, &w.yMax);
            // The word's text lies between the tag's '>' and "</word>".
            const size_t open = html.find('>', at) + 1;
            const size_t close = html.find("</word>", open);
            w.text = Unescape(html.substr(open, close - open));
            pages.back().push_back(w);
        }
        // Steps past this '<' so that the next search moves on.
        ++at;
    }
    return pages;
}

// The characters of the words, each word's box shared evenly among its characters (words of
// several characters arise where marks stand close together).
std::vector<ReadChar> Characters(const std::vector<ReadWord>& words) {
    std::vector<ReadChar> chars;
    for (const ReadWord& w : words) {
        const std::u32string text = DecodeUtf8(w.text);
        // Each character gets an equal slice of the box. A word "ab" from x 100 to 120 gives
        // centres at 105 and 115, both at the box's middle height.
        for (size_t i = 0; i < text.size(); ++i)
            chars.push_back(ReadChar{text[i], w.xMin + (i + 0.5) * (w.xMax - w.xMin) / double(text.size()),
                                     (w.yMin + w.yMax) / 2});
    }
    return chars;
}

double PointsOf(double hundredthsMm) {
    // 72 points and 2540 hundredths of a millimetre per inch, so 500 (5 mm) becomes about 14.17
    // points.
    return hundredthsMm * 72.0 / 2540.0;
}

// Prints a chart to a PDF in its constructor. The test reads the file and the composer's layout
// after construction.
struct PrintedPdf {
    ZQtPrinterDevice device;
    // The printer holds the device, which must therefore be declared before it.
    ZPrinter printer{device, kLangEnglish};
    ZChartPrintout composer;
    ZPrintRequest request;
    std::string path;

    PrintedPdf(const AppsChart& chart, unsigned options, const std::string& name) {
        path = testsupport::OutputPath(name);
        device.SetPdfOutputFile(path);
        EXPECT_TRUE(printer.SetPaper("A4", "P"));
        EXPECT_TRUE(printer.Open(ZQtPrinterDevice::kPdfPrinterName));
        composer.Bind(&chart.doc, &chart.extras);
        // Clears every bit of the mask first, so only the requested options are active.
        composer.SetOption(0xFFFF, false);
        composer.SetOption(options, true);
        composer.SetMeshSize(5.0);
        request.body = &composer;
        request.printer = &printer;
        request.margins = ZPrintMargins{1500, 1500, 1500, 2000};
        // Counting pages fills totalPages and the composer's layout before the job runs.
        EXPECT_TRUE(CountPrintPages(request));
        EXPECT_TRUE(RunPrintJob(request).complete);
        printer.Close();
    }
};

// The parameter is the language the print is made in.
class PrintForApps : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        SetLanguage(GetParam());
        SetMarkFontFolder(CROSSLOOM_BINARY_DIR);
        // Loads the mark font from the build folder before the tools are checked.
        ASSERT_TRUE(LoadMarkFont()) << "the mark font is built beside the program";
        if (!HaveTool("pdftotext") || !HaveTool("pdffonts")) GTEST_SKIP() << "poppler-utils not installed";
    }
    // Resets the language so later tests start from the default.
    void TearDown() override { ResetLanguageForTests(); }
};

}  // namespace

TEST_P(PrintForApps, TextOfTheChartPagesRebuildsTheMarkGrid) {
    AppsChart chart;
    const std::string name = GetParam() == kLangJapanese ? "apps_chart_jpn.pdf" : "apps_chart_eng.pdf";
    PrintedPdf pdf(chart, kPrintOptForApps | kPrintOptMark | kPrintOptMesh | kPrintOptPageOverlap,
                   name);
    const ZPrintSthLayout& layout = pdf.composer.Layout();
    ASSERT_EQ(layout.pagesAcross, 2);  // 34 new cells a page at 5 mm: the overlap is used
    ASSERT_EQ(layout.overlapPixels, kPrintSthOverlapPixels);

    const std::vector<std::vector<ReadWord>> pages = ReadWords(pdf.path);
    // pdftotext must report exactly as many pages as the print run counted.
    ASSERT_EQ(int(pages.size()), pdf.request.totalPages);
    const double cell = PointsOf(500);  // 5 mm
    std::map<std::pair<int, int>, std::u32string> found;
    int repeatsSeen = 0;
    for (int page = layout.firstChartPage; page <= layout.lastChartPage; ++page) {
        // The part is in quarters, so it is halved below to get cells.
        const ZRect part = PrintSthChartPart(layout, page, chart.planes.Width(), chart.planes.Height());
        const ZPoint origin = pdf.composer.ChartPartOrigin(pdf.printer.Geometry(), pdf.request.margins, page);
        const double left = PointsOf(origin.x), top = PointsOf(origin.y);
        const int columns = part.Width() / 2, rows = part.Height() / 2;
        std::map<std::pair<int, int>, std::u32string> onPage;
        for (const ReadChar& ch : Characters(pages[size_t(page - 1)])) {
            // Cell coordinates relative to the part's top-left corner. A character 21.3 points
            // right of left gives fx ≈ 1.5, which is column 1, centred.
            const double fx = (ch.x - left) / cell, fy = (ch.y - top) / cell;
            if (fx < 0 || fy < 0 || fx >= columns || fy >= rows) continue;  // numbers, header, footer
            // Centred: the character's centre lies near its cell's centre.
            EXPECT_NEAR(fx - std::floor(fx), 0.5, 0.2) << "page " << page;
            EXPECT_NEAR(fy - std::floor(fy), 0.5, 0.2) << "page " << page;
            // Characters falling in the same cell are joined, so any stray extra character breaks
            // the comparison below.
            onPage[{part.left / 2 + int(fx), part.top / 2 + int(fy)}] += ch.cp;
        }
        // The part's right and bottom edges are inclusive.
        for (int r = part.top / 2; r <= part.bottom / 2; ++r)
            for (int c = part.left / 2; c <= part.right / 2; ++c) {
                const auto it = onPage.find({c, r});
                const std::u32string got = it == onPage.end() ? U"" : it->second;
                ASSERT_EQ(got, chart.Expected(c, r)) << "cell " << c << "," << r << " page " << page;
                // Columns printed again on the next page because of the overlap must read the same
                // there.
                if (found.count({c, r})) {
                    ++repeatsSeen;
                    EXPECT_EQ(found[std::make_pair(c, r)], got);
                }
                found[{c, r}] = got;
            }
    }
    EXPECT_EQ(repeatsSeen, 2 * AppsChart::kDown);  // two columns shown on both pages
    // Every cell of the chart was read at least once.
    ASSERT_EQ(int(found.size()), AppsChart::kAcross * AppsChart::kDown);

    // The characters of the mark font name their glyphs.
    int glyphCells = 0;
    for (const auto& [cellAt, text] : found) {
        // Only single characters in the block U+E000 to U+E0FF count as mark font glyphs.
        if (text.size() != 1 || (text[0] & 0xFF00) != 0xE000) continue;
        const ZQuarter q = ReadQuarter(chart.planes, cellAt.first, cellAt.second, 0, 0);
        // The code point must map back to the glyph code of the mark in the cell's slot.
        EXPECT_EQ(GlyphCodeOfFontCodePoint(text[0]), chart.marks.MarkOf(q.colourIndex).code);
        ++glyphCells;
    }
    EXPECT_GT(glyphCells, 100);
    EXPECT_EQ(found[std::make_pair(5, 3)], U"");  // petite stitches keep their figures
    EXPECT_EQ(found[std::make_pair(7, 4)], U"");  // a cell of two colours shows no mark
    // The pattern puts thread 0, glyph mark 0x2023, on cell (0,0), and it reads back as U+E023.
    EXPECT_EQ(found[std::make_pair(0, 0)], U"\uE023");
}

TEST_P(PrintForApps, KeyListsEveryMarkBesideItsThreadCode) {
    AppsChart chart;
    // Names for two codes and none for the rest. The second name is long enough to be cut.
    chart.extras.threadName = [](const std::string& code) {
        return code == "321"   ? std::string("Red")
               : code == "797" ? std::string("Very Dark Royal Blue Ocean")
                               : "";
    };
    PrintedPdf pdf(chart, kPrintOptForApps | kPrintOptMark | kPrintOptMesh | kPrintOptSeparateTable,
                   GetParam() == kLangJapanese ? "apps_key_jpn.pdf" : "apps_key_eng.pdf");
    const std::vector<std::vector<ReadWord>> pages = ReadWords(pdf.path);
    const int tablePage = pdf.composer.Layout().tablePage;
    ASSERT_LE(tablePage, int(pages.size()));
    const std::vector<ReadWord>& words = pages[size_t(tablePage - 1)];
    const std::vector<ReadChar> chars = Characters(words);
    // For each thread, its mark character must appear with a word equal to its code on the same
    // line (within 3 points of height) and to its right.
    for (const Thread& t : kThreads) {
        ZMarkCharacter expected;
        ASSERT_TRUE(MarkCharacter(t.mark, expected));
        // Only the first UTF-16 unit is looked for.
        const char32_t cp = char32_t(expected.text[0]);
        bool beside = false;
        for (const ReadChar& ch : chars) {
            if (ch.cp != cp) continue;
            for (const ReadWord& w : words)
                if (w.text == t.code && std::abs((w.yMin + w.yMax) / 2 - ch.y) < 3 && w.xMin > ch.x)
                    beside = true;
        }
        EXPECT_TRUE(beside) << "thread " << t.code;
    }
    // Names follow on the code's line; a long one is cut to the table column.
    const auto lineOf = [&](const std::string& text) {
        for (const ReadWord& w : words)
            if (w.text == text) return (w.yMin + w.yMax) / 2;
        return -1.0;
    };
    const double red = lineOf("321"), blue = lineOf("797");
    ASSERT_GT(red, 0);
    ASSERT_GT(blue, 0);
    EXPECT_NEAR(lineOf("Red"), red, 3);
    // Only the first word of the long name is checked against the code's line.
    EXPECT_NEAR(lineOf("Very"), blue, 3);
    bool cut = false;
    // The search string is the UTF-8 form of U+2026.
    for (const ReadWord& w : words) cut = cut || w.text.find("\u2026") != std::string::npos;
    EXPECT_TRUE(cut) << "the long name ends in an ellipsis";
    // The name's last word is cut away.
    EXPECT_LT(lineOf("Ocean"), 0);
}

TEST_P(PrintForApps, EveryFontIsEmbedded) {
    AppsChart chart;
    PrintedPdf pdf(chart, kPrintOptForApps | kPrintOptMark | kPrintOptMesh,
                   GetParam() == kLangJapanese ? "apps_fonts_jpn.pdf" : "apps_fonts_eng.pdf");
    // Standard error is merged so that failures show pdffonts' messages.
    const std::string list = RunCommand("pdffonts '" + pdf.path + "' 2>&1");
    std::vector<std::string> lines;
    // Splits on newlines, keeping a last line that has no newline after it.
    for (size_t start = 0, end; start < list.size(); start = end + 1) {
        end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        lines.push_back(list.substr(start, end - start));
    }
    ASSERT_GT(lines.size(), 2u) << list;
    ASSERT_EQ(lines[1].rfind("-----", 0), 0u) << list;
    bool markFont = false, unicodeFont = false;
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Columns: name, type (one or two words), encoding, emb, sub, uni, object, generation.
        char name[256], rest[512];
        // The font name is the first token, and the remaining columns go into rest.
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%255s %511[^\n]", name, rest), 2) << lines[i];
        const std::string row = rest;
        // The encoding Identity-H must be followed by "yes" in the embedded column.
        EXPECT_NE(row.find("Identity-H       yes"), std::string::npos) << "not embedded: " << lines[i];
        markFont = markFont || std::string(name).find("CrossloomMarks") != std::string::npos;
        unicodeFont = unicodeFont || std::string(name).find("DejaVuSans") != std::string::npos;
    }
    EXPECT_TRUE(markFont) << list;
    EXPECT_TRUE(unicodeFont) << list;
}

TEST_P(PrintForApps, PaperPrintoutKeepsItsFiguresWithoutTheOption) {
    // Without the option the marks stay figures: no character of the mark font on the chart.
    AppsChart chart;
    PrintedPdf pdf(chart, kPrintOptMark | kPrintOptMesh,
                   GetParam() == kLangJapanese ? "paper_chart_jpn.pdf" : "paper_chart_eng.pdf");
    const std::vector<std::vector<ReadWord>> pages = ReadWords(pdf.path);
    ASSERT_FALSE(pages.empty());
    // Only the first page is checked: none of its characters may lie in the mark font's block.
    for (const ReadChar& ch : Characters(pages[0])) EXPECT_NE(ch.cp & 0xFF00, 0xE000u);
}

// Names the two instances by language instead of by number.
INSTANTIATE_TEST_SUITE_P(Languages, PrintForApps, ::testing::Values(kLangEnglish, kLangJapanese),
                         [](const auto& info) {
                             return info.param == kLangJapanese ? "Japanese" : "English";
                         });
