#pragma once
// Runs one paint of a view into its back buffer with a Qt drawing surface over the same pixels
// (texts and figures), and gives the result to Qt without copying.
#include <QImage>

#include "render/qt/zchartimage.h"
#include "view/zpictureview.h"

// Paints the view and returns its back buffer as a QImage sharing the memory.
QImage PaintView(ZPictureView& view);
