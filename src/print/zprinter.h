#pragma once
// ZPrinter: the printer connection. It keeps the chosen printer, paper, orientation and colour
// mode, applies them to the device on every open and change, and holds the page geometry that
// follows from them (all lengths in 0.01 mm).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/zprinterdevice.h"
#include "print/zprintgeometry.h"

class ZPrinter {
public:
    enum StateFlag : unsigned {
        kStateOpen = 1,
        kStateDocument = 2,
        kStatePage = 4,
    };

    // The paper starts as the language's default ("A4" Japanese, else "LETTER"), portrait,
    // monochrome. The device must outlive the connection.
    ZPrinter(ZPrinterDevice& device, int language);
    ~ZPrinter();
    ZPrinter(const ZPrinter&) = delete;
    ZPrinter& operator=(const ZPrinter&) = delete;

    // Opens the printer (an empty name: the first comma-separated field of the default-printer
    // setting), then applies the current paper, orientation and colour mode and reads the
    // geometry. An open printer is closed first. False when it cannot be opened or has no
    // usable resolution; the connection is then closed.
    bool Open(const std::string& printerName);
    std::vector<ZPrinterListEntry> ListPrinters() { return device_.ListPrinters(); }

    // Chooses the paper by name (an unknown name keeps the current paper) and the orientation
    // by name ("X..." keeps it, "H..." or "L..." landscape, else portrait). On an open printer
    // the choice is applied to the device and the geometry recomputed; false when that fails.
    bool SetPaper(std::string_view paperName, std::string_view orientationName);
    // 1 monochrome or 2 colour; false for any other value or when the device refuses.
    bool SetColourMode(int mode);

    // Takes the paper, orientation and colour mode the open device uses now (after the printer's
    // own settings dialog), names the paper after them and recomputes the geometry.
    bool TakeDeviceSetup();

    bool StartDocument(const std::string& documentName);
    bool StartPage();
    bool EndPage();
    bool EndDocument();
    // Ends a cancelled document: the device discards what it can (a printer job is aborted).
    bool AbortDocument();
    // Ends an open page and document and releases the printer.
    void Close();

    // The page's surface (0.01 mm) while a page is started, else null.
    ZDrawSurface* Surface() { return (state_ & kStatePage) ? device_.Surface() : nullptr; }

    const std::string& PrinterName() const { return printerName_; }
    const std::string& PaperName() const { return paperName_; }
    int PaperCode() const { return setup_.paperCode; }
    std::string_view OrientationName() const;
    int OrientationCode() const { return setup_.orientation; }
    int32_t CustomWidth() const { return setup_.customWidth; }    // 0.1 mm
    int32_t CustomLength() const { return setup_.customLength; }  // 0.1 mm
    int ColourMode() const { return setup_.colourMode; }
    const ZPrinterSetup& Setup() const { return setup_; }
    // Dots per inch, paper size, drawable rectangle, unprintable margins; all zero until open.
    const ZPrintGeometry& Geometry() const { return geometry_; }
    unsigned State() const { return state_; }
    bool IsOpen() const { return (state_ & kStateOpen) != 0; }

    // The multi-line description the preview shows (paper, orientation, sizes in mm, resolution,
    // colour mode).
    std::string DetailText() const;

private:
    bool ApplyAndMeasure();

    ZPrinterDevice& device_;
    std::string printerName_;
    std::string paperName_;
    ZPrinterSetup setup_;
    ZPrintGeometry geometry_;
    unsigned state_ = 0;
};
