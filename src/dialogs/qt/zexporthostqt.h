#pragma once
// The Qt side of the export command: the save-file dialog with the format filters, the picture of
// the current view drawn with the view's own Qt paint, message boxes and form dialogs passed on to
// the main window's platform objects.
#include <QStringList>
#include <memory>

#include "dialogs/zexport.h"

class QFileDialog;
class QWidget;
class ZPlatform;

class ZQtExportHost : public ZExportHost {
public:
    // `parent` owns the dialogs; `platform` shows message boxes and `dialogs` runs form dialogs
    // (the main window's own). All three must outlive the host.
    ZQtExportHost(QWidget* parent, ZPlatform& platform, ZDialogRunner& dialogs);

    int ShowMessage(const std::string& text, const std::string& caption, int kind) override;
    ZDialogRunner& Dialogs() override { return dialogs_; }
    bool AskExportFileName(const ZExportFileRequest& request, std::string& path, int& filterIndex) override;
    bool RenderViewPicture(ZPictureView& view, ZDIB& picture) override;

private:
    QWidget* parent_;
    ZPlatform& platform_;
    ZDialogRunner& dialogs_;
};

// "Description|*.a;*.b|" lines as Qt name filters ("Description (*.a *.b)"), one per line.
QStringList ExportNameFilters(const std::string& filter);
// The save dialog as the export shows it: title, folder and name, the filters with the request's
// line selected, no overwrite question of its own (the command asks once the name is settled).
std::unique_ptr<QFileDialog> MakeExportFileDialog(QWidget* parent, const ZExportFileRequest& request);
// The chosen file and the filter line (from 1; 0 when the dialog's filter is none of them).
void ReadExportFileDialog(const QFileDialog& dialog, std::string& path, int& filterIndex);

// Paints the view's whole picture as it paints the screen (ZViewExportFrame) with a Qt drawing
// surface, so marks and figures are drawn too, into a 24-bit picture. False when the picture is
// too large or memory is short.
bool PaintExportView(ZPictureView& view, ZDIB& picture);
