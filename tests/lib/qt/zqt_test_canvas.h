#pragma once
// A white picture with a drawing surface over it, for pixel tests of figures, glyphs and text.
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "lib/qt/zqtdrawsurface.h"

namespace testsupport {

class TestCanvas {
public:
    TestCanvas(int width, int height, QColor background = Qt::white)
        : image_(width, height, QImage::Format_RGB32) {
        image_.fill(background);
        painter_ = std::make_unique<QPainter>(&image_);
        surface_ = std::make_unique<ZQtDrawSurface>(*painter_);
    }
    ZQtDrawSurface& surface() { return *surface_; }
    // Ends the drawing and gives the picture.
    const QImage& image() {
        if (surface_) {
            surface_.reset();
            painter_->end();
        }
        return image_;
    }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<ZQtDrawSurface> surface_;
};

inline bool IsInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The picture as rows of '#' (dark) and '.' (light), for comparing with hand-drawn figures.
inline std::vector<std::string> InkRows(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) row += IsInk(image.pixel(x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

inline int CountInk(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += IsInk(image.pixel(x, y)) ? 1 : 0;
    return count;
}

inline int CountDifferent(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// Pixels whose colour (alpha left out) differs; -1 when the sizes differ.
inline int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return differing;
}

// Bounding box of the dark pixels; an empty QRect when there are none.
inline QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace testsupport
