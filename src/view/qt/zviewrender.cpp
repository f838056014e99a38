#include "view/qt/zviewrender.h"

#include <QPainter>

#include "lib/qt/zqtdrawsurface.h"

QImage BackBufferImage(ZBackBuffer& buffer) {
    if (buffer.Width() <= 0 || buffer.Height() <= 0) return QImage();
    return QImage(reinterpret_cast<uchar*>(buffer.Data()), buffer.Width(), buffer.Height(),
                  qsizetype(buffer.Pitch()) * qsizetype(sizeof(uint32_t)), QImage::Format_RGB32);
}

QImage PaintView(ZDBase& view) {
    ZBackBuffer& buffer = view.BackBuffer();
    const ZViewGeometry& g = view.Geometry();
    if (buffer.Width() != g.clientWidth || buffer.Height() != g.clientHeight)
        buffer.Resize(g.clientWidth, g.clientHeight);
    QImage image = BackBufferImage(buffer);
    if (image.isNull()) return image;
    QPainter painter(&image);
    {
        ZQtDrawSurface surface(painter);
        view.Paint(&surface);
    }
    painter.end();
    return image;
}
