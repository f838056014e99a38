#include "print/zprintsthlayout.h"

#include <algorithm>
#include <cmath>

#include "print/zprintoptions.h"

namespace {

int CeilDiv(int64_t a, int64_t b) { return b <= 0 ? 0 : int((a + b - 1) / b); }

// Cuts `extent` pixels into parts of `step` pixels: 0, step, 2*step, ..., with the last
// boundary at the extent, so the last part takes what remains (also beyond the table's size).
// With an overlap every part after the first repeats the last `overlap` pixels of the one before
// it, so each holds step - overlap new pixels: the boundaries are 0, step, 2 step - overlap, ...
int CutIntoParts(int32_t extent, int32_t step, int32_t overlap,
                 std::array<int32_t, kPrintSthMaxPageParts + 1>& bounds) {
    bounds.fill(0);
    if (extent <= 0) return 1;
    const int32_t fresh = step - overlap;
    const int parts = std::min(std::max(1, CeilDiv(int64_t(extent) - overlap, fresh)), kPrintSthMaxPageParts);
    for (int i = 1; i < parts; ++i) bounds[size_t(i)] = int32_t(i) * fresh + overlap;
    bounds[size_t(parts)] = extent;
    return parts;
}

}  // namespace

ZPrintSthLayout ComputePrintSthLayout(const ZPrintSthInput& in) {
    ZPrintSthLayout out;
    const ZPrintMargins& m = in.margins;
    out.cellWidth = in.halfPitch * 2.0;
    out.cellHeight = out.cellWidth * in.aspect;
    out.usableWidth = in.drawable.Width() - m.left - m.right;
    out.usableHeight = in.drawable.Height() - (m.bottom + m.top + kPrintSthReservedHeight);
    const double W = out.usableWidth, H = out.usableHeight;

    // A page too narrow or too low for one cell still takes one cell, so that the chart is
    // always cut into finitely many parts.
    const auto cellsIn = [](double length, double cell) {
        if (!(cell > 0)) return int32_t(1);
        return std::max(int32_t(1), int32_t(std::floor(length / cell)));
    };
    out.pixelsAcross = cellsIn(W, out.cellWidth) * 2;
    out.pixelsDown = cellsIn(H, out.cellHeight) * 2;
    // A page too small to hold more than the repeated cells gets no overlap.
    const int32_t smallerStep = std::min(out.pixelsAcross, out.pixelsDown);
    if ((in.options & kPrintOptPageOverlap) && smallerStep > kPrintSthOverlapPixels)
        out.overlapPixels = kPrintSthOverlapPixels;
    out.pagesAcross = CutIntoParts(in.chartWidth, out.pixelsAcross, out.overlapPixels, out.columnBounds);
    out.pagesDown = CutIntoParts(in.chartHeight, out.pixelsDown, out.overlapPixels, out.rowBounds);

    // Colour table: under the last page row when it fits, beside the last page column when
    // there is room, else on its own page.
    const int n = std::max(0, in.colourCount);
    const double tableHeight = double(n + 2) * 500 + 1500;
    const int32_t lastRowBand = out.rowBounds[size_t(out.pagesDown)] - out.rowBounds[size_t(out.pagesDown - 1)] +
                                (out.pagesDown > 1 ? out.overlapPixels : 0);
    const int32_t lastColBand =
        out.columnBounds[size_t(out.pagesAcross)] - out.columnBounds[size_t(out.pagesAcross - 1)] +
        (out.pagesAcross > 1 ? out.overlapPixels : 0);
    out.spaceUnder = H - double(lastRowBand - 1) * out.cellHeight / 2;
    out.widthBeside = W - double(lastColBand - 1) * out.cellWidth / 2;
    if (tableHeight < out.spaceUnder)
        out.tablePlacement = kPrintSthTableBelow;
    else if (out.widthBeside > double(m.right) + 4300)
        out.tablePlacement = kPrintSthTableBeside;
    else
        out.tablePlacement = kPrintSthTableOwnPage;
    if (in.options & kPrintOptSeparateTable) out.tablePlacement = kPrintSthTableOwnPage;

    // A table taller than the page is split into columns on its own page. Every row keeps its
    // place: the rows per column are rounded up so that no colour falls off the last column.
    const int64_t tableLength = int64_t(n) * 500 + 4500;
    out.tableColumns = 1;
    out.rowsPerTableColumn = n + 1;
    if (out.tablePlacement != kPrintSthTableBelow && tableLength >= out.usableHeight) {
        out.tableColumns = out.usableHeight > 0 ? std::max(1, CeilDiv(tableLength, out.usableHeight)) : 1;
        out.rowsPerTableColumn = std::max(1, CeilDiv(n + 1, out.tableColumns));
        out.tablePlacement = kPrintSthTableOwnPage;
    }

    // Comment: on its own pages beside a side table or when it does not fit under the table.
    int commentPages = 0;
    if (in.commentLines > 0) {
        out.commentLinesPerPage = out.usableHeight / 400;
        if (out.commentLinesPerPage < 1) out.commentLinesPerPage = 40;
        commentPages = CeilDiv(in.commentLines, out.commentLinesPerPage);
        const double space = out.tablePlacement == kPrintSthTableBelow ? out.spaceUnder : H - m.top;
        const double left = space - (double(out.rowsPerTableColumn) * 500 + 1500);
        out.commentOwnPages =
            out.tablePlacement == kPrintSthTableBeside || left < double(in.commentLines) * 400;
    }

    // Page numbers in order: finished picture, chart pages, table page, comment, beads.
    int page = 1;
    out.finishedPicturePage = (in.options & kPrintOptFinishedImage) && in.hasFinishedPicture;
    if (out.finishedPicturePage) ++page;
    out.firstChartPage = page;
    out.lastChartPage = page + out.pagesAcross * out.pagesDown - 1;
    page = out.lastChartPage + 1;
    out.tablePage = out.lastChartPage;
    if (out.tablePlacement == kPrintSthTableOwnPage) out.tablePage = page++;
    if (out.commentOwnPages) {
        out.firstCommentPage = page;
        page += commentPages;
        out.lastCommentPage = page - 1;
    }
    if (in.options & kPrintOptBeadsTable) {
        out.beadColumns = std::max(1, (out.usableWidth - 2600) / 850);
        out.beadLineCount = in.beadLines ? std::max(0, in.beadLines(out.beadColumns)) : 0;
        if (out.beadLineCount > 0) {
            out.beadLinesPerPage = std::max(1, (out.usableHeight - 400) / 330);
            out.firstBeadPage = page;
            page += CeilDiv(out.beadLineCount, out.beadLinesPerPage);
            out.lastBeadPage = page - 1;
        }
    }
    out.totalPages = page - 1;
    return out;
}

