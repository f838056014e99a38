// The arguments of `crossloom --batch print` and the run around loading, without drawing.
#include "app/zbatch_print.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_paths.h"

namespace {

// Copies the C-string literals into the vector of std::string that the parsers and RunBatch take,
// so a test can pass a plain braced list.
std::vector<std::string> Args(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// One command line sets every option. The expected request is built field by field and compared
// whole, so a field the parser sets wrongly also fails the test. The paper name comes back
// upper-cased: "letter" is stored as "LETTER".
TEST(BatchPrintArguments, ReadsEveryOption) {
    ZBatchPrintRequest request;
    std::string error;
    ASSERT_TRUE(ParseBatchPrintArguments(Args({"print", "in.sth", "out.pdf", "--paper", "letter", "--landscape",
                                               "--mesh-size=3.5", "--pages", "1-3,5", "--fill", "--no-mark",
                                               "--no-mesh", "--finished-image", "--separate-table",
                                               "--beads-table"}),
                                         request, error))
        << error;
    ZBatchPrintRequest want;
    want.input = "in.sth";
    want.output = "out.pdf";
    want.paper = "LETTER";
    want.landscape = true;
    want.meshSize = 3.5;
    want.pages = "1-3,5";
    want.fill = want.finishedImage = want.separateTable = want.beadsTable = true;
    want.mark = want.mesh = false;
    EXPECT_EQ(request, want);

    // Parsing again into the same request with no options shows that the defaults overwrite the
    // earlier values: an empty paper, mesh size 2.6, mark and mesh on, and fill off.
    ASSERT_TRUE(ParseBatchPrintArguments(Args({"print", "a.sth", "b.pdf"}), request, error));
    EXPECT_EQ(request.paper, "");  // the language's paper
    EXPECT_EQ(request.meshSize, 2.6);
    EXPECT_TRUE(request.mark);
    EXPECT_TRUE(request.mesh);
    EXPECT_FALSE(request.fill);
}

// One refused command line paired with the text its error message must begin with.
struct BadRow {
    std::vector<std::string> args;
    const char* error;
};

TEST(BatchPrintArguments, RefusesWrongCommandLinesWithOneLine) {
    const std::string usage = kBatchPrintUsage;
    const BadRow rows[] = {
        {{"print", "a.sth"}, "missing arguments; usage: "},
        {{"print", "a.sth", "b.pdf", "c.pdf"}, "too many arguments; usage: "},
        {{"print", "a.sth", "b.pdf", "--paper", "A7"}, "unknown paper 'A7' (A4, Letter, Legal, A3, A5, B4 or B5)"},
        {{"print", "a.sth", "b.pdf", "--paper"}, "--paper needs a value; usage: "},
        {{"print", "a.sth", "b.pdf", "--mesh-size", "0"}, "invalid mesh size '0' (millimetres from 0.1 to 30)"},
        {{"print", "a.sth", "b.pdf", "--mesh-size", "2,6"}, "invalid mesh size '2,6' (millimetres from 0.1 to 30)"},
        {{"print", "a.sth", "b.pdf", "--mesh-size", "31"}, "invalid mesh size '31' (millimetres from 0.1 to 30)"},
        {{"print", "a.sth", "b.pdf", "--pages", "two"},
         "invalid page list 'two' (page numbers and ranges separated by commas, for example 1-3,5)"},
        {{"print", "a.sth", "b.pdf", "--pages", " "},
         "invalid page list ' ' (page numbers and ranges separated by commas, for example 1-3,5)"},
        {{"print", "a.sth", "b.pdf", "--paper", "A4", "--paper", "A3"}, "--paper given twice"},
        {{"print", "a.sth", "b.pdf", "--mag", "2"}, "unknown option '--mag' for print; usage: "},
        {{"print", "a.sth", "b.pdf", "--fill=1"}, "unknown option '--fill=1' for print; usage: "},
    };
    // Each row gets a fresh request and error string, so nothing left over from one row can pass
    // or fail the next.
    for (const BadRow& row : rows) {
        ZBatchPrintRequest request;
        std::string error;
        EXPECT_FALSE(ParseBatchPrintArguments(row.args, request, error)) << row.error;
        // rfind starting at position 0 can only match at the very start, so this checks that the
        // message begins with the row's text.
        EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
        // For rows whose text ends in "usage: ", the full usage string must follow it, checked by
        // comparing the tail of the message.
        if (std::string(row.error).find("usage: ") != std::string::npos) {
            EXPECT_EQ(error.substr(error.size() - usage.size()), usage);
        }
    }
}

// Three outcomes are checked in order. A usage error exits with kBatchExitUsage. A valid print
// command with no pdfPrinter installed fails with one line. With a printer installed, a missing
// input fails while loading and never reaches the printer, and nothing is written to out.
TEST(BatchPrint, ExitCodesAndErrorLines) {
    testsupport::ScratchDir dir;
    ZBatchEnvironment environment;
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(Args({"print", "a.sth"}), environment, out, err), kBatchExitUsage);
    EXPECT_EQ(err.str().rfind("crossloom: missing arguments; usage: crossloom --batch print", 0), 0u);
    // Clearing err between runs lets each check see only that run's line.
    err.str("");
    EXPECT_EQ(RunBatch(Args({"print", "a.sth", "b.pdf"}), environment, out, err), kBatchExitFailed);
    EXPECT_EQ(err.str(), "crossloom: print is not available in this program\n");
    err.str("");
    bool called = false;
    // The stub records that it ran and reports success. If called is still false afterwards, the
    // chart is loaded before printing and a load failure stops the run.
    environment.pdfPrinter = [&](ZBatchChart&, const ZBatchPrintRequest&, std::string&) { return called = true; };
    const std::string missing = dir.file("missing.sth");
    EXPECT_EQ(RunBatch({"print", missing, dir.file("b.pdf")}, environment, out, err), kBatchExitFailed);
    EXPECT_EQ(err.str().rfind("crossloom: cannot read chart '" + missing + "'", 0), 0u) << err.str();
    EXPECT_FALSE(called);
    EXPECT_TRUE(out.str().empty());
}

// --help writes to out, not err, and exits with kBatchExitOk. Its text must contain the info usage
// line and the whole print usage.
TEST(BatchPrint, HelpListsEveryCommand) {
    ZBatchEnvironment environment;
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(Args({"--help"}), environment, out, err), kBatchExitOk);
    EXPECT_NE(out.str().find("crossloom --batch info FILE.sth"), std::string::npos);
    EXPECT_NE(out.str().find(kBatchPrintUsage), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

}  // namespace
