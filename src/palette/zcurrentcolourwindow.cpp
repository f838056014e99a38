/*
 * Holds the current thread and cloth colours with their texts and paints them as two framed
 * swatches. Each setter stores its value and then calls Changed, which runs the callback from
 * SetChangedCallback when one is set, so the window can repaint. Paint reads only the stored state
 * and draws through the surface it is given.
 */
#include "palette/zcurrentcolourwindow.h"

#include <algorithm>

#include "lib/zstrdraw.h"

void ZCurrentColourWindow::SetThread(ZColour colour, const ZStr& code) {
    threadColour_ = colour;
    code_ = code;
    Changed();
}

void ZCurrentColourWindow::SetCloth(ZColour colour, const ZStr& name) {
    clothColour_ = colour;
    clothName_ = name;
    Changed();
}

void ZCurrentColourWindow::SetShowThread(bool show) {
    showThread_ = show;
    Changed();
}

void ZCurrentColourWindow::SetShowCloth(bool show) {
    showCloth_ = show;
    Changed();
}

void ZCurrentColourWindow::Changed() const {
    if (changed_) changed_();
}

ZRect ZCurrentColourWindow::ThreadSwatch(int32_t height) {
    // The bottom follows the window height: a height of 30 puts it at 24, five pixels above the
    // last row, 29.
    return ZRect{kThreadSwatchLeft, kSwatchTop, kThreadSwatchRight, height - 1 - kSwatchBottomGap};
}

ZRect ZCurrentColourWindow::ClothSwatch(int32_t height) {
    return ZRect{kClothSwatchLeft, kSwatchTop, kClothSwatchRight, height - 1 - kSwatchBottomGap};
}

void ZCurrentColourWindow::Paint(ZDrawSurface& surface, int32_t width, int32_t height) const {
    // A window too low for a swatch shows nothing rather than an upside-down one.
    if (height - 1 - kSwatchBottomGap < kSwatchTop || width <= 0) return;
    // The code stops before the cloth swatch; the cloth name runs to the window's edge.
    if (showThread_)
        PaintSwatch(surface, ThreadSwatch(height), threadColour_, code_, kThreadTextX, kClothSwatchLeft - 3);
    if (showCloth_)
        PaintSwatch(surface, ClothSwatch(height), clothColour_, clothName_, kClothTextX, width - 1);
}

void ZCurrentColourWindow::PaintSwatch(ZDrawSurface& surface, const ZRect& swatch, ZColour colour, const ZStr& text,
                             int32_t textX, int32_t textRight) const {
    surface.FillRect(swatch, colour);
    surface.FrameRect(swatch, kOutline);
    // The swatch itself is drawn even when there is no text or no room for it.
    if (text.Empty() || textRight < textX) return;
    const ZStrExtent extent = MeasureZStr(surface, textX, 0, text, "Arial", kTextHeight);
    // An empty measure falls back to the nominal height, so the centring still has a value to use.
    const int32_t textHeight = extent.empty ? kTextHeight : extent.Height();
    const int32_t top = swatch.top + (swatch.Height() - textHeight) / 2;
    // The clip keeps the thread code out of the cloth swatch. It is cleared afterwards so that
    // later painting is not cut.
    surface.SetClip(ZRect{textX, 0, textRight, swatch.bottom + kSwatchBottomGap});
    surface.SetTextColour(kTextColour);
    surface.SetBackMode(ZBackMode::kTransparent);
    DrawZStr(surface, textX, top, text, "Arial", kTextHeight);
    surface.ClearClip();
}