ZPrintSthPageKind PrintSthPageKind(const ZPrintSthLayout& layout, int page) {
    if (page < 1 || page > layout.totalPages) return ZPrintSthPageKind::None;
    if (layout.finishedPicturePage && page == 1) return ZPrintSthPageKind::FinishedPicture;
    if (page >= layout.firstChartPage && page <= layout.lastChartPage) return ZPrintSthPageKind::Chart;
    if (page == layout.tablePage) return ZPrintSthPageKind::Table;
    if (page >= layout.firstCommentPage && page <= layout.lastCommentPage) return ZPrintSthPageKind::Comment;
    if (page >= layout.firstBeadPage && page <= layout.lastBeadPage) return ZPrintSthPageKind::Beads;
    return ZPrintSthPageKind::None;
}

ZRect PrintSthChartPart(const ZPrintSthLayout& layout, int page, int32_t chartWidth, int32_t chartHeight) {
    ZRect none{0, 0, -1, -1};
    if (page < layout.firstChartPage || page > layout.lastChartPage || layout.pagesAcross < 1) return none;
    const int i = page - layout.firstChartPage;
    const size_t c = size_t(i % layout.pagesAcross), r = size_t(i / layout.pagesAcross);
    const ZPrintSthRepeats repeats = PrintSthChartPartRepeats(layout, page);
    ZRect part{layout.columnBounds[c] - repeats.columns, layout.rowBounds[r] - repeats.rows,
               layout.columnBounds[c + 1] - 1, layout.rowBounds[r + 1] - 1};
    part.right = std::min(part.right, chartWidth - 1);
    part.bottom = std::min(part.bottom, chartHeight - 1);
    if (part.right < part.left || part.bottom < part.top) return none;
    return part;
}

ZPrintSthRepeats PrintSthChartPartRepeats(const ZPrintSthLayout& layout, int page) {
    ZPrintSthRepeats repeats;
    if (page < layout.firstChartPage || page > layout.lastChartPage || layout.pagesAcross < 1) return repeats;
    const int i = page - layout.firstChartPage;
    if (i % layout.pagesAcross > 0) repeats.columns = layout.overlapPixels;
    if (i / layout.pagesAcross > 0) repeats.rows = layout.overlapPixels;
    return repeats;
}
