#pragma once
// ZQtPrinterDevice: the printer device over QPrinter. Besides the installed printers it always
// offers a printer that writes a PDF file; that one is the default when no printer is installed.
// A page is drawn through a ZQtDrawSurface whose window is in 0.01 mm with the origin at the
// top-left of the printable area (the printer is used in full-page mode).
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "print/zprinterdevice.h"

class QPrinter;
class QWidget;
class ZQtDrawSurface;

class ZQtPrinterDevice : public ZPrinterDevice {
public:
    // The name of the PDF file printer.
    static constexpr const char* kPdfPrinterName = "Print to PDF";

    ZQtPrinterDevice();
    ~ZQtPrinterDevice() override;
    ZQtPrinterDevice(const ZQtPrinterDevice&) = delete;
    ZQtPrinterDevice& operator=(const ZQtPrinterDevice&) = delete;

    // The file the PDF printer writes (also the open one, for its next document).
    void SetPdfOutputFile(const std::string& path);
    // The open QPrinter (null when closed).
    QPrinter* Printer() { return printer_.get(); }
    // Runs the printer's own page settings dialog over the open printer; true when the user
    // confirmed it (then ZPrinter::TakeDeviceSetup takes the new settings).
    bool RunSettingsDialog(QWidget* owner);

    // Sets the painter's window to 0.01 mm over a sheet of the given size in device dots, with
    // (0, 0) at the top-left of the printable area (the unprintable left and top margin away
    // from the sheet's corner).
    static void MapHundredthsMm(QPainter& painter, const QRect& sheetDots, const QMargins& unprintableDots,
                                int dotsPerInch);

    std::vector<ZPrinterListEntry> ListPrinters() override;
    std::string DefaultPrinterSetting() override;
    bool Open(const std::string& name) override;
    void Close() override;
    bool Apply(const ZPrinterSetup& setup) override;
    bool ReadSetup(ZPrinterSetup& setup) override;
    bool ReadCaps(ZPrinterCaps& caps) override;
    bool StartDocument(const std::string& documentName) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDocument() override;
    bool AbortDocument() override;
    ZDrawSurface* Surface() override;

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    std::unique_ptr<ZQtDrawSurface> surface_;
    std::string pdfPath_;
    bool firstPage_ = true;
};
