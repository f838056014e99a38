/*
 * Checks the print-job driver: parsing a page list into ranges, counting pages through a composer,
 * running a job against a fake device, and drawing one page for a preview. LoggingBody answers
 * each request kind the driver sends and logs every begin and draw call, so tests compare the
 * exact order of page work. RunFixture opens the printer, counts pages once (2 across by 3 down,
 * six pages) and clears the device's call log, so each job test sees only the calls RunPrintJob
 * makes. Failures are injected through the fake device's call counters and the body's
 * refuseDrawOf.
 */
#include "print/zprintrun.h"

#include <gtest/gtest.h>

#include "fake_printer_device.h"
#include "lib/zlanguage.h"
#include "print/zprinter.h"

namespace {

TEST(PageList, Parsing) {
    using Items = std::vector<ZPageListItem>;
    const struct {
        const char* list;
        int total;
        Items expected;
    } rows[] = {
        {"", 4, {{1, 4, true}}},
        {"5-2", 9, {{2, 5, true}}},
        {"-3", 9, {{1, 3, true}}},
        {"7-", 9, {{7, 9, true}}},
        {"0,99", 9, {}},
        {"1-3,5", 9, {{1, 3, true}, {5, 5, false}}},
        {"3-20", 9, {{3, 9, true}}},
        {"0-0", 9, {{1, 1, true}}},
        {"-", 9, {{1, 9, true}}},
        {"x,2,,b-c", 9, {{2, 2, false}, {1, 1, true}}},
        {" 4 , 6", 9, {{4, 4, false}, {6, 6, false}}},
        {"2x", 9, {{2, 2, false}}},
        {"99999999999-3", 9, {{3, 9, true}}},
        {"1-3", 0, {}},
        {"", 0, {}},
    };
    for (const auto& row : rows) EXPECT_EQ(ParsePageList(row.list, row.total), row.expected) << row.list;
}

// A composer of `across` x `down` pages (or a fixed total) that logs what it is asked.
class LoggingBody : public ZPrintBody {
public:
    // With total left at 0 the count falls back to 2 x 3 = 6 pages, as CountPages shows.
    int across = 2, down = 3, total = 0;
    // The default 0 refuses nothing, since pages are numbered from 1.
    int refuseDrawOf = 0;  // page whose drawing fails
    std::vector<std::string> log;

    bool Print(ZPrintRequest& request) override {
        switch (request.kind) {
            case kPrintCountPages:
                request.pagesAcross = across;
                request.pagesDown = down;
                request.totalPages = total;
                return true;
            case kPrintBeginPage:
                log.push_back("begin " + std::to_string(request.page));
                return true;
            case kPrintDrawPreview:
            case kPrintDrawPrinter:
                log.push_back((request.kind == kPrintDrawPrinter ? "print " : "preview ") +
                              std::to_string(request.page) + (request.surface ? "" : " nosurface"));
                // Returning false here is what stops RunPrintJob in the refused-drawing row of
                // FailedPages.
                return request.page != refuseDrawOf;
            default:
                // Any other request kind is answered with false.
                return false;
        }
    }
};

TEST(PrintRequest, Defaults) {
    const ZPrintRequest request;
    EXPECT_EQ(request.kind, 0);
    EXPECT_EQ(request.magnification, 100);
    EXPECT_EQ(request.documentName, "ZTK_PRINT");
    EXPECT_EQ(request.page, 1);
    EXPECT_EQ(request.pagesAcross, 1);
    EXPECT_EQ(request.pagesDown, 1);
    EXPECT_EQ(request.totalPages, 0);
    EXPECT_EQ(request.errorCode, 0);
}

TEST(PrintRequest, CountPages) {
    LoggingBody body;
    ZPrintRequest request;
    request.body = &body;
    ASSERT_TRUE(CountPrintPages(request));
    EXPECT_EQ(request.totalPages, 6);
    // A positive total from the body replaces across x down; 0 and -1 both fall back to 2 x 3 = 6.
    body.total = 8;
    ASSERT_TRUE(CountPrintPages(request));
    EXPECT_EQ(request.totalPages, 8);
    body.total = -1;
    ASSERT_TRUE(CountPrintPages(request));
    EXPECT_EQ(request.totalPages, 6);
    // Without a body there is nothing to ask, so counting fails.
    ZPrintRequest empty;
    EXPECT_FALSE(CountPrintPages(empty));
}

struct RunFixture {
    FakePrinterDevice device;
    ZPrinter printer{device, kLangEnglish};
    LoggingBody body;
    ZPrintRequest request;
    int surfaceToken = 0;

