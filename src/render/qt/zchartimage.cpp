/*
 * Wraps the back buffer's own memory in a QImage and lets the chart renderer paint into it through
 * a Qt painter. The image borrows the buffer's storage, so the buffer must not be resized while
 * the image or painter is in use.
 */
#include "render/qt/zchartimage.h"

#include <QPainter>

#include "lib/qt/zqtdrawsurface.h"

QImage BackBufferImage(ZBackBuffer& buffer) {
    if (buffer.Width() <= 0 || buffer.Height() <= 0) return QImage();
    // The stride is the pitch in words times four bytes, because storage rows can be wider than
    // the visible width.
    return QImage(reinterpret_cast<uchar*>(buffer.Data()), buffer.Width(), buffer.Height(),
                  qsizetype(buffer.Pitch()) * qsizetype(sizeof(uint32_t)), QImage::Format_RGB32);
}

bool DrawChartImage(ZChartRenderer& renderer, ZBackBuffer& buffer, const ZChartRenderSource& source,
                    const ZChartPlacement& placement, const ZRect& cells, const ZChartRenderOptions& options) {
    QImage image = BackBufferImage(buffer);
    if (image.isNull()) return false;
    QPainter painter(&image);
    {
        ZQtDrawSurface surface(painter);
        const ZRenderTarget target{buffer, &surface, ZRect{0, 0, buffer.Width() - 1, buffer.Height() - 1}};
        renderer.Draw(target, source, placement, cells, options);
    }
    painter.end();
    return true;
}
