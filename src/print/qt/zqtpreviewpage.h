#pragma once
// One page of the print preview as a picture: the paper as a white sheet with the drawable area
// outlined, and the page the composer draws on it (kind 10), scaled to the magnification at the
// screen's resolution. It works on copies only, so it may run off the window's thread while the
// window goes on.
#include <QImage>

#include "print/zprintgeometry.h"
#include "print/zprintsth.h"

struct ZPreviewPageJob {
    ZChartPrintout composer;  // a copy of the counted composer (its chart is shared, read only)
    ZPrintGeometry geometry;
    ZPrintMargins margins;
    int page = 1;
    int magnification = 100;  // percent
    int screenDpi = 96;
};

// The page picture; a null image when the paper has no size or the picture cannot be made.
QImage RenderPreviewPage(ZPreviewPageJob& job);
