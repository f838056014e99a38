#pragma once
// The current view of the export: the chart view's whole picture at its scales, painted exactly
// as the view paints the screen, into a bitmap of its own size.
#include <cstdint>

#include "lib/zdib.h"
#include "render/zbackbuffer.h"
#include "edit/zviewgeometry.h"

class ZPictureView;

// Largest picture of the view the export draws: the picture codecs' longest side, and 128 Mi
// pixels (half a gigabyte of drawing buffer, plus the picture).
inline constexpr int64_t kExportViewMaxSide = 30000;
inline constexpr int64_t kExportViewMaxPixels = int64_t(1) << 27;

// trunc(picture width x scale x) by trunc(picture height x scale y), the picture in bitmap pixels.
void ExportViewSize(const ZPictureView& view, int64_t& width, int64_t& height);
// Whether a picture of that size is drawn (not empty, within the limits above).
bool ExportViewSizeAllowed(int64_t width, int64_t height);

// For its lifetime the view paints its whole picture: no rulers, not centred, scrolled to the
// first cell, its window exactly the picture's size, and a drawing buffer of its own so that the
// screen's buffer keeps its size and the large one is freed afterwards. The destructor puts the
// window size, scroll position, rulers and centring back.
class ZViewExportFrame {
public:
    explicit ZViewExportFrame(ZPictureView& view);
    ~ZViewExportFrame();
    ZViewExportFrame(const ZViewExportFrame&) = delete;
    ZViewExportFrame& operator=(const ZViewExportFrame&) = delete;

    // False when the picture is not allowed (ExportViewSizeAllowed); the view is then unchanged.
    bool Ready() const { return ready_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    ZPictureView& view_;
    ZViewGeometry saved_;
    bool rulers_ = false;
    bool ready_ = false;
    int32_t width_ = 0, height_ = 0;
    ZBackBuffer screenBuffer_;
};

// The painted buffer as a 24-bit picture of the same size. False when the buffer is empty or the
// picture cannot be made.
bool BackBufferToPicture(const ZBackBuffer& buffer, ZDIB& picture);
