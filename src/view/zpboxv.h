#pragma once
// ZPBoxV: the paint box with vector shapes: the back-stitch tools (line selection 500, line 510)
// put the view in back-stitch mode, where the mouse maps to points of the back-stitch grid and the
// status text shows grid points. It also carries the range selection's areas: moving and copying
// by dragging, the floating area (in the work planes, with its transparency mask), the clipboard
// block, clearing, cropping, flips and turns; in back-stitch mode the clipboard works on the
// selected shapes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "view/zpbox.h"
#include "edit/zselection.h"

class ZShapeSet;

// The platform clipboard as the view's keyboard shortcuts reach it (Ctrl+C, Ctrl+X, Ctrl+V): the
// chart format's block in and out.
class ZViewClipboard {
public:
    virtual ~ZViewClipboard() = default;
    virtual void PutChartBlock(const std::vector<uint8_t>& block) = 0;
    // Empty when the clipboard holds no chart block.
    virtual std::vector<uint8_t> ChartBlock() = 0;
};

class ZPBoxV : public ZPBox {
public:
    bool BackStitchMode() const { return Tool() == kToolLineSelect || Tool() == kToolBackStitchLine; }
    // The back-stitch grid point under the mouse, in back-stitch units.
    ZPointF MouseGridPoint() const;
    std::string StatusText() const override;

    // --- range selection ---------------------------------------------------------------------
    // The range tool holds a selected or floating area (cut, copy, transforms and crop apply).
    bool HasAreaSelection() const;
    // An area floats above the picture (after a drag, a paste or a transform) or is being dragged.
    bool HasFloatingArea() const {
        return SelectionState() >= 3 && carried_ != ZCarriedMode::kNone && FloatingPlanes().HasPixels();
    }
    ZCarriedMode CarriedMode() const { return carried_; }
    // The floating area's planes and mask (valid while HasFloatingArea). After a paste (454) the
    // owner fits the colours: it may rewrite the image plane and attribute plane 1 in place.
    ZPlaneSet& FloatingPlanes() { return WorkPlanes(); }
    const ZPlaneSet& FloatingPlanes() const { return WorkPlanes(); }
    const ZDIB& FloatingMask() const { return WorkMask(); }
    // Writes a floating area into the picture (recorded, labelled by its carried mode; 430 and
    // 404) and ends the selection. False when nothing floated.
    bool PutDownFloating();

    // --- clipboard block ---------------------------------------------------------------------
    // The selection as a clipboard block: the selected shapes in back-stitch mode, else the
    // selected or floating area. Empty when there is nothing to copy. Notifies 407.
    std::vector<uint8_t> CopySelectionBlock();
    // Copy, then the selected area is cleared ("CB Cut"), a floating area dropped, or the selected
    // shapes deleted ("Line Deleted"). Notifies 407.
    std::vector<uint8_t> CutSelectionBlock();
    // Pastes a clipboard block: at the cell (or grid point) under the window point when atPoint,
    // else at the top-left of the visible area. Pixels float at that place (state 4; 454, 403);
    // shapes are appended and selected with the line selection tool (recorded; 454, 430). False
    // for a block of another name, a damaged block, or no chart.
    bool PasteFromClipboard(std::span<const uint8_t> block, bool atPoint, ZPoint windowPoint);
    // The same at the point of the last pop-up menu when asked (see SetPopupPoint).
    bool PasteBlock(std::span<const uint8_t> block, bool atPopupPoint);
    // The owner marks a command chosen from the view's pop-up menu before running it; Paste then
    // goes to the point where the menu was opened.
    void SetPasteAtPopupPoint(bool on) { pasteAtPopup_ = on; }
    bool PasteAtPopupPoint() const { return pasteAtPopup_; }
    void SetPopupPoint(ZPoint windowPoint) { popupPoint_ = windowPoint; }
    ZPoint PopupPoint() const { return popupPoint_; }
    // Where the keyboard shortcuts put and get their blocks; none by default.
    void SetClipboard(ZViewClipboard* clipboard) { clipboard_ = clipboard; }

    // --- area commands -----------------------------------------------------------------------
    // Commands 401, 402, 410, 411, 412 on the selected or floating area: a selected area is
    // lifted as for a move first; the turned area floats at the same top-left (state 4).
    bool TransformSelection(int command);
    // Reduces the picture to the selected rectangle; shapes move with it ("Crop").
    bool CropToSelection();
    // Gives the picture a new size in pixels; the old picture's top-left lands at (offsetX,
    // offsetY), so rows and columns are added (filled with the erasing colour) or cut at each
    // side. Shapes move by the same offset; one step "Crop". False when nothing changes or the
    // new planes cannot be made. Defined in zchartresize.cpp.
    bool ResizeChart(int32_t newPlaneWidth, int32_t newPlaneHeight, int32_t offsetX, int32_t offsetY);
    // Delete: the selected area is filled with the erasing triple ("Selected Area Cleared") and
    // the selection ends; a floating area is dropped.
    bool ClearSelectedArea();
    // Empties the shape set and fills every plane with the erasing triple, one step
    // ("Img Cleared").
    void ClearAll();

protected:
    ZViewCursor CursorForTool(int32_t tool, const ZMouse& mouse) const override;
    ZMapOptions MapOptions() const override;
    void ToolMouseDown(int32_t tool, const ZMouse& mouse) override;
    void ToolMouseMove(int32_t tool, const ZMouse& mouse) override;
    void ToolMouseUp(int32_t tool, const ZMouse& mouse) override;
    void EndTool(int32_t tool) override;
    void CopySelection() override;
    void CutSelection() override;
    void PasteClipboard() override;
    void DeleteSelection() override;

    // A completed change: recorded (430) or not, the picture is modified and repainted.
    void AreaChanged(bool recorded);
    // The chart's shape set, where the view has one.
    virtual ZShapeSet* ViewShapes() { return nullptr; }
    // Deletes the selected shapes as one step ("Line Deleted"); false when none were selected.
    virtual bool DeleteSelectedShapes() { return false; }
    // The shape set changed outside the back-stitch tools (a paste, clear all): the line
    // selection's handles follow.
    virtual void ShapesReplaced() {}

private:
    ZBeadGrid BeadGrid() const;
    // The selected rectangle into the floating area; a move records and clears the source,
    // joined to the putting down.
    bool Lift(ZCarriedMode mode);
    // Writes the floating area into the picture as one recorded step.
    void WriteFloating();
    // Drops a floating area without writing it; a moved area's cleared source gets a step of
    // its own (labelled) so that its joined record is closed.
    void DiscardFloating(const char* label);
    // Fills the selected rectangle with the erasing triple as one labelled step.
    void ClearSelectedRect(const char* label);
    std::vector<uint8_t> AreaBlock() const;
    bool PasteShapes(std::span<const uint8_t> bytes, bool atPoint, ZPoint windowPoint);
    ZPoint PastePosition(bool atPoint, ZPoint windowPoint) const;

    ZCarriedMode carried_ = ZCarriedMode::kNone;
    ZColor floatingTransparent_ = 0xFFFFFF;
    bool pressInside_ = false;   // a press inside the selected or floating area
    bool areaDragging_ = false;  // the area follows the mouse
    ZPoint pressCell_;
    ZPoint dragOrigin_;          // the area's top-left when the drag began
    bool pasteAtPopup_ = false;
    ZPoint popupPoint_;
    ZViewClipboard* clipboard_ = nullptr;
};
