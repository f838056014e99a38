#pragma once
// The freehand tools: pencil (tool 100), brush (102) and eraser (103). A stroke draws into the
// planes while the mouse moves and is recorded as one undo step when the button is released.
#include "edit/ztool.h"

// Keeps the rectangle a stroke changed.
class ZStrokeArea {
public:
    void Reset() { rect_ = ZRect{}; }
    void Add(const ZRect& r);
    bool Empty() const { return rect_.right < rect_.left; }
    const ZRect& Rect() const { return rect_; }

private:
    ZRect rect_;
};

class ZPencilTool final : public ZRasterTool {
public:
    using ZRasterTool::ZRasterTool;
    void Press(const ZToolEvent& event) override;
    void Drag(const ZToolEvent& event) override;
    void Release(const ZToolEvent& event) override;
    void End() override;

private:
    void DrawPoint(ZPoint pixel);
    void Finish();

    ZQuarter value_;
    ZPoint previous_{-1, -1};
    bool hasPrevious_ = false;
    bool first_ = true;
    ZStrokeArea area_;
};

// The brush; as the eraser it always paints with the erasing triple.
class ZBrushTool final : public ZRasterTool {
public:
    ZBrushTool(ZToolHost& host, bool eraser) : ZRasterTool(host), eraser_(eraser) {}
    void SetBrush(const ZBrushSpec& brush) { brush_ = brush; }
    const ZBrushSpec& Brush() const { return brush_; }

    void Press(const ZToolEvent& event) override;
    void Drag(const ZToolEvent& event) override;
    void Release(const ZToolEvent& event) override;
    void Hover(const ZToolEvent& event) override;
    void End() override;

private:
    ZQuarter ValueFor(ZMouseButton button) const;
    void StampAt(ZPoint cell);
    void Finish();

    bool eraser_;
    ZBrushSpec brush_;
    ZQuarter value_;
    ZPoint previous_;
    ZStrokeArea area_;
};
