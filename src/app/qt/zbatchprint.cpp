/*
 * Prints a loaded chart to a PDF file for batch mode. It optionally draws the finished picture
 * with thread textures, then builds the print extras (thread names and skein texts) and sets the
 * page composer's options from the request. Next it opens the PDF printer on the chosen paper and
 * counts the pages, and only then checks that the chart fits and that the page list names a real
 * page. Both of those checks need the layout and total that counting fills in. Every failure
 * stores one message in the error string and returns false.
 */
#include "app/qt/zbatchprint.h"

#include "app/qt/zbatchrender.h"

#include <map>
#include <string>

#include "palette/zcolourlist.h"
#include "lib/zlanguage.h"
#include "palette/zpalettedatafile.h"
#include "palette/zpaletteinfo.h"
#include "palette/zthreadnames.h"
#include "document/zthreadtally.h"
#include "palette/ztexturegen.h"
#include "print/qt/zqtprinterdevice.h"
#include "print/zpaper.h"
#include "print/zpdffile.h"
#include "print/zprintchartsource.h"
#include "print/zprintmargins.h"
#include "print/zprintoptions.h"
#include "print/zprintpreview.h"
#include "print/zprintrun.h"

namespace {

// Fixed two decimals for the error text: a mesh size of 2.5 becomes "2.50".
std::string Format2(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

}  // namespace

bool PrintBatchChart(ZBatchChart& chart, const ZBatchPrintRequest& request, const std::string& dataFile,
                     std::string& error) {
    // Prefix for every failure before the PDF write. The write failure further down builds its own
    // message.
    const std::string what = "cannot print chart '" + request.input + "': ";
    const int language = GetLanguage();

    ZDIB finished;
    if (request.finishedImage) {
        ZDIB textures;
        // Without a data file, or when its texture block cannot be read, textures are generated
        // instead.
        if (dataFile.empty() || ReadPaletteDataPicture(dataFile, kTextureBlockName, textures) != kPaletteDataOk)
            MakeTextureImage(textures);
        const int mag = FinishedPictureMagnification(chart.doc.Width(), chart.doc.Height());
        std::string renderError;
        // Textures are passed only when they hold pixels, so a failed generation draws without
        // them rather than with an empty picture.
        if (!RenderChartPicture(chart, mag, true, textures.HasPixels() ? &textures : nullptr, finished, renderError)) {
            error = what + "the finished picture cannot be drawn: " + renderError;
            return false;
        }
    }
    ZPrintExtras printExtras =
        PrintExtrasFromChart(chart.doc, finished.HasPixels() ? &finished : nullptr, false);
    // Thread names come only from the palette data file. Without one, the extras keep what
    // PrintExtrasFromChart set.
    if (!dataFile.empty())
        printExtras.threadName = ThreadNameLookup(ReadThreadNames(dataFile, chart.doc.Info().settings.paletteId));
    if (request.skeins) {
        // The thread use with the default allowance: batch mode reads no settings.
        const ZChartThreadUse use = ChartThreadUse(chart.doc, kDefaultAllowancePercent);
        std::map<ZColour, std::string> texts;
        // Usage rows and colour-list rows are matched by index, up to the shorter of the two. Rows
        // that share a colour keep the last row's text.
        for (size_t i = 0; i < use.rows.size() && i < size_t(chart.doc.Threads().List().Count()); ++i)
            texts[chart.doc.Threads().List().Row(int(i)).colour] = SkeinText(use.rows[i], GetLanguage());
        // The lambda holds its own copy of the map, so it outlives this block. A colour with no
        // entry gets an empty text.
        printExtras.skeinText = [texts](ZColour colour) {
            const auto found = texts.find(colour);
            return found == texts.end() ? std::string() : found->second;
        };
    }
    ZChartPrintout composer;
    composer.Bind(&chart.doc, &printExtras);
    composer.SetOption(0xFFFF, false);
    composer.SetOption(kPrintOptFill, request.fill);
    composer.SetOption(kPrintOptMark, request.mark);
    composer.SetOption(kPrintOptMesh, request.mesh);
    composer.SetOption(kPrintOptFinishedImage, request.finishedImage);
    composer.SetOption(kPrintOptSeparateTable, request.separateTable);
    composer.SetOption(kPrintOptBeadsTable, request.beadsTable);
    composer.SetOption(kPrintOptForApps, request.forApps);
    composer.SetOption(kPrintOptPageOverlap, request.pageOverlap);
    composer.SetOption(kPrintOptSkeins, request.skeins);
    composer.SetMeshSize(request.meshSize);

    ZQtPrinterDevice device;
    // The printer writes to a temporary path derived from the output, and FinishPdfFile decides
    // what ends up at the output path.
    device.SetPdfOutputFile(PdfTemporaryPath(request.output));
    ZPrinter printer(device, language);
    printer.SetColourMode(kColourColour);
    const std::string paper = request.paper.empty() ? std::string(DefaultPaperName(language)) : request.paper;
    // Either an unknown paper or a printer that will not open gives the same message.
    if (!printer.SetPaper(paper, request.landscape ? "L" : "P") || !printer.Open(ZQtPrinterDevice::kPdfPrinterName)) {
        error = what + "the PDF printer cannot be used";
        return false;
    }
    ZPrintRequest job;
    job.body = &composer;
    job.printer = &printer;
    job.documentName = kPrintDocNameChart;
    job.margins = ZPrintMarginSettings::Defaults(ZPrintMarginSettings::DefaultUnit(language)).ToHundredthsMm();
    // Counting fills in the total page count and the composer's layout, which the fit and
    // page-list checks below read.
    if (!CountPrintPages(job) || job.totalPages <= 0) {
        error = what + "there are no pages to print";
        return false;
    }
    if (PrintSthRunsOffPaper(composer.Layout())) {
        error = what + "the chart does not fit on the pages of " + paper + " at mesh size " +
                Format2(request.meshSize) + " mm; choose a smaller --mesh-size or larger paper";
        return false;
    }
    // A list that parses to no page within 1 to the total is refused before printing, for example
    // "5" on a three-page chart.
    if (!request.pages.empty() && PageListCount(ParsePageList(request.pages, job.totalPages)) == 0) {
        error = what + "the page list '" + request.pages + "' names no page from 1 to " +
                std::to_string(job.totalPages);
        return false;
    }
    job.pageList = request.pages;
    const ZPrintRunResult run = RunPrintJob(job);
    // The printer is closed before the file is finished.
    printer.Close();
    // The job counts as printed only if the document was started and the run completed.
    const bool printed = job.errorCode != kPrintDocumentNotStarted && run.complete;
    std::string fileError;
    // FinishPdfFile is called even when printing failed, with printed false. Its own message is
    // not passed on.
    const bool written = FinishPdfFile(request.output, printed, fileError);
    if (!printed || !written) {
        error = "cannot write PDF '" + request.output + "'";
        return false;
    }
    return true;
}
