/*
 * Shows the import command's picture open dialog through QFileDialog. It turns the picture layer's
 * bar-separated filter list into Qt name filters and carries the 1-based filter index in and out.
 */
#include "import/qt/zimportfiledialog.h"

#include <QFileDialog>

namespace {

QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

QStringList PictureNameFilters(const std::string& filter) {
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList lines;
    // Parts are read in description/pattern pairs. The i + 1 test skips the odd empty part after a
    // trailing bar, and pairs with an empty description are dropped. For example,
    // "Bitmap|*.bmp;*.dib|" gives "Bitmap (*.bmp *.dib)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        lines << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return lines;
}

bool AskPictureFileQt(QWidget* parent, const std::string& title, const std::string& folder,
                      const std::string& filter, int& filterIndex, std::string& path) {
    const QStringList filters = PictureNameFilters(filter);
    QFileDialog dialog(parent, Q(title), Q(folder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) {
        const int first = filterIndex >= 1 && filterIndex <= filters.size() ? filterIndex : 1;
        dialog.selectNameFilter(filters[first - 1]);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toUtf8().toStdString();
    // The filter is matched by its text; when it is not found, filterIndex keeps the value the
    // caller passed in.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) filterIndex = int(chosen) + 1;
    return true;
}
