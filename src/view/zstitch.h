#pragma once
// ZStitch: the chart view, the last class of the view chain. Cells are 2 x 2 bitmap pixels (the
// four quarters), back-stitch coordinates count hundredths of a bitmap pixel. It sets the
// magnification from the cloth counts (cells as tall as on the cloth) and draws the cells.
#include <array>
#include <cstdint>

#include "view/zpboxv.h"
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

class ZStitch : public ZPBoxV {
public:
    static constexpr int16_t kChartCellUnit = 2;
    static constexpr double kChartFineFactor = 0.01;
    static constexpr double kDefaultSnapStep = 100.0;

    ZStitch();

    // Scale x = m, scale y = m x horizontal count / vertical count when both counts are above 0.
    void SetMagnification(int magnification, double horizontalCount, double verticalCount);
    int Magnification() const { return magnification_; }

    // Display flags of the View menu. Real view hides the mesh and the centre mark and gives them
    // back when it is switched off.
    void SetShowMarks(bool on);
    bool ShowMarks() const { return showMarks_; }
    void SetRealView(bool on);
    bool RealView() const { return realView_; }
    // The cell drawing of marks, partial stitches and the real view: the owner gives it the mark
    // table, the texture picture, the bead texture switch and the cloth kind.
    ZStitchPaint& StitchPaint() { return stitchPaint_; }

protected:
    void PaintCellDecorations(ZPaintContext& context) override;
    // A floating area draws as its cells will look once put down (partial stitches, marks, real
    // view), with the picture showing through its masked pixels.
    void PaintWorkPlanes(ZPaintContext& context) override;
    // Draws what a cell carries beyond its quarters' colour blocks (partial stitches, marks, the
    // real view) for the given cells, which are all visible. The plain picture of the quarters
    // is already in the back buffer.
    virtual void DrawCells(ZPaintContext& context, const ZRect& cells);

private:
    ZStitchPaint stitchPaint_;
    int magnification_ = 1;
    bool showMarks_ = false;
    bool realView_ = false;
    bool meshBeforeRealView_ = false;
    bool centreMarkBeforeRealView_ = false;
};
