#pragma once
// The page geometry of a printer in 0.01 mm, computed from what the device reports in dots.
#include <cstdint>

#include "lib/zrect.h"

// What a printer device reports for its current paper and orientation, in device dots.
struct ZPrinterCaps {
    int32_t dpiX = 0, dpiY = 0;
    int32_t physicalWidth = 0, physicalHeight = 0;    // the whole sheet
    int32_t printableWidth = 0, printableHeight = 0;  // the area the device can print on
    int32_t offsetX = 0, offsetY = 0;                 // from the sheet's corner to that area
};

// Four lengths around a page, in 0.01 mm.
struct ZPrintMargins {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ZPrintMargins&) const = default;
};

// Half a millimetre kept free at the right and bottom of the printable area.
inline constexpr int32_t kPrintableReserve = 50;

struct ZPrintGeometry {
    int32_t dpiX = 0, dpiY = 0;
    // (0, 0, physical width, physical height): right and bottom hold the sizes.
    ZRect paperSize{0, 0, 0, 0};
    // (offset x, offset y, printable width - 0.5 mm, printable height - 0.5 mm): the offsets
    // and the reduced printable sizes, stored as left, top, right, bottom.
    ZRect drawable{0, 0, 0, 0};
    // Paper outside the printable area: left and top are the offsets; right and bottom what
    // remains of the sheet's extent counted inclusively (size + 1).
    ZPrintMargins unprintable;
    bool operator==(const ZPrintGeometry&) const = default;
};

// Computes the geometry. Sizes are converted as dots x 2540 / dpi rounded to the nearest 0.01 mm;
// negative offsets read as 0 and a printable size below the reserve as 0. False (geometry all
// zero) when a resolution is 0 or less.
bool ComputePrintGeometry(const ZPrinterCaps& caps, ZPrintGeometry& geometry);
