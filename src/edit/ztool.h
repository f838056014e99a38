#pragma once
// The raster tools of the chart view as plain state machines. The view maps the mouse to bitmap
// pixels (a cell's top-left in cell mode, a single quarter in quarter mode) and hands the tools
// press, drag, release and hover events; the tools change the planes through their host, keep
// their live preview as runs of pixels, and record every completed operation as one undo step.
#include <cstdint>
#include <string>

#include "document/zcell.h"
#include "lib/zrect.h"
#include "edit/ztoolprims.h"
#include "edit/zundo_image.h"
#include "edit/zviewtypes.h"

// What a raster tool needs from the view.
class ZToolHost {
public:
    virtual ~ZToolHost() = default;
    virtual ZPlaneSet& ToolPlanes() = 0;
    virtual ZImageHistory& ToolHistory() = 0;
    // Bitmap pixels per cell (2 in the chart view).
    virtual int32_t ToolCellUnit() const = 0;
    // A partial stitch kind is current: points are single quarters.
    virtual bool ToolQuarterMode() const = 0;
    virtual int32_t ToolBeadMode() const { return 0; }
    // The drawing triple for the left button, the erasing triple for the right one.
    virtual ZQuarter ToolValue(ZMouseButton button) const = 0;
    virtual ZQuarter ToolEraseValue() const = 0;
    // Pixels of the planes (or the preview) changed: repaint them.
    virtual void ToolInvalidate(const ZRect& bitmapRect) = 0;
    // A completed operation changed the planes; `recorded` tells whether the history took its
    // step. The view updates the snapshot, marks itself modified, repaints and, when recorded,
    // tells its parent (430) the history's last label.
    virtual void ToolChanged(bool recorded) = 0;
};

// A mouse event as the tools see it.
struct ZToolEvent {
    ZPoint pixel;  // bitmap pixel as the view mapped it
    ZMouseButton button = kButtonLeft;
    uint8_t modifiers = 0;
    bool Shift() const { return (modifiers & kModShift) != 0; }
};

// Change labels of the raster tools.
inline constexpr const char* kLabelDrawPixel = "Draw Pixel";
inline constexpr const char* kLabelDrawBrush = "Draw Brush";
inline constexpr const char* kLabelLine = "Img_Line";
inline constexpr const char* kLabelBoxFill = "Img_BoxFill";
inline constexpr const char* kLabelFrame = "Img_Frame";
inline constexpr const char* kLabelEllipseFill = "Img_EllipseFill";
inline constexpr const char* kLabelEllipse = "Img_Ellipse";
inline constexpr const char* kLabelFill = "Img_Fill";

class ZRasterTool {
public:
    explicit ZRasterTool(ZToolHost& host) : host_(host) {}
    virtual ~ZRasterTool() = default;
    ZRasterTool(const ZRasterTool&) = delete;
    ZRasterTool& operator=(const ZRasterTool&) = delete;

    virtual void Press(const ZToolEvent& event) = 0;
    virtual void Drag(const ZToolEvent& event) = 0;
    virtual void Release(const ZToolEvent& event) = 0;
    // The mouse moves with no button held.
    virtual void Hover(const ZToolEvent& /*event*/) {}
    // Escape, Enter, another tool, undo: a running stroke or rubber band ends; what a freehand
    // stroke already drew stays and is recorded.
    virtual void End() {}
    bool Running() const { return running_; }

    // The live preview: pixels to show in the preview's colour on top of the planes.
    const ZRunCollector& Preview() const { return preview_; }
    ZColour PreviewColour() const { return previewValue_.colour; }
    bool HasPreview() const { return !preview_.spans.empty(); }

protected:
    // Bitmap pixels per point: a quarter in quarter mode, else a cell.
    int32_t PointUnit() const { return host_.ToolQuarterMode() ? 1 : host_.ToolCellUnit(); }
    // The point snapped to the top-left of its cell (or quarter).
    ZPoint Snap(ZPoint p) const;
    bool Inside(ZPoint p) const;
    void ClearPreview();
    // Records a change of the rectangle made by a freehand stroke or a fill, whose before-image
    // comes from the history's snapshot.
    void RecordFromSnapshot(const char* label, const ZRect& rect);

    ZToolHost& host_;
    bool running_ = false;
    ZRunCollector preview_;
    ZQuarter previewValue_;
};
