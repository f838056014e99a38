/*
 * ZChartPrintout is a page composer that answers the print request kinds. Count takes a fresh
 * snapshot of the chart through PrintedChartOf, splits the comment into lines, builds the bead
 * lines on demand, and asks ComputePrintSthLayout where the chart parts, colour table, comment and
 * bead pages fall. Draw then uses that stored layout to classify the requested page and dispatch
 * to one drawer, with a header before it and a page number after it. Count must therefore run
 * before Draw, because layout_, aspect_, commentLines_ and beadLines_ all come from it. Chart
 * planes hold two pixels per cell, and paper positions use units in which 4300 is the 43 mm table
 * column.
 */
#include "print/zprintsth.h"

#include <algorithm>
#include <cmath>

#include "document/zcell.h"
#include "lib/zdib.h"
#include "lib/zdrawsurface.h"
#include "lib/zlanguage.h"
#include "palette/zmarktable.h"
#include "print/zprinter.h"
#include "print/zprintsthapps.h"
#include "print/zprintsthtext.h"
#include "document/zplaneset.h"
#include "render/zbeadgrid.h"
#include "render/zchartrenderer.h"
#include "render/zshapepaint.h"
#include "document/zstitchcount.h"

namespace {

ZFont PrintFont(ZDrawSurface& surface, int32_t tenthsOfPoint, bool bold = false) {
    ZFont font;
    // Sizes are given in tenths of a point, so 140 is the 14 pt title and 40 is the 4 pt cell
    // numbers.
    font.height = -surface.TenthsOfPointToUnits(tenthsOfPoint);
    font.bold = bold;
    return font;
}

int32_t Round(double v) { return int32_t(std::lround(v)); }

// The paper positions of the pixel boundaries of one page part: edge[i] is the left (top) of
// pixel first + i, edge[count] the right (bottom) end.
std::vector<int32_t> PixelEdges(int32_t origin, int32_t count, double pitch) {
    std::vector<int32_t> edges(size_t(count) + 1);
    // Each edge is rounded from the origin rather than by adding rounded widths, so rounding error
    // never accumulates; with pitch 12.5 the edges are 0, 13, 25, 38.
    for (int32_t i = 0; i <= count; ++i) edges[size_t(i)] = origin + Round(i * pitch);
    return edges;
}

// The cloth of the chart with the cells across and down taken from the planes when not given.
ZPrintSthCloth ClothWithCells(const ZPrintExtras& extras, const ZPlaneSet* planes) {
    ZPrintSthCloth cloth = extras.cloth;
    // The size is taken from the planes only when both counts are unset; if either one is set, the
    // cloth is kept as given.
    if (planes && cloth.cellsAcross <= 0 && cloth.cellsDown <= 0) {
        // Planes hold two pixels per cell, so the cell counts are half the plane size.
        cloth.cellsAcross = planes->Width() / 2;
        cloth.cellsDown = planes->Height() / 2;
    }
    return cloth;
}

// The thread's mark in its table sample, drawn as a cell of that colour carrying the mark.
void DrawSampleMark(ZDrawSurface& surface, const ZRect& sample, const ZCountTableRow& item, bool fill) {
    if (item.thread.mark.IsBlank()) return;
    ZMarkTable marks;
    // A one-entry table at index 1 lets the quarters below, which all use index 1, pick up this
    // thread's mark.
    if (!marks.SetEntry(1, item.thread.colour, item.thread.mark)) return;
    ZCellStyle style;
    style.mode = kDisplayMarks;
    // Without fill the sample stays white (0xFFFFFF), with only the mark drawn in it.
    style.sheet = fill ? item.thread.colour : 0xFFFFFF;
    style.marks = &marks;
    ZCellValues values;
    for (ZQuarter& quarter : values.quarters)
        quarter = ZQuarter{fill ? item.thread.colour : 0xFFFFFF, 1, kPartialNone};
    ZCellPainter painter;
    painter.SetStyle(style);
    // The mark is inset by one unit so the sample's outline, drawn earlier, stays visible.
    painter.DrawMark(surface, ZRect{sample.left + 1, sample.top + 1, sample.right - 1, sample.bottom - 1}, values);
}

}  // namespace

