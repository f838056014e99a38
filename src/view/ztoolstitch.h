#pragma once
// ZToolStitch: the chart view with its editing tools wired in. It is the chart view ZStitch plus
// the raster tools (ZToolBox), the chart's shape set and the back-stitch tools
// (ZBackStitchTool): the view's mouse, key, paint and undo slots hand their events to the tools,
// and the tools reach the planes, the shapes and the image history through this class.
#include "edit/zbackstitch.h"
#include "render/zshapepaint.h"
#include "document/zshapeset.h"
#include "view/zstitch.h"
#include "edit/ztoolbox.h"

class ZToolStitch : public ZStitch, public ZToolHost, public ZBackStitchHost {
public:
    // The shape set was changed from outside the view (the colour table recoloured or removed a
    // thread's shapes): the line selection's handles follow.
    void ShapesChangedOutside() { backStitch_.AfterRestore(); }
    ZToolStitch();

    ZToolBox& RasterTools() { return rasterTools_; }
    ZBackStitchTool& BackStitchTool() { return backStitch_; }
    // The chart's shapes (back stitches, specialty stitches, French knots, cut lines).
    ZShapeSet& Shapes() override { return *shapes_; }
    const ZShapeSet& Shapes() const { return *shapes_; }
    // Shows a shape set owned elsewhere (the chart's); null goes back to the view's own set, which
    // only a view standing alone (batch drawing, tests) uses.
    void AttachShapes(ZShapeSet* shapes);

    // An item of the "Other Stitch" list (1..20); the point grid follows its step.
    bool ChooseOtherStitch(int item);
    // The user picked a thread: the drawing triple of the raster tools and the style of new
    // shapes follow it.
    void SetThread(ZColor colour, uint8_t colourIndex, int32_t linePatternType, int32_t patternA,
                   int32_t patternB);

    // --- ZToolHost ---------------------------------------------------------------------------
    ZPlaneSet& ToolPlanes() override { return Planes(); }
    ZImageHistory& ToolHistory() override { return History(); }
    int32_t ToolCellUnit() const override { return CellUnit(); }
    bool ToolQuarterMode() const override { return QuarterMode(); }
    int32_t ToolBeadMode() const override { return BeadOffsetMode(); }
    ZQuarter ToolValue(ZMouseButton button) const override;
    ZQuarter ToolEraseValue() const override;
    void ToolInvalidate(const ZRect& bitmapRect) override { Invalidate(bitmapRect); }
    void ToolChanged(bool recorded) override { Changed(recorded); }

    // --- ZBackStitchHost ---------------------------------------------------------------------
    ZImageHistory& ShapeHistory() override { return History(); }
    ZShapeTransform ShapeTransform() const override;
    void ShapesRepaint() override { InvalidateAll(); }
    void ShapesChanged(bool recorded) override { Changed(recorded); }
    void LineSelectionChanged(bool exists) override;

    // In back-stitch mode with selected shapes: their bounding box in cells, two decimals.
    std::string StatusText() const override;

    // --- undo --------------------------------------------------------------------------------
    void RestoreShapes(const ZVarItem_ZShapeSet& item) override { shapes_->Restore(item); }

protected:
    void ToolMouseDown(int32_t tool, const ZMouse& mouse) override;
    void ToolMouseMove(int32_t tool, const ZMouse& mouse) override;
    void ToolMouseUp(int32_t tool, const ZMouse& mouse) override;
    void EndTool(int32_t tool) override;
    ZViewCursor CursorForTool(int32_t tool, const ZMouse& mouse) const override;
    ZMapOptions MapOptions() const override;
    void PaintToolPreview(ZPaintContext& context) override;
    void PaintVectorOverlay(ZPaintContext& context) override;
    void DeleteSelection() override;
    void AfterUndoRedo() override { backStitch_.AfterRestore(); }
    ZShapeSet* ViewShapes() override { return shapes_; }
    bool DeleteSelectedShapes() override { return backStitch_.DeleteSelected(); }
    void ShapesReplaced() override { backStitch_.AfterRestore(); }

private:
    bool OwnTool(int32_t tool) const;
    ZToolEvent RasterEvent(const ZMouse& mouse) const;
    ZBackStitchEvent StitchEvent(const ZMouse& mouse) const;
    void Changed(bool recorded);

    ZShapeSet ownShapes_;
    ZShapeSet* shapes_ = &ownShapes_;
    ZToolBox rasterTools_;
    ZBackStitchTool backStitch_;
};
