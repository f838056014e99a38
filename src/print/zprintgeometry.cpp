/*
 * Converts the dots a printer reports into 0.01 mm page geometry, clamping negative lengths to
 * zero and keeping kPrintableReserve free at the right and bottom of the printable area.
 */
#include "print/zprintgeometry.h"

#include <algorithm>

#include "print/zprintunits.h"

bool ComputePrintGeometry(const ZPrinterCaps& caps, ZPrintGeometry& geometry) {
    // Resetting first means every failure returns an all-zero geometry.
    geometry = ZPrintGeometry{};
    // A resolution of 0 or less would make the division in the dot conversion meaningless, so it
    // is refused here.
    if (caps.dpiX <= 0 || caps.dpiY <= 0) return false;
    geometry.dpiX = caps.dpiX;
    geometry.dpiY = caps.dpiY;

    const int32_t physicalWidth = std::max(0, DotsToHundredthsMm(caps.physicalWidth, caps.dpiX));
    const int32_t physicalHeight = std::max(0, DotsToHundredthsMm(caps.physicalHeight, caps.dpiY));
    const int32_t printableWidth =
        std::max(0, DotsToHundredthsMm(caps.printableWidth, caps.dpiX) - kPrintableReserve);
    const int32_t printableHeight =
        std::max(0, DotsToHundredthsMm(caps.printableHeight, caps.dpiY) - kPrintableReserve);
    const int32_t offsetX = std::max(0, DotsToHundredthsMm(caps.offsetX, caps.dpiX));
    const int32_t offsetY = std::max(0, DotsToHundredthsMm(caps.offsetY, caps.dpiY));

    geometry.paperSize = ZRect{0, 0, physicalWidth, physicalHeight};
    geometry.drawable = ZRect{offsetX, offsetY, printableWidth, printableHeight};
    geometry.unprintable.left = offsetX;
    geometry.unprintable.top = offsetY;
    // Example: width 21000, offset 500, printable 19950 gives 21001 - 500 - 19950 = 551 at the
    // right; the reserve shows up in this margin too.
    geometry.unprintable.right = (physicalWidth + 1) - offsetX - printableWidth;
    geometry.unprintable.bottom = (physicalHeight + 1) - offsetY - printableHeight;
    return true;
}
