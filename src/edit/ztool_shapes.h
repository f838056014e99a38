#pragma once
// The rubber-band tools: line (121), box fill (122), frame (123), ellipse fill (125) and ellipse
// (126). A drag shows the figure in the preview; the release draws it into the three planes as
// one undo step. Shift makes the line horizontal or vertical and the other figures square.
#include "edit/ztool.h"

enum class ZFigureTool : uint8_t { kLine, kBoxFill, kFrame, kEllipseFill, kEllipse };

class ZFigureDrawTool final : public ZRasterTool {
public:
    ZFigureDrawTool(ZToolHost& host, ZFigureTool figure) : ZRasterTool(host), figure_(figure) {}
    void SetPattern(const ZDashPattern& pattern) { pattern_ = pattern; }
    const ZDashPattern& Pattern() const { return pattern_; }

    void Press(const ZToolEvent& event) override;
    void Drag(const ZToolEvent& event) override;
    void Release(const ZToolEvent& event) override;
    void End() override;

    ZPoint Anchor() const { return anchor_; }
    ZPoint Current() const { return current_; }
    // The rectangle spanned by anchor and current point, whole points (cells or quarters).
    ZRect Band() const;

private:
    // The point under the mouse, with the Shift constraint applied.
    ZPoint Constrained(const ZToolEvent& event) const;
    void DrawFigure(ZRunSink& sink) const;
    void UpdatePreview();

    ZFigureTool figure_;
    ZDashPattern pattern_;
    ZQuarter value_;
    ZPoint anchor_;
    ZPoint current_;
};

// Flood fill (124): each plane is filled from the mouse pixel with its own value of the triple,
// following its own plane's values.
class ZFillTool final : public ZRasterTool {
public:
    using ZRasterTool::ZRasterTool;
    void Press(const ZToolEvent& event) override;
    void Drag(const ZToolEvent&) override {}
    void Release(const ZToolEvent&) override {}
};
