/*
 * Measures the view's whole picture at its scales and reshapes the view for a while so that one
 * paint covers exactly that picture. It then copies the painted 32-bit back buffer into a 24-bit
 * bitmap. A caller builds ZViewExportFrame, paints while the frame lives and copies the buffer
 * before the frame is destroyed. The copy must come first because the destructor swaps the
 * screen's buffer back.
 */
#include "dialogs/zexportview.h"

#include <cmath>
#include <utility>

#include "view/zpictureview.h"

void ExportViewSize(const ZPictureView& view, int64_t& width, int64_t& height) {
    // Truncates rather than rounds: a picture 101 pixels wide at scale 1.5 gives 151, not 152.
    width = int64_t(std::trunc(double(view.PictureWidth()) * view.ScaleX()));
    height = int64_t(std::trunc(double(view.PictureHeight()) * view.ScaleY()));
}

bool ExportViewSizeAllowed(int64_t width, int64_t height) {
    // A picture can pass both side limits and still be refused. For example, 20000 by 10000 is
    // 200,000,000 pixels, above the 134,217,728 that 1 << 27 allows.
    return width > 0 && height > 0 && width <= kExportViewMaxSide && height <= kExportViewMaxSide &&
           width * height <= kExportViewMaxPixels;
}

ZViewExportFrame::ZViewExportFrame(ZPictureView& view) : view_(view), saved_(view.Geometry()) {
    int64_t width = 0, height = 0;
    ExportViewSize(view, width, height);
    // On refusal nothing is swapped or changed and ready_ stays false, so the destructor restores
    // nothing.
    if (!ExportViewSizeAllowed(width, height)) return;
    width_ = int32_t(width);
    height_ = int32_t(height);
    rulers_ = view.ShowRulers();
    // The view composes into an empty buffer of its own; the screen's comes back afterwards.
    std::swap(view.BackBuffer(), screenBuffer_);
    view.SetShowRulers(false);
    view.SetCentrePicture(false);
    view.SetClientSize(width_, height_);
    view.SetScroll(0, 0);
    ready_ = true;
}

ZViewExportFrame::~ZViewExportFrame() {
    if (!ready_) return;
    // Swapping back returns the screen's buffer to the view; the export-sized buffer, now held in
    // screenBuffer_, is freed with the frame.
    std::swap(view_.BackBuffer(), screenBuffer_);
    view_.SetShowRulers(rulers_);
    view_.SetCentrePicture(saved_.centre);
    view_.SetClientSize(saved_.clientWidth, saved_.clientHeight);
    view_.SetScroll(saved_.scrollX, saved_.scrollY);
}

bool BackBufferToPicture(const ZBackBuffer& buffer, ZDIB& picture) {
    if (buffer.Width() <= 0 || buffer.Height() <= 0) return false;
    if (!picture.Create(buffer.Width(), buffer.Height(), 24)) return false;
    for (int32_t y = 0; y < buffer.Height(); ++y) {
        const uint32_t* source = buffer.Row(y);
        uint8_t* row = picture.Row(y);
        for (int32_t x = 0; x < buffer.Width(); ++x) {
            // Words are 0xFFRRGGBB; the bitmap stores blue, green, red.
            const uint32_t word = source[x];
            row[3 * x] = uint8_t(word);
            row[3 * x + 1] = uint8_t(word >> 8);
            row[3 * x + 2] = uint8_t(word >> 16);
        }
    }
    return true;
}
