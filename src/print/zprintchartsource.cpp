/*
 * Turns an open chart into what the printout needs. PrintedChartOf copies the renderer's planes,
 * cloth, marks, shapes and bead offsets, and converts the stored texts to UTF-8.
 * PrintExtrasFromChart counts the stitches again and gathers the palette and cloth names and a
 * mark lookup for the bead table. PrepareFinishedPictureView sets up a view to draw the finished
 * picture, normally at the magnification FinishedPictureMagnification picks. The extras' mark
 * lookup keeps a pointer into the chart's thread slots, so the chart must outlive the extras.
 */
#include "print/zprintchartsource.h"

#include <algorithm>

#include "document/zchart.h"
#include "lib/zcodepage.h"
#include "lib/zlanguage.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"
#include "palette/zcloth.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpaletteinfo.h"
#include "document/zshapeset.h"
#include "document/zstitchcount.h"
#include "render/zchartrendersource.h"
#include "view/zchartview.h"

namespace {

// Chart texts are read in the code page they were written in (a chart from a Japanese system
// prints its Japanese title on an English one too).
std::string Utf8OfStored(const std::string& bytes, int codePage) {
    // The bytes are decoded with the chart's own code page, not the system's, before being
    // converted to UTF-8.
    return ZStrToUtf8(ZStr(std::string_view(bytes)), codePage);
}

// Only these two palettes make the extras print as beads.
bool IsBeadPalette(int paletteId) { return paletteId == kPaletteDelica || paletteId == kPaletteTohoBest; }

}  // namespace

std::string PrintMarkText(const ZMark& mark) {
    const std::string text = MarkCharacterText(mark);
    // Marks with no printable character still fill their table cell with a single space.
    return text.empty() ? " " : text;
}

int FinishedPictureMagnification(int cellsAcross, int cellsDown) {
    // Only the larger side counts, and each bound is strict: 120 x 180 gives 180, which is above
    // 150, so 6; exactly 200 is not above 200, so 6 as well.
    const int side = std::max(cellsAcross, cellsDown);
    if (side > 200) return 4;
    if (side > 150) return 6;
    if (side > 100) return 8;
    return 10;
}

ZPrintedChart PrintedChartOf(const ZChart& doc) {
    const ZChartInfo& info = doc.Info();
    const ZChartSettings& s = info.settings;
    // The pages draw what every other output draws: the renderer's reading of the chart.
    const ZChartRenderSource drawn = RenderSourceFor(doc);
    ZPrintedChart chart;
    chart.planes = drawn.planes;
    chart.cellStyle.mode = kDisplayMarks;
    chart.cellStyle.sheet = drawn.cloth;
    chart.cellStyle.marks = drawn.marks;
    chart.shapes = drawn.shapes;
    chart.beadOffsetMode = drawn.grid.mode;
    chart.beadOffsetParity = drawn.grid.parity;
    // The ratio comes from VerticalScale at a base of 10, divided back by 10.
    chart.aspect = VerticalScale(10.0, s.horizontalCount, s.verticalCount) / 10.0;
    // Written as a negated greater-than so that a NaN result also falls back to square cells, as
    // do zero and negative ratios.
    if (!(chart.aspect > 0)) chart.aspect = 1.0;
    // Title, author and comment are all decoded with the same chart code page.
    chart.title = Utf8OfStored(info.title, doc.TextCodePage());
    chart.author = Utf8OfStored(info.author, doc.TextCodePage());
    chart.createdYear = info.created.year;
    chart.updatedYear = info.updated.year;
    chart.comment = Utf8OfStored(doc.Comment(), doc.TextCodePage());
    return chart;
}

ZPrintExtras PrintExtrasFromChart(const ZChart& source, const ZDIB* finishedPicture, bool beadsBottomUp) {
    const ZChart& doc = source;
    const ZChartInfo& info = doc.Info();
    const ZChartSettings& s = info.settings;
    ZPrintExtras extras;
    extras.beads = IsBeadPalette(s.paletteId);

    // Counted from the chart's current planes, shapes and thread slots, so nothing cached in the
    // document can go stale in the printed table.
    const ZStitchCount count =
        CountStitches(doc.Planes(), doc.CellUnit(), source.Shapes(), source.Threads().List(),
                      source.Threads().Slots(), doc.ClothColour());
    extras.countTable = count.table;
    extras.colourCount = count.usedColours;
    extras.finishedPicture = finishedPicture;
    GetPaletteName(s.paletteId, extras.paletteName);

    ZPrintSthCloth& cloth = extras.cloth;
    // Only the horizontal count falls back, to the integer count in the info; a vertical count of
    // 0 or less stays 0.
    cloth.countX = s.horizontalCount > 0 ? double(s.horizontalCount) : double(info.horizontalCountInt);
    cloth.countY = s.verticalCount > 0 ? double(s.verticalCount) : 0.0;
    cloth.perInch = info.countUnit != 0;  // 0: linen threads per centimetre
    // A thread count of 0 or less prints as over 1.
    cloth.over = std::max<int>(1, info.threadsPerStitch);
    cloth.cellsAcross = doc.Width();
    cloth.cellsDown = doc.Height();
    extras.clothName = Utf8OfStored(info.clothName, doc.TextCodePage());
    if (extras.clothName.empty())
        extras.clothName = s.clothKind == kClothAida ? Tr("アイーダ", "Aida") : Tr("リネン", "Linen");
    extras.clothColourName = doc.ClothColourName();
    if (extras.clothColourName.empty()) {
        // A new chart names its built-in cloth colour only when one is chosen.
        ZColour unused = 0;
        // Only the name is wanted; the colour value this call also returns is discarded.
        GetClothColour(s.clothColourIndex, extras.clothColourName, unused);
    }

    // The lambda stores this pointer, not a copy, and is called later while the bead table is
    // drawn.
    const ZMarkTable* marks = &source.Threads().Slots();
    extras.beadMarkText = [marks](int colourIndex) { return PrintMarkText(marks->MarkOf(colourIndex)); };
    extras.beadsBottomUp = beadsBottomUp;
    return extras;
}

void PrepareFinishedPictureView(ZChartView& view, int magnification, const ZDIB* textures, bool realBeads) {
    const ZChart& doc = view.Chart();
    const ZChartSettings& settings = doc.Info().settings;
    // realBeads is passed to the renderer, which decides which bead textures the picture gets.
    const ZChartRenderSource drawn = RenderSourceFor(doc, realBeads);
    view.SetBackgroundColour(drawn.cloth);
    // The bead layout comes from the chart settings directly, while PrintedChartOf takes it from
    // the renderer's grid.
    view.SetBeadOffset(settings.beadOffsetMode, settings.beadOffsetParity);
    view.SetMagnification(magnification, settings.horizontalCount, settings.verticalCount);
    // Rulers, centring, centre mark, mesh and marks are all switched off so the view draws only
    // the stitched picture.
    view.SetShowRulers(false);
    view.SetCentrePicture(false);
    view.SetShowCentreMark(false);
    view.SetShowMesh(false);
    view.SetShowMarks(false);
    view.SetRealView(true);
    view.SetTextures(textures);
    view.SetBeadTextures(drawn.beadTextures);
    // Scrolling to the origin makes the picture start at its top-left cell.
    view.SetScroll(0, 0);
}
