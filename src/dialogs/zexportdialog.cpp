/*
 * Builds the export dialog's form text in Japanese or English and opens the dialog with the
 * current view chosen. It then records the picture kind each time a radio button is pressed, and
 * the command reads Kind() once the dialog closes.
 */
#include "dialogs/zexportdialog.h"

#include "lib/zlanguage.h"

std::string ZExportDialog::FormText(int language) {
    const bool ja = language == kLangJapanese;
    std::string f;
    f += "@TYPE`OKCANCEL;@SETTAB`100;";
    f += std::string("@TITLE`") + (ja ? "画像として出力" : "Export") + ";";
    f += "@BODY;";
    f += std::string("{`901;LABEL`") + (ja ? "出力の種類:" : "Output:") + ";RADIOBUTTON`" +
         (ja ? "Rawイメージ (1ステッチ1pixel)" : "Raw Image (1 Stitch 1 Pixel)") + "`101;@BR;LABEL;TEXT`" +
         (ja ? "   クロスステッチのみ出力されます。" : "   Only cross-stitch will be exported.") +
         ";@BR;LABEL;RADIOBUTTON`" + (ja ? "現在の表示イメージ" : "Current View") + "`102;}`102;@BR;";
    f += "@TABORDER`101,102;@FIRST`102;";
    return f;
}

void ZExportDialog::BuildForm() {
    Parse(FormText(GetLanguage()));
    kind_ = kExportCurrentView;
    SelectRadio(kExCurrentView);
}

void ZExportDialog::OnControlNotify(uint16_t id, int code) {
    // Only presses change the choice; any other notification leaves kind_ as it was.
    if (code != kFormNotifyPressed) return;
    if (id == kExRawImage) kind_ = kExportRawImage;
    if (id == kExCurrentView) kind_ = kExportCurrentView;
}
