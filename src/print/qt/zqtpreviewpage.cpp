#include "print/qt/zqtpreviewpage.h"

#include <QPainter>
#include <cmath>

#include "lib/qt/zqtdrawsurface.h"
#include "print/zprintrun.h"

namespace {

// Largest page picture: a sheet of A3 at 200 % on a 192 dpi screen stays well below it.
constexpr int64_t kMaxPagePixels = int64_t(1) << 26;

}  // namespace

QImage RenderPreviewPage(ZPreviewPageJob& job) {
    const ZPrintGeometry& g = job.geometry;
    const double pixelsPerUnit = double(job.screenDpi) * job.magnification / 100.0 / 2540.0;
    const int width = int(std::lround(g.paperSize.right * pixelsPerUnit));
    const int height = int(std::lround(g.paperSize.bottom * pixelsPerUnit));
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPagePixels) return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // 0.01 mm with the origin at the top-left of the printable area, as on the printer.
    painter.setViewport(0, 0, width, height);
    painter.setWindow(-g.unprintable.left, -g.unprintable.top, g.paperSize.right, g.paperSize.bottom);
    painter.setPen(QPen(QColor(210, 210, 210), 0));
    painter.setBrush(Qt::NoBrush);
    // The printable area (its right and bottom hold its width and height).
    painter.drawRect(QRect(0, 0, g.drawable.right, g.drawable.bottom));
    {
        ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
        ZPrintRequest request;
        request.body = &job.composer;
        request.geometry = &job.geometry;
        request.margins = job.margins;
        request.magnification = job.magnification;
        request.totalPages = job.composer.Layout().totalPages;
        DrawPrintPage(request, job.page, surface, false);
    }
    painter.end();
    return image;
}
