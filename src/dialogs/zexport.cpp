/*
 * Runs the export command. A dialog picks the raw image or the current view; the view's size is
 * checked before the file is chosen; then come file choice with an overwrite question, making the
 * picture, and saving it. Every failure shows an error message through Fail and returns
 * kExportFailed, while every refusal by the user returns kExportCancelled with no message.
 */
#include "dialogs/zexport.h"

#include <filesystem>
#include <system_error>

#include "codecs/zpicture.h"
#include "dialogs/zexportdialog.h"
#include "dialogs/zexportfile.h"
#include "dialogs/zexportmessages.h"
#include "dialogs/zexportraw.h"
#include "dialogs/zexportview.h"
#include "document/zchart.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "uilang/zform.h"
#include "view/zpictureview.h"

namespace {

// Export always writes 24 bits per pixel.
constexpr int kExportBitDepth = 24;

// Shows the text as an error with the export caption and returns kExportFailed, so every failure
// path is one return.
ZExportResult Fail(ZExportHost& host, const std::string& text, int language) {
    host.ShowMessage(text, ExportCaption(language), kMsgOk | kMsgFlagError);
    return kExportFailed;
}

}  // namespace

ZExportResult ExportCommand(ZExportHost& host, const ZChart& doc, ZPictureView& view) {
    // A chart with no pixels ends the command before any dialog opens.
    if (!doc.Planes().HasPixels()) return kExportCancelled;
    const int language = GetLanguage();

    ZForm<ZExportDialog> form;
    if (form.Run(host.Dialogs()) != kMsgResultOk) return kExportCancelled;
    const int kind = form.Dialog().Kind();

    // A view too large to draw is said before the user picks a file for it.
    if (kind == kExportCurrentView) {
        int64_t width = 0, height = 0;
        ExportViewSize(view, width, height);
        if (!ExportViewSizeAllowed(width, height))
            return Fail(host, ViewTooLargeMessage(width, height, language), language);
    }

    std::string path;
    int format = kPicFormatNone;
    if (!ChooseExportFile(host, ExportInitialName(doc.FileName()), kExportBitDepth, kPicFormatNone, path,
                          format))
        return kExportCancelled;

    // The error_code form keeps exists from throwing; the overwrite question is asked only when it
    // returns true.
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        host.ShowMessage(ExportOverwriteQuestion(path, language), ExportCaption(language), kMsgYesNo) !=
            kMsgResultYes) {
        return kExportCancelled;
    }

    ZDIB picture;
    // The raw image is built from the planes and cloth colour; otherwise the host renders the
    // view.
    const bool made = kind == kExportRawImage ? MakeRawExportPicture(doc.Planes(), doc.ClothColour(), picture)
                                              : host.RenderViewPicture(view, picture);
    // An empty picture counts as a failure even when making it reported success.
    if (!made || !picture.HasPixels()) return Fail(host, PictureNotMadeMessage(language), language);

    // The format is the one ChooseExportFile returned with the path.
    if (SavePicture(picture, path, format) != kPicOk)
        return Fail(host, WriteFailedMessage(path, language), language);
    return kExportWritten;
}
