/*
 * Runs the chart settings form in three modes: a new chart, a chart made from an imported picture,
 * and the information of the current chart. FormText writes the form as a control script.
 * BuildForm parses that script and fills the form either from the settings store (new and import)
 * or from the chart record (information). FieldChanged keeps stitches, centimetres, counts and
 * enabled states consistent as fields change. OnOk writes the fields back into the chart and, for
 * new charts, into the settings store too. NewChartDialog and ChartInfoDialog run the form and
 * report what their caller needs.
 */
#include "dialogs/zchartsettingsdialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "document/zchart.h"
#include "lib/zapppath.h"
#include "lib/zcodepage.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"
#include "palette/zpaletteinfo.h"
#include "uilang/zform.h"

namespace {

constexpr char kImageSection[] = "[Image]";

// The whole text is a decimal number (blanks around it allowed).
bool ReadReal(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // When strtod finds no digits it leaves end at begin; infinities and NaN are refused as well.
    if (end == begin || !std::isfinite(value)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Leading blanks are skipped by strtod and trailing blanks here; anything else fails, so "28 "
    // reads but "28cm" does not.
    if (*end != '\0') return false;
    out = value;
    return true;
}

bool ReadWhole(const std::string& text, int& out) {
    double value = 0;
    // Only whole numbers within ±1e9 pass, so the int cast cannot overflow. "14.0" reads as 14,
    // but "14.5" fails.
    if (!ReadReal(text, value) || value != std::trunc(value) || std::fabs(value) > 1e9) return false;
    out = int(value);
    return true;
}

// A missing, unreadable or out-of-range entry gives the fallback.
int WholeSetting(const ZIniFile& store, const char* key, int low, int high, int fallback) {
    std::string text;
    int value = 0;
    if (store.GetValue(kImageSection, key, text) && ReadWhole(text, value) && value >= low && value <= high)
        return value;
    return fallback;
}

// Above 0 and at most `high`, else the fallback.
double RealSetting(const ZIniFile& store, const char* key, double high, double fallback) {
    std::string text;
    double value = 0;
    if (store.GetValue(kImageSection, key, text) && ReadReal(text, value) && value > 0 && value <= high)
        return value;
    return fallback;
}

std::string Setting(const ZIniFile& store, const char* key) {
    std::string text;
    store.GetValue(kImageSection, key, text);
    return text;
}

// A count as the settings store keeps it: the float with six significant digits, no trailing
// zeros ("28", "14.5").
std::string CountText(float count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", double(count));
    return buffer;
}

// A float count from a field, kept finite and within the float range.
float CountFromField(double value) {
    // A non-finite entry becomes 0; finite entries are clamped to ±1e6 so the conversion to float
    // stays in range.
    if (!std::isfinite(value)) return 0;
    return float(std::clamp(value, -1e6, 1e6));
}

// Chart texts are read in the code page they were written in (ZChart::TextCodePage).
std::string Utf8FromStored(const std::string& bytes, int codePage) {
    return ZStrToUtf8(ZStr(std::string_view(bytes)), codePage);
}

const char* Pick(int language, const char* japanese, const char* english) {
    return language == kLangJapanese ? japanese : english;
}

std::string PictureSideText(int side) {
    char buffer[32];
    // The side is padded to four characters and followed by a blank, so 640 gives " 640 ".
    std::snprintf(buffer, sizeof buffer, "%4d ", side);
    return buffer;
}

}  // namespace

bool IsBeadPalette(int paletteId) {
    return paletteId == kPaletteDelica || paletteId == kPaletteTohoBest;
}

// An identifier not in kPaletteControls falls back to the DMC radio control.
uint16_t PaletteControl(int paletteId) {
    for (const auto& [id, control] : kPaletteControls)
        if (id == paletteId) return control;
    return kNiDmc;
}

ZImageSettings ReadImageSettings(const ZIniFile& store) {
    ZImageSettings s;
    // Sizes outside 1..kNewImageMaxSize fall back to 20 by 30 stitches.
    s.width = WholeSetting(store, "LastSize_W", 1, kNewImageMaxSize, 20);
    s.height = WholeSetting(store, "LastSize_H", 1, kNewImageMaxSize, 30);
    // The height is read again with fallback 0 to tell a valid stored height apart from the
    // default of 30.
    s.heightStored = WholeSetting(store, "LastSize_H", 1, kNewImageMaxSize, 0) != 0;
    s.widthCm = RealSetting(store, "LastSize_RW", kNewImageMaxSize, 8);
    s.heightCm = RealSetting(store, "LastSize_RH", kNewImageMaxSize, 10);
    s.colours = WholeSetting(store, "Colors", 1, kNewImageMaxColours, 32);
    s.author = CodePageToUtf8(Setting(store, "Author"), SystemCodePage());
    s.danishFlowerThread = Setting(store, "Palette") == "2";
    // Bead palettes are remembered by their identifier; DMC and Danish Flower Thread as before.
    const std::string palette = Setting(store, "Palette");
    // The entry "2" is Danish Flower Thread, and a bead palette is matched by its identifier in
    // decimal; any other text gives DMC.
    s.paletteId = palette == "2"                                 ? kPaletteDanishFlowerThread
                  : palette == std::to_string(kPaletteDelica)    ? kPaletteDelica
                  : palette == std::to_string(kPaletteTohoBest) ? kPaletteTohoBest
                                                                 : kPaletteDmc;
    s.beadLayout = WholeSetting(store, "BeadLayout", 0, 2, 0);
    s.realBeads = Setting(store, "RealBeads") == "1";
    s.aida = Setting(store, "SheetType") == "1";
    s.countH = RealSetting(store, "CTPI_H", 1000, 28);
    // The fallback of 0 means no separate vertical count.
    s.countV = RealSetting(store, "CTPI_V", 1000, 0);
    std::string unit = Setting(store, "UNIT");
    double unitNumber = 0;
    // Any number other than 0 or 1 is turned into "0". Only "0" means per centimetre, so "5" reads
    // as per centimetre while an empty or non-numeric entry reads as per inch.
    if (ReadReal(unit, unitNumber) && unitNumber != 0 && unitNumber != 1) unit = "0";
    s.unit = unit == "0" ? kCountPerCentimetre : kCountPerInch;
    s.clothName = CodePageToUtf8(Setting(store, "ClothName"), SystemCodePage());
    return s;
}

// The mode is clamped between the new-chart and chart-information modes, so an out-of-range mode
// opens as the nearer end.
ZChartSettingsDialog::ZChartSettingsDialog(int mode, ZChart& doc, int pictureW, int pictureH, int stitchCount,
                             int colourCount, std::string paletteName)
    : mode_(std::clamp(mode, int(kNewImageNewChart), int(kNewImageChartInfo))),
      doc_(doc),
      pictureW_(pictureW),
      pictureH_(pictureH),
      stitchCount_(stitchCount),
      colourCount_(colourCount),
      paletteName_(std::move(paletteName)) {}

std::string ZChartSettingsDialog::FormText(int mode, int language, int pictureW, int pictureH) {
    // Any language other than Japanese gets the English texts.
    const int L = language == kLangJapanese ? kLangJapanese : kLangEnglish;
    const char* title = mode == kNewImageImport ? Pick(L, "画像形式からの変換", "Import")
                        : mode == kNewImageChartInfo
                            ? Pick(L, "図案情報確認/変更", "Chart Information/Setting")
                            : Pick(L, "新規図案", "New Chart");
    const char* prompt =
        mode == kNewImageImport ? Pick(L, "変換する図案の情報を入力してください。",
                                       "Please enter information for new chart being imported.")
        : mode == kNewImageChartInfo
            ? Pick(L, "現在の図案の情報は以下のとおりです。",
                   "The information for current chart is as follows:")
            : Pick(L, "新しい図案の情報を入力してください。", "Please enter information for new chart.");
    const std::string maxSize = std::to_string(kNewImageMaxSize);

    std::string f;
    f += "@TYPE`OKCANCEL;@SETTAB`115;";
    f += std::string("@TITLE`") + title + ";";
    f += "@BODY;";
    f += std::string("TEXT`") + prompt + ";";
    f += "@BR;";
    f += std::string("LABEL`") + Pick(L, "作品名:", "Title:") + ";EDIT``150`300;@BR;";
    f += std::string("{`901;LABEL`") + Pick(L, "布の種類:", "Cloth:") + ";RADIOBUTTON`" +
         Pick(L, "アイーダ", "Aida") + "`101;RADIOBUTTON`" + Pick(L, "リネン", "Linen") + "`102;}`102;@BR;";
    f += std::string("LABEL`") + Pick(L, "布名:", "Cloth Name:") + ";EDIT``161`150;TEXT`" +
         Pick(L, "刺繍目1目に布目:", "Linen Th./One Stitch:") + ";EDIT`E`103`28;@BR;";
    f += std::string("LABEL`") + Pick(L, "布のカウント数:", "Th. Count:") + ";TEXT`" + Pick(L, "横:", "H:") +
         ";EDIT`S,R,1,0,200`104`50;{`902;RADIOBUTTON`" + Pick(L, "目/cm", "Linen Th./cm") +
         "`105;RADIOBUTTON`" + Pick(L, "目/inch", "count/inch") + "`106;}`105;@BR;";
    f += std::string("LABEL`;TEXT`") + Pick(L, "縦:", "V:") + ";EDIT`S,R,1,0,200`108`50;CHECKBOX`" +
         Pick(L, "縦を別に指定", "Rect") + "`107`0;@BR;";

    // Information mode shows size, colours, palette, dates and password as texts rather than edit
    // fields.
    if (mode == kNewImageChartInfo) {
        f += std::string("LABEL`") + Pick(L, "図案の大きさ:", "Size:") +
             ";TEXT`XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX`110;@BR;";
        f += std::string("LABEL`") + Pick(L, "色数:", "Color:") + ";TEXT`XXXXXXXXXXXXXXXXXXXX`140;@BR;";
        f += std::string("LABEL`") + Pick(L, "パレット:", "Palette:") +
             ";TEXT`XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX`130;@BR;";
        f += std::string("LABEL`") + Pick(L, "作成日時:", "Created:") +
             ";TEXT`XXXXXXXXXXXXXXXXXXXXXX`162;@BR2;";
        f += std::string("LABEL`") + Pick(L, "更新日時:", "Modified:") +
             ";TEXT`XXXXXXXXXXXXXXXXXXXXXX`163;@BR2;";
        f += std::string("LABEL`") + Pick(L, "パスワード設定:", "Password:") + ";TEXT`XXXXXXXXXX`152;@BR2;";
        f += "@TABORDER`150,151,101,102,161,103,104,105,106,108,107,240;";
    } else {
        f += std::string("LABEL`") + Pick(L, "図案の大きさ:", "Chart Size:") + ";TEXT`" +
             Pick(L, "　幅(ct):", "Width(ct):") + ";EDIT`S,I,8,1," + maxSize + "`121`50;TEXT`" +
             Pick(L, "　幅(cm):", "Width(cm):") + ";EDIT`S,R,1,1," + maxSize + "`120`55;";
        // Only an import shows the picture's own pixel size beside each side.
        if (mode == kNewImageImport) {
            f += std::string("TEXT`") + Pick(L, "　元の幅(dot): ", "Org. Width(dot): ") +
                 PictureSideText(pictureW) + "`122;";
        }
        f += std::string("@BR;LABEL`;TEXT`") + Pick(L, "高さ(ct):", "Height(ct):") + ";EDIT`S,I,1,1," +
             maxSize + "`126`50;TEXT`" + Pick(L, "高さ(cm):", "Height(cm):") + ";EDIT`S,R,8,1," + maxSize +
             "`125`55;";
        if (mode == kNewImageImport) {
            f += std::string("TEXT`") + Pick(L, "元の高さ(dot): ", "Org. Height(dot): ") +
                 PictureSideText(pictureH) + "`127;";
        }
        f += "@BR;";
        f += std::string("{`903;LABEL`") + Pick(L, "パレット:", "Palette:") +
             ";RADIOBUTTON`DMC`130;RADIOBUTTON`Danish Flower Thread`131;RADIOBUTTON`Delica`132;"
             "RADIOBUTTON`Toho Best`133;}`130;@BR;";
        f += std::string("{`904;LABEL`") + Pick(L, "ビーズの並び:", "Bead layout:") + ";RADIOBUTTON`" +
             Pick(L, "格子", "Straight grid") + "`134;RADIOBUTTON`" + Pick(L, "列をずらす", "Shifted columns") +
             "`135;RADIOBUTTON`" + Pick(L, "行をずらす", "Shifted rows") + "`136;}`134;CHECKBOX`" +
             Pick(L, "ビーズをリアル表示", "Real beads view") + "`137`0;@BR;";
        // Only an import asks for a colour count; OpenNewChart raises this field's limit
        // afterwards.
        if (mode == kNewImageImport) {
            f += std::string("LABEL`") + Pick(L, "色数:", "Colors:") + ";EDIT`S,I,1,1,214`140`35;@BR;";
        }
        f += "@TABORDER`150,151,101,102,161,103,104,105,106,108,107,240,121,120,126,125,130,131,132,133,134,135,"
             "136,137;";
    }
    f += "@FIRST`150;";
    return f;
}

std::string ZChartSettingsDialog::ComposeForm() const {
    // The form takes the interface language in force when it is built.
    return FormText(mode_, GetLanguage(), pictureW_, pictureH_);
}

void ZChartSettingsDialog::BuildForm() {
    Parse(ComposeForm());
    // The script must be parsed before either filler runs, since both set controls that the parse
    // creates.
    if (mode_ == kNewImageChartInfo) {
        OpenChartInfo();
    } else {
        OpenNewChart();
    }
}

ZClothCounts ZChartSettingsDialog::Counts() const {
    // Counts are read from the controls on every call, so each conversion sees the fields as they
    // currently stand.
    const int unit = GetRadio(kNiUnitGroup) == kNiPerCentimetre ? kCountPerCentimetre : kCountPerInch;
    return ZClothCounts::Make(GetReal(kNiCountH), GetCheck(kNiSeparateVertical), GetReal(kNiCountV),
                              GetRadio(kNiClothGroup) == kNiAida, GetInt(kNiThreadsPerStitch), unit);
}

std::string ZChartSettingsDialog::SizeSummary() const {
    const ZClothCounts counts = Counts();
    const int w = doc_.Width();
    const int h = doc_.Height();
    char cm[160];
    std::snprintf(cm, sizeof cm, "%3.2f cm x %3.2f cm", CmFromStitchesH(w, counts),
                  CmFromStitchesV(h, counts));
    return std::to_string(w) + "w x " + std::to_string(h) + "h" + "  :  " + std::to_string(stitchCount_) +
           " Ct." + "  :  " + cm;
}

void ZChartSettingsDialog::SetInt(uint16_t id, int value) {
    SetText(id, std::to_string(value));
}

// Shows the value to two decimals but keeps the unrounded one, so Cm() converts back without the
// rounding. For example, 5 stitches at 14 per centimetre show "0.36" but read back as 0.357…. Any
// id other than kNiWidthCm uses the height cache.
void ZChartSettingsDialog::SetCm(uint16_t id, double cm) {
    ExactCm& exact = id == kNiWidthCm ? widthCm_ : heightCm_;
    exact.shown = FormatFixed2(cm);
    exact.value = cm;
    SetText(id, exact.shown);
}

double ZChartSettingsDialog::Cm(uint16_t id) const {
    const ExactCm& exact = id == kNiWidthCm ? widthCm_ : heightCm_;
    const std::string text = GetText(id);
    // Once the user edits the field, its text no longer matches the cached text and is parsed
    // instead.
    return text == exact.shown ? exact.value : ZUiReal(text);
}

bool ZChartSettingsDialog::HoldsNumber(uint16_t id) const {
    bool ok = false;
    // Only whether the text parses matters; the parsed value is discarded.
    ZUiReal(GetText(id), &ok);
    return ok;
}

void ZChartSettingsDialog::OnControlNotify(uint16_t id, int /*code*/) {
    FieldChanged(id);
}

void ZChartSettingsDialog::FieldChanged(uint16_t id) {
    // In the new and import modes, a palette choice only changes which bead controls are enabled;
    // sizes and counts are left alone.
    if (mode_ != kNewImageChartInfo && ((id >= kNiDmc && id <= kNiTohoBest) || id == kNiPaletteGroup)) {
        EnableBeadChoices();
        return;
    }
    const ZClothCounts counts = Counts();
    // The information form has no stitch or centimetre fields, so only the counts and the summary
    // are updated there.
    const bool sizeFields = mode_ != kNewImageChartInfo;

    // The picture's proportions come first, so the conversions below see the new pair.
    if (mode_ == kNewImageImport && HoldsNumber(id)) {
        switch (id) {
            case kNiWidth:
                // The width in stitches drives the height, kept at least 1, from the picture's
                // proportions and the counts.
                SetInt(kNiHeight,
                       std::max(1, ProportionalHeight(GetInt(kNiWidth), counts, pictureW_, pictureH_)));
                break;
            case kNiHeight:
                SetInt(kNiWidth,
                       std::max(1, ProportionalWidth(GetInt(kNiHeight), counts, pictureW_, pictureH_)));
                break;
            case kNiWidthCm:
                SetCm(kNiHeightCm, ProportionalHeightCm(Cm(kNiWidthCm), pictureW_, pictureH_));
                break;
            case kNiHeightCm:
                SetCm(kNiWidthCm, ProportionalWidthCm(Cm(kNiHeightCm), pictureW_, pictureH_));
                break;
            default:
                break;
        }
    }

    const bool separate = GetCheck(kNiSeparateVertical);
    // With one count for both directions, the vertical field mirrors the horizontal one and is
    // disabled.
    if (!separate) SetText(kNiCountV, FormatFixed2(GetReal(kNiCountH)));
    Enable(kNiCountV, separate);

    // A change of the cloth or of a centimetre field keeps the cloth size: new stitches. A chart
    // has at least one stitch a side, also when a small size was rounded down to 1/100 cm.
    const bool clothChange = (id >= kNiAida && id <= kNiCountV) || id == kNiClothGroup || id == kNiUnitGroup;
    if (sizeFields && (clothChange || id == kNiWidthCm || id == kNiHeightCm)) {
        if (HoldsNumber(kNiWidthCm)) SetInt(kNiWidth, std::max(1, StitchesFromCmH(Cm(kNiWidthCm), counts)));
        if (HoldsNumber(kNiHeightCm))
            SetInt(kNiHeight, std::max(1, StitchesFromCmV(Cm(kNiHeightCm), counts)));
    }
    // An edit to either stitch field refreshes both centimetre fields and their cached exact
    // values.
    if (sizeFields && (id == kNiWidth || id == kNiHeight)) {
        if (HoldsNumber(kNiWidth)) SetCm(kNiWidthCm, CmFromStitchesH(GetInt(kNiWidth), counts));
        if (HoldsNumber(kNiHeight)) SetCm(kNiHeightCm, CmFromStitchesV(GetInt(kNiHeight), counts));
    }
    // The cloth kind changes the threads a stitch covers, so it moves the centimetres too.
    if (mode_ == kNewImageChartInfo && clothChange) {
        SetText(kNiSizeSummary, SizeSummary());
    }
}

void ZChartSettingsDialog::OpenNewChart() {
    ZImageSettings s;
    {
        // The store object lives only for the read inside this block.
        const ZIniFile store(GetAppPath(kAppPathSettingsFile));
        s = ReadImageSettings(store);
    }
    // A new chart starts from the last sizes it remembered. An import instead restores the last
    // colour count, since its sizes are derived from the picture below.
    if (mode_ == kNewImageNewChart) {
        SetInt(kNiWidth, s.width);
        SetInt(kNiHeight, s.height);
        SetCm(kNiWidthCm, s.widthCm);
        SetCm(kNiHeightCm, s.heightCm);
    } else {
        // The stored count may lie above the field's old limit of 214; the conversion takes up to
        // 228 colours, and a field that rejects its own value would lock OK.
        if (ZFormControl* colours = MutableControl(kNiColours)) colours->maximum = kNewImageMaxColours;
        SetInt(kNiColours, s.colours);
    }
    SetText(kNiCountH, FormatFixed2(s.countH));
    // A stored vertical count above 0 turns on the separate count; otherwise the vertical field
    // shows the horizontal count and stays disabled.
    SetCheck(kNiSeparateVertical, s.countV > 0);
    SetText(kNiCountV, FormatFixed2(s.countV > 0 ? s.countV : s.countH));
    Enable(kNiCountV, s.countV > 0);
    SetInt(kNiThreadsPerStitch, doc_.Info().threadsPerStitch);
    SelectRadio(s.aida ? kNiAida : kNiLinen);
    SelectRadio(s.unit == kCountPerCentimetre ? kNiPerCentimetre : kNiPerInch);
    SetText(kNiClothName, s.clothName);
    // Palettes without a single thread are offered greyed out; the choice falls back to DMC.
    int palette = s.paletteId;
    for (const auto& [id, control] : kPaletteControls) {
        const bool empty = PaletteKnownWithoutThreads(id);
        Enable(control, !empty);
        SetToolTip(control, empty ? Pick(GetLanguage(), "このパレットには糸の色のデータがありません。",
                                         "This palette ships without colour data: there are no threads to "
                                         "stitch with. The README tells how to add them.")
                                  : "");
        if (empty && palette == id) palette = kPaletteDmc;
    }
    SelectRadio(PaletteControl(palette));
    // The bead layout 0..2 selects one of three consecutive radio controls starting at
    // kNiBeadGrid.
    SelectRadio(uint16_t(kNiBeadGrid + s.beadLayout));
    SetCheck(kNiRealBeads, s.realBeads);
    EnableBeadChoices();

    // The centimetre fields are derived from the stitches; their limits must not reject a small or
    // coarse chart whose size in stitches is fine (5 stitches on 14 per centimetre are 0.36 cm).
    for (uint16_t id : {kNiWidthCm, kNiHeightCm}) {
        if (ZFormControl* c = MutableControl(id)) {
            c->minimum = 0;
            c->maximum = 1e9;
        }
    }

    const ZClothCounts counts = Counts();
    const bool import = mode_ == kNewImageImport;
    // For a new chart both picture sides are 1, so the proportional height is the one for a square
    // picture.
    const int pw = import ? std::max(1, pictureW_) : 1;
    const int ph = import ? std::max(1, pictureH_) : 1;
    int w = s.width;
    int h = s.height;
    bool drivenByHeight = false;
    if (import) {
        w = pw;
        h = ph;
        // A picture with a side above kNewImageMaxImportSide starts at that limit on both sides. A
        // taller-than-wide picture then keeps the height at the limit and derives the width; any
        // other picture keeps the width and derives the height.
        const bool large = pw > kNewImageMaxImportSide || ph > kNewImageMaxImportSide;
        if (large) w = h = kNewImageMaxImportSide;
        drivenByHeight = large && ph > pw;
    }
    // A picture sets the proportions; a new chart offers the height entered last, and a square
    // on the cloth when none was ever entered.
    if (drivenByHeight) {
        w = std::max(1, ProportionalWidth(h, counts, pw, ph));
    } else if (import || !s.heightStored) {
        // For an import, or when no height was ever stored, the height follows the width;
        // otherwise the stored height stays.
        h = std::max(1, ProportionalHeight(w, counts, pw, ph));
    }
    SetInt(kNiWidth, w);
    SetInt(kNiHeight, h);
    SetCm(kNiWidthCm, CmFromStitchesH(w, counts));
    SetCm(kNiHeightCm, CmFromStitchesV(h, counts));
    // For an import, the centimetre height is set in proportion to the centimetre width, and both
    // stitch counts are then recomputed from the centimetres, the same way FieldChanged handles an
    // edit to the width in centimetres.
    if (import) {
        SetCm(kNiHeightCm, ProportionalHeightCm(Cm(kNiWidthCm), pw, ph));
        SetInt(kNiWidth, std::max(1, StitchesFromCmH(Cm(kNiWidthCm), counts)));
        SetInt(kNiHeight, std::max(1, StitchesFromCmV(Cm(kNiHeightCm), counts)));
    }
}

void ZChartSettingsDialog::OpenChartInfo() {
    const ZChartInfo& info = doc_.Info();
    const int L = GetLanguage();
    // The shown UTF-8 texts are kept so OkChartInfo can recognise an untouched field and keep its
    // stored bytes.
    shownTitle_ = Utf8FromStored(info.title, doc_.TextCodePage());
    shownClothName_ = Utf8FromStored(info.clothName, doc_.TextCodePage());
    SetText(kNiTitle, shownTitle_);

    double countH = info.settings.horizontalCount;
    // The negated test also catches NaN.
    if (!(countH > 0)) countH = info.horizontalCountInt;  // a record without the real count
    const double countV = info.settings.verticalCount;
    SetText(kNiCountH, FormatFixed2(countH));
    SetCheck(kNiSeparateVertical, countV != 0);
    SetText(kNiCountV, FormatFixed2(countV != 0 ? countV : countH));
    Enable(kNiCountV, countV != 0);
    SetInt(kNiThreadsPerStitch, info.threadsPerStitch);
    SelectRadio(info.countUnit == kCountPerCentimetre ? kNiPerCentimetre : kNiPerInch);
    SelectRadio(info.settings.clothKind == kClothAida ? kNiAida : kNiLinen);
    SetText(kNiClothName, shownClothName_);

    // SizeSummary reads the counts from the controls, so the count, unit and cloth controls must
    // be set before it runs.
    SetText(kNiSizeSummary, SizeSummary());
    const std::string n = std::to_string(colourCount_);
    std::string colours = L == kLangJapanese ? "全 " + n + " 色" : "Total " + n + " Colors";
    // The thread-use text is appended only when SetThreadUseText supplied one before the form ran.
    if (!threadUseText_.empty()) colours += " / " + threadUseText_;
    SetText(kNiColours, colours);
    SetText(kNiCreated, info.created.Format());
    // A chart never saved has no modified time yet.
    SetText(kNiUpdated, doc_.FileName().empty() ? std::string("-") : info.updated.Format());
    const bool password = !info.password.empty();
    SetText(kNiPassword, L == kLangJapanese ? (password ? "有り" : "無し") : (password ? "On" : "Off"));
    // The palette appears by name only; OkChartInfo never changes the palette.
    SetText(kNiDmc, paletteName_);
}

std::string ZChartSettingsDialog::StoredText(uint16_t id, const std::string& shownUtf8,
                                      const std::string& storedBytes) const {
    const std::string entered = GetText(id);
    // An untouched field keeps the chart's original bytes, so text in the chart's code page is not
    // re-encoded; an edited field is stored from its UTF-8 text.
    if (entered == shownUtf8) return storedBytes;
    return ZStrFromUtf8(entered).Bytes();
}

bool ZChartSettingsDialog::OnOk() {
    return mode_ == kNewImageChartInfo ? OkChartInfo() : OkNewChart();
}

int ZChartSettingsDialog::ChosenPaletteFromRadio() const {
    // A selected radio id that is not in kPaletteControls gives DMC.
    const uint16_t chosen = uint16_t(GetRadio(kNiPaletteGroup));
    for (const auto& [id, control] : kPaletteControls)
        if (control == chosen) return id;
    return kPaletteDmc;
}

void ZChartSettingsDialog::EnableBeadChoices() {
    const bool beads = IsBeadPalette(ChosenPaletteFromRadio());
    for (uint16_t control : {kNiBeadGrid, kNiBeadColumns, kNiBeadRows, kNiRealBeads}) Enable(control, beads);
}

bool ZChartSettingsDialog::OkNewChart() {
    const bool import = mode_ == kNewImageImport;
    const int width = std::clamp(GetInt(kNiWidth), 1, kNewImageMaxSize);
    const int height = std::clamp(GetInt(kNiHeight), 1, kNewImageMaxSize);
    // The count stays zero unless importing; only an import passes a colour count back.
    colours_ = 0;
    if (import) {
        const int entered = GetInt(kNiColours);
        // An entry below 1 takes the default count, and larger entries are capped at
        // kNewImageMaxColours.
        colours_ = entered < 1 ? kNewImageDefaultColours : std::min(entered, kNewImageMaxColours);
    }
    paletteId_ = ChosenPaletteFromRadio();
    const bool beads = IsBeadPalette(paletteId_);
    // Layout and real beads are kept only for bead palettes; other palettes get layout 0 and no
    // real beads.
    const int beadLayout = beads ? std::clamp(GetRadio(kNiBeadLayoutGroup) - kNiBeadGrid, 0, 2) : 0;
    const bool realBeads = beads && GetCheck(kNiRealBeads);
    const bool aida = GetRadio(kNiClothGroup) == kNiAida;
    const int unit = GetRadio(kNiUnitGroup) == kNiPerCentimetre ? kCountPerCentimetre : kCountPerInch;
    const float countH = CountFromField(GetReal(kNiCountH));
    const float enteredV = CountFromField(GetReal(kNiCountV));
    const float countV =
        GetCheck(kNiSeparateVertical) && enteredV != countH && enteredV > 0 ? enteredV : 0.0f;
    // The record holds 16 bits; an entry that is no number of threads covers one.
    const int threads = std::clamp(GetInt(kNiThreadsPerStitch), 1, 32767);

    doc_.NewChartInfo(2, width, height);
    ZChartInfo& info = doc_.Info();
    info.settings.beadOffsetMode = uint8_t(beadLayout);
    // Clears the bits under mask 0x00F0 and sets the real-beads flag only when it was chosen; all
    // other bits are kept.
    info.settings.chartFlags = uint16_t((info.settings.chartFlags & ~0x00F0u) | (realBeads ? kChartFlagRealBeads : 0u));
    info.author.clear();
    info.title = ZStrFromUtf8(GetText(kNiTitle)).Bytes();
    info.clothName = ZStrFromUtf8(GetText(kNiClothName)).Bytes();
    info.settings.horizontalCount = countH;
    info.threadsPerStitch = int16_t(threads);
    info.settings.verticalCount = countV;
    info.settings.clothKind = aida ? kClothAida : kClothLinen;
    info.countUnit = int16_t(unit);
    info.settings.paletteId = paletteId_;

    {
        ZIniFile store(GetAppPath(kAppPathSettingsFile));
        if (import) {
            // An import remembers only the colour count. A new chart remembers its sizes in
            // stitches and in centimetres, the centimetres as the two-decimal texts shown.
            store.SetValue(kImageSection, "Colors", GetText(kNiColours));
        } else {
            store.SetValue(kImageSection, "LastSize_W", GetText(kNiWidth));
            store.SetValue(kImageSection, "LastSize_H", GetText(kNiHeight));
            store.SetValue(kImageSection, "LastSize_RW", GetText(kNiWidthCm));
            store.SetValue(kImageSection, "LastSize_RH", GetText(kNiHeightCm));
        }
        store.SetValue(kImageSection, "Author", "");
        store.SetValue(kImageSection, "ClothName", Utf8ToCodePage(GetText(kNiClothName), SystemCodePage()));
        // DMC is written as "1" and other palettes by their identifier, which ReadImageSettings
        // maps back.
        store.SetValue(kImageSection, "Palette",
                       paletteId_ == kPaletteDmc ? std::string("1") : std::to_string(paletteId_));
        // Bead settings are written only with a bead palette, so a non-bead chart leaves the last
        // bead choices in the store.
        if (beads) {
            store.SetValue(kImageSection, "BeadLayout", std::to_string(beadLayout));
            store.SetValue(kImageSection, "RealBeads", realBeads ? "1" : "0");
        }
        store.SetValue(kImageSection, "SheetType", aida ? "1" : "0");
        store.SetValue(kImageSection, "CTPI_H", CountText(countH));
        // A vertical count of 0 is written as "0", which ReadImageSettings reads back as no
        // separate count.
        store.SetValue(kImageSection, "CTPI_V", CountText(countV));
        store.SetValue(kImageSection, "UNIT", unit == kCountPerCentimetre ? "0" : "1");
    }

    // The result of NewEmptyChart is what NewChartDialog finally answers.
    chartMade_ = doc_.NewEmptyChart(2 * width, 2 * height);
    return true;
}

bool ZChartSettingsDialog::OkChartInfo() {
    ZChartInfo& info = doc_.Info();
    const ZChartInfo before = info;
    // A horizontal count below 1, or a non-finite entry, becomes 1.
    const float countH = std::max(1.0f, CountFromField(GetReal(kNiCountH)));
    const float enteredV = CountFromField(GetReal(kNiCountV));
    info.author.clear();
    info.title = StoredText(kNiTitle, shownTitle_, before.title);
    info.settings.horizontalCount = countH;
    info.settings.verticalCount =
        GetCheck(kNiSeparateVertical) && enteredV != countH && enteredV > 0 ? enteredV : 0.0f;
    info.clothName = StoredText(kNiClothName, shownClothName_, before.clothName);
    info.threadsPerStitch = int16_t(std::clamp(GetInt(kNiThreadsPerStitch), 1, 32767));
    info.countUnit =
        int16_t(GetRadio(kNiUnitGroup) == kNiPerCentimetre ? kCountPerCentimetre : kCountPerInch);
    info.settings.clothKind = GetRadio(kNiClothGroup) == kNiAida ? kClothAida : kClothLinen;
    // The flag is set only when the record differs from the copy taken before editing, so OK
    // without any edit reports no change.
    infoChanged_ = !(info == before);
    return true;
}

bool NewChartDialog(ZDialogRunner& runner, ZChart& doc, bool import, int pictureW, int pictureH,
                    int& colourCount, int& paletteId) {
    ZForm<ZChartSettingsDialog> form(import ? kNewImageImport : kNewImageNewChart, doc, pictureW, pictureH);
    // Any result other than OK makes no chart, and the output counts are left untouched.
    if (form.Run(runner) != kMsgResultOk) return false;
    // The colour count and palette are read from the dialog only after OK; the colour count is 0
    // for a new chart.
    colourCount = form.Dialog().ChosenColours();
    paletteId = form.Dialog().ChosenPaletteId();
    return form.Dialog().ChartMade();
}

bool ChartInfoDialog(ZDialogRunner& runner, ZChart& doc, int stitchCount, int colourCount,
                     const std::string& paletteName, const std::string& threadUseText) {
    // A protected chart shows its information as text only; nothing here may change it.
    if (doc.ReadOnly()) return false;
    ZForm<ZChartSettingsDialog> form(int(kNewImageChartInfo), doc, 0, 0, stitchCount, colourCount, paletteName);
    // The thread-use text must be set before Run, because OpenChartInfo reads it while the form is
    // filled.
    form.Dialog().SetThreadUseText(threadUseText);
    if (form.Run(runner) != kMsgResultOk) return false;
    return form.Dialog().InfoChanged();
}
