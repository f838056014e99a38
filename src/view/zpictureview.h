#pragma once
// ZPictureView: the picture view, a zoomable, scrollable view over a set of up to three same-sized
// bitmaps (planes) shown as one picture. The palette window is one; the chart view (ZChartView)
// builds on it. It holds the view geometry, rulers, mesh, centre mark, guide lines, the hand tool,
// the selected rectangle (ZRectSelection: it draws its frame and shows it in the status text),
// the status text, the keyboard shortcuts and the back buffer every paint is composed in; the
// tools that make a selection (range, pick) and editing (tools, undo, floating areas) belong to
// the chart view. It is plain C++: the window layer (ZViewHost) delivers mouse, key and size
// events, blits the back buffer and shows the cursors it is asked for.
//
// Coordinates: "bitmap pixels" are pixels of the planes; a cell is unit x unit of them; "window
// pixels" are pixels of the view's client area (rulers included).
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zdib.h"
#include "lib/znotify.h"
#include "render/zbackbuffer.h"
#include "render/zchartrenderer.h"
#include "document/zplaneset.h"
#include "edit/zviewgeometry.h"
#include "edit/zviewtypes.h"
#include "edit/zrectselection.h"

// What the window layer does for the view.
class ZViewHost {
public:
    virtual ~ZViewHost() = default;
    // Part of the window (window pixels, inclusive) must be painted again.
    virtual void ViewRepaint(const ZRect& windowRect) = 0;
    // Scroll position or ranges changed: the scroll bars follow.
    virtual void ViewScrollChanged() {}
    virtual void ViewCursorChanged(ZViewCursor /*cursor*/) {}
};

// What one paint works with; handed to every paint slot.
struct ZPaintContext {
    ZBackBuffer& buffer;
    // For text and figures; null where no drawing surface exists (then text is left out).
    ZDrawSurface* surface;
    const ZViewGeometry& geometry;
    ZRect visibleCells;   // clamped to the picture; empty (right < left) when nothing is visible
    ZRect visiblePixels;  // the same in bitmap pixels
    ZRect pictureClip;    // window pixels the picture may paint (beside the rulers)
};

class ZPictureView {
public:
    static constexpr int32_t kDefaultLabelStep = 20;
    static constexpr ZColour kMeshLight = 0xFFFFFF;
    static constexpr ZColour kMeshDark = 0xC0C0C0;
    static constexpr ZColour kGrey = 0x808080;
    static constexpr ZColour kGuideGreen = 0x008000;
    static constexpr ZColour kMouseRed = 0x0000FF;

    ZPictureView();
    virtual ~ZPictureView();
    ZPictureView(const ZPictureView&) = delete;
    ZPictureView& operator=(const ZPictureView&) = delete;

    void SetParent(ZNotifyTarget* parent) { parent_ = parent; }
    void SetHost(ZViewHost* host) { host_ = host; }

    // --- planes ------------------------------------------------------------------------------
    // Shows planes owned elsewhere (the chart's); null goes back to the view's own set.
    void AttachPlanes(ZPlaneSet* planes);
    ZPlaneSet& Planes() { return *planes_; }
    const ZPlaneSet& Planes() const { return *planes_; }
    // New planes of the size in bitmap pixels: image plane filled with the colour, attribute
    // planes with 0; then as PictureChanged. False when they cannot be made (the view then shows
    // only its background).
    bool CreatePlanes(int32_t width, int32_t height, ZColour fill = 0xFFFFFF);
    void ReleasePlanes();
    // The planes were replaced or resized by their owner: guide flags reallocated (cleared),
    // scroll position reset, AfterPictureChanged, repaint.
    void PictureChanged();
    int32_t PictureWidth() const { return planes_->Width(); }
    int32_t PictureHeight() const { return planes_->Height(); }
    int32_t CellsX() const { return geometry_.CellsX(); }
    int32_t CellsY() const { return geometry_.CellsY(); }

    // --- geometry ----------------------------------------------------------------------------
    // Stores max(1, value) for each scale, keeps the centre of the view where it was, repaints.
    void SetViewScale(double scaleX, double scaleY);
    double ScaleX() const { return geometry_.scaleX; }
    double ScaleY() const { return geometry_.scaleY; }
    void SetCellUnit(int16_t unit);
    int32_t CellUnit() const { return geometry_.unit; }
    void SetFineFactor(double fine) { geometry_.fine = fine > 0 ? fine : 1.0; }
    double FineFactor() const { return geometry_.fine; }
    void SetSnapSteps(double x, double y);
    void SetClientSize(int32_t width, int32_t height);
    // In cells; clamped to the scroll ranges.
    void SetScroll(int32_t x, int32_t y);
    void ScrollBy(int32_t dx, int32_t dy) { SetScroll(geometry_.scrollX + dx, geometry_.scrollY + dy); }
    int32_t ScrollX() const { return geometry_.scrollX; }
    int32_t ScrollY() const { return geometry_.scrollY; }
    int32_t MaxScrollX() const { return geometry_.MaxScrollX(); }
    int32_t MaxScrollY() const { return geometry_.MaxScrollY(); }
    int32_t PageCellsX() const { return geometry_.PageCellsX(); }
    int32_t PageCellsY() const { return geometry_.PageCellsY(); }
    const ZViewGeometry& Geometry() const { return geometry_; }
    void SetBeadOffset(int32_t mode, int32_t parity);
    int32_t BeadOffsetMode() const { return geometry_.beadMode; }
    int32_t BeadOffsetParity() const { return geometry_.beadParity; }

