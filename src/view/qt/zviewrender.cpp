/*
 * Paints a view into its back buffer through a Qt painter on the buffer's own pixels. The buffer
 * is first resized to the view's client size.
 */
#include "view/qt/zviewrender.h"

#include <QPainter>

#include "lib/qt/zqtdrawsurface.h"

QImage PaintView(ZPictureView& view) {
    ZBackBuffer& buffer = view.BackBuffer();
    const ZViewGeometry& g = view.Geometry();
    if (buffer.Width() != g.clientWidth || buffer.Height() != g.clientHeight)
        buffer.Resize(g.clientWidth, g.clientHeight);
    QImage image = BackBufferImage(buffer);
    // A null image is returned as it is, with no painting.
    if (image.isNull()) return image;
    QPainter painter(&image);
    {
        ZQtDrawSurface surface(painter);
        view.Paint(&surface);
    }
    painter.end();
    return image;
}
