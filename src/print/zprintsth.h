#pragma once
// ZChartPrintout: the page composer of the chart printout. It counts the pages a chart needs and
// draws any one of them: the finished picture, the chart cut into pages, the colour table page
// and the comment pages. Lengths on paper are in 0.01 mm.
#include <functional>
#include <string>
#include <vector>

#include "document/zstitchcount.h"
#include "print/zprintbody.h"
#include "print/zprintoptions.h"
#include "print/zprintsthbeads.h"
#include "print/zprintsthlayout.h"
#include "print/zprintsthtext.h"
#include "render/zcellpainter.h"

class ZChart;
class ZDIB;
class ZMarkTable;
class ZPlaneSet;
class ZShapeSet;

// What the printout needs beyond the chart itself: the facts worked out when the preview opens
// (the stitch count table, the palette and cloth names, the finished picture) and the lookups of
// the thread data. The owner keeps it and the finished picture alive while it is bound.
struct ZPrintExtras {
    int colourCount = 0;  // colours of the colour table
    bool beads = false;
    const ZDIB* finishedPicture = nullptr;  // null or empty: none
    // The colour table: the stitch count table's rows, grouped by stitch kind with header rows.
    std::vector<ZCountTableRow> countTable;
    std::string paletteName;                // "Danish Flower Thread", "Delica", ...
    ZPrintSthCloth cloth;                   // counts and cells for the finished size
    std::string clothName, clothColourName;  // cloth kind or own name, sheet colour name
    // The name of a thread by its code (UTF-8, empty when unknown), for the key of PDFs for
    // stitching apps; unset: no names.
    std::function<std::string(const std::string& threadCode)> threadName;
    // The skeins to buy of a thread by its colour ("2", "120 beads"; empty when unknown), for the
    // colour table's Skeins option; unset: no such column.
    std::function<std::string(ZColour colour)> skeinText;
    // The bead procedure table: mark characters of the colour indexes, and the row order.
    ZBeadMarkText beadMarkText;
    bool beadsBottomUp = false;
};

// The parts of the chart the pages read, taken when the chart is bound and again when the pages
// are counted. The texts are copies: pages are drawn on the preview's worker thread while the
// chart stays open for editing. The planes, shapes and marks are the chart's own.
struct ZPrintedChart {
    const ZPlaneSet* planes = nullptr;  // image and attribute planes, 2 by 2 pixels per cell
    ZCellStyle cellStyle;               // sheet colour and mark table of the chart
    const ZShapeSet* shapes = nullptr;  // back stitches and specialty stitches
    // Bead charts: 0 square grid, 1 every other column shifted down by half a cell, 2 every
    // other row shifted right by half a cell; the shifted ones are those with index mod 2 not
    // equal to the parity.
    int beadOffsetMode = 0;
    int beadOffsetParity = 0;
    double aspect = 1.0;        // vertical / horizontal view scale
    std::string title, author;  // UTF-8
    int createdYear = 0, updatedYear = 0;
    std::string comment;  // lines ended by CR, LF or CR LF
};

// Reads those parts from a chart (texts in the code page they were written in, as UTF-8). It
// lives with the other readers of the chart for printing, in print/zprintchartsource.cpp.
ZPrintedChart PrintedChartOf(const ZChart& chart);

// The lines of a comment; a line end at the very end adds no empty line.
std::vector<std::string> SplitPrintSthComment(const std::string& comment);

// Fixed measures of the page drawing (0.01 mm, fonts in tenths of a point).
inline constexpr double kPrintSthDefaultHalfPitch = 130.0;
inline constexpr ZColour kPrintSthThinMesh = 0x828282;
inline constexpr ZColour kPrintSthThickMesh = 0x6E6E6E;
inline constexpr int32_t kPrintSthThickMeshWidth = 20;
inline constexpr int32_t kPrintSthBodyOffset = 1810;  // header height over the body
inline constexpr int32_t kPrintSthChartOffset = 200;  // body top to the chart part

