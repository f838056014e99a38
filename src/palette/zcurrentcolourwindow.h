#pragma once
// ZCurrentColourWindow: the current colour window of the colour panel. Two swatches side by side: the
// current thread colour followed by its code, and the cloth colour followed by its name, both
// texts as styled text. Plain drawing logic; the window layer fills the background and paints
// through a drawing surface whose origin is the inside of the window's frame.
#include <cstdint>
#include <functional>

#include "lib/zcolour.h"
#include "lib/zdrawsurface.h"
#include "lib/zstr.h"

class ZCurrentColourWindow {
public:
    // Horizontal places from the window's left edge (inclusive).
    static constexpr int32_t kThreadSwatchLeft = 3;
    static constexpr int32_t kThreadSwatchRight = 23;
    static constexpr int32_t kThreadTextX = 26;
    static constexpr int32_t kClothSwatchLeft = 85;
    static constexpr int32_t kClothSwatchRight = 105;
    static constexpr int32_t kClothTextX = 108;
    // Swatches run from 3 pixels below the top to 5 pixels above the bottom.
    static constexpr int32_t kSwatchTop = 3;
    static constexpr int32_t kSwatchBottomGap = 5;
    static constexpr ZColour kOutline = 0x404040;  // dark grey (64, 64, 64)
    static constexpr ZColour kTextColour = 0x000000;
    // "Arial" cell height of the texts, the height the colour list's labels return to.
    static constexpr int32_t kTextHeight = 12;

    void SetThread(ZColour colour, const ZStr& code);
    void SetCloth(ZColour colour, const ZStr& name);
    void SetShowThread(bool show);
    void SetShowCloth(bool show);

    ZColour ThreadColour() const { return threadColour_; }
    const ZStr& Code() const { return code_; }
    ZColour ClothColour() const { return clothColour_; }
    const ZStr& ClothName() const { return clothName_; }
    bool ShowThread() const { return showThread_; }
    bool ShowCloth() const { return showCloth_; }

    // The swatches of a window `height` pixels high (inside its frame).
    static ZRect ThreadSwatch(int32_t height);
    static ZRect ClothSwatch(int32_t height);

    // Draws the shown swatches and texts into a window of the size (inside its frame).
    void Paint(ZDrawSurface& surface, int32_t width, int32_t height) const;

    // Called after every change, so that the window can repaint.
    void SetChangedCallback(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void Changed() const;
    void PaintSwatch(ZDrawSurface& surface, const ZRect& swatch, ZColour colour, const ZStr& text,
                     int32_t textX, int32_t textRight) const;

    ZColour threadColour_ = 0;
    ZStr code_;
    ZColour clothColour_ = 0xFFFFFF;
    ZStr clothName_;
    bool showThread_ = true;
    bool showCloth_ = true;
    std::function<void()> changed_;
};
