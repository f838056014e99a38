#pragma once
// The toolbar picture store over Qt: numbered sheets, each a picture cut into 24 x 24 cells with
// the transparency mask of every picture in the cell to its right (white = transparent).
#include <QImage>
#include <QPixmap>
#include <map>

class ZQtPictureStore {
public:
    void SetSheet(int number, const QImage& sheet) { sheets_[number] = sheet; }
    bool HasSheet(int number) const { return sheets_.count(number) != 0; }
    const QImage* Sheet(int number) const;
    // The picture with its mask applied; a null pixmap for a missing sheet or a sheet below 1.
    QImage Picture(int column, int row, int sheet) const;
    QPixmap PicturePixmap(int column, int row, int sheet) const {
        return QPixmap::fromImage(Picture(column, row, sheet));
    }

private:
    std::map<int, QImage> sheets_;
};
