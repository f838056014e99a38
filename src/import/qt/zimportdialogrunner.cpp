/*
 * Runs the import chart dialog with a live preview square to the right of its form, and leaves
 * every other dialog to the base runner. Each change in the dialog goes through the request
 * lambda, which queues a preview request built from the dialog's current fields. A 30 ms timer
 * takes finished results and paints them, with a caption, into a label. The change listener and
 * the timer both reach the local preview object, so they exist only for the modal run.
 */
#include "import/qt/zimportdialogrunner.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <algorithm>

#include "import/zimportdialog.h"
#include "import/zimportpreview.h"
#include "lib/zlanguage.h"

namespace {

// Copies the cells row by row through scanLine, which keeps the QImage's own line padding. The
// first and third byte of each 3-byte pixel are swapped, so a blue-green-red row becomes the
// red-green-blue order of Format_RGB888.
QImage CellsImage(const ZDIB& cells) {
    QImage image(cells.Width(), cells.Height(), QImage::Format_RGB888);
    for (int32_t y = 0; y < cells.Height(); ++y) {
        const uint8_t* in = cells.Row(y);
        uint8_t* out = image.scanLine(y);
        for (int32_t x = 0; x < cells.Width(); ++x) {
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
    }
    return image;
}

// For 40 threads on a 120 x 80 grid, the English text reads "40 threads  ·  120 x 80 cells". The
// Japanese interface gets the same numbers with its own words.
QString Caption(const ZImportPreviewResult& result) {
    const bool japanese = GetLanguage() == kLangJapanese;
    const QString size = QString("%1 x %2").arg(result.request.cellsWidth).arg(result.request.cellsHeight);
    return japanese ? QString("%1 色  ·  %2 目").arg(result.threads).arg(size)
                    : QString("%1 threads  ·  %2 cells").arg(result.threads).arg(size);
}

}  // namespace

// The preview window is used only for an import dialog whose preview picture exists and has
// pixels. Any other dialog runs through the base runner unchanged.
int ZQtImportDialogRunner::RunModal(ZDialogBox& dialog) {
    auto* import = dynamic_cast<ZImportPictureDialog*>(&dialog);
    if (import == nullptr || import->PreviewPicture() == nullptr || !import->PreviewPicture()->HasPixels())
        return ZQtDialogRunner::RunModal(dialog);
    return RunImport(*import);
}

int ZQtImportDialogRunner::RunImport(ZImportPictureDialog& dialog) {
    ZQtDialog window(dialog, parent_);
    window.setObjectName("importDialog");
    // The form width is read before the fixed size is set. The preview column then starts at
    // formWidth + 6, and the window grows by the side plus 20. The height is at least the title
    // band, 10, the square and 40 for the caption.
    const int formWidth = window.width();
    const int side = kPreviewSide;
    const int top = ZQtDialog::kTitleBand + 10;
    window.setFixedSize(formWidth + side + 20, std::max(window.height(), top + side + 40));

    auto* picture = new QLabel(&window);
    picture->setObjectName("importPreview");
    picture->setGeometry(formWidth + 6, top, side, side);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet("background-color: rgb(236, 236, 236); border: 1px solid rgb(200, 200, 210);");
    auto* caption = new QLabel(&window);
    caption->setObjectName("importPreviewCaption");
    caption->setGeometry(formWidth + 6, top + side + 4, side, 20);
    caption->setAlignment(Qt::AlignCenter);

    ZImportPreview preview(*dialog.PreviewPicture());
    // A palette's colours are fetched through the dialog's callback only when the preview does not
    // hold them yet. If there is no callback or it fails, the palette is still set, with both
    // lists emptied, which drops anything the failed call partly filled.
    auto request = [&dialog, &preview] {
        ZImportPreviewRequest r;
        r.cellsWidth = dialog.CellsWidth();
        r.cellsHeight = dialog.CellsHeight();
        r.reduction = dialog.Reduction();
        r.paletteId = dialog.PaletteChoice();
        if (!preview.HasCandidates(r.paletteId)) {
            ZColourItems candidates, threads;
            if (!dialog.Candidates() || !dialog.Candidates()(r.paletteId, candidates, threads)) {
                candidates.clear();
                threads.clear();
            }
            preview.SetCandidates(r.paletteId, candidates, threads);
        }
        preview.Request(r);
    };
    dialog.SetChangeListener(request);

    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, &window, [&preview, picture, caption, side] {
        ZImportPreviewResult result;
        if (!preview.Take(result) || !result.cells.HasPixels()) return;
        // Whole cells: every cell the same number of screen pixels where the chart fits.
        const int scale = std::max(1, side / std::max(result.cells.Width(), result.cells.Height()));
        QImage image = CellsImage(result.cells);
        image = image.scaled(result.cells.Width() * scale, result.cells.Height() * scale, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
        if (image.width() > side || image.height() > side)
            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture->setPixmap(QPixmap::fromImage(image));
        caption->setText(Caption(result));
    });
    // The first request goes out before the timer starts and the window opens, so the preview
    // starts computing without waiting for a change.
    request();
    poll.start();
    const int result = window.exec();
    // The timer is stopped and the listener removed before the local preview is destroyed at the
    // end of this function.
    poll.stop();
    dialog.SetChangeListener(nullptr);
    // A positive exec result passes through as the dialog's answer; zero or negative becomes
    // kMsgResultCancel.
    return result > 0 ? result : kMsgResultCancel;
}
