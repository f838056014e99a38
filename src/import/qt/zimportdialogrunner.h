#pragma once
// The window of the import command's chart dialog: the form dialog with a live preview beside
// it. The preview (ZImportPreview) computes on a worker thread; a short timer takes finished
// results, so the dialog answers every key at once and the picture follows within a moment.
// Other dialogs run as usual.
#include "uilang/qt/zqtdialog.h"

class QWidget;
class ZImportPictureDialog;

class ZQtImportDialogRunner : public ZQtDialogRunner {
public:
    explicit ZQtImportDialogRunner(QWidget* parent = nullptr) : ZQtDialogRunner(parent), parent_(parent) {}
    void SetParent(QWidget* parent) {
        parent_ = parent;
        ZQtDialogRunner::SetParent(parent);
    }
    int RunModal(ZDialogBox& dialog) override;

    // Side of the square the preview is drawn in, in pixels.
    static constexpr int kPreviewSide = 260;

private:
    int RunImport(ZImportPictureDialog& dialog);
    QWidget* parent_;
};
