#pragma once
// Command 106, Export: writes the open chart as a picture file, either the raw image (one pixel
// per stitch cell) or the current view (the chart as the view draws it at its magnification).
// The command asks for the kind of output (ZExportDialog), for the file (the save dialog with the
// remembered folder and format), asks before overwriting, draws the picture and writes it
// through the picture file layer (codecs/zpicture.h).
//
// Plain C++: the windows it needs come through ZExportHost, which the Qt side implements
// (dialogs/qt/zexporthostqt.h) and tests replace with a double.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zdib.h"

class ZChart;
class ZPictureView;
class ZDialogRunner;

// What the save dialog of the export shows.
struct ZExportFileRequest {
    std::string title;         // "Save as" (Japanese "ファイルの保存"), UTF-8
    std::string folder;        // initial folder, ending in "/"
    std::string fileName;      // initial file name, without folder and extension
    std::string filter;        // "Description|*.ext|" lines, one per format offered
    std::vector<int> formats;  // the format code of each filter line, in order
    int filterIndex = 1;       // the line selected first, from 1
};

// The windows the export command works with.
class ZExportHost {
public:
    virtual ~ZExportHost() = default;
    // A modal message box; text and caption UTF-8; kind and result as ZPlatform::ShowMessage.
    virtual int ShowMessage(const std::string& text, const std::string& caption, int kind) = 0;
    // Runs form dialogs (the export dialog).
    virtual ZDialogRunner& Dialogs() = 0;
    // The platform's save-file dialog, without its own overwrite question (the command asks after
    // the extension is settled). False on Cancel; otherwise `path` is the chosen file (UTF-8) and
    // `filterIndex` the filter line the user ended on, from 1 (0 when the dialog cannot tell).
    virtual bool AskExportFileName(const ZExportFileRequest& request, std::string& path,
                                   int& filterIndex) = 0;
    // Paints the view's whole picture into `picture` (24 bits, ExportViewSize pixels) as it paints
    // the screen; ZViewExportFrame (zexportview.h) prepares the view. False when it cannot.
    virtual bool RenderViewPicture(ZPictureView& view, ZDIB& picture) = 0;
};

// How the command ended.
enum ZExportResult : int {
    kExportCancelled = 0,  // a dialog or the overwrite question was declined, or no chart is open
    kExportWritten = 1,    // the picture file was written
    kExportFailed = 2,     // the picture could not be made or written (the user was told)
};

// Command 106. `doc` gives the planes, the cloth colour and the chart's file name; `view` is the
// chart view showing those planes (the current view is drawn from it and left as it was).
ZExportResult ExportCommand(ZExportHost& host, const ZChart& doc, ZPictureView& view);
