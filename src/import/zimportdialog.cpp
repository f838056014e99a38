/*
 * Extends the chart settings dialog with the import conversion settings. ComposeForm splices the
 * method radio group and two check boxes into the base form. BuildForm fills them from the
 * settings file and the constructor's dithering state, and OnOk stores them once the base dialog
 * accepts. Each control notification updates whether the clean-up box is enabled, then calls the
 * preview listener. The remaining getters read the fields and limit them to usable values.
 */
#include "import/zimportdialog.h"

#include <algorithm>

#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"

namespace {

constexpr char kImageSection[] = "[Image]";
constexpr char kDefaultSection[] = "[Default]";

// Only kLangJapanese selects the Japanese text; every other language code gets the English text.
const char* Pick(int language, const char* japanese, const char* english) {
    return language == kLangJapanese ? japanese : english;
}

}  // namespace

ZImportPictureDialog::ZImportPictureDialog(ZChart& doc, int pictureW, int pictureH, bool dithering)
    : ZChartSettingsDialog(kNewImageImport, doc, pictureW, pictureH), dithering_(dithering) {}

// The numbers embedded in the text are the ZImportDialogControl ids (905, 141 to 144), so this
// text and that enum must change together.
std::string ZImportPictureDialog::SettingsFormText(int language) {
    const int L = language;
    std::string f;
    f += std::string("{`905;LABEL`") + Pick(L, "変換方法:", "Method:") + ";RADIOBUTTON`" +
         Pick(L, "標準", "Classic") + "`141;RADIOBUTTON`" + Pick(L, "知覚的 (色数ちょうど)", "Perceptual (exact count)") +
         "`142;}`141;@BR;";
    f += std::string("LABEL`;CHECKBOX`") + Pick(L, "ディザリング", "Dithering") + "`143`0;CHECKBOX`" +
         Pick(L, "孤立したステッチを整理", "Clean up single stitches") + "`144`0;@BR;";
    return f;
}

std::string ZImportPictureDialog::ComposeForm() const {
    std::string form = ZChartSettingsDialog::ComposeForm();
    // The settings go under the colour count, before the tab order.
    const size_t at = form.find("@TABORDER");
    const std::string settings = SettingsFormText(GetLanguage());
    // A base form without the marker gets the settings appended at its end.
    if (at == std::string::npos) return form + settings;
    form.insert(at, settings);
    return form;
}

void ZImportPictureDialog::BuildForm() {
    ZChartSettingsDialog::BuildForm();
    const ZIniFile store(GetAppPath(kAppPathSettingsFile));
    std::string method, cleanup;
    store.GetValue(kImageSection, "Method", method);
    store.GetValue(kImageSection, "Cleanup", cleanup);
    // A missing key or any value other than "1" selects the classic method.
    SelectRadio(method == "1" ? kIdPerceptual : kIdClassic);
    // Dithering is not read from "[Image]"; it comes from the constructor, and OnOk writes it
    // under "[Default]".
    SetCheck(kIdDithering, dithering_);
    SetCheck(kIdCleanup, cleanup == "1");
    // The enabled state follows the stored method here, as OnControlNotify keeps doing after each
    // change.
    Enable(kIdCleanup, method == "1");
}

void ZImportPictureDialog::OnControlNotify(uint16_t id, int code) {
    ZChartSettingsDialog::OnControlNotify(id, code);
    // The clean-up belongs to the perceptual method.
    Enable(kIdCleanup, GetRadio(kIdMethodGroup) == kIdPerceptual);
    if (listener_) listener_();
}

bool ZImportPictureDialog::OnOk() {
    // Nothing is stored when the base dialog refuses its fields.
    if (!ZChartSettingsDialog::OnOk()) return false;
    ZIniFile store(GetAppPath(kAppPathSettingsFile));
    store.SetValue(kImageSection, "Method", GetRadio(kIdMethodGroup) == kIdPerceptual ? "1" : "0");
    store.SetValue(kImageSection, "Cleanup", GetCheck(kIdCleanup) ? "1" : "0");
    store.SetValue(kDefaultSection, "Dithering", GetCheck(kIdDithering) ? "1" : "0");
    return true;
}

ZColourReduction ZImportPictureDialog::Reduction() const {
    ZColourReduction r;
    const int entered = GetInt(kNiColours);
    // For example, 0 gives kNewImageDefaultColours, and any count above kNewImageMaxColours is cut
    // to it.
    r.colours = entered < 1 ? kNewImageDefaultColours : std::min(entered, kNewImageMaxColours);
    r.method = GetRadio(kIdMethodGroup) == kIdPerceptual ? ZImportMethod::kPerceptual : ZImportMethod::kClassic;
    r.dithering = GetCheck(kIdDithering);
    // A box left checked after switching to the classic method still reports no clean-up.
    r.cleanup = r.method == ZImportMethod::kPerceptual && GetCheck(kIdCleanup);
    return r;
}

int ZImportPictureDialog::CellsWidth() const { return std::clamp(GetInt(kNiWidth), 1, kNewImageMaxSize); }
int ZImportPictureDialog::CellsHeight() const { return std::clamp(GetInt(kNiHeight), 1, kNewImageMaxSize); }

int ZImportPictureDialog::PaletteChoice() const {
    // Any other radio state is reported as 1.
    return GetRadio(kNiPaletteGroup) == kNiDanishFlowerThread ? 2 : 1;
}
