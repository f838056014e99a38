/*
 * Puts QPrinter behind the printer device interface. It lists the installed printers plus a
 * PDF-file printer, opens one in full-page high-resolution mode, maps paper codes to and from Qt
 * page sizes, and reports the sheet and printable area in device dots. Calls go Open,
 * StartDocument, StartPage and EndPage for each page, then EndDocument or AbortDocument. Each page
 * gets a fresh ZQtDrawSurface over a painter whose window is in 0.01 mm from the printable area's
 * top-left. Close ends a running document before it drops the printer.
 */
#include "print/qt/zqtprinterdevice.h"

#include <QDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <cmath>

#include "lib/qt/zqtdrawsurface.h"
#include "print/zpaper.h"
#include "print/zprintunits.h"

namespace {

QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The Qt page size of a platform paper code; invalid for an unknown code.
QPageSize PageSizeOfCode(const ZPrinterSetup& setup) {
    // Only the listed codes map to Qt sizes. Any other code gives an invalid size, which Apply
    // treats as "leave the paper as it is".
    switch (setup.paperCode) {
        case 1:
            return QPageSize(QPageSize::Letter);
        case 5:
            return QPageSize(QPageSize::Legal);
        case 8:
            return QPageSize(QPageSize::A3);
        case 9:
            return QPageSize(QPageSize::A4);
        case 11:
            return QPageSize(QPageSize::A5);
        case 12:
            return QPageSize(QPageSize::JisB4);
        case 13:
            return QPageSize(QPageSize::JisB5);
        case 66:
            return QPageSize(QPageSize::A2);
        case 69:  // Japanese postcard
            // The postcard is an exact 100 x 148 mm size, the same size ReadSetup recognises as
            // 1000 x 1480 tenths.
            return QPageSize(QSizeF(100, 148), QPageSize::Millimeter, QStringLiteral("Hagaki"),
                             QPageSize::ExactMatch);
        case 70:
            return QPageSize(QPageSize::A6);
        case kPaperCustom:
            // Custom sides are in 0.1 mm, so 2100 x 2970 becomes 210 x 297 mm. A zero or negative
            // side gives an invalid size.
            if (setup.customWidth > 0 && setup.customLength > 0)
                return QPageSize(QSizeF(setup.customWidth / 10.0, setup.customLength / 10.0),
                                 QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
            return QPageSize();
        default:
            return QPageSize();
    }
}

// The sheet and its printable area in device dots for the printer's current settings. The sizes
// come from millimetres: Qt's own pixel rectangles are rounded to whole points first.
struct DotRects {
    QRect full;
    QMargins unprintable;
};

// Rounds to the nearest dot. For example, 210 mm at 600 dpi is 210 * 600 / 25.4 = 4960.6, which
// gives 4961 dots.
int MmToDots(double mm, int resolution) {
    return int(std::lround(mm * resolution / 25.4));
}

DotRects MeasureDots(QPrinter& printer) {
    const int resolution = printer.resolution();
    QPageLayout layout = printer.pageLayout();
    // Works on a copy of the layout with its margins set to the printer's minimum, so the margins
    // measured are the unprintable border. The printer's own layout stays unchanged.
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    return DotRects{QRect(0, 0, MmToDots(full.width(), resolution), MmToDots(full.height(), resolution)),
                    QMargins(MmToDots(margins.left(), resolution), MmToDots(margins.top(), resolution),
                             MmToDots(margins.right(), resolution), MmToDots(margins.bottom(), resolution))};
}

}  // namespace

ZQtPrinterDevice::ZQtPrinterDevice() = default;

void ZQtPrinterDevice::MapHundredthsMm(QPainter& painter, const QRect& sheetDots,
                                       const QMargins& unprintableDots, int dotsPerInch) {
    // Starts from an identity transform so that one page's mapping never builds on the previous
    // one's.
    painter.resetTransform();
    painter.setViewport(sheetDots);
    // The viewport covers the whole sheet, and the window starts at minus the unprintable left and
    // top margins. Logical (0, 0) therefore lands on the printable corner. For example, 100 dots
    // of left margin at 600 dpi puts x = 0 about 4.23 mm in from the sheet's edge.
    painter.setWindow(-DotsToHundredthsMm(unprintableDots.left(), dotsPerInch),
                      -DotsToHundredthsMm(unprintableDots.top(), dotsPerInch),
                      DotsToHundredthsMm(sheetDots.width(), dotsPerInch),
                      DotsToHundredthsMm(sheetDots.height(), dotsPerInch));
}

ZQtPrinterDevice::~ZQtPrinterDevice() {
    // Close also ends an active document, so destroying the device in the middle of printing still
    // ends the painter.
    Close();
}

void ZQtPrinterDevice::SetPdfOutputFile(const std::string& path) {
    pdfPath_ = path;
    // The open PDF printer takes the new name at once only between documents. Otherwise pdfPath_
    // is used at the next Open.
    if (printer_ && printer_->outputFormat() == QPrinter::PdfFormat && !painter_.isActive())
        printer_->setOutputFileName(ToQString(path));
}

std::vector<ZPrinterListEntry> ZQtPrinterDevice::ListPrinters() {
    std::vector<ZPrinterListEntry> list;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        list.push_back(ZPrinterListEntry{name.toStdString(), name == defaultName});
    // The PDF printer always comes last. It is marked as default only when the system reports no
    // default printer.
    list.push_back(ZPrinterListEntry{kPdfPrinterName, defaultName.isEmpty()});
    return list;
}

std::string ZQtPrinterDevice::DefaultPrinterSetting() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? std::string(kPdfPrinterName) : name.toStdString();
}