    // The bitmap pixel under a window point, mapped the way the active tool needs it.
    ZPoint WindowToBitmap(int32_t wx, int32_t wy) const {
        return geometry_.WindowToBitmap(wx, wy, MapOptions());
    }
    ZRect BitmapToWindow(const ZRect& bitmap) const { return geometry_.BitmapToWindow(bitmap); }
    // The rectangle normalised and clamped to the picture (with lastCellStart, to the start of
    // the last cell); false when nothing of it lies inside.
    bool ClampToPicture(ZRect& rect, bool lastCellStart = false) const;
    // The cell start nearest to a bitmap pixel that lies inside the picture.
    ZPoint ClampCellToPicture(ZPoint bitmap) const;

    // --- flags -------------------------------------------------------------------------------
    void SetShowMesh(bool on);
    bool ShowMesh() const { return showMesh_; }
    void SetShowRulers(bool on);
    bool ShowRulers() const { return geometry_.ruler > 0; }
    void SetCentrePicture(bool on);
    void SetShowCentreMark(bool on);
    bool ShowCentreMark() const { return showCentreMark_; }
    void SetCountFromCentre(bool on);
    bool CountFromCentre() const { return countFromCentre_; }
    void SetEmphasiseTenth(bool on);
    void SetShowGuides(bool on);
    // Drives the modified mark of the status text; the parent refreshes its status bar (474).
    void SetModified(bool on);
    bool Modified() const { return modified_; }
    void SetKeyboardEditing(bool on) { keyboardEditing_ = on; }
    bool KeyboardEditing() const { return keyboardEditing_; }
    void SetBackgroundColour(ZColour colour);
    ZColour BackgroundColour() const { return background_; }
    // The window's face colour (rulers and the area around the picture).
    void SetFaceColour(ZColour colour) { face_ = colour; }
    void SetFocus(bool focused);
    bool HasFocus() const { return focused_; }
    // Every how many cells the rulers print a number.
    void SetLabelStep(int32_t step) { labelStep_ = step > 0 ? step : kDefaultLabelStep; }
    int32_t EffectiveLabelStep() const;

    // Guide lines: one flag per row / column boundary of the picture.
    bool RowGuide(int32_t row) const;
    bool ColumnGuide(int32_t column) const;
    void ToggleRowGuide(int32_t row);
    void ToggleColumnGuide(int32_t column);

    // --- tools and input ---------------------------------------------------------------------
    // Ends the running tool, clears the selection, stores the code, notifies 453.
    void SelectTool(int32_t code);
    int32_t Tool() const { return tool_; }
    int32_t PreviousTool() const { return previousTool_; }

    void MouseDown(const ZMouse& mouse);
    void MouseMove(const ZMouse& mouse);
    void MouseUp(const ZMouse& mouse);
    // The release of the held button went elsewhere (a pop-up menu or another window took the
    // mouse): the drag ends as if released where the mouse was last seen, so the next press acts.
    void ButtonLost();
    // The mouse left the window: the rulers stop marking a cell.
    void MouseLeave();
    // Wheel turns in eighths of a degree (120 a notch); vertical unless Shift is held.
    void MouseWheel(int32_t delta, uint8_t modifiers);
    // True when the key was used.
    bool KeyDown(ZViewKey key, uint8_t modifiers);
    bool Dragging() const { return buttonDown_ != kButtonNone; }
    ZMouseButton HeldButton() const { return buttonDown_; }
    // Auto-scroll while dragging outside the window: the timer interval in ms to run (0 = stop).
    int32_t AutoScrollInterval() const { return autoScrollInterval_; }
    // One timer tick: one cell toward the side the mouse is out, then the drag continues there.
    void AutoScrollTick();
    ZViewCursor Cursor() const { return cursor_; }

    // Last mouse position: window pixels, and the bitmap pixel under it (cell-snapped).
    ZPoint MouseWindow() const { return mouseWindow_; }
    ZPoint MouseBitmap() const { return mouseBitmap_; }
    bool MouseInside() const { return mouseInside_; }

    // --- selection ---------------------------------------------------------------------------
    const ZRectSelection& Selection() const { return selection_; }
    // 0 none, 1 dragging a new rectangle, 2 selected, 3 and 5 moving, 4 floating.
    int16_t SelectionState() const { return selection_.State(); }
    // First and last corner in bitmap pixels (normalised once selected).
    ZRect SelectionRect() const { return selection_.Rect(); }
    // Ends any selection (a new picture, another tool); notifies 404 when one existed.
    void EndSelection();

    // --- status text -------------------------------------------------------------------------
    virtual std::string StatusText() const;

