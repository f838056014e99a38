/*
 * Drives a page composer through one shared ZPrintRequest: each entry point sets the request's
 * kind (and, for drawing, its page and surface) and then calls body->Print. ParsePageList turns
 * the typed page list into items, PageListCount sums their pages, and RunPrintJob walks them page
 * by page through PrintOnePage, which brackets each page between the printer's StartPage and
 * EndPage. The request carries state between these calls (kind, page, surface, errorCode), and
 * totalPages must already be set, usually by CountPrintPages, before RunPrintJob parses the list.
 */
#include "print/zprintrun.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "print/zprinter.h"

namespace {

// Reads leading decimal digits after optional blanks and a sign, ignoring what follows; no
// digits read as 0. Large values saturate instead of overflowing.
int ReadPageNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Clamping at every step keeps value * 10 + 9 inside long long, so "99999999999" reads as
        // INT_MAX and "-99999999999" as -INT_MAX.
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    }
    return int(negative ? -value : value);
}

}  // namespace

std::vector<ZPageListItem> ParsePageList(std::string_view list, int totalPages) {
    std::vector<ZPageListItem> items;
    if (totalPages < 1) return items;
    if (list.empty()) {
        items.push_back(ZPageListItem{1, totalPages, true});
        return items;
    }
    size_t start = 0;
    // "<=" lets a trailing comma yield one more empty item; it has no dash and reads as 0, so it
    // is dropped. For example, "1,3-" with 5 pages gives {1,1,false} and {3,5,true}.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        const std::string_view item = list.substr(start, comma - start);
        const size_t dash = item.find('-');
        if (dash != std::string_view::npos) {
            const std::string_view from = item.substr(0, dash);
            const std::string_view to = item.substr(dash + 1);
            // A lone "-" therefore means 1..total.
            int first = from.empty() ? 1 : ReadPageNumber(from);
            int last = to.empty() ? totalPages : ReadPageNumber(to);
            // Swapping comes before clamping, so "9-2" with 5 pages becomes 2..9 and then 2..5,
            // and "7-9" becomes 5..5 instead of being dropped.
            if (last < first) std::swap(first, last);
            first = std::clamp(first, 1, totalPages);
            last = std::clamp(last, 1, totalPages);
            items.push_back(ZPageListItem{first, last, true});
        } else {
            const int page = ReadPageNumber(item);
            if (page >= 1 && page <= totalPages) items.push_back(ZPageListItem{page, page, false});
        }
        start = comma + 1;
    }
    return items;
}

bool CountPrintPages(ZPrintRequest& request) {
    if (!request.body) return false;
    request.kind = kPrintCountPages;
    const bool ok = request.body->Print(request);
    // This fallback applies only when the composer did not set a positive total itself.
    if (request.totalPages <= 0) request.totalPages = request.pagesAcross * request.pagesDown;
    return ok;
}

bool DrawPrintPage(ZPrintRequest& request, int page, ZDrawSurface& surface, bool forPrinter) {
    if (!request.body) return false;
    request.kind = forPrinter ? kPrintDrawPrinter : kPrintDrawPreview;
    request.page = page;
    request.surface = &surface;
    return request.body->Print(request);
}

namespace {

// Prints one page; false when it failed.
bool PrintOnePage(ZPrintRequest& request, ZPrinter& printer, int page, bool& failedBefore) {
    request.page = page;
    request.kind = kPrintBeginPage;
    // The composer's answer to kind 1 is ignored; the page is started either way.
    request.body->Print(request);
    if (!printer.StartPage()) {
        // Only the first failure of the run is written to errorCode.
        if (!failedBefore) request.errorCode = kPrintPageNotStarted;
        failedBefore = true;
        return false;
    }
    request.kind = kPrintDrawPrinter;
    request.surface = printer.Surface();
    // Print is not called when the printer has no surface.
    const bool drawn = request.surface != nullptr && request.body->Print(request);
    // EndPage runs even when drawing failed, so a started page is always closed.
    const bool ended = printer.EndPage();
    request.surface = nullptr;
    if (!drawn || !ended) {
        // Here errorCode changes only when EndPage failed; a failed draw with a successful EndPage
        // only marks the failure.
        if (!failedBefore && !ended) request.errorCode = kPrintPageNotStarted;
        failedBefore = true;
        return false;
    }
    // kPrintOk is written again only while no page has failed.
    if (!failedBefore) request.errorCode = kPrintOk;
    return true;
}

}  // namespace

int PageListCount(const std::vector<ZPageListItem>& items) {
    int count = 0;
    // Parsed items always have first <= last, so each one adds at least 1.
    for (const ZPageListItem& item : items) count += item.last - item.first + 1;
    return count;
}

ZPrintRunResult RunPrintJob(ZPrintRequest& request) {
    ZPrintRunResult result;
    ZPrinter* printer = request.printer;
    if (!printer || !request.body || !printer->StartDocument(request.documentName)) {
        request.errorCode = kPrintDocumentNotStarted;
        return result;
    }
    request.errorCode = kPrintOk;
    bool failedBefore = false;
    bool stopped = false;
    // When totalPages is below 1 the list is empty, and the document is still started and ended
    // with no pages, so the run counts as complete.
    const std::vector<ZPageListItem> items = ParsePageList(request.pageList, request.totalPages);
    const int toPrint = PageListCount(items);
    int asked = 0;
    for (const ZPageListItem& item : items) {
        for (int page = item.first; page <= item.last; ++page) {
            // The callback receives the pages handed over so far, before this one: 0 of toPrint
            // for the first page.
            if (request.progress && !request.progress(asked, toPrint)) {
                result.cancelled = true;
                stopped = true;
                break;
            }
            ++asked;
            if (PrintOnePage(request, *printer, page, failedBefore)) {
                ++result.pagesPrinted;
            } else {
                // A failed single page sets stopped, which also leaves the outer loop; a failed
                // range only leaves its own inner loop.
                stopped = !item.isRange;
                break;
            }
        }
        if (stopped) break;
    }
    if (result.cancelled) {
        printer->AbortDocument();
    } else {
        printer->EndDocument();
        // The final call reports asked == toPrint after a full run; its answer is ignored.
        if (request.progress) request.progress(asked, toPrint);
    }
    // Any failed page makes the run incomplete, even if later pages printed.
    result.complete = !failedBefore && !result.cancelled;
    return result;
}