bool ZQtPrinterDevice::Open(const std::string& name) {
    // Any printer already open is closed first, which ends its document if one is running.
    Close();
    if (name == kPdfPrinterName) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(ToQString(pdfPath_));
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(name));
        // An unknown name fails here with printer_ already cleared by Close, so the device stays
        // closed.
        if (info.isNull()) return false;
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    // A printer that Qt reports as invalid, or that reports no resolution, is dropped and the
    // device is left closed.
    if (!printer_->isValid() || printer_->resolution() <= 0) {
        printer_.reset();
        return false;
    }
    // Full-page mode puts the painter's origin at the sheet's corner, which MapHundredthsMm relies
    // on when it offsets by the unprintable margins.
    printer_->setFullPage(true);
    return true;
}

void ZQtPrinterDevice::Close() {
    if (!printer_) return;
    if (painter_.isActive()) EndDocument();
    printer_.reset();
}

bool ZQtPrinterDevice::Apply(const ZPrinterSetup& setup) {
    if (!printer_) return false;
    const QPageSize size = PageSizeOfCode(setup);
    // An invalid size leaves the paper unchanged. A size the printer refuses fails the whole call
    // before orientation and colour are set.
    if (size.isValid() && !printer_->setPageSize(size)) return false;
    printer_->setPageOrientation(setup.orientation == kOrientationLandscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    printer_->setColorMode(setup.colourMode == kColourColour ? QPrinter::Color : QPrinter::GrayScale);
    return true;
}

bool ZQtPrinterDevice::RunSettingsDialog(QWidget* owner) {
    // Refused when no printer is open or while a document is being painted.
    if (!printer_ || painter_.isActive()) return false;
    QPageSetupDialog dialog(printer_.get(), owner);
    return dialog.exec() == QDialog::Accepted;
}

bool ZQtPrinterDevice::ReadSetup(ZPrinterSetup& setup) {
    if (!printer_) return false;
    const QPageLayout layout = printer_->pageLayout();
    const QPageSize size = layout.pageSize();
    // Reset first, so every field that a case below does not set keeps its default.
    setup = ZPrinterSetup{};
    switch (size.id()) {
        case QPageSize::Letter:
            setup.paperCode = 1;
            break;
        case QPageSize::Legal:
            setup.paperCode = 5;
            break;
        case QPageSize::A3:
            setup.paperCode = 8;
            break;
        case QPageSize::A4:
            setup.paperCode = 9;
            break;
        case QPageSize::A5:
            setup.paperCode = 11;
            break;
        case QPageSize::JisB4:
            setup.paperCode = 12;
            break;
        case QPageSize::JisB5:
            setup.paperCode = 13;
            break;
        case QPageSize::A2:
            setup.paperCode = 66;
            break;
        case QPageSize::A6:
            setup.paperCode = 70;
            break;
        // A size with no code of its own is stored by its portrait size in tenths of a millimetre.
        // For example, 100 x 148 mm rounds to 1000 x 1480 and becomes the postcard code with the
        // custom fields cleared. Any other size stays custom with its size kept.
        default: {
            // Portrait size in 0.1 mm; the Japanese postcard has a code of its own.
            const QSizeF mm = size.size(QPageSize::Millimeter);
            setup.customWidth = int32_t(std::lround(mm.width() * 10));
            setup.customLength = int32_t(std::lround(mm.height() * 10));
            setup.paperCode = setup.customWidth == 1000 && setup.customLength == 1480 ? 69 : kPaperCustom;
            if (setup.paperCode != kPaperCustom) setup.customWidth = setup.customLength = 0;
            break;
        }
    }
    setup.orientation =
        layout.orientation() == QPageLayout::Landscape ? kOrientationLandscape : kOrientationPortrait;
    setup.colourMode = printer_->colorMode() == QPrinter::Color ? kColourColour : kColourMonochrome;
    return true;
}

bool ZQtPrinterDevice::ReadCaps(ZPrinterCaps& caps) {
    if (!printer_) return false;
    // All figures come from MeasureDots, so they agree with the mapping that StartPage sets up.
    const DotRects dots = MeasureDots(*printer_);
    caps.dpiX = caps.dpiY = printer_->resolution();
    caps.physicalWidth = dots.full.width();
    caps.physicalHeight = dots.full.height();
    caps.offsetX = dots.unprintable.left();
    caps.offsetY = dots.unprintable.top();
    // Printable size is the sheet minus the margins on both sides. For example, 4961 dots wide
    // with 100-dot left and right margins leaves 4761.
    caps.printableWidth = dots.full.width() - dots.unprintable.left() - dots.unprintable.right();
    caps.printableHeight = dots.full.height() - dots.unprintable.top() - dots.unprintable.bottom();
    return caps.dpiX > 0;
}

bool ZQtPrinterDevice::StartDocument(const std::string& documentName) {
    if (!printer_ || painter_.isActive()) return false;
    printer_->setDocName(ToQString(documentName));
    if (!painter_.begin(printer_.get())) return false;
    // firstPage_ makes StartPage skip newPage for the first page, because begin already opened
    // one.
    firstPage_ = true;
    return true;
}

bool ZQtPrinterDevice::StartPage() {
    // Needs an active document and no page in progress, so EndPage must have released the previous
    // page's surface.
    if (!painter_.isActive() || surface_) return false;
    if (!firstPage_ && !printer_->newPage()) return false;
    firstPage_ = false;

    const DotRects dots = MeasureDots(*printer_);
    // The mapping is built anew for each page from the printer's current layout.
    MapHundredthsMm(painter_, dots.full, dots.unprintable, printer_->resolution());
    surface_ = std::make_unique<ZQtDrawSurface>(painter_, ZQtDrawSurface::kPrinterUnitsPerInch);
    return true;
}

bool ZQtPrinterDevice::EndPage() {
    if (!surface_) return false;
    // Releasing the surface is the only work here. The next StartPage calls newPage.
    surface_.reset();
    return true;
}

bool ZQtPrinterDevice::EndDocument() {
    // The page surface is dropped before the painter ends, so it never outlives the document.
    surface_.reset();
    if (!painter_.isActive()) return false;
    return painter_.end();
}

bool ZQtPrinterDevice::AbortDocument() {
    surface_.reset();
    if (!painter_.isActive()) return false;
    // abort is asked before the painter ends. The result returned is abort's, not end's.
    const bool aborted = printer_->abort();
    painter_.end();
    return aborted;
}

ZDrawSurface* ZQtPrinterDevice::Surface() {
    return surface_.get();
}
