#pragma once
// ZChartView: the chart view, a picture view (ZPictureView) whose cells are 2 x 2 bitmap pixels (the four
// quarters) and whose back-stitch coordinates count hundredths of a bitmap pixel. It sets the
// magnification from the cloth counts, draws the cells, and holds the editing: the raster tools
// (ZToolBox), the back-stitch tools (ZBackStitchTool), the range selection (ZRangeSelection: the
// floating area and its carrying) with its clipboard block, and the image history. It is bound to one chart (ZChart) for its whole life:
// the planes it shows and edits, the shapes and the history are the chart's. The picture view's mouse,
// key, paint and undo slots hand their events to these objects.
//
// The back-stitch tools (line selection 500, line 510) put the view in back-stitch mode, where the
// mouse maps to points of the back-stitch grid and the status text shows grid points; the
// clipboard then works on the selected shapes.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "edit/zbackstitch.h"
#include "edit/zrangeselection.h"
#include "edit/zselection.h"
#include "edit/ztoolbox.h"
#include "edit/zundo_image.h"
#include "document/zchart.h"
#include "document/zshapeset.h"
#include "render/zshapepaint.h"
#include "view/zpictureview.h"
#include "view/zstitchpaint.h"

// The magnification steps of commands 801..807 (14 only reachable through the settings store).
inline constexpr std::array<int, 7> kMagnifications = {1, 2, 4, 6, 8, 10, 14};
constexpr int kCmdMagnificationFirst = 801;
// 801..807 -> 1, 2, 4, 6, 8, 10, 14; 0 for any other command.
int MagnificationForCommand(int command);
// The command of a magnification step; 0 for a value that is no step.
int CommandForMagnification(int magnification);
// A stored magnification ("NormalView_Mag"): a step stays, anything else gives 4.
int ValidMagnification(int stored);

// One value per plane: image-plane colour, colour-table index (attribute plane 1) and partial
// stitch kind (attribute plane 2).
struct ZValueTriple {
    ZColour colour = 0;
    uint8_t index = 0;
    uint8_t kind = 0;
    bool operator==(const ZValueTriple&) const = default;
};

// The platform clipboard as the view's keyboard shortcuts reach it (Ctrl+C, Ctrl+X, Ctrl+V): the
// chart format's block in and out.
class ZViewClipboard {
public:
    virtual ~ZViewClipboard() = default;
    virtual void PutChartBlock(const std::vector<uint8_t>& block) = 0;
    // Empty when the clipboard holds no chart block.
    virtual std::vector<uint8_t> ChartBlock() = 0;
};

