#pragma once
// ZToolBox: the raster tools of the chart view by tool code (pencil 100, brush 102, eraser 103,
// line 121, box fill 122, frame 123, flood fill 124, ellipse fill 125, ellipse 126). The view
// hands it the mouse events of the active tool and paints its preview.
#include <memory>
#include <string_view>

#include "edit/ztool.h"
#include "edit/ztool_freehand.h"
#include "edit/ztool_shapes.h"

class ZToolBox {
public:
    explicit ZToolBox(ZToolHost& host);

    // The tool of a code; null for codes that are no raster tool.
    ZRasterTool* Tool(int32_t code);
    const ZRasterTool* Tool(int32_t code) const;
    bool Handles(int32_t code) const { return Tool(code) != nullptr; }

    void Press(int32_t code, const ZToolEvent& event);
    void Drag(int32_t code, const ZToolEvent& event);
    void Release(int32_t code, const ZToolEvent& event);
    void Hover(int32_t code, const ZToolEvent& event);
    void End(int32_t code);

    // A brush list item ("R001" .. "|004") sets the brush and the eraser alike.
    void SetBrushItem(std::string_view item);
    void SetBrush(const ZBrushSpec& brush);
    const ZBrushSpec& Brush() const { return brush_.Brush(); }
    // A line-style list item ("11111111", "10101010", "11001100") for line, frame and ellipse.
    void SetLinePatternItem(std::string_view item);
    void SetLinePattern(const ZDashPattern& pattern);
    const ZDashPattern& LinePattern() const { return line_.Pattern(); }

private:
    ZPencilTool pencil_;
    ZBrushTool brush_;
    ZBrushTool eraser_;
    ZFillTool fill_;
    ZFigureDrawTool line_;
    ZFigureDrawTool boxFill_;
    ZFigureDrawTool frame_;
    ZFigureDrawTool ellipseFill_;
    ZFigureDrawTool ellipse_;
};