    // --- painting ----------------------------------------------------------------------------
    // Composes the whole client area into the back buffer. The surface, when given, must draw
    // into the back buffer's pixels; it draws the texts and figures.
    void Paint(ZDrawSurface* surface);
    ZBackBuffer& BackBuffer() { return back_; }
    const ZBackBuffer& BackBuffer() const { return back_; }
    // Asks for a repaint of a bitmap rectangle (widened by a cell each side, snapped to cells).
    void Invalidate(const ZRect& bitmapRect);
    void InvalidateAll();

protected:
    // --- slots for the classes further down the chain (in the order of painting) --------------
    virtual void PaintPictureArea(ZPaintContext& context);
    virtual void PaintPlaneBackground(ZPaintContext& context);
    virtual void PaintToolPreview(ZPaintContext& /*context*/) {}
    virtual void PaintCellDecorations(ZPaintContext& /*context*/) {}
    virtual void PaintFloatingArea(ZPaintContext& /*context*/) {}
    virtual void PaintVectorOverlay(ZPaintContext& /*context*/) {}
    virtual void PaintRulers(ZPaintContext& context);

    // Mouse handling of one tool; the base handles the hand.
    virtual void ToolMouseDown(int32_t tool, const ZMouse& mouse);
    virtual void ToolMouseMove(int32_t tool, const ZMouse& mouse);
    virtual void ToolMouseUp(int32_t tool, const ZMouse& mouse);
    // Ends a running tool (Escape, Enter, another tool chosen, undo).
    virtual void EndTool(int32_t /*tool*/) {}
    virtual ZViewCursor CursorForTool(int32_t tool, const ZMouse& mouse) const;
    // How the active tool maps the mouse.
    virtual ZMapOptions MapOptions() const { return ZMapOptions{}; }
    // Clipboard and delete of the selection (keyboard shortcuts); nothing here.
    virtual void CopySelection() {}
    virtual void CutSelection() {}
    virtual void PasteClipboard() {}
    virtual void DeleteSelection() {}
    // The planes were replaced (PictureChanged): what the derived view keeps about them follows.
    virtual void AfterPictureChanged() {}
    // Planes came back from a history step: the bead parity is the step's; a whole-picture step
    // may have changed the size, which the geometry, guides and scroll ranges follow.
    void PlanesRestored(int32_t beadOffsetParity, bool sizeChanged);

    void Notify(uint16_t code);
    void UpdateCursor(const ZMouse& mouse);
    void NotifyScrollChanged();
    ZViewGeometry& MutableGeometry() { return geometry_; }
    ZRectSelection& MutableSelection() { return selection_; }
    // The picture part of the window (beside the rulers), in window pixels.
    ZRect PictureClip() const;
    ZChartRenderer& Renderer() { return renderer_; }

private:
    void ReallocateGuides();
    bool HandleMarginClick(const ZMouse& mouse);
    void UpdateAutoScroll(const ZMouse& mouse);
    void PaintMesh(ZPaintContext& context);
    void PaintCentreMark(ZPaintContext& context);
    void PaintSelectionFrame(ZPaintContext& context);
    void PaintOutsidePicture(ZPaintContext& context);
    enum class RulerSide { kTop, kLeft };
    void PaintRuler(ZPaintContext& context, RulerSide side);
    bool TenthLine(int32_t index, int32_t cells) const;
    // Boundary `index` (before cell `index`) falls on every `every`-th line of the counting the
    // mesh uses: from the edge, or from the chart's centre.
    bool CountedBoundary(int32_t index, int32_t cells, int32_t every) const;
    // The ruler prints the number of this cell (0-based index).
    bool LabelledCell(int32_t index, int32_t cells, int32_t step) const;

    ZNotifyTarget* parent_ = nullptr;
    ZViewHost* host_ = nullptr;
    ZPlaneSet ownPlanes_;
    ZPlaneSet* planes_ = &ownPlanes_;
    ZBackBuffer back_;
    ZViewGeometry geometry_;

    ZColour background_ = 0xFFFFFF;
    ZColour face_ = 0xF0F0F0;
    bool showMesh_ = false;
    bool showCentreMark_ = false;
    bool countFromCentre_ = true;
    bool emphasiseTenth_ = true;
    bool showGuides_ = true;
    bool modified_ = false;
    bool keyboardEditing_ = false;
    bool focused_ = false;
    int32_t labelStep_ = kDefaultLabelStep;
    std::vector<uint8_t> rowGuides_;
    std::vector<uint8_t> columnGuides_;

    int32_t tool_ = kToolDrag;
    int32_t previousTool_ = kToolDrag;
    ZMouseButton buttonDown_ = kButtonNone;
    ZViewCursor cursor_ = ZViewCursor::kArrow;
    ZPoint mouseWindow_;
    ZPoint mouseBitmap_;
    bool mouseInside_ = false;
    ZMouse lastDragMouse_;
    ZPoint handReference_;
    int32_t autoScrollInterval_ = 0;
    int32_t wheelRemainder_ = 0;

    ZRectSelection selection_;

    // Draws the chart's layers; keeps its caches (edge tables, texture tiles, mark sprites)
    // from paint to paint.
    ZChartRenderer renderer_;
};
