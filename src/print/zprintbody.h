#pragma once
// The page request and the page composer it is sent to. A driver (the print run, the preview)
// fills a request and asks the composer to count its pages, begin a page and draw it; the
// composer answers through the request's fields and its return value.
#include <functional>
#include <string>

#include "print/zprintgeometry.h"

class ZDrawSurface;
class ZPrintBody;
class ZPrinter;

// What a request asks of the composer.
enum ZPrintKind : int {
    kPrintCountPages = 0,    // set pagesAcross, pagesDown and totalPages
    kPrintBeginPage = 1,     // prepare page `page`; answers true
    kPrintDrawPreview = 10,  // draw page `page` on `surface` for the preview
    kPrintDrawPrinter = 11,  // draw page `page` on `surface` for the printer
};

// Error codes of a print run.
enum ZPrintError : int {
    kPrintOk = 0,
    kPrintDocumentNotStarted = 2,
    kPrintPageNotStarted = 3,
};

// Names of the print job.
inline constexpr const char* kPrintDocNameNew = "ZTK_PRINT";      // a new request
inline constexpr const char* kPrintDocNamePreview = "ZTKLB_APP";  // a preview window owns it
inline constexpr const char* kPrintDocNameChart = "Crossloom";    // the chart preview

struct ZPrintRequest {
    int kind = kPrintCountPages;
    ZDrawSurface* surface = nullptr;  // where kinds 10 and 11 draw (0.01 mm on a printer)
    ZPrinter* printer = nullptr;      // the printer connection whose paper is composed for
    int magnification = 100;          // percent, for the preview
    ZPrintBody* body = nullptr;       // the composer
    std::string documentName = kPrintDocNameNew;
    int page = 1;  // 1-based page to begin or draw
    int pagesAcross = 1, pagesDown = 1;
    int totalPages = 0;
    // Pages to print as typed by the user ("1-3,5"); empty prints every page.
    std::string pageList;
    ZPrintMargins margins;  // 0.01 mm, from the margin settings
    int errorCode = kPrintOk;
    // The paper the page is drawn for when it must not be read from the printer connection (a
    // preview page drawn off the window's thread while the connection may change); null: the
    // printer's geometry.
    const ZPrintGeometry* geometry = nullptr;
    // Called by a print run before each page with the pages printed so far and the pages the
    // run will print; answering false cancels the run. Unset: no progress, no cancel.
    std::function<bool(int printed, int toPrint)> progress;
};

// The page composer: the base of every printout (the chart pages derive from it).
class ZPrintBody {
public:
    virtual ~ZPrintBody() = default;
    // The one entry point: kind 0 counts, kind 1 begins a page, kinds 10 and 11 draw the page.
    // False when the composer cannot do the request.
    virtual bool Print(ZPrintRequest& request) = 0;
};
