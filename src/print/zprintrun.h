#pragma once
// Driving a page composer: counting pages, drawing one page, and the print run over the page
// list typed by the user.
#include <string_view>
#include <vector>

#include "print/zprintbody.h"

class ZDrawSurface;

// One item of a page list: pages first..last in order. A single page has first == last and
// isRange false.
struct ZPageListItem {
    int first = 1, last = 1;
    bool isRange = false;
    bool operator==(const ZPageListItem&) const = default;
};

// Splits a page list at ",". An item with "-" is a range: an empty start means 1, an empty end
// the total; both ends are read as decimal numbers (text that is not a number reads as 0),
// exchanged when the end is smaller and clamped to 1..total. An item without "-" is a single
// page, kept only when it lies in 1..total. An empty list gives every page as one range; a
// total below 1 gives no items.
std::vector<ZPageListItem> ParsePageList(std::string_view list, int totalPages);

// Asks the composer to count (kind 0). When it leaves the total at 0 or below, the total is
// pages across x pages down. False when there is no composer or it refuses.
bool CountPrintPages(ZPrintRequest& request);

// Asks the composer to draw page `page` on the surface: kind 10 for the preview, 11 for the
// printer. The surface is left in the request. False when the composer refuses.
bool DrawPrintPage(ZPrintRequest& request, int page, ZDrawSurface& surface, bool forPrinter);

// The result of a print run.
struct ZPrintRunResult {
    int pagesPrinted = 0;
    bool complete = false;  // every page the list asked for was printed
    bool cancelled = false;  // the progress callback stopped the run
};

// The number of pages a page list prints (ranges counted in full).
int PageListCount(const std::vector<ZPageListItem>& items);

// Prints the request's page list on its printer (which must be open): starts the document with
// the request's name (error code 2 when that fails), then for each page sends kind 1, starts the
// page (error code 3 when that fails), sends kind 11 and ends the page. A failed page ends the
// run, except inside a range, where it ends that range and the run goes on with the next item.
// The error code keeps the first failure: later pages that print do not clear it. The document
// is ended whenever it was started. Count the pages first: the run uses totalPages. The request's
// progress callback is asked before every page; when it answers false the document is aborted
// (ZPrinter::AbortDocument) and the run ends as cancelled and not complete.
ZPrintRunResult RunPrintJob(ZPrintRequest& request);
