#pragma once
// ZChartSizeDialog: command 602 "Change Size...". The user adds or removes rows and columns at any of
// the four sides of the chart (differences), or sets a new width and height kept at the top-left
// corner, or fits the chart to its stitched area. The dialog keeps the new rectangle in old-chart
// cell coordinates; ChangeSizeCommand hands it to the chart view, which records one undo step.
#include <cstdint>
#include <string>

#include "dialogs/zchartsize_diagram.h"
#include "lib/zrect.h"
#include "uilang/zdialogbox.h"
#include "view/zchartresize.h"

class ZChart;
class ZDialogRunner;
class ZChartView;

// Control identifiers of the form.
enum ZResizeControl : uint16_t {
    kRsTop = 101,     // top difference
    kRsBottom = 102,  // bottom difference
    kRsLeft = 103,    // left difference
    kRsRight = 104,   // right difference
    kRsWidth = 105,   // new width
    kRsHeight = 106,  // new height
    kRsFit = 107,     // "Fit to data size"
    kRsOldSize = 108,
    kRsDataMargins = 109,
    kRsMessage = 110,
};

// Limits: a difference adds or removes at most 1000 cells a side; the new chart is 1 to 500 cells
// on each side, as a new chart is (a loaded chart already larger may keep its size or shrink).
constexpr int32_t kResizeMaxDifference = 1000;
constexpr int32_t kResizeMaxSide = 500;

// The new chart as a rectangle of old-chart cells (inclusive; left and top may be negative, right
// and bottom may lie beyond the old chart), with the values the six fields show.
struct ZResizeRect {
    int32_t oldWidth = 0, oldHeight = 0;
    ZRect cells;

    static ZResizeRect Unchanged(int32_t oldWidth, int32_t oldHeight);
    // Positive differences add cells at that side, negative ones remove them.
    static ZResizeRect FromDifferences(int32_t oldWidth, int32_t oldHeight, int32_t top, int32_t bottom,
                                       int32_t left, int32_t right);
    // A new size kept at the top-left corner.
    static ZResizeRect FromSize(int32_t oldWidth, int32_t oldHeight, int32_t newWidth, int32_t newHeight);

    int32_t TopDifference() const { return -cells.top; }
    int32_t BottomDifference() const { return cells.bottom - (oldHeight - 1); }
    int32_t LeftDifference() const { return -cells.left; }
    int32_t RightDifference() const { return cells.right - (oldWidth - 1); }
    int32_t NewWidth() const { return cells.right - cells.left + 1; }
    int32_t NewHeight() const { return cells.bottom - cells.top + 1; }
    bool Changed() const {
        return TopDifference() != 0 || BottomDifference() != 0 || LeftDifference() != 0 ||
               RightDifference() != 0;
    }
    // The largest new size: 500 cells, or the old size where a loaded chart is larger.
    int32_t MaxWidth() const { return oldWidth > kResizeMaxSide ? oldWidth : kResizeMaxSide; }
    int32_t MaxHeight() const { return oldHeight > kResizeMaxSide ? oldHeight : kResizeMaxSide; }
    // 1 to the largest size on each side.
    bool SizeAllowed() const {
        return NewWidth() >= 1 && NewHeight() >= 1 && NewWidth() <= MaxWidth() && NewHeight() <= MaxHeight();
    }
};

class ZChartSizeDialog : public ZDialogBox {
public:
    // The old chart's size in cells and the empty rows and columns around its data.
    ZChartSizeDialog(int32_t oldWidth, int32_t oldHeight, const ZDataMargins& margins);

    // The form text in a language (1 Japanese, 2 English); UTF-8. The size fields accept 1 to
    // 500 cells, or up to the old size of a larger chart.
    static std::string FormText(int language, int32_t oldWidth, int32_t oldHeight,
                                const ZDataMargins& margins);
    // The message shown when the new size is out of bounds.
    static std::string SizeMessage(int language);

    // Reads the form in the interface language and shows the unchanged chart.
    void BuildForm() override;

    // The new rectangle as the fields give it now.
    const ZResizeRect& Rect() const { return rect_; }
    // The empty rows and columns around the data when the dialog opened.
    const ZDataMargins& Margins() const { return margins_; }

    // "Fit to data size": every side loses its empty rows and columns. Nothing changes for a
    // chart without data.
    void FitToData();

    // The live diagram. Its widget forwards the mouse here; a drag that changes the outline
    // updates the six fields (true: repaint).
    const ZResizeDiagram& Diagram() const { return diagram_; }
    bool DiagramPress(ZPoint point) { return diagram_.Press(point); }
    bool DiagramMove(ZPoint point);
    void DiagramRelease() { diagram_.Release(); }

protected:
    void OnControlNotify(uint16_t id, int code) override;
    // Keeps the dialog open (with a message) while the new size is not 1 .. 500 cells a side.
    bool OnOk() override;

private:
    void FieldChanged(uint16_t id);
    // Writes the derived values into the six fields.
    void ShowRect();
    bool FieldValue(uint16_t id, int32_t& value) const;

    ZResizeRect rect_;
    ZDataMargins margins_;
    ZResizeDiagram diagram_;
};

// Command 602 on an editable chart: runs the dialog over the chart in `view` and, when it is
// confirmed with a change, gives the chart its new size (planes, shapes, one undo step "Crop";
// the view is marked modified and reports the recorded change) and sets the chart information's
// size. True when the chart changed: the caller then refreshes its command states and recounts
// the stitches. False on Cancel, without a change, for a read-only chart or no chart, or when the
// new planes cannot be made.
bool ChangeSizeCommand(ZDialogRunner& runner, ZChart& doc, ZChartView& view);
