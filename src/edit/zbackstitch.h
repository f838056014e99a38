#pragma once
// ZBackStitchTool: the back-stitch tools of the chart view as one plain state machine: the line
// tool (510) that draws back stitches, cut lines, French knots and specialty stitches (dragged or
// stamped), and the line selection tool (500) with selection, rubber band, move, duplicate, end
// point editing and deletion. It works on the view's shape set and records every change in the
// view's image history as one step.
#include <cstdint>
#include <string>
#include <vector>

#include "document/zshapehit.h"
#include "document/zshapeset.h"
#include "edit/zundo_image.h"
#include "edit/zviewtypes.h"

// What the back-stitch tools need from the view.
class ZBackStitchHost {
public:
    virtual ~ZBackStitchHost() = default;
    virtual ZShapeSet& Shapes() = 0;
    virtual ZImageHistory& ShapeHistory() = 0;
    // Back-stitch units to window pixels, as the view shows them now.
    virtual ZShapeTransform ShapeTransform() const = 0;
    // Shapes, the rubber band or the stamp changed on screen.
    virtual void ShapesRepaint() = 0;
    // A completed change of the shape set; `recorded` tells whether the history took its step.
    // The view marks itself modified, repaints and, when recorded, tells its parent (430).
    virtual void ShapesChanged(bool recorded) = 0;
    // A line selection now exists (405) or no longer exists (406).
    virtual void LineSelectionChanged(bool exists) = 0;
};

// A mouse event of the back-stitch tools: the grid point the view mapped (back-stitch units) and
// the window point (for hit tests, which measure in screen pixels).
struct ZBackStitchEvent {
    ZPointF grid;
    ZPointF window;
    ZMouseButton button = kButtonLeft;
    uint8_t modifiers = 0;
    bool Shift() const { return (modifiers & kModShift) != 0; }
    bool Ctrl() const { return (modifiers & kModCtrl) != 0; }
};

// Change labels of the back-stitch tools.
inline constexpr const char* kLabelDrawLine = "DrawLine";
inline constexpr const char* kLabelLineDeleted = "Line Deleted";
inline constexpr const char* kLabelLineMoved = "Line Moved";
inline constexpr const char* kLabelLineDuplicated = "Line Duplicated";
inline constexpr const char* kLabelModifyPoint = "Modify Point";

class ZBackStitchTool {
public:
    enum class Mode : uint8_t {
        kIdle,
        kSelLine,      // a line was picked
        kSelLineR,     // rubber-band selection
        kMoveLine,     // dragging the selected lines
        kModifyPoint,  // dragging an end point or a figure's handle
        kDrawLine,     // a line is being drawn
    };
    // What the last line drawing ended with.
    enum class DrawResult : uint8_t { kNone, kAdded, kSamePoint };

    static constexpr double kCellUnits = 200.0;  // back-stitch units per cell
    static constexpr double kDefaultStep = 100.0;

    explicit ZBackStitchTool(ZBackStitchHost& host);

    // --- drawing style -----------------------------------------------------------------------
    // Chooses item 1..20 of the "Other Stitch" list: the style is reset (solid, automatic width,
    // angle 0, grid step 100), the item applied, then the current thread. False for other numbers.
    bool ChooseOtherStitch(int item);
    int OtherStitch() const { return item_; }
    // The user picked a thread: pen and fill take its colour; a dash-pattern thread (line
    // pattern type 1) also gives its pattern. The cut line keeps its own red dashes.
    void ApplyThread(ZColour colour, int32_t linePatternType, int32_t patternA, int32_t patternB);
    const ZShape& Style() const { return style_; }
    int32_t ShapeKind() const { return shapeKind_; }
    int32_t FigureKind() const { return figureKind_; }
    int32_t Direction() const { return direction_; }
    int32_t Angle() const { return angle_; }
    // The point-grid step (back-stitch units) the view maps the mouse to.
    double GridStep() const { return gridStep_; }

