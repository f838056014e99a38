#pragma once
// ZChartRenderer: draws a chart for a cell range onto a target: the quarters' colour blocks, the
// cells' partial stitches, marks or real-view textures, the mesh, the centre mark and the shapes
// (back stitches, French knots, specialty stitches). The chart view, batch rendering and the
// exported view picture all draw through it, so one chart looks the same everywhere.
//
// A renderer keeps what is worth keeping between paints (shaded texture tiles, mark sprites,
// per-paint edge tables); it holds no chart. Everything it draws comes from the arguments.
#include <cstdint>
#include <vector>

#include "document/zplaneset.h"
#include "document/zshapeset.h"
#include "lib/zdib.h"
#include "lib/zdrawsurface.h"
#include "render/zbackbuffer.h"
#include "render/zbeadgrid.h"
#include "render/zcellpainter.h"
#include "render/zchartcells.h"
#include "render/zchartplacement.h"
#include "render/zshapepaint.h"

class ZMarkTable;

// The parts of a chart the renderer reads. Built by one helper at each caller from whatever holds
// the chart there.
struct ZChartRenderSource {
    const ZPlaneSet* planes = nullptr;
    const ZShapeSet* shapes = nullptr;         // null: no shapes
    const ZMarkTable* marks = nullptr;  // thread colours and marks; null: no marks
    ZColour cloth = 0xFFFFFF;
    int clothKind = 0;          // 1 Aida (its texture set)
    bool beadTextures = false;  // real view shows beads
    ZBeadGrid grid;
};

// Where the chart is drawn: a back buffer (the composed pixels) and the surface that draws text
// and figures into the same pixels (null: none are drawn), and the pixels the chart may paint.
struct ZRenderTarget {
    ZBackBuffer& buffer;
    ZDrawSurface* surface;
    ZRect clip;
};

// One mesh line of a paint: its target position and its two-colour pattern.
struct ZMeshLine {
    int32_t position;
    ZColour a, b;
    int32_t run;  // 1 dotted, 2 dashed
};

// Colours of the mesh and the centre mark.
inline constexpr ZColour kRenderMeshLight = 0xFFFFFF;
inline constexpr ZColour kRenderMeshDark = 0xC0C0C0;
inline constexpr ZColour kRenderGrey = 0x808080;
inline constexpr ZColour kRenderGuideGreen = 0x008000;

// How the mesh counts its emphasised lines and where the user's guides are.
struct ZMeshStyle {
    bool emphasiseTenth = true;   // every tenth line dashed grey
    bool countFromCentre = true;  // tenths counted from the centre, else from the edge
    // Guide flags per line index (non-zero: a guide); null: none.
    const std::vector<uint8_t>* rowGuides = nullptr;
    const std::vector<uint8_t>* columnGuides = nullptr;

    bool CountedBoundary(int32_t index, int32_t cells, int32_t every) const;
    bool TenthLine(int32_t index, int32_t cells) const { return emphasiseTenth && CountedBoundary(index, cells, 10); }
    bool RowGuide(int32_t row) const;
    bool ColumnGuide(int32_t column) const;
};

struct ZChartRenderOptions {
    int magnification = 1;
    bool showMarks = true;
    bool realView = false;
    const ZDIB* textures = nullptr;  // the "RIMG" picture; null: real view in plain colours
    bool mesh = true;                // drawn only when a scale is above 1
    bool centreMark = false;
    ZMeshStyle meshStyle;
};

class ZChartRenderer {
public:
    ZChartRenderer() = default;
    ZChartRenderer(const ZChartRenderer&) = delete;
    ZChartRenderer& operator=(const ZChartRenderer&) = delete;

    // The whole chart for the cells (clamped to the planes): blocks, cells, mesh, centre mark and
    // shapes, in that order.
    void Draw(const ZRenderTarget& target, const ZChartRenderSource& source, const ZChartPlacement& placement,
              const ZRect& cells, const ZChartRenderOptions& options);

    // The steps of Draw, for callers that put their own layers between them.
    // The quarters' colour blocks of the cells' bitmap pixels.
    void DrawBlocks(const ZRenderTarget& target, const ZPlaneSet& planes, const ZChartPlacement& placement,
                    const ZRect& cells);
    // The decorations of the cells (clamped to the planes). The planes hold the picture's cells from
    // cell `origin` on (a window of the picture): cell (c, r) is read at (c - origin.x, r - origin.y)
    // and drawn at its place in the picture.
    void DrawCells(const ZRenderTarget& target, const ZPlaneSet& planes, const ZChartRenderSource& source,
                   const ZChartPlacement& placement, const ZRect& cells, const ZChartRenderOptions& options,
                   ZPoint origin = ZPoint{0, 0});
    // A floating area whose top-left lies at picture pixel `areaTopLeft`, drawn as its cells would
    // look once put down: the quarters' colour blocks and the decorations of every cell the area
    // touches, each drawn from the picture with the area's unmasked pixels laid over it. Masked
    // pixels show the picture underneath. Only the target pixels of the area inside `visiblePixels`
    // are painted.
    void DrawFloatingArea(const ZRenderTarget& target, const ZChartRenderSource& source,
                          const ZChartPlacement& placement, const ZRect& visiblePixels, const ZPlaneSet& area,
                          const ZDIB& mask, ZPoint areaTopLeft, const ZChartRenderOptions& options);
    // The mesh over the cells of a chart of cellsX x cellsY cells: fine dotted lines, then the tenth
    // lines and guides dashed; shifted with the bead grid's columns or rows.
    void DrawMesh(const ZRenderTarget& target, const ZChartPlacement& placement, const ZRect& cells, int32_t cellsX,
                  int32_t cellsY, const ZMeshStyle& style);
    // A grey frame around the centre of a picture of the size (bitmap pixels).
    static void DrawCentreMark(const ZRenderTarget& target, const ZChartPlacement& placement, int32_t pictureWidth,
                               int32_t pictureHeight);
    // The shapes meeting the target's clip, in the style of the options (thread lines in the real
    // view, two-pixel automatic pens from a scale of 2).
    static void DrawShapes(const ZRenderTarget& target, const ZShapeSet& shapes, const ZChartPlacement& placement,
                           const ZChartRenderOptions& options);
    // The cells of a printed chart part (bitmap pixels `part`, whole cells from an even pixel) on
    // the page's edge tables: xs[i] (ys[i]) is the left (top) of bitmap column (row) part.left + i
    // (part.top + i). With `fill` each cell is filled as vector rectangles (one for a cell of one
    // colour, else one per quarter); without it empty cells are left out. Then the cell painter
    // draws partial stitches and marks in the style (its mode, sheet and marks as the page wants).
    static void DrawPageCells(ZDrawSurface& surface, const ZPlaneSet& planes, const ZRect& part,
                              const std::vector<int32_t>& xs, const std::vector<int32_t>& ys, const ZCellStyle& style,
                              bool fill);
    static ZShapePaintOptions ShapeOptions(const ZChartPlacement& placement, const ZChartRenderOptions& options);

    ZCellPainter& Painter() { return painter_; }

private:
    ZCellPainter painter_;
    ZFloatingCells floating_;  // kept between paints: a dragged area repaints often
    std::vector<int32_t> columnEdges_;
    std::vector<ZMeshLine> columnLines_;
    std::vector<ZMeshLine> rowLines_;
};
