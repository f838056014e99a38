/*
 * ZPrinter wraps a ZPrinterDevice. It keeps the setup (paper code, custom size, orientation,
 * colour mode) and the paper name, pushes them to the device on Open and on each change while
 * open, and recomputes the geometry from the device's caps. Bit flags in state_ enforce the order
 * Open, StartDocument, StartPage, EndPage, EndDocument. Close unwinds whatever is still open. The
 * geometry is reset to zero whenever applying or measuring fails and when the printer closes.
 */
#include "print/zprinter.h"

#include "print/zpaper.h"
#include "print/zprintunits.h"

ZPrinter::ZPrinter(ZPrinterDevice& device, int language) : device_(device) {
    paperName_ = std::string(DefaultPaperName(language));
    ZPaperKind kind;
    // The result is not checked; the paper code is taken from whatever kind the lookup leaves.
    FindPaperKind(paperName_, kind);
    setup_.paperCode = kind.code;
    setup_.orientation = kOrientationPortrait;
    setup_.colourMode = kColourMonochrome;
}

ZPrinter::~ZPrinter() {
    Close();
}

bool ZPrinter::Open(const std::string& printerName) {
    // Closing first ends any document still running on the previous printer before another is
    // opened.
    Close();
    std::string name = printerName;
    if (name.empty()) {
        const std::string setting = device_.DefaultPrinterSetting();
        // "Desk,driver,port" gives "Desk"; with no comma, find returns npos and the whole setting
        // is the name.
        name = setting.substr(0, setting.find(','));
    }
    if (name.empty() || !device_.Open(name)) return false;
    printerName_ = name;
    // The open flag is set before measuring so that Close on the failure path sees an open printer
    // and releases the device.
    state_ = kStateOpen;
    if (!ApplyAndMeasure()) {
        Close();
        return false;
    }
    return true;
}

bool ZPrinter::ApplyAndMeasure() {
    ZPrinterCaps caps;
    // The caps are read only after Apply succeeds, so they describe the new settings.
    const bool ok = device_.Apply(setup_) && device_.ReadCaps(caps);
    if (!ok) {
        geometry_ = ZPrintGeometry{};
        return false;
    }
    return ComputePrintGeometry(caps, geometry_);
}

bool ZPrinter::SetPaper(std::string_view paperName, std::string_view orientationName) {
    ZPaperKind kind;
    // An unknown paper name leaves both the name and the code unchanged. The custom size is copied
    // only for custom paper; otherwise the previous custom size stays in the setup.
    if (FindPaperKind(paperName, kind)) {
        paperName_ = std::string(kind.name);
        setup_.paperCode = kind.code;
        if (kind.code == kPaperCustom) {
            setup_.customWidth = kind.customWidth;
            setup_.customLength = kind.customLength;
        }
    }
    // The current orientation is the fallback when the name is not recognised.
    setup_.orientation = OrientationFromName(orientationName, setup_.orientation);
    // A closed printer only records the choice; the next Open applies it.
    return IsOpen() ? ApplyAndMeasure() : true;
}

bool ZPrinter::SetColourMode(int mode) {
    if (mode != kColourMonochrome && mode != kColourColour) return false;
    setup_.colourMode = mode;
    return IsOpen() ? ApplyAndMeasure() : true;
}

bool ZPrinter::TakeDeviceSetup() {
    ZPrinterSetup setup;
    if (!IsOpen() || !device_.ReadSetup(setup)) return false;
    // The device's values are normalised: anything but landscape becomes portrait, and anything
    // but colour becomes monochrome.
    if (setup.orientation != kOrientationLandscape) setup.orientation = kOrientationPortrait;
    if (setup.colourMode != kColourColour) setup.colourMode = kColourMonochrome;
    setup_ = setup;
    // The paper name is derived from the device's code and custom size, because the printer's
    // dialog may have chosen a paper outside the list.
    paperName_ = PaperNameOfSetup(setup.paperCode, setup.customWidth, setup.customLength);
    ZPrinterCaps caps;
    // The setup comes from the device, so nothing is applied; only the caps are read.
    if (!device_.ReadCaps(caps)) {
        geometry_ = ZPrintGeometry{};
        return false;
    }
    return ComputePrintGeometry(caps, geometry_);
}

bool ZPrinter::StartDocument(const std::string& documentName) {
    // A second StartDocument while a document is running is refused.
    if (!IsOpen() || (state_ & kStateDocument)) return false;
    if (!device_.StartDocument(documentName)) return false;
    state_ |= kStateDocument;
    return true;
}

bool ZPrinter::StartPage() {
    if (!(state_ & kStateDocument) || (state_ & kStatePage)) return false;
    if (!device_.StartPage()) return false;
    state_ |= kStatePage;
    return true;
}

bool ZPrinter::EndPage() {
    if (!(state_ & kStatePage)) return false;
    // The flag is cleared before the device call, so a failing EndPage still leaves no page marked
    // as open.
    state_ &= ~unsigned(kStatePage);
    return device_.EndPage();
}

bool ZPrinter::EndDocument() {
    if (!(state_ & kStateDocument)) return false;
    bool ok = true;
    // The device's EndDocument runs even when ending the page failed; both results go into the
    // return value.
    if (state_ & kStatePage) ok = EndPage();
    state_ &= ~unsigned(kStateDocument);
    return device_.EndDocument() && ok;
}

bool ZPrinter::AbortDocument() {
    if (!(state_ & kStateDocument)) return false;
    // Both flags are dropped without calling EndPage; the device discards the open page along with
    // the job.
    state_ &= ~unsigned(kStateDocument | kStatePage);
    return device_.AbortDocument();
}

void ZPrinter::Close() {
    if (!IsOpen()) return;
    // This also ends an open page, through EndDocument.
    if (state_ & kStateDocument) EndDocument();
    device_.Close();
    state_ = 0;
    geometry_ = ZPrintGeometry{};
}

std::string_view ZPrinter::OrientationName() const {
    // The global qualifier reaches the free function of the same name instead of recursing into
    // this member.
    return ::OrientationName(setup_.orientation);
}

std::string ZPrinter::DetailText() const {
    const ZPrintGeometry& g = geometry_;
    std::string text;
    // The numeric paper code follows the name, in parentheses.
    text += "PaperType = " + paperName_ + " (" + std::to_string(setup_.paperCode) + ")\n";
    text += "Paper Orientation = " + std::string(OrientationName()) + " (P:Portrait L:Landscape)\n";
    text += "Paper Size (W x H) = " + HundredthsMmToText(g.paperSize.right) + " mm x " +
            HundredthsMmToText(g.paperSize.bottom) + " mm\n";
    text += "DrawableRect:\n (" + HundredthsMmToText(g.drawable.left) + ", " +
            HundredthsMmToText(g.drawable.top) + ")-(" + HundredthsMmToText(g.drawable.right) + ", " +
            HundredthsMmToText(g.drawable.bottom) + ") mm\n";
    text += "Unprintable Margins:\n Left: " + HundredthsMmToText(g.unprintable.left) +
            " mm\n Top: " + HundredthsMmToText(g.unprintable.top) +
            " mm\n Right: " + HundredthsMmToText(g.unprintable.right) +
            " mm\n Bottom: " + HundredthsMmToText(g.unprintable.bottom) + " mm\n";
    text += "DPI(X,Y) = " + std::to_string(g.dpiX) + "," + std::to_string(g.dpiY) + " dpi\n";
    text += std::string("Color = ") + (setup_.colourMode == kColourColour ? "C" : "M") + " (M:mono C:Color)\n";
    return text;
}
