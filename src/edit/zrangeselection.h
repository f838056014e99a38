#pragma once
// ZRangeSelection: what the range selection of the chart view holds beyond the rectangle the
// picture view draws: the floating area (pixels lifted, pasted or turned, shown above the
// picture until put down), how it is carried, dragging it with the mouse, and the recorded steps
// of lifting, putting down, dropping and clearing. Plain C++: it reaches the picture, the
// selected rectangle (ZRectSelection) and its state, the history and the repaint through its
// host (the chart view).
#include <cstdint>
#include <vector>

#include "document/zcell.h"
#include "document/zplaneset.h"
#include "edit/zselection.h"
#include "edit/zrectselection.h"
#include "edit/zundo_image.h"
#include "lib/zcolour.h"
#include "lib/zdib.h"
#include "lib/zrect.h"
#include "render/zbeadgrid.h"

// What the range selection needs from the view.
class ZRangeSelectionHost {
public:
    virtual ~ZRangeSelectionHost() = default;
    // The picture, and the floating area's planes and transparency mask.
    virtual ZPlaneSet& RangePicture() = 0;
    virtual const ZPlaneSet& RangePicture() const = 0;
    virtual ZPlaneSet& RangeFloatingPlanes() = 0;
    virtual ZDIB& RangeFloatingMask() = 0;
    virtual const ZPlaneSet& RangeFloatingPlanes() const = 0;
    virtual const ZDIB& RangeFloatingMask() const = 0;
    // The selected rectangle in bitmap pixels and its state (the range selection moves it and
    // sets the states 3 to 5).
    virtual ZRectSelection& RangeSelection() = 0;
    virtual const ZRectSelection& RangeSelection() const = 0;
    // The rectangle goes (the parent hears of it when one existed).
    virtual void EndRange() = 0;
    virtual ZImageHistory& RangeHistory() = 0;
    // The sheet colour: lifted pixels of it are left out of the area.
    virtual ZColour RangeSheet() const = 0;
    // What a cleared pixel becomes.
    virtual ZQuarter RangeEraseValue() const = 0;
    virtual ZBeadGrid RangeGrid() const = 0;
    virtual void RangeRepaint() = 0;
    // The picture counts as modified though no step of its own was completed.
    virtual void RangeModified() = 0;
    // A completed change (recorded or not): the picture is modified and repainted.
    virtual void RangeChanged(bool recorded) = 0;
};

class ZRangeSelection {
public:
    explicit ZRangeSelection(ZRangeSelectionHost& host) : host_(host) {}
    ZRangeSelection(const ZRangeSelection&) = delete;
    ZRangeSelection& operator=(const ZRangeSelection&) = delete;

    // An area floats above the picture (after a drag, a paste or a transform) or is being dragged.
    bool Floating() const {
        return host_.RangeSelection().Lifted() && carried_ != ZCarriedMode::kNone && host_.RangeFloatingPlanes().HasPixels();
    }
    ZCarriedMode Carried() const { return carried_; }

    // The selected rectangle into the floating area; a move records and clears the source,
    // joined to the putting down. False when the rectangle cannot be lifted.
    bool Lift(ZCarriedMode mode);
    // Writes a floating area into the picture (one step labelled by its carried mode) and ends
    // the selection. False when nothing floated.
    bool PutDown();
    // Drops the floating area without writing it; a moved area's cleared source gets a step of
    // its own (labelled) so that its joined record is closed. Ends the selection.
    void Discard(const char* label);
    // Fills the selected rectangle with the erasing value as one labelled step.
    void ClearRect(const char* label);
    // A new area floats with its top-left at `at` (state 4): a pasted block, whose pixels of
    // the transparent colour were left out.
    void Float(ZPlaneSet&& planes, ZDIB&& mask, ZColour transparent, ZCarriedMode mode, ZPoint at);
    // Flips or turns the selected or floating area: a selected area is lifted as for a move
    // first; the turned area floats at the same top-left (state 4). False when there is no area
    // of more than one pixel or memory runs out.
    bool Transform(ZAreaTransform transform);

    // The range tool's own mouse handling at a bitmap pixel (moving the selected or floating
    // area); false when the event is the picture view's (a new rectangle). `copy`: Ctrl alone
    // is held, the drag carries a copy.
    bool Press(ZPoint bitmap, int32_t unit);
    bool Drag(ZPoint bitmap, bool copy, int32_t unit, int32_t pictureWidth, int32_t pictureHeight);
    bool Release();
    // The tool ends: a drag stops and a floating area is put down.
    void End();

    // The selected or floating area as a clipboard image block; empty when it cannot be made.
    std::vector<uint8_t> Block() const;

private:
    // Writes the floating area into the picture as one recorded step.
    void WriteFloating();
    // The floating area goes and the selection ends.
    void Drop();

    ZRangeSelectionHost& host_;
    ZCarriedMode carried_ = ZCarriedMode::kNone;
    ZColour transparent_ = 0xFFFFFF;  // the sheet colour where the area came from
    bool pressInside_ = false;        // a press inside the selected or floating area
    bool dragging_ = false;           // the area follows the mouse
    ZPoint pressCell_;
    ZPoint dragOrigin_;  // the area's top-left when the drag began
};
