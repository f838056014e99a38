#pragma once
// Command 105, Import: a picture file becomes a new chart. The open dialog and its remembered
// settings, the messages, and the command flow around the conversion of zimportpipeline.h:
// load the picture, run the chart dialog in import mode (which makes the new empty chart), scale,
// reduce the colours onto the palette's threads, write the cells, fill the colour table.
//
// The main window calls ImportPictureCommand after its save-changes prompt; everything it has to
// do for the platform (file dialog, message boxes, cursor, status bar, taking the new chart like
// New does) comes through ZImportHost.
#include <cstdint>
#include <string>

#include "imaging/zcolouritems.h"
#include "import/zimportpipeline.h"
#include "lib/znotify.h"
#include "lib/zplatform.h"

class ZChart;
class ZColourTableOps;
class ZDialogRunner;
class ZPalette;

// ---- the open dialog ------------------------------------------------------------------------

// What the open dialog starts with: title (UTF-8, interface language), folder
// ("DIB_LastImportDir"; the documents folder when the key is empty), the filter list and the
// 1-based filter index ("DIB_LastImportFilterIndex", 1 when absent or outside the list).
struct ZImportDialogSetup {
    std::string title;
    std::string folder;
    std::string filter;
    int filterIndex = 1;
};
ZImportDialogSetup ReadImportDialogSetup();

// After the user confirmed `path` with filter `filterIndex`: writes "DIB_LastImportFormat" (the
// format of the path's extension), "DIB_LastImportFilterIndex" and "DIB_LastImportDir" (the
// path's folder with a trailing "/") to "[Default]" and returns the format code (0 for an
// extension no format has).
int RememberImportChoice(const std::string& path, int filterIndex);

// ---- texts (UTF-8, in the language given: 1 Japanese, 2 English) -----------------------------

std::string ImportStatusText(ZImportStage stage, int language);  // "Loading..." ...
std::string ImportFailedMessage(int language);                   // "I'm sorry I couldn't read the file."
std::string ImportFailedCaption(int language);                   // "Import"
std::string ImportDialogTitle(int language);                     // "File Open"

// ---- the command ----------------------------------------------------------------------------

class ZImportHost : public ZPlatform {
public:
    // The file-open dialog: title, start folder, filter list ("Description|patterns|" pairs) and
    // the 1-based filter index to select first. On OK: the chosen path and the filter the user
    // ended on; false on Cancel.
    virtual bool AskPictureFile(const std::string& title, const std::string& folder,
                                const std::string& filter, int& filterIndex, std::string& path) = 0;
    virtual ZDialogRunner& Dialogs() = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // Status bar text with a progress display at percent 0..100; a negative percent removes it.
    virtual void SetProgress(const std::string& text, int percent) = 0;
    // Lets pending interface events run.
    virtual void PumpEvents() {}
    // Receives the filters' progress notifications (21006: 201, percentages, 202); may be null.
    virtual ZNotifyTarget* ProgressTarget() { return nullptr; }
    // The colours of a palette for the dialog's preview: the candidate list selecting it would
    // give, and its threads (PaletteThreadColours); false when the palette cannot be read. The
    // default gives none: no preview palette.
    virtual bool PreviewCandidates(int /*paletteId*/, ZColourItems& /*candidates*/, ZColourItems& /*threads*/) {
        return false;
    }

    // The chart dialog has made the new, empty chart and chose this palette: take the chart like
    // New does (the view learns the new planes, the palette is selected so that the palette,
    // candidate list and colour-table operations given to the import hold it, cloth colour,
    // comment, file name, not read-only, not modified). The conversion follows.
    virtual void ImportChartMade(int paletteId) = 0;
    // The conversion is written into the chart, which is marked modified: the new-chart refresh
    // (title, chart commands enabled, stitches recounted, undo histories emptied, first
    // colour-list row selected) and a view showing the chart repaints and shows it modified. The
    // colour table must NOT be emptied here: it holds the imported threads.
    virtual void ImportChartConverted() = 0;
};

// What the conversion reduces the picture onto, beside the chart: the palette's threads and its
// candidate list, read only after ImportChartMade (so they may be the main window's own objects
// that selecting a palette refills), and the first state of the dialog's dithering switch
// (command 610, "Dithering").
struct ZImportThreadChoice {
    const ZPalette& palette;
    const ZColourItems& candidates;
    bool dithering = false;
};

enum ZImportResult : int {
    kImportCancelled = 0,  // the open dialog or the chart dialog was cancelled: nothing changed
    kImportNotRead = 1,    // the picture could not be read (message shown): nothing changed
    kImportDone = 2,       // a new chart was made from the picture
    kImportNoChart = 3,    // the chart dialog was confirmed but the chart could not be made
};

// The whole command after the save-changes prompt: open dialog, settings, load, chart dialog,
// conversion. The chart dialog makes the new chart in `chart`; the conversion writes its planes,
// shapes and thread table (the thread table through `ops`, which works on the same chart).
// `paletteId` receives the palette the dialog chose (kImportDone and kImportNoChart).
ZImportResult ImportPictureCommand(ZImportHost& host, ZChart& chart, ZColourTableOps& ops,
                                   const ZImportThreadChoice& threads, int& paletteId);

struct ZImportPicture;

// The steps after the picture was read: the chart dialog (its "Org." sizes show the picture's
// real size; its preview and the conversion use the cut-down picture) and the conversion.
ZImportResult ImportLoadedPicture(ZImportHost& host, ZChart& chart, ZColourTableOps& ops,
                                  const ZImportThreadChoice& threads, ZImportPicture& picture, int& paletteId);

// The same from a known path and format code (0: by extension); no open dialog, no settings
// written. `loadStatus` (when given) receives the status of the picture load (kPicOk ...).
ZImportResult ImportPictureFile(ZImportHost& host, ZChart& chart, ZColourTableOps& ops,
                                const ZImportThreadChoice& threads, const std::string& path, int format,
                                int& paletteId, int* loadStatus = nullptr);
