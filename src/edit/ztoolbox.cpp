/*
 * Owns one instance of each raster tool and routes the view's calls to the tool named by a code.
 * Codes without a tool are ignored. The brush and eraser share one brush spec, and line, frame and
 * ellipse share one dash pattern.
 */
#include "edit/ztoolbox.h"

ZToolBox::ZToolBox(ZToolHost& host)
    : pencil_(host),
      brush_(host, false),
      eraser_(host, true),
      fill_(host),
      line_(host, ZFigureTool::kLine),
      boxFill_(host, ZFigureTool::kBoxFill),
      frame_(host, ZFigureTool::kFrame),
      ellipseFill_(host, ZFigureTool::kEllipseFill),
      ellipse_(host, ZFigureTool::kEllipse) {}

ZRasterTool* ZToolBox::Tool(int32_t code) {
    // The non-const overload reuses the const switch; this is sound because every tool is a
    // non-const member of this object.
    return const_cast<ZRasterTool*>(static_cast<const ZToolBox*>(this)->Tool(code));
}

const ZRasterTool* ZToolBox::Tool(int32_t code) const {
    switch (code) {
        case kToolPencil:
            return &pencil_;
        case kToolBrush:
            return &brush_;
        case kToolEraser:
            return &eraser_;
        case kToolFloodFill:
            return &fill_;
        case kToolLine:
            return &line_;
        case kToolBoxFill:
            return &boxFill_;
        case kToolFrame:
            return &frame_;
        case kToolEllipseFill:
            return &ellipseFill_;
        case kToolEllipse:
            return &ellipse_;
        default:
            // Other codes give null, and the forwarding methods below then do nothing.
            return nullptr;
    }
}

void ZToolBox::Press(int32_t code, const ZToolEvent& event) {
    if (ZRasterTool* tool = Tool(code)) tool->Press(event);
}

void ZToolBox::Drag(int32_t code, const ZToolEvent& event) {
    if (ZRasterTool* tool = Tool(code)) tool->Drag(event);
}

void ZToolBox::Release(int32_t code, const ZToolEvent& event) {
    if (ZRasterTool* tool = Tool(code)) tool->Release(event);
}

void ZToolBox::Hover(int32_t code, const ZToolEvent& event) {
    if (ZRasterTool* tool = Tool(code)) tool->Hover(event);
}

void ZToolBox::End(int32_t code) {
    if (ZRasterTool* tool = Tool(code)) tool->End();
}

void ZToolBox::SetBrushItem(std::string_view item) {
    SetBrush(ParseBrushItem(item));
}

// The eraser stamps with the same brush shape as the brush.
void ZToolBox::SetBrush(const ZBrushSpec& brush) {
    brush_.SetBrush(brush);
    eraser_.SetBrush(brush);
}

void ZToolBox::SetLinePatternItem(std::string_view item) {
    SetLinePattern(ParseDashPattern(item));
}

// Box fill and ellipse fill have no pattern and are left unchanged.
void ZToolBox::SetLinePattern(const ZDashPattern& pattern) {
    line_.SetPattern(pattern);
    frame_.SetPattern(pattern);
    ellipse_.SetPattern(pattern);
}