class ZChartView : public ZPictureView,
                   public ZImageHistoryOwner,
                   public ZToolHost,
                   public ZBackStitchHost,
                   public ZRangeSelectionHost {
public:
    static constexpr int16_t kChartCellUnit = 2;
    static constexpr double kChartFineFactor = 0.01;
    static constexpr double kDefaultSnapStep = 100.0;

    // Shows and edits the chart, which must outlive the view.
    explicit ZChartView(ZChart& chart);

    ZChart& Chart() { return chart_; }
    const ZChart& Chart() const { return chart_; }

    // --- magnification and display -----------------------------------------------------------
    // Scale x = m, scale y = m x horizontal count / vertical count when both counts are above 0.
    void SetMagnification(int magnification, double horizontalCount, double verticalCount);
    int Magnification() const { return magnification_; }
    // Display flags of the View menu. Real view hides the mesh and the centre mark and gives them
    // back when it is switched off.
    void SetShowMarks(bool on);
    bool ShowMarks() const { return showMarks_; }
    void SetRealView(bool on);
    bool RealView() const { return realView_; }
    // The texture picture ("RIMG", 8 bits) of the real view; null draws it in plain colours.
    void SetTextures(const ZDIB* textures) { textures_ = textures; }
    // The viewer's choice whether the real view shows bead charts with bead textures.
    void SetBeadTextures(bool on) { beadTextures_ = on; }
    bool BeadTextures() const { return beadTextures_; }
    // What the renderer draws: the chart as every output reads it (RenderSourceFor), on the
    // view's sheet colour and bead layout (the parity follows the history's steps).
    ZChartRenderSource RenderSource() const;
    // The view's magnification, marks and real-view switches and the texture picture.
    ZChartRenderOptions RenderOptions() const;

    // --- values the raster tools write ---------------------------------------------------------
    // The drawing triple: current colour, its colour-table index, current stitch kind.
    void SetDrawTriple(const ZValueTriple& triple) { draw_ = triple; }
    const ZValueTriple& DrawTriple() const { return draw_; }
    // The erasing triple: the sheet colour (the view's background), 0, 0.
    ZValueTriple EraseTriple() const { return ZValueTriple{BackgroundColour(), 0, 0}; }
    // A partial stitch kind is current: the mouse maps to quarters instead of cells.
    bool QuarterMode() const { return draw_.kind != 0; }
    // The pixel the pick tool read last, and its three plane values (read by the parent on 402).
    ZPoint PickedPoint() const { return picked_; }
    ZValueTriple PickedValues() const;
    // The user picked a thread: the drawing triple of the raster tools and the style of new
    // shapes follow it.
    void SetThread(ZColour colour, uint8_t colourIndex, int32_t linePatternType, int32_t patternA,
                   int32_t patternB);

    // --- tools and shapes ----------------------------------------------------------------------
    ZToolBox& RasterTools() { return rasterTools_; }
    ZBackStitchTool& BackStitchTool() { return backStitch_; }
    // The chart's shapes (back stitches, specialty stitches, French knots, cut lines).
    ZShapeSet& Shapes() override { return chart_.Shapes(); }
    const ZShapeSet& Shapes() const { return chart_.Shapes(); }
    // The shape set was changed from outside the view (the colour table recoloured or removed a
    // thread's shapes): the line selection's handles follow.
    void ShapesChangedOutside() { backStitch_.AfterRestore(); }
    // An item of the "Other Stitch" list (1..20); the point grid follows its step.
    bool ChooseOtherStitch(int item);
    bool BackStitchMode() const { return Tool() == kToolLineSelect || Tool() == kToolBackStitchLine; }
    // The back-stitch grid point under the mouse, in back-stitch units.
    ZPointF MouseGridPoint() const;
    // In back-stitch mode: the grid point, or the bounding box in cells of the selected shapes.
    std::string StatusText() const override;

    // --- range selection ---------------------------------------------------------------------
    // Makes a selection of the rectangle (bitmap pixels, snapped to cells, clamped); notifies 403.
    bool SetSelection(const ZRect& rect);
    // The range tool holds a selected or floating area (cut, copy, transforms and crop apply).
    bool HasAreaSelection() const;
    // An area floats above the picture (after a drag, a paste or a transform) or is being dragged.
    bool HasFloatingArea() const { return range_.Floating(); }
    ZCarriedMode CarriedMode() const { return range_.Carried(); }
    // The floating area's planes and mask (valid while HasFloatingArea). After a paste (454) the
    // owner fits the colours: it may rewrite the image plane and attribute plane 1 in place.
    ZPlaneSet& FloatingPlanes() { return floatingPlanes_; }
    const ZPlaneSet& FloatingPlanes() const { return floatingPlanes_; }
    // One bit a pixel: 1 where the area is transparent (the picture shows through).
    ZDIB& FloatingMask() { return floatingMask_; }
    const ZDIB& FloatingMask() const { return floatingMask_; }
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

    // --- undo --------------------------------------------------------------------------------
    ZImageHistory& History() { return history_; }
    void ClearAndEnableUndo() { history_.ClearAndEnable(); }
    void ClearUndo() { history_.Clear(); }
    void SetChangeLabel(std::string label) { history_.SetLabel(std::move(label)); }
    // The label of the change most recently recorded.
    const std::string& RecordedLabel() const { return history_.LastLabel(); }
    // After a change was recorded: snapshot, modified, repaint, 430 to the parent (which refreshes
    // Undo and Redo from the chart's history and recounts).
    void ChangeRecorded();
    // One step of the history back or forward (a joined group as one): the tool and selection
    // end, the picture and shapes come back through the view. What was restored is in
    // History().LastRestored(); false when nothing moved.
    bool UndoOneStep();
    bool RedoOneStep();

    // --- ZImageHistoryOwner --------------------------------------------------------------------
    ZPlaneSet& HistoryPlanes() override { return Planes(); }
    int32_t HistoryBeadParity() const override { return BeadOffsetParity(); }
    void OnPlanesRestored(int32_t beadOffsetParity, bool sizeChanged) override {
        PlanesRestored(beadOffsetParity, sizeChanged);
    }
    void RestoreShapes(const ZShapeSetUndoItem& item) override { chart_.Shapes().Restore(item); }
    void HistoryNotify(uint16_t code) override { Notify(code); }

    // --- ZToolHost ---------------------------------------------------------------------------
    ZPlaneSet& ToolPlanes() override { return Planes(); }
    ZImageHistory& ToolHistory() override { return History(); }
    int32_t ToolCellUnit() const override { return CellUnit(); }
    bool ToolQuarterMode() const override { return QuarterMode(); }
    int32_t ToolBeadMode() const override { return BeadOffsetMode(); }
    ZQuarter ToolValue(ZMouseButton button) const override;
    ZQuarter ToolEraseValue() const override;
    void ToolInvalidate(const ZRect& bitmapRect) override { Invalidate(bitmapRect); }
    void ToolChanged(bool recorded) override { AreaChanged(recorded); }

    // --- ZBackStitchHost ---------------------------------------------------------------------
    ZImageHistory& ShapeHistory() override { return History(); }
    ZShapeTransform ShapeTransform() const override;
    void ShapesRepaint() override { InvalidateAll(); }
    void ShapesChanged(bool recorded) override { AreaChanged(recorded); }
    void LineSelectionChanged(bool exists) override;

    // --- ZRangeSelectionHost -----------------------------------------------------------------
    ZPlaneSet& RangePicture() override { return Planes(); }
    const ZPlaneSet& RangePicture() const override { return Planes(); }
    ZPlaneSet& RangeFloatingPlanes() override { return floatingPlanes_; }
    ZDIB& RangeFloatingMask() override { return floatingMask_; }
    const ZPlaneSet& RangeFloatingPlanes() const override { return floatingPlanes_; }
    const ZDIB& RangeFloatingMask() const override { return floatingMask_; }
    ZRectSelection& RangeSelection() override { return MutableSelection(); }
    const ZRectSelection& RangeSelection() const override { return Selection(); }
    void EndRange() override { EndSelection(); }
    ZImageHistory& RangeHistory() override { return History(); }
    ZColour RangeSheet() const override { return BackgroundColour(); }
    ZQuarter RangeEraseValue() const override { return ToolEraseValue(); }
    ZBeadGrid RangeGrid() const override { return BeadGrid(); }
    void RangeRepaint() override { InvalidateAll(); }
    void RangeModified() override { SetModified(true); }
    void RangeChanged(bool recorded) override { AreaChanged(recorded); }

protected:
    // --- picture view slots ------------------------------------------------------------------
    void ToolMouseDown(int32_t tool, const ZMouse& mouse) override;
    void ToolMouseMove(int32_t tool, const ZMouse& mouse) override;
    void ToolMouseUp(int32_t tool, const ZMouse& mouse) override;
    void EndTool(int32_t tool) override;
    ZViewCursor CursorForTool(int32_t tool, const ZMouse& mouse) const override;
    ZMapOptions MapOptions() const override;
    void CopySelection() override;
    void CutSelection() override;
    void PasteClipboard() override;
    void DeleteSelection() override;
    // A new picture ends any selection, and a floating area with it.
    void AfterPictureChanged() override;
    void PaintToolPreview(ZPaintContext& context) override;
    void PaintCellDecorations(ZPaintContext& context) override;
    // A floating area (while the range tool holds one) draws as its cells will look once put
    // down (partial stitches, marks, real view), with the picture showing through its masked
    // pixels.
    void PaintFloatingArea(ZPaintContext& context) override;
    void PaintVectorOverlay(ZPaintContext& context) override;

    // A completed change: recorded (430) or not, the picture is modified and repainted.
    void AreaChanged(bool recorded);

private:
    // The planes are the chart's for the view's whole life.
    using ZPictureView::AttachPlanes;

    // --- editing tools (zchartview_tools.cpp) ----------------------------------------------------
    bool OwnTool(int32_t tool) const;
    ZToolEvent RasterEvent(const ZMouse& mouse) const;
    ZBackStitchEvent StitchEvent(const ZMouse& mouse) const;
    // After undo or redo, a paste or a clear: the line selection follows the restored shapes.
    void ShapesReplaced() { backStitch_.AfterRestore(); }

    // --- range selection (zchartview_area.cpp) ---------------------------------------------------
    // The range tool's moving of the selected or floating area; false when the event is not
    // theirs (a new rectangle is dragged instead).
    bool AreaMouseDown(const ZMouse& mouse);
    bool AreaMouseMove(const ZMouse& mouse);
    bool AreaMouseUp(const ZMouse& mouse);
    // The range tool's dragging of a new rectangle with the left button, from cell start to cell
    // start; a click without a drag ends the selection.
    void RectMouseDown();
    void RectMouseMove();
    void RectMouseUp();
    // The pick tool reads the pixel under the mouse and selects its cell.
    void PickMouseUp(const ZMouse& mouse);
    ZBeadGrid BeadGrid() const;
    std::vector<uint8_t> AreaBlock() const;
    // Puts new planes in place of the picture as one step "Crop" (crop and resize): the shapes
    // move by the offset in bitmap pixels and those outside the new size go. Defined in
    // zchartresize.cpp.
    void ReplacePlanesMovingShapes(ZPlaneSet&& planes, int32_t offsetX, int32_t offsetY);
    bool PasteShapes(std::span<const uint8_t> bytes, bool atPoint, ZPoint windowPoint);
    ZPoint PastePosition(bool atPoint, ZPoint windowPoint) const;

    ZChart& chart_;

    // Drawing.
    const ZDIB* textures_ = nullptr;
    bool beadTextures_ = false;
    int magnification_ = 1;
    bool showMarks_ = false;
    bool realView_ = false;
    bool meshBeforeRealView_ = false;
    bool centreMarkBeforeRealView_ = false;

    // Editing.
    ZValueTriple draw_;
    ZImageHistory history_;
    ZToolBox rasterTools_;
    ZBackStitchTool backStitch_;

    ZRangeSelection range_{*this};
    // The floating area of the range selection and its transparency mask.
    ZPlaneSet floatingPlanes_;
    ZDIB floatingMask_;
    ZPoint picked_;
    bool pasteAtPopup_ = false;
    ZPoint popupPoint_;
    ZViewClipboard* clipboard_ = nullptr;
};
