#pragma once
// Page 1 of a chart's printout drawn onto a picture of an A4 sheet: the chart printout bound to
// the chart and its extras with only the given options on, margins of 15 mm (20 mm at the
// bottom), through a fake printer at the given resolution. For pixel tests of printed charts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../fake_printer_device.h"
#include "document/zchart.h"
#include "lib/qt/zqtdrawsurface.h"
#include "lib/zlanguage.h"
#include "print/qt/zqtprinterdevice.h"
#include "print/zprinter.h"
#include "print/zprintrun.h"
#include "print/zprintsth.h"

struct PrintedChartPage {
    QImage sheet;
    ZPoint chartOrigin;  // the top-left of the chart part, in 0.01 mm from the sheet's corner
};

inline PrintedChartPage PrintChartPage(const ZChart& chart, const ZPrintExtras& extras, unsigned options, int dpi) {
    FakePrinterDevice device;
    ZPrinter printer{device, kLangEnglish};
    EXPECT_TRUE(printer.Open(""));
    ZChartPrintout composer;
    composer.Bind(&chart, &extras);
    composer.SetOption(0xFFFF, false);
    composer.SetOption(options, true);
    ZPrintRequest request;
    request.body = &composer;
    request.printer = &printer;
    request.margins = ZPrintMargins{1500, 1500, 1500, 2000};
    EXPECT_TRUE(CountPrintPages(request));
    const int width = 21000 * dpi / 2540, height = 29700 * dpi / 2540;
    PrintedChartPage page{QImage(width, height, QImage::Format_RGB32), ZPoint{}};
    page.sheet.fill(Qt::white);
    {
        QPainter painter(&page.sheet);
        ZQtPrinterDevice::MapHundredthsMm(painter, QRect(0, 0, width, height), QMargins(0, 0, 0, 0), dpi);
        ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
        EXPECT_TRUE(DrawPrintPage(request, 1, surface, true));
    }
    page.chartOrigin = composer.ChartPartOrigin(printer.Geometry(), request.margins, 1);
    return page;
}
