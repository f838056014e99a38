/*
 * Keeps numbered sheet images and cuts single pictures out of them. Picture copies the cell at a
 * column and row and, when the cell one pitch to its right lies in the sheet, clears each pixel
 * whose mask there is light. A sheet below 1, a missing or null sheet, or a cell reaching past the
 * sheet gives a null image.
 */
#include "uilang/qt/zqtpicturestore.h"

#include <QColor>

#include "uilang/ztoolbar.h"

const QImage* ZQtPictureStore::Sheet(int number) const {
    const auto it = sheets_.find(number);
    return it == sheets_.end() ? nullptr : &it->second;
}

QImage ZQtPictureStore::Picture(int column, int row, int sheet) const {
    const QImage* image = sheet >= 1 ? Sheet(sheet) : nullptr;
    if (!image || image->isNull()) return QImage();
    const ZRect cell = ZToolPictureCell(column, row);
    const QRect pictureRect(cell.left, cell.top, kToolPictureSize, kToolPictureSize);
    if (!image->rect().contains(pictureRect)) return QImage();
    QImage picture = image->copy(pictureRect).convertToFormat(QImage::Format_ARGB32);
    // Without a mask cell the picture comes back unmasked.
    const QRect maskRect = pictureRect.translated(kToolPicturePitch, 0);
    if (image->rect().contains(maskRect)) {
        const QImage mask = image->copy(maskRect).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < kToolPictureSize; ++y) {
            const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            QRgb* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < kToolPictureSize; ++x) {
                // Setting 0 clears alpha as well as colour.
                if (qGray(m[x]) >= 128) p[x] = 0;  // white in the mask: transparent
            }
        }
    }
    return picture;
}