    void SetStampMode(bool on);
    bool StampMode() const { return stampMode_; }
    // The stamp's size in cells (2 x 2 unless set).
    void SetStampSize(double cellsX, double cellsY);

    // --- line tool (510) ---------------------------------------------------------------------
    void LinePress(const ZBackStitchEvent& event);
    void LineDrag(const ZBackStitchEvent& event);
    void LineRelease(const ZBackStitchEvent& event);
    void LineHover(const ZBackStitchEvent& event);
    DrawResult LastDrawResult() const { return drawResult_; }

    // --- line selection tool (500) -----------------------------------------------------------
    void SelectPress(const ZBackStitchEvent& event);
    void SelectDrag(const ZBackStitchEvent& event);
    void SelectRelease(const ZBackStitchEvent& event);
    // Escape: clears the selection.
    void ClearSelection();
    // Delete: removes every selected shape as one step. False when nothing was selected.
    bool DeleteSelected();

    // Ends a running drag (another tool, Escape, undo): a rubber band adds nothing, a move or
    // point edit in progress is taken back.
    void End();
    // After undo or redo restored the shape set: the handles follow and hits are forgotten.
    void AfterRestore();

    // --- what the view draws and shows -------------------------------------------------------
    Mode CurrentMode() const { return mode_; }
    // The shape being drawn (null when none).
    const ZShape* RubberBand() const { return mode_ == Mode::kDrawLine ? &band_ : nullptr; }
    // The stamp following the mouse (null when stamp mode is off or the mouse is away).
    const ZShape* StampShape() const {
        return stampMode_ && stampVisible_ && shapeKind_ == kShapeFigure ? &stamp_ : nullptr;
    }
    // The rubber band of a selection in window pixels (valid in kSelLineR).
    ZBoxF SelectionBand() const;
    const std::vector<ZShapeHandle>& Handles() const { return handles_; }
    // The cursor for the mouse at a window point with no button held.
    ZViewCursor LineCursor(const ZBackStitchEvent& event) const;
    ZViewCursor SelectCursor(const ZBackStitchEvent& event) const;

private:
    ZShape NewShape(ZPointF a, ZPointF b) const;
    void BuildFigure(ZShape& shape) const;
    void AddShape(ZShape shape, ZPointF start, ZPointF end, bool linkEnds);
    void UpdateStamp(ZPointF grid);
    void SetHighlight(int32_t position);
    void RefreshHandles();
    void NotifySelection(bool hadSelection);
    void BeginChange();
    void FinishChange(const char* label);
    void ApplyHandleDrag(ZPointF grid);

    ZBackStitchHost& host_;
    int item_ = 1;
    ZShape style_;
    int32_t shapeKind_ = kShapeLine;
    int32_t figureKind_ = 0;
    int32_t direction_ = 0;
    int32_t angle_ = 0;
    double gridStep_ = kDefaultStep;
    ZColour threadColour_ = 0;
    int32_t threadType_ = 0, threadA_ = 0, threadB_ = 0;

    bool stampMode_ = false;
    double stampCellsX_ = 2.0, stampCellsY_ = 2.0;
    ZShape stamp_;
    bool stampVisible_ = false;

    Mode mode_ = Mode::kIdle;
    DrawResult drawResult_ = DrawResult::kNone;
    ZShape band_;
    ZPointF start_;
    ZPointF last_;
    ZPointF bandStartWindow_, bandEndWindow_;
    // The shape set when a move, an edit or a deletion began: its stored form for the history and
    // a copy that keeps the selection, to take an unfinished drag back.
    std::vector<uint8_t> before_;
    ZShapeSet beforeSet_;
    bool duplicate_ = false;   // Ctrl held: the drag moves copies
    bool duplicated_ = false;  // the copies were made
    const char* moveLabel_ = kLabelLineMoved;
    ZShapeHandle grabbed_;
    ZShape grabbedOriginal_;
    int32_t highlighted_ = -1;
    std::vector<ZShapeHandle> handles_;
};