class ZChartPrintout : public ZPrintBody {
public:
    ZChartPrintout() = default;

    // Binds the chart and its extras (null unbinds); both must outlive the binding. The chart's
    // parts are read here and again at every count.
    void Bind(const ZChart* chart, const ZPrintExtras* extras);
    const ZChart* Chart() const { return chart_; }
    const ZPrintExtras* Extras() const { return extras_; }
    // What the pages read of the chart, as of the last bind or count.
    const ZPrintedChart& Printed() const { return printed_; }
    // Whether a chart (with extras and planes) is bound.
    bool HasChart() const { return chart_ && extras_ && printed_.planes; }

    // Kind 0 counts, kind 1 answers true, kinds 10 and 11 draw the page. False without a bound
    // chart, without a printer connection (counting) or without a surface (drawing).
    bool Print(ZPrintRequest& request) override;

    void SetOption(unsigned bits, bool on) { options_ = on ? (options_ | bits) : (options_ & ~bits); }
    unsigned Options() const { return options_; }
    // The mesh size in millimetres sets the paper width of one pixel: mm x 0.5 x 100.
    void SetMeshSize(double millimetres) { halfPitch_ = millimetres * 0.5 * 100.0; }
    double HalfPitch() const { return halfPitch_; }
    // The layout of the last count.
    const ZPrintSthLayout& Layout() const { return layout_; }
    // The finished width (cm) and the cells across of the last count, for showing the chart at
    // its real size.
    double FinishedWidthCm() const { return finishedWidthCm_; }
    int CellsAcross() const { return cellsAcross_; }
    // The bead procedure lines of the last count (only with the bead table option).
    const std::vector<ZBeadLine>& BeadLines() const { return beadLines_; }

    // Where the colour table of the table page starts, as drawn (after the page was drawn).
    ZPoint TableOrigin() const { return tableOrigin_; }
    // Where the chart part of a chart page starts on the paper (its top-left corner), as drawn.
    ZPoint ChartPartOrigin(const ZPrintGeometry& geometry, const ZPrintMargins& margins, int page) const;

private:
    bool Count(ZPrintRequest& request);
    bool Draw(ZPrintRequest& request);
    int32_t DrawHeader(ZDrawSurface& surface, const ZPrintGeometry& geometry, const ZPrintMargins& margins);
    void DrawPageNumber(ZDrawSurface& surface, const ZPrintGeometry& geometry, const ZPrintMargins& margins,
                        int page);
    void DrawFinishedPicture(ZDrawSurface& surface, const ZPrintGeometry& geometry,
                             const ZPrintMargins& margins, int32_t bodyTop);
    void DrawChartPage(ZDrawSurface& surface, const ZPrintGeometry& geometry, const ZPrintMargins& margins,
                       int page);
    // Draws the key figures and the colour table from (left, top); answers the y under it.
    int32_t DrawColourTable(ZDrawSurface& surface, int32_t left, int32_t top);
    void DrawBeadPage(ZDrawSurface& surface, const ZPrintGeometry& geometry, int32_t bodyTop, int page);
    // Draws comment lines first .. first + count - 1 under the "Comment" title.
    void DrawComment(ZDrawSurface& surface, int32_t left, int32_t top, size_t first, size_t count);

    const ZChart* chart_ = nullptr;
    const ZPrintExtras* extras_ = nullptr;
    ZPrintedChart printed_;
    unsigned options_ = kPrintOptionsInitial;
    double halfPitch_ = kPrintSthDefaultHalfPitch;
    double aspect_ = 1.0;
    ZPrintSthLayout layout_;
    std::vector<std::string> commentLines_;
    ZPoint tableOrigin_;
    double finishedWidthCm_ = 0;
    int cellsAcross_ = 0;
    std::vector<ZBeadLine> beadLines_;
};