// Splits at "\r\n", "\r" or "\n". A blank line in the middle gives an empty string, while a final
// line break adds nothing; for example "a\r\n\nb\n" gives "a", "", "b", and an empty comment gives
// no lines.
std::vector<std::string> SplitPrintSthComment(const std::string& comment) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < comment.size()) {
        const size_t end = comment.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(comment.substr(start));
            break;
        }
        lines.push_back(comment.substr(start, end - start));
        start = end + ((comment[end] == '\r' && end + 1 < comment.size() && comment[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

void ZChartPrintout::Bind(const ZChart* chart, const ZPrintExtras* extras) {
    chart_ = chart;
    // Extras are kept only together with a chart, so a null chart also clears them.
    extras_ = chart ? extras : nullptr;
    printed_ = chart ? PrintedChartOf(*chart) : ZPrintedChart{};
}

bool ZChartPrintout::Print(ZPrintRequest& request) {
    switch (request.kind) {
        case kPrintCountPages:
            return Count(request);
        case kPrintBeginPage:
            // There is nothing to prepare per page, but the kind is still accepted so the run goes
            // on; unknown kinds answer false.
            return true;
        case kPrintDrawPreview:
        case kPrintDrawPrinter:
            return Draw(request);
        default:
            return false;
    }
}

bool ZChartPrintout::Count(ZPrintRequest& request) {
    if (!chart_ || !extras_ || !request.printer) return false;
    printed_ = PrintedChartOf(*chart_);  // the chart as it is now, for the pages drawn from this count
    if (!printed_.planes) return false;
    // A non-positive aspect falls back to 1.0, which gives square pixels.
    aspect_ = printed_.aspect > 0 ? printed_.aspect : 1.0;
    commentLines_ = SplitPrintSthComment(printed_.comment);
    ZPrintSthInput in;
    in.drawable = request.printer->Geometry().drawable;
    in.margins = request.margins;
    in.halfPitch = halfPitch_;
    in.aspect = aspect_;
    in.options = options_;
    in.chartWidth = printed_.planes->Width();
    in.chartHeight = printed_.planes->Height();
    // The table's rows are its colours and the group lines of the stitch kinds (Cross Stitch,
    // Back Stitch, ...): the layout makes room for all of them, not only for the colours.
    in.colourCount = std::max(extras_->colourCount, int(extras_->countTable.size()) - 1);
    in.commentLines = int(commentLines_.size());
    in.hasFinishedPicture = extras_->finishedPicture && extras_->finishedPicture->HasPixels();
    beadLines_.clear();
    // The layout calls this with the number of bead columns it is trying; each call rebuilds
    // beadLines_, so the lines from the last call are the ones DrawBeadPage pages through.
    in.beadLines = [this](int columns) {
        const ZPlaneSet& planes = *printed_.planes;
        beadLines_ = BuildBeadProcedure(planes.Width() / 2, planes.Height() / 2, PlaneBeadCellIndex(planes),
                                        extras_->beadMarkText, columns, extras_->beadsBottomUp);
        return int(beadLines_.size());
    };
    layout_ = ComputePrintSthLayout(in);
    const ZPrintSthCloth cloth = ClothWithCells(*extras_, printed_.planes);
    cellsAcross_ = cloth.cellsAcross;
    finishedWidthCm_ = PrintSthFinishedSize(cloth).width;
    // The option records whether the layout put the comment on pages of its own, which decides
    // below whether the comment follows the table.
    SetOption(kPrintOptCommentPages, layout_.commentOwnPages);
    // These counts go back into the request, so CountPrintPages uses its across x down fallback
    // only when the layout's total is 0 or below.
    request.pagesAcross = layout_.pagesAcross;
    request.pagesDown = layout_.pagesDown;
    request.totalPages = layout_.totalPages;
    return true;
}

bool ZChartPrintout::Draw(ZPrintRequest& request) {
    // Geometry may come from the request without a printer, as for a preview; when both are
    // present the request's geometry wins.
    if (!HasChart() || !request.surface || (!request.printer && !request.geometry)) return false;
    ZDrawSurface& surface = *request.surface;
    const ZPrintGeometry& geometry = request.geometry ? *request.geometry : request.printer->Geometry();
    const ZPrintMargins& margins = request.margins;
    const int page = request.page;
    // Pages outside the layout are classified as None and refused.
    const ZPrintSthPageKind kind = PrintSthPageKind(layout_, page);
    if (kind == ZPrintSthPageKind::None) return false;
    ZPenBrushSaver saver(surface);
    const int32_t bodyTop = DrawHeader(surface, geometry, margins);
    switch (kind) {
        case ZPrintSthPageKind::FinishedPicture:
            DrawFinishedPicture(surface, geometry, margins, bodyTop);
            break;
        case ZPrintSthPageKind::Chart:
            DrawChartPage(surface, geometry, margins, page);
            break;
        case ZPrintSthPageKind::Table: {
            const int32_t left = geometry.drawable.left + margins.left;
            const int32_t under = DrawColourTable(surface, left, bodyTop);
            // Without comment pages, the whole comment goes 500 units under the table's lowest
            // row.
            if (!layout_.commentOwnPages) DrawComment(surface, left, under + 500, 0, commentLines_.size());
            break;
        }
        case ZPrintSthPageKind::Comment: {
            const size_t perPage = size_t(std::max(1, layout_.commentLinesPerPage));
            DrawComment(surface, geometry.drawable.left + margins.left, bodyTop,
                        size_t(page - layout_.firstCommentPage) * perPage, perPage);
            break;
        }
        case ZPrintSthPageKind::Beads:
            DrawBeadPage(surface, geometry, bodyTop, page);
            break;
        default:
            break;
    }
    DrawPageNumber(surface, geometry, margins, page);
    return true;
}

int32_t ZChartPrintout::DrawHeader(ZDrawSurface& surface, const ZPrintGeometry& geometry, const ZPrintMargins& margins) {
    const int32_t y0 = geometry.drawable.top + margins.top;
    const int32_t centre = geometry.drawable.left + margins.left + layout_.usableWidth / 2;
    surface.SetTextColour(0);
    surface.SetBackMode(ZBackMode::kTransparent);
    const ZFont titleFont = PrintFont(surface, 140, true);
    const std::string title = PrintSthTitle(printed_.title);
    const int32_t width = surface.MeasureTextUtf8(title, titleFont).cx;
    // The title's baseline is 600 below the top, and its rule sits 50 lower.
    surface.DrawTextUtf8(centre, y0 + 600, title, titleFont, kTextCenter | kTextBaseline);
    surface.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
    // The rule reaches 50 past the text on each side; width - width / 2 keeps odd widths whole, so
    // a width of 101 splits as 50 left and 51 right.
    surface.Line(centre - width / 2 - 50, y0 + 650, centre + (width - width / 2) + 50, y0 + 650);
    const std::string copyright = PrintSthCopyright(printed_.author, printed_.createdYear, printed_.updatedYear);
    if (!copyright.empty())
        surface.DrawTextUtf8(centre, y0 + 1200, copyright, PrintFont(surface, 90), kTextCenter | kTextBaseline);
    return y0 + kPrintSthBodyOffset;
}

void ZChartPrintout::DrawPageNumber(ZDrawSurface& surface, const ZPrintGeometry& geometry,
                               const ZPrintMargins& margins, int page) {
    const std::string text = PrintSthPageNumber(page, layout_.totalPages);
    // When the helper gives no text, no page number is drawn.
    if (text.empty()) return;
    const int32_t centre = geometry.drawable.left + margins.left + layout_.usableWidth / 2;
    surface.SetTextColour(0);
    // The number's bottom edge sits 400 units above the bottom margin.
    surface.DrawTextUtf8(centre, geometry.drawable.bottom - margins.bottom - 400, text, PrintFont(surface, 90),
                         kTextCenter | kTextBottom);
}

void ZChartPrintout::DrawFinishedPicture(ZDrawSurface& surface, const ZPrintGeometry& geometry,
                                    const ZPrintMargins& margins, int32_t bodyTop) {
    const ZDIB* picture = extras_->finishedPicture;
    if (!picture || !picture->HasPixels()) return;
    const double boxW = layout_.usableWidth;
    // The box leaves 2500 units free under the body top.
    const double boxH = double(geometry.drawable.bottom - margins.bottom) - (bodyTop + 2500);
    if (boxW <= 0 || boxH <= 0) return;
    // The smaller ratio fits the picture in both directions while keeping its proportions: a 17000
    // x 20000 box and a 1000 x 500 picture give a scale of 17, so 17000 x 8500.
    const double scale = std::min(boxW / picture->Width(), boxH / picture->Height());
    const int32_t w = std::max(1, Round(picture->Width() * scale));
    const int32_t h = std::max(1, Round(picture->Height() * scale));
    // The picture is centred across the usable width and placed 200 below the body top.
    const int32_t left = geometry.drawable.left + margins.left + (layout_.usableWidth - w) / 2;
    surface.DrawDIB(*picture, ZRect{0, 0, picture->Width() - 1, picture->Height() - 1},
                    ZRect::FromSize(left, bodyTop + 200, w, h));
}

ZPoint ZChartPrintout::ChartPartOrigin(const ZPrintGeometry& geometry, const ZPrintMargins& margins, int page) const {
    const int32_t chartW = printed_.planes ? printed_.planes->Width() : 0;
    const int32_t chartH = printed_.planes ? printed_.planes->Height() : 0;
    const ZRect part = PrintSthChartPart(layout_, page, chartW, chartH);
    // The part's pixel count times the pitch gives its printed width.
    const int32_t partWidth = Round(part.Width() * halfPitch_);
    int32_t together = partWidth;
    // On the last row of pages a table beside the chart is centred together with it.
    const int row = (page - layout_.firstChartPage) / std::max(1, layout_.pagesAcross);
    if (layout_.tablePlacement == kPrintSthTableBeside && row == layout_.pagesDown - 1)
        together += 4300 * layout_.tableColumns;
    // This centres the chart, or the chart and table together, in the usable width; content wider
    // than that area starts left of the margin.
    const int32_t left = geometry.drawable.left + margins.left + (layout_.usableWidth - together) / 2;
    const int32_t top = geometry.drawable.top + margins.top + kPrintSthBodyOffset + kPrintSthChartOffset;
    return ZPoint{left, top};
}

void ZChartPrintout::DrawChartPage(ZDrawSurface& surface, const ZPrintGeometry& geometry, const ZPrintMargins& margins,
                              int page) {
    const ZPlaneSet& planes = *printed_.planes;
    const ZRect part = PrintSthChartPart(layout_, page, planes.Width(), planes.Height());
    // An empty part has right < left and draws nothing.
    if (part.right < part.left) return;
    const ZPoint origin = ChartPartOrigin(geometry, margins, page);
    // Only the vertical pitch takes the aspect, so non-square cells stretch rows, not columns.
    const double pitchX = halfPitch_, pitchY = halfPitch_ * aspect_;
    const std::vector<int32_t> xs = PixelEdges(origin.x, part.Width(), pitchX);
    const std::vector<int32_t> ys = PixelEdges(origin.y, part.Height(), pitchY);
    const int32_t right = xs.back(), bottom = ys.back();
    const bool fill = options_ & kPrintOptFill;
    // For stitching apps the marks are characters, drawn after the cells.
    const bool forApps = options_ & kPrintOptForApps;
    const ZAppsPageCells appsCells{xs, ys, part};
    const ZPrintSthRepeats repeats = PrintSthChartPartRepeats(layout_, page);
    // Without fill, repeated cells are shaded before the cells are drawn; with fill they get a
    // dashed edge later instead.
    if (!fill) DrawAppsRepeatedShade(surface, appsCells, repeats);

    // Cells: the quarters' colours, then partial stitches and marks as the view draws them.
    ZCellStyle style = printed_.cellStyle;
    style.mode = kDisplayMarks;
    // In apps mode the view's marks are left out because DrawAppsMarks draws them after the cells.
    if (!(options_ & kPrintOptMark) || forApps) style.marks = nullptr;
    if (!fill) style.sheet = 0xFFFFFF;
    // Marks go on plain paper exactly when the cells are not filled.
    style.marksOnPaper = !fill;
    ZChartRenderer::DrawPageCells(surface, planes, part, xs, ys, style, fill);

    if (forApps && (options_ & kPrintOptMark) && printed_.cellStyle.marks)
        DrawAppsMarks(surface, planes, *printed_.cellStyle.marks, appsCells, fill);

    // Mesh: a line at the top of every cell row and the left of every cell column, every fifth
    // cell line thick, then the outline of the part in the thick pen. For stitching apps a plain
    // black grid, thick every tenth cell.
    const ZBeadGrid grid = ZBeadGrid::Of(printed_.beadOffsetMode, printed_.beadOffsetParity, kCellUnit);
    // Offset cells apply only to bead charts whose grid has a non-zero mode.
    const bool offsetCells = extras_->beads && grid.mode != 0;
    if ((options_ & kPrintOptMesh) && forApps && !offsetCells) {
        DrawAppsGrid(surface, appsCells);
    } else if ((options_ & kPrintOptMesh) && offsetCells) {
        // Offset bead cells: every cell outlined in the thin pen, shifted rows or columns moved
        // by half a cell.
        surface.SetPen(ZPen{kPrintSthThinMesh, 1, ZPenStyle::kSolid});
        surface.SetBrush(ZBrush::None());
        // Steps of two pixels visit one cell at a time.
        for (int32_t py = part.top; py <= part.bottom; py += 2) {
            for (int32_t px = part.left; px <= part.right; px += 2) {
                const size_t ix = size_t(px - part.left), iy = size_t(py - part.top);
                int32_t dx = 0, dy = 0;
                // The shift is one pixel pitch, which is half a cell.
                if (grid.ShiftsColumns() && grid.IsShiftedLine(px / 2)) dy = Round(pitchY);
                if (grid.ShiftsRows() && grid.IsShiftedLine(py / 2)) dx = Round(pitchX);
                // The index is clamped so a part ending on an odd pixel closes its last cell at
                // the part's far edge.
                const int32_t x1 = xs[std::min(ix + 2, xs.size() - 1)], y1 = ys[std::min(iy + 2, ys.size() - 1)];
                surface.Rectangle(ZRect{xs[ix] + dx, ys[iy] + dy, x1 + dx, y1 + dy});
            }
        }
    } else if (options_ & kPrintOptMesh) {
        // The thin pass runs first, so the thick lines are drawn over it where they cross.
        for (int pass = 0; pass < 2; ++pass) {
            const bool thick = pass == 1;
            surface.SetPen(thick ? ZPen{kPrintSthThickMesh, kPrintSthThickMeshWidth, ZPenStyle::kSolid}
                                 : ZPen{kPrintSthThinMesh, 1, ZPenStyle::kSolid});
            for (int32_t px = part.left; px <= part.right; px += 2) {
                // A pixel multiple of 10 is a multiple of 5 cells, so every fifth cell line is
                // thick.
                if ((px % 10 == 0) != thick) continue;
                const int32_t x = xs[size_t(px - part.left)];
                surface.Line(x, origin.y, x, bottom);
            }
            for (int32_t py = part.top; py <= part.bottom; py += 2) {
                if ((py % 10 == 0) != thick) continue;
                const int32_t y = ys[size_t(py - part.top)];
                surface.Line(origin.x, y, right, y);
            }
        }
        surface.SetBrush(ZBrush::None());
        // The outline uses the thick pen that is still set from the second pass.
        surface.Rectangle(ZRect{origin.x, origin.y, right, bottom});
    }

    // Over cell colours the repeated cells cannot be shaded: a dashed line marks where the new
    // cells begin.
    if (fill) DrawAppsRepeatedEdge(surface, appsCells, repeats);

    // Cell numbers on all four sides: 1, every tenth, the first and the last cell of the part.
    const ZFont numberFont = PrintFont(surface, 40);
    surface.SetTextColour(0);
    const int32_t firstColumn = part.left / 2, lastColumn = part.right / 2;
    for (int32_t c = firstColumn; c <= lastColumn; ++c) {
        const int32_t n = c + 1;
        // Numbers are 1-based: for a part covering columns 20..39 the labels are 21 (first), 30
        // and 40 (tenth and last).
        if (!(n == 1 || n % 10 == 0 || c == firstColumn || c == lastColumn)) continue;
        const size_t i = size_t(c * 2 - part.left);
        // Each label is centred between its cell's two edges, the edges two pixels apart.
        const int32_t x = (xs[i] + xs[std::min(i + 2, xs.size() - 1)]) / 2;
        const std::string text = std::to_string(n);
        surface.DrawTextUtf8(x, origin.y - 60, text, numberFont, kTextCenter | kTextBottom);
        surface.DrawTextUtf8(x, bottom + 60, text, numberFont, kTextCenter | kTextTop);
    }
    const int32_t firstRow = part.top / 2, lastRow = part.bottom / 2;
    // Half the font height is subtracted so that, with top alignment, row numbers sit centred on
    // their row.
    const int32_t half = surface.FontMetrics(numberFont).height / 2;
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        const int32_t n = r + 1;
        if (!(n == 1 || n % 10 == 0 || r == firstRow || r == lastRow)) continue;
        const size_t i = size_t(r * 2 - part.top);
        const int32_t y = (ys[i] + ys[std::min(i + 2, ys.size() - 1)]) / 2 - half;
        const std::string text = std::to_string(n);
        surface.DrawTextUtf8(origin.x - 60, y, text, numberFont, kTextRight | kTextTop);
        surface.DrawTextUtf8(right + 60, y, text, numberFont, kTextLeft | kTextTop);
    }

    // Back stitches and specialty stitches over the cells, at the printed scale: shape
    // coordinates count hundredths of a pixel.
    if (printed_.shapes) {
        ZShapeTransform transform;
        // The scale divides the pitch by 100, and the offset maps pixel part.left to origin.x.
        transform.scaleX = pitchX / 100.0;
        transform.scaleY = pitchY / 100.0;
        transform.offsetX = origin.x - part.left * pitchX;
        transform.offsetY = origin.y - part.top * pitchY;
        const ZRect area{origin.x, origin.y, right, bottom};
        // The clip keeps shapes that cross the part's border from spilling outside the grid; it is
        // cleared straight after.
        surface.SetClip(area);
        DrawShapeSet(surface, *printed_.shapes, transform, ZShapePaintOptions{}, area);
        surface.ClearClip();
    }

    // Centre marks: grey triangles outside the grid, beyond the numbers, pointing at the centre.
    surface.SetPen(ZPen{kPrintSthThinMesh, 1, ZPenStyle::kSolid});
    surface.SetBrush(ZBrush::Solid(kPrintSthThinMesh));
    const int32_t size = 260, gap = 260;
    // The centre is the middle pixel of the whole chart, so a triangle appears only on pages whose
    // part contains it.
    const int32_t centreX = planes.Width() / 2, centreY = planes.Height() / 2;
    if (centreX >= part.left && centreX <= part.right) {
        const int32_t x = xs[size_t(centreX - part.left)];
        const ZPoint tri[3] = {{x, origin.y - gap}, {x - size / 2, origin.y - gap - size}, {x + size / 2, origin.y - gap - size}};
        surface.Polygon(tri, 3);
    }
    if (centreY >= part.top && centreY <= part.bottom) {
        const int32_t y = ys[size_t(centreY - part.top)];
        // The side triangle sits 300 further out than the top one, so it stays clear of the row
        // numbers.
        const int32_t tip = origin.x - gap - 300;
        const ZPoint tri[3] = {{tip, y}, {tip - size, y - size / 2}, {tip - size, y + size / 2}};
        surface.Polygon(tri, 3);
    }

    const ZFont footerFont = PrintFont(surface, 60);
    surface.DrawTextUtf8(origin.x, bottom + 500, PrintSthFooter(), footerFont, kTextLeft | kTextTop);

    // The colour table under or beside the last part, and the comment under it.
    if (page != layout_.tablePage || layout_.tablePlacement == kPrintSthTableOwnPage) return;
    // Below the chart, the table starts under the footer line with a gap of 300.
    int32_t tableLeft = origin.x, tableTop = bottom + 500 + surface.FontMetrics(footerFont).height + 300;
    if (layout_.tablePlacement == kPrintSthTableBeside) {
        // Beside the chart, the table starts 900 to the right of the grid, level with its top.
        tableLeft = right + 900;
        tableTop = origin.y;
    }
    const int32_t under = DrawColourTable(surface, tableLeft, tableTop);
    if (!layout_.commentOwnPages) DrawComment(surface, tableLeft, under + 500, 0, commentLines_.size());
}

int32_t ZChartPrintout::DrawColourTable(ZDrawSurface& surface, int32_t left, int32_t top) {
    tableOrigin_ = ZPoint{left, top};
    surface.SetTextColour(0);
    surface.SetBackMode(ZBackMode::kTransparent);
    const ZFont keyFont = PrintFont(surface, 90);
    const ZFont boldFont = PrintFont(surface, 90, true);
    const ZFont rowFont = PrintFont(surface, 70);
    const int32_t keyHeight = surface.FontMetrics(keyFont).height;

    // Key figures: joined on two lines under the chart, one per line elsewhere.
    const ZPrintExtras& c = *extras_;
    const ZPrintSthCloth cloth = ClothWithCells(c, printed_.planes);
    // The key figures are the stitch count, finished size and colour count, plus the cloth line
    // for charts that are not bead charts.
    std::vector<std::string> lines{PrintSthStitchCountLine(cloth.cellsAcross, cloth.cellsDown, c.beads),
                                   PrintSthFinishedSizeLine(cloth), PrintSthColourCountLine(c.colourCount)};
    if (!c.beads) lines.push_back(PrintSthClothLine(c.clothName, c.clothColourName));
    int32_t y = top;
    if (layout_.tablePlacement == kPrintSthTableBelow) {
        const std::string first = lines[0] + " // " + lines[1];
        std::string second = lines[2];
        if (lines.size() > 3) second += " // " + lines[3];
        surface.DrawTextUtf8(left, y, first, keyFont);
        surface.DrawTextUtf8(left, y + keyHeight + 100, second, keyFont);
        // This moves past both lines and their spacing, plus 200 before the table title.
        y += 2 * (keyHeight + 100) + 200;
    } else {
        for (const std::string& line : lines) {
            surface.DrawTextUtf8(left, y, line, keyFont);
            // Elsewhere each key figure takes a fixed 1300 units.
            y += 1300;
        }
    }

    // Title with its rule, then the rows in columns of 43 mm.
    const std::string title = PrintSthColourTableTitle(c.paletteName);
    const int32_t titleWidth = surface.DrawTextUtf8(left, y, title, keyFont);
    surface.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
    // The rule is at least 4000 units long, even under a short title.
    surface.Line(left, y + keyHeight + 100, left + std::max(titleWidth, 4000), y + keyHeight + 100);
    const int32_t rowsTop = y + keyHeight + 300;
    const int perColumn = std::max(1, layout_.rowsPerTableColumn);
    const bool fill = options_ & kPrintOptFill;
    int32_t lowest = rowsTop;
    for (size_t i = 0; i < c.countTable.size(); ++i) {
        const ZCountTableRow& item = c.countTable[i];
        // Rows fill a column and then wrap to the next one: with 30 rows per column, row 31 goes
        // in the second column (x + 4300), one row (500) down.
        const int32_t x = left + int32_t(i / size_t(perColumn)) * 4300;
        const int32_t rowTop = rowsTop + int32_t(i % size_t(perColumn)) * 500;
        // The bottom of the deepest row is returned so callers can place the comment under the
        // table.
        lowest = std::max(lowest, rowTop + 500);
        // Group headers take a row slot in the columns but have no sample.
        if (item.IsHeader()) {
            surface.DrawTextUtf8(x, rowTop, PrintSthStitchGroupName(item.stitchKind, c.beads), boldFont);
            continue;
        }
        const ZRect sample = ZRect::FromSize(x, rowTop, 400, 400);
        if (item.stitchKind == kStitchKindCells && (options_ & kPrintOptForApps)) {
            DrawAppsKeySample(surface, sample, item, fill);
        } else if (item.stitchKind == kStitchKindCells) {
            surface.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
            surface.SetBrush(fill ? ZBrush::Solid(item.thread.colour) : ZBrush::None());
            surface.Rectangle(sample);
            DrawSampleMark(surface, sample, item, fill);
        } else if (item.stitchKind == 1 || item.stitchKind == kStitchKindCutLine) {
            surface.SetPen(
                ZPen{item.thread.colour, 30,
                     item.thread.pattern.type == kLinePlain ? ZPenStyle::kSolid : ZPenStyle::kDash});
            surface.Line(sample.left, sample.bottom, sample.right, sample.top);
        } else {
            // All other kinds show as a circle inset 50 units inside the sample.
            surface.SetPen(ZPen{item.thread.colour, 20, ZPenStyle::kSolid});
            surface.SetBrush(ZBrush::None());
            surface.Ellipse(ZRect{sample.left + 50, sample.top + 50, sample.right - 50, sample.bottom - 50});
        }
        // The apps layout uses its own columns: code at 555, count at 1455, and the name from
        // 2455, cut at 4200.
        if (item.stitchKind == kStitchKindCells && (options_ & kPrintOptForApps)) {
            // Code, count and name, the name cut to what is left of the table column.
            surface.DrawTextUtf8(x + 555, rowTop, item.thread.threadCode, rowFont);
            surface.DrawTextUtf8(x + 1455, rowTop, PrintSthCountText(item.count), rowFont);
            if (c.threadName)
                DrawAppsKeyName(surface, x + 2455, rowTop, x + 4200, c.threadName(item.thread.threadCode),
                                rowFont);
            continue;
        }
        surface.DrawTextUtf8(x + 555, rowTop, item.thread.threadCode, rowFont);
        surface.DrawTextUtf8(x + 1855, rowTop, PrintSthCountText(item.count), rowFont);
        // Skeins to buy after the count, within the 43 mm column (off by default: the page stays
        // as it always was).
        if ((options_ & kPrintOptSkeins) && c.skeinText && item.stitchKind == kStitchKindCells)
            if (const std::string skeins = c.skeinText(item.thread.colour); !skeins.empty())
                surface.DrawTextUtf8(x + 3055, rowTop, PrintSthSkeinText(skeins), rowFont);
    }
    return lowest;
}

void ZChartPrintout::DrawBeadPage(ZDrawSurface& surface, const ZPrintGeometry& geometry, int32_t bodyTop, int page) {
    // Bead pages use a fixed 2000 indent from the drawable edge rather than the margins.
    const int32_t left = geometry.drawable.left + 2000;
    const ZFont titleFont = PrintFont(surface, 90);
    const ZFont smallFont = PrintFont(surface, 60);
    const ZFont tinyFont = PrintFont(surface, 40);
    surface.SetTextColour(0);
    surface.SetBackMode(ZBackMode::kTransparent);
    const std::string title = Tr("目数表", "Beads Procedure");
    const int32_t titleWidth = surface.DrawTextUtf8(left, bodyTop + 400, title, titleFont, kTextLeft | kTextBottom);
    surface.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
    surface.Line(left, bodyTop + 500, left + titleWidth, bodyTop + 500);

    constexpr int32_t kCell = 800, kLine = 330;
    // The grid is two cells wider than the bead columns, because the first two cells hold the row
    // label.
    const int32_t gridRight = left + (layout_.beadColumns + 2) * kCell;
    const size_t perPage = size_t(std::max(1, layout_.beadLinesPerPage));
    // Bead pages are numbered the same way as comment pages: page firstBeadPage + k starts at line
    // k x perPage.
    const size_t first = size_t(page - layout_.firstBeadPage) * perPage;
    int32_t y = bodyTop + 700;
    for (size_t i = first; i < std::min(beadLines_.size(), first + perPage); ++i, y += kLine) {
        const ZBeadLine& line = beadLines_[i];
        surface.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
        // Only the first line of each row draws the separator and the row label.
        if (line.firstOfRow) {
            surface.Line(left, y, gridRight, y);
            surface.DrawTextUtf8(left + 50, y + 40, BeadRowLabel(line.rowFromTop, line.rowFromBottom), smallFont);
        }
        int32_t x = left + 2 * kCell;
        for (const ZBeadField& field : line.fields) {
            const std::string run = std::to_string(field.run);
            // A mark of a single space draws a grey square with a larger run count instead of a
            // mark with a small count.
            if (field.mark != " ") {
                surface.DrawTextUtf8(x + 60, y + 40, field.mark, smallFont);
                surface.DrawTextUtf8(x + 330, y + 100, run, tinyFont);
            } else {
                surface.FillRect(ZRect::FromSize(x + 60, y + 60, 220, 220), 0xC8C8C8);
                surface.DrawTextUtf8(x + 330, y + 40, run, smallFont);
            }
            x += kCell;
        }
    }
}

void ZChartPrintout::DrawComment(ZDrawSurface& surface, int32_t left, int32_t top, size_t first, size_t count) {
    // A start past the end draws nothing, not even the title.
    if (first >= commentLines_.size()) return;
    const size_t last = std::min(commentLines_.size(), first + count);
    const ZFont lineFont = PrintFont(surface, 70);
    int32_t widest = 0;
    // The widest line, or the title if it is wider, sets both the centre of the title and the
    // length of its rule.
    for (size_t i = first; i < last; ++i) widest = std::max(widest, surface.MeasureTextUtf8(commentLines_[i], lineFont).cx);
    const ZFont titleFont = PrintFont(surface, 90);
    const std::string title = Tr("説明/コメント", "Comment");
    widest = std::max(widest, surface.MeasureTextUtf8(title, titleFont).cx);
    surface.SetTextColour(0);
    surface.DrawTextUtf8(left + widest / 2, top + 400, title, titleFont, kTextCenter | kTextBottom);
    surface.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
    surface.Line(left, top + 500, left + widest, top + 500);
    // Lines begin 1000 under the given top and are spaced 400 apart.
    int32_t y = top + 1000;
    for (size_t i = first; i < last; ++i, y += 400) surface.DrawTextUtf8(left, y, commentLines_[i], lineFont);
}
