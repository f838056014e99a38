#pragma once
// The platform's printer as the printer connection sees it. The Qt implementation lives in
// print/qt; tests use a double that reports fixed capabilities and records the calls.
#include <string>
#include <vector>

#include "print/zprintgeometry.h"

class ZDrawSurface;

struct ZPrinterListEntry {
    std::string name;
    bool isDefault = false;
    bool operator==(const ZPrinterListEntry&) const = default;
};

// The per-document settings the connection asks the device to use.
struct ZPrinterSetup {
    int paperCode = 0;                          // platform paper code; 256 custom
    int32_t customWidth = 0, customLength = 0;  // 0.1 mm, with paper code 256
    int orientation = 1;                        // 1 portrait, 2 landscape
    int colourMode = 1;                          // 1 monochrome, 2 colour
    bool operator==(const ZPrinterSetup&) const = default;
};

class ZPrinterDevice {
public:
    virtual ~ZPrinterDevice() = default;

    // The local and connected printers, the default one marked.
    virtual std::vector<ZPrinterListEntry> ListPrinters() = 0;
    // The platform's default-printer setting: the printer name, possibly followed by further
    // comma-separated fields. Empty when there is no printer at all.
    virtual std::string DefaultPrinterSetting() = 0;

    // Opens the printer and reads its document settings. False when there is no such printer
    // or its settings cannot be read.
    virtual bool Open(const std::string& name) = 0;
    // Releases the printer (ends an open document first).
    virtual void Close() = 0;
    // Uses the paper, orientation and colour mode for the next pages. A paper code the device
    // does not know keeps its current paper.
    virtual bool Apply(const ZPrinterSetup& setup) = 0;
    // The paper, orientation and colour mode the device uses now (they may have been changed in
    // the printer's own settings dialog). Paper code 256 comes with the size in 0.1 mm.
    virtual bool ReadSetup(ZPrinterSetup& setup) = 0;
    // The resolution and sizes for the current settings, in device dots.
    virtual bool ReadCaps(ZPrinterCaps& caps) = 0;

    virtual bool StartDocument(const std::string& documentName) = 0;
    // Starts a page whose surface draws in 0.01 mm with the origin at the top-left of the
    // printable area.
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDocument() = 0;
    // Ends a document whose printing was cancelled; by default it is ended as usual.
    virtual bool AbortDocument() { return EndDocument(); }
    // The page's drawing surface between StartPage and EndPage, else null.
    virtual ZDrawSurface* Surface() = 0;
};
