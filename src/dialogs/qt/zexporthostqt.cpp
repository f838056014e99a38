/*
 * Connects the export command to Qt. Message boxes are passed on to the platform object. The file
 * name comes from a modal save dialog that MakeExportFileDialog builds and ReadExportFileDialog
 * reads back. The picture is painted by PaintExportView while a wait cursor shows. The dialog's
 * filters come from the command's bar-separated filter string through ExportNameFilters. The
 * chosen filter line is numbered from 1 in both directions: the request's number preselects a
 * line, and the user's choice comes back in the same numbering.
 */
#include "dialogs/qt/zexporthostqt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "dialogs/zexportview.h"
#include "lib/zplatform.h"
#include "view/qt/zviewrender.h"
#include "view/zpictureview.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

ZQtExportHost::ZQtExportHost(QWidget* parent, ZPlatform& platform, ZDialogRunner& dialogs)
    : parent_(parent), platform_(platform), dialogs_(dialogs) {}

int ZQtExportHost::ShowMessage(const std::string& text, const std::string& caption, int kind) {
    return platform_.ShowMessage(text, caption, kind);
}

bool ZQtExportHost::AskExportFileName(const ZExportFileRequest& request, std::string& path,
                                      int& filterIndex) {
    const std::unique_ptr<QFileDialog> dialog = MakeExportFileDialog(parent_, request);
    // A cancelled dialog returns false before anything is read, so path and filterIndex keep what
    // the caller passed in.
    if (dialog->exec() != QDialog::Accepted) return false;
    ReadExportFileDialog(*dialog, path, filterIndex);
    // An accepted dialog that yields no file also answers false, the same as a cancel.
    return !path.empty();
}

bool ZQtExportHost::RenderViewPicture(ZPictureView& view, ZDIB& picture) {
    // The cursor is pushed before the paint and popped after it, whatever the result, so a failed
    // paint does not leave the wait cursor up.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = PaintExportView(view, picture);
    QApplication::restoreOverrideCursor();
    return ok;
}

QStringList ExportNameFilters(const std::string& filter) {
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList lines;
    // Parts come in description/pattern pairs, and the loop stops before a lone trailing part such
    // as the empty one after the final bar. For example, "Jpeg (*.jpg)|*.jpg;*.jpeg|" splits into
    // three parts and yields the single line "Jpeg (*.jpg *.jpeg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        // Qt reads the patterns from the last parentheses of a line: the description's own
        // "(*.jpg)" gives way to every pattern of the line, "Jpeg (*.jpg *.jpeg)".
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // The description's parentheses are cut only when they open after its first character and
        // close at its end; otherwise the description is kept whole.
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        lines << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return lines;
}

std::unique_ptr<QFileDialog> MakeExportFileDialog(QWidget* parent, const ZExportFileRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(parent, Q(request.title));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The overwrite question is the command's own, asked after the extension is settled.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = ExportNameFilters(request.filter);
    dialog->setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog->selectNameFilter(filters[request.filterIndex - 1]);
    dialog->setDirectory(Q(request.folder));
    dialog->selectFile(Q(request.fileName));
    return dialog;
}

void ReadExportFileDialog(const QFileDialog& dialog, std::string& path, int& filterIndex) {
    const QStringList files = dialog.selectedFiles();
    path = files.isEmpty() ? std::string() : files.first().toUtf8().toStdString();
    // indexOf answers -1 when the selected filter is not in the list, which turns into 0 here.
    filterIndex = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
}

bool PaintExportView(ZPictureView& view, ZDIB& picture) {
    ZViewExportFrame frame(view);
    if (!frame.Ready()) return false;
    const QImage image = PaintView(view);
    // A null image, or one whose size differs from the frame's, fails the export before the back
    // buffer is turned into the picture.
    if (image.isNull() || image.width() != frame.Width() || image.height() != frame.Height()) return false;
    return BackBufferToPicture(view.BackBuffer(), picture);
}