    RunFixture() {
        // The int's address gives the device a non-null page surface, so the body logs its draws
        // without the nosurface suffix.
        device.pageSurface = reinterpret_cast<ZDrawSurface*>(&surfaceToken);
        request.body = &body;
        request.printer = &printer;
        EXPECT_TRUE(printer.Open("Office"));
        EXPECT_TRUE(CountPrintPages(request));
        // Clearing after Open and the count leaves only the job's own calls, so front() is the
        // startdoc.
        device.calls.clear();
    }
};

using Log = std::vector<std::string>;

TEST(PrintRun, PrintsTheListedPagesInOrder) {
    RunFixture f;
    // With six pages, "5-4" is printed as 4 then 5, 2 follows in list order, and 9 lies beyond the
    // last page and is dropped: three pages, each begun before it is drawn.
    f.request.pageList = "5-4,2,9";
    const ZPrintRunResult result = RunPrintJob(f.request);
    EXPECT_EQ(result.pagesPrinted, 3);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(f.request.errorCode, 0);
    EXPECT_EQ(f.body.log, (Log{"begin 4", "print 4", "begin 5", "print 5", "begin 2", "print 2"}));
    EXPECT_EQ(f.device.calls.front(), "startdoc ZTK_PRINT");
    EXPECT_EQ(f.device.calls.back(), "enddoc");
    EXPECT_EQ(f.device.startPageCalls, 3);
    EXPECT_EQ(f.device.endPageCalls, 3);
}

TEST(PrintRun, EmptyListPrintsEveryPage) {
    RunFixture f;
    f.request.documentName = "Crossloom";
    EXPECT_EQ(RunPrintJob(f.request).pagesPrinted, 6);
    EXPECT_EQ(f.device.calls.front(), "startdoc Crossloom");
    // Six pages log two entries each, a begin and a print.
    EXPECT_EQ(f.body.log.size(), 12u);
}

TEST(PrintRun, DocumentThatCannotStart) {
    RunFixture f;
    f.device.startDocFails = true;
    const ZPrintRunResult result = RunPrintJob(f.request);
    // A document that fails to start sets error code 2, and the body is never asked to begin or
    // draw.
    EXPECT_EQ(f.request.errorCode, 2);
    EXPECT_EQ(result.pagesPrinted, 0);
    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(f.body.log.empty());
}

TEST(PrintRun, FailedPages) {
    // failStartPage and failEndPage give the number of the device call that fails, counting from
    // 1, while 0 fails none.
    const struct {
        const char* what;
        const char* list;
        int failStartPage, failEndPage, refuseDraw;
        Log expectedLog;
        int printed, errorCode;
    } rows[] = {
        {"a single page that cannot start ends the run", "2,3", 1, 0, 0, {"begin 2"}, 0, 3},
        {"inside a range it ends the range only",
         "1-3,5",
         2,
         0,
         0,
         {"begin 1", "print 1", "begin 2", "begin 5", "print 5"},
         2,
         3},
        {"a refused drawing ends the run", "1,2", 0, 0, 1, {"begin 1", "print 1"}, 0, 0},
        {"a page that cannot end", "1,2", 0, 1, 0, {"begin 1", "print 1"}, 0, 3},
    };
    // A failing page start or end sets error code 3 and that page is not counted. Inside a range
    // it abandons the rest of the range (page 3) and the job goes on with the next item, while a
    // single page ends the run. A refused drawing ends the run with code 0.
    for (const auto& row : rows) {
        RunFixture f;
        f.request.pageList = row.list;
        f.device.failStartPageCall = row.failStartPage;
        f.device.failEndPageCall = row.failEndPage;
        f.body.refuseDrawOf = row.refuseDraw;
        const ZPrintRunResult result = RunPrintJob(f.request);
        EXPECT_EQ(f.body.log, row.expectedLog) << row.what;
        EXPECT_EQ(result.pagesPrinted, row.printed) << row.what;
        EXPECT_FALSE(result.complete) << row.what;
        EXPECT_EQ(f.request.errorCode, row.errorCode) << row.what;
        // Every failure still leaves the job incomplete and closes the document with enddoc.
        EXPECT_EQ(f.device.calls.back(), "enddoc") << row.what;
    }
}

TEST(PrintRun, DrawPageForThePreview) {
    LoggingBody body;
    ZPrintRequest request;
    request.body = &body;
    int token = 0;
    ZDrawSurface& surface = *reinterpret_cast<ZDrawSurface*>(&token);
    // The last argument chooses the kind: false asks for a preview draw, true for a printer draw,
    // and the surface is stored in the request.
    EXPECT_TRUE(DrawPrintPage(request, 3, surface, false));
    EXPECT_EQ(request.kind, kPrintDrawPreview);
    EXPECT_EQ(request.surface, &surface);
    // The comma expression sets refuseDrawOf before the call, so the body refuses page 4 and
    // DrawPrintPage passes that false on.
    EXPECT_FALSE((body.refuseDrawOf = 4, DrawPrintPage(request, 4, surface, true)));
    EXPECT_EQ(body.log, (Log{"preview 3", "print 4"}));
}

}  // namespace
