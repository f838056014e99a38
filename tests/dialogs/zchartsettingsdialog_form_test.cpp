// The form texts of the chart information dialog, byte for byte, and how they read.
#include <gtest/gtest.h>

#include "dialogs/zchartsettingsdialog.h"
#include "lib/zlanguage.h"
#include "newimage_test_support.h"
#include "uilang/zdialogbox.h"

namespace {

// Pins the exact markup that ZChartSettingsDialog::FormText builds for each mode and language,
// then parses those same strings with ZDialogBox::Parse to show they become the intended controls.
// kForms is the one table both tests walk. The first test compares FormText output with each row
// byte for byte. The second parses each row with the shared text measure and checks the title,
// buttons, first focus, control kinds, default radios and that every laid-out control fits in the
// client width. A change of wording or of control ids has to be made in FormText and in this table
// together.
struct FormCase {
    int mode;
    int language;
    // Picture size in dots. Only the import rows use it: the numbers appear space-padded in the
    // 122 and 127 texts, and the other rows pass 0.
    int pictureW, pictureH;
    // The pieces of each row are joined by literal concatenation, so a split inside a token, as in
    // "@" "BR2;", does not change the bytes compared.
    const char* expected;
};

// Rows run new chart, import, chart info, each first in English and then in Japanese. Import rows
// add the picture-size texts 122/127 and the colours edit 140. Info rows swap the size edits and
// the palette and bead groups for TEXT controls (110, 140, 130, 162, 163, 152). Their X runs are
// later replaced by chart values, and their tab order stops at 240.
const FormCase kForms[] = {
    {kNewImageNewChart, kLangEnglish, 0, 0,
     "@TYPE`OKCANCEL;@SETTAB`115;@TITLE`New Chart;@BODY;TEXT`Please enter information for new chart.;@BR;"
     "LABEL`Title:;EDIT``150`300;@BR;{`901;LABEL`Cloth:;RADIOBUTTON`Aida`101;RADIOBUTTON`Linen`102;}`102;@BR;"
     "LABEL`Cloth Name:;EDIT``161`150;TEXT`Linen Th./One Stitch:;EDIT`E`103`28;@BR;"
     "LABEL`Th. Count:;TEXT`H:;EDIT`S,R,1,0,200`104`50;{`902;RADIOBUTTON`Linen Th./cm`105;"
     "RADIOBUTTON`count/inch`106;}`105;@BR;LABEL`;TEXT`V:;EDIT`S,R,1,0,200`108`50;CHECKBOX`Rect`107`0;@BR;"
     "LABEL`Chart Size:;TEXT`Width(ct):;EDIT`S,I,8,1,500`121`50;TEXT`Width(cm):;EDIT`S,R,1,1,500`120`55;@BR;"
     "LABEL`;TEXT`Height(ct):;EDIT`S,I,1,1,500`126`50;TEXT`Height(cm):;EDIT`S,R,8,1,500`125`55;@BR;"
     "{`903;LABEL`Palette:;RADIOBUTTON`DMC`130;RADIOBUTTON`Danish Flower Thread`131;RADIOBUTTON`Delica`132;"
     "RADIOBUTTON`Toho Best`133;}`130;@BR;"
     "{`904;LABEL`Bead layout:;RADIOBUTTON`Straight grid`134;RADIOBUTTON`Shifted columns`135;"
     "RADIOBUTTON`Shifted rows`136;}`134;CHECKBOX`Real beads view`137`0;@BR;"
     "@TABORDER`150,151,101,102,161,103,104,105,106,108,107,240,121,120,126,125,130,131,132,133,134,135,136,137;@FIRST`150;"},
    {kNewImageNewChart, kLangJapanese, 0, 0,
     "@TYPE`OKCANCEL;@SETTAB`115;@TITLE`新規図案;@BODY;TEXT`新しい図案の情報を入力してください。;@BR;"
     "LABEL`作品名:;EDIT``150`300;@BR;{`901;LABEL`布の種類:;RADIOBUTTON`アイーダ`101;RADIOBUTTON`リネン`102;}"
     "`102;@BR;"
     "LABEL`布名:;EDIT``161`150;TEXT`刺繍目1目に布目:;EDIT`E`103`28;@BR;"
     "LABEL`布のカウント数:;TEXT`横:;EDIT`S,R,1,0,200`104`50;{`902;RADIOBUTTON`目/cm`105;"
     "RADIOBUTTON`目/"
     "inch`106;}`105;@BR;LABEL`;TEXT`縦:;EDIT`S,R,1,0,200`108`50;CHECKBOX`縦を別に指定`107`0;@BR;"
     "LABEL`図案の大きさ:;TEXT`　幅(ct):;EDIT`S,I,8,1,500`121`50;TEXT`　幅(cm):;EDIT`S,R,1,1,500`120`55;@BR;"
     "LABEL`;TEXT`高さ(ct):;EDIT`S,I,1,1,500`126`50;TEXT`高さ(cm):;EDIT`S,R,8,1,500`125`55;@BR;"
     "{`903;LABEL`パレット:;RADIOBUTTON`DMC`130;RADIOBUTTON`Danish Flower Thread`131;RADIOBUTTON`Delica`132;"
     "RADIOBUTTON`Toho Best`133;}`130;@BR;"
     "{`904;LABEL`ビーズの並び:;RADIOBUTTON`格子`134;RADIOBUTTON`列をずらす`135;"
     "RADIOBUTTON`行をずらす`136;}`134;CHECKBOX`ビーズをリアル表示`137`0;@BR;"
     "@TABORDER`150,151,101,102,161,103,104,105,106,108,107,240,121,120,126,125,130,131,132,133,134,135,136,137;@FIRST`150;"},
    {kNewImageImport, kLangEnglish, 640, 480,
     "@TYPE`OKCANCEL;@SETTAB`115;@TITLE`Import;@BODY;TEXT`Please enter information for new chart being "
     "imported.;"
     "@BR;LABEL`Title:;EDIT``150`300;@BR;{`901;LABEL`Cloth:;RADIOBUTTON`Aida`101;RADIOBUTTON`Linen`102;}`102;"
     "@BR;"
     "LABEL`Cloth Name:;EDIT``161`150;TEXT`Linen Th./One Stitch:;EDIT`E`103`28;@BR;"
     "LABEL`Th. Count:;TEXT`H:;EDIT`S,R,1,0,200`104`50;{`902;RADIOBUTTON`Linen Th./cm`105;"
     "RADIOBUTTON`count/inch`106;}`105;@BR;LABEL`;TEXT`V:;EDIT`S,R,1,0,200`108`50;CHECKBOX`Rect`107`0;@BR;"
     "LABEL`Chart Size:;TEXT`Width(ct):;EDIT`S,I,8,1,500`121`50;TEXT`Width(cm):;EDIT`S,R,1,1,500`120`55;"
     "TEXT`Org. Width(dot):  640 `122;@BR;"
     "LABEL`;TEXT`Height(ct):;EDIT`S,I,1,1,500`126`50;TEXT`Height(cm):;EDIT`S,R,8,1,500`125`55;"
     "TEXT`Org. Height(dot):  480 `127;@BR;"
     "{`903;LABEL`Palette:;RADIOBUTTON`DMC`130;RADIOBUTTON`Danish Flower Thread`131;RADIOBUTTON`Delica`132;"
     "RADIOBUTTON`Toho Best`133;}`130;@BR;"
     "{`904;LABEL`Bead layout:;RADIOBUTTON`Straight grid`134;RADIOBUTTON`Shifted columns`135;"
     "RADIOBUTTON`Shifted rows`136;}`134;CHECKBOX`Real beads view`137`0;@BR;"
     "LABEL`Colors:;EDIT`S,I,1,1,214`140`35;@BR;"
     "@TABORDER`150,151,101,102,161,103,104,105,106,108,107,240,121,120,126,125,130,131,132,133,134,135,136,137;@FIRST`150;"},
    {kNewImageImport, kLangJapanese, 12345, 7,
     "@TYPE`OKCANCEL;@SETTAB`115;@TITLE`画像形式からの変換;@BODY;TEXT`変換する図案の情報を入力してください。;"
     "@BR;"
     "LABEL`作品名:;EDIT``150`300;@BR;{`901;LABEL`布の種類:;RADIOBUTTON`アイーダ`101;RADIOBUTTON`リネン`102;}"
     "`102;@BR;"
     "LABEL`布名:;EDIT``161`150;TEXT`刺繍目1目に布目:;EDIT`E`103`28;@BR;"
     "LABEL`布のカウント数:;TEXT`横:;EDIT`S,R,1,0,200`104`50;{`902;RADIOBUTTON`目/cm`105;"
     "RADIOBUTTON`目/"
     "inch`106;}`105;@BR;LABEL`;TEXT`縦:;EDIT`S,R,1,0,200`108`50;CHECKBOX`縦を別に指定`107`0;@BR;"
     "LABEL`図案の大きさ:;TEXT`　幅(ct):;EDIT`S,I,8,1,500`121`50;TEXT`　幅(cm):;EDIT`S,R,1,1,500`120`55;"
     "TEXT`　元の幅(dot): 12345 `122;@BR;"
     "LABEL`;TEXT`高さ(ct):;EDIT`S,I,1,1,500`126`50;TEXT`高さ(cm):;EDIT`S,R,8,1,500`125`55;"
     "TEXT`元の高さ(dot):    7 `127;@BR;"
     "{`903;LABEL`パレット:;RADIOBUTTON`DMC`130;RADIOBUTTON`Danish Flower Thread`131;RADIOBUTTON`Delica`132;"
     "RADIOBUTTON`Toho Best`133;}`130;@BR;"
     "{`904;LABEL`ビーズの並び:;RADIOBUTTON`格子`134;RADIOBUTTON`列をずらす`135;"
     "RADIOBUTTON`行をずらす`136;}`134;CHECKBOX`ビーズをリアル表示`137`0;@BR;"
     "LABEL`色数:;EDIT`S,I,1,1,214`140`35;@BR;"
     "@TABORDER`150,151,101,102,161,103,104,105,106,108,107,240,121,120,126,125,130,131,132,133,134,135,136,137;@FIRST`150;"},
    {kNewImageChartInfo, kLangEnglish, 0, 0,
     "@TYPE`OKCANCEL;@SETTAB`115;@TITLE`Chart Information/Setting;@BODY;"
     "TEXT`The information for current chart is as follows:;@BR;"
     "LABEL`Title:;EDIT``150`300;@BR;{`901;LABEL`Cloth:;RADIOBUTTON`Aida`101;RADIOBUTTON`Linen`102;}`102;@BR;"
     "LABEL`Cloth Name:;EDIT``161`150;TEXT`Linen Th./One Stitch:;EDIT`E`103`28;@BR;"
     "LABEL`Th. Count:;TEXT`H:;EDIT`S,R,1,0,200`104`50;{`902;RADIOBUTTON`Linen Th./cm`105;"
     "RADIOBUTTON`count/inch`106;}`105;@BR;LABEL`;TEXT`V:;EDIT`S,R,1,0,200`108`50;CHECKBOX`Rect`107`0;@BR;"
     "LABEL`Size:;TEXT`XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX`110;@BR;"
     "LABEL`Color:;TEXT`XXXXXXXXXXXXXXXXXXXX`140;@BR;"
     "LABEL`Palette:;TEXT`XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX`130;@BR;"
     "LABEL`Created:;TEXT`XXXXXXXXXXXXXXXXXXXXXX`162;@BR2;LABEL`Modified:;TEXT`XXXXXXXXXXXXXXXXXXXXXX`163;@"
     "BR2;"
     "LABEL`Password:;TEXT`XXXXXXXXXX`152;@BR2;"
     "@TABORDER`150,151,101,102,161,103,104,105,106,108,107,240;@FIRST`150;"},
    {kNewImageChartInfo, kLangJapanese, 0, 0,
     "@TYPE`OKCANCEL;@SETTAB`115;@TITLE`図案情報確認/"
     "変更;@BODY;TEXT`現在の図案の情報は以下のとおりです。;@BR;"
     "LABEL`作品名:;EDIT``150`300;@BR;{`901;LABEL`布の種類:;RADIOBUTTON`アイーダ`101;RADIOBUTTON`リネン`102;}"
     "`102;@BR;"
     "LABEL`布名:;EDIT``161`150;TEXT`刺繍目1目に布目:;EDIT`E`103`28;@BR;"
     "LABEL`布のカウント数:;TEXT`横:;EDIT`S,R,1,0,200`104`50;{`902;RADIOBUTTON`目/cm`105;"
     "RADIOBUTTON`目/"
     "inch`106;}`105;@BR;LABEL`;TEXT`縦:;EDIT`S,R,1,0,200`108`50;CHECKBOX`縦を別に指定`107`0;@BR;"
     "LABEL`図案の大きさ:;TEXT`XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX`110;@BR;"
     "LABEL`色数:;TEXT`XXXXXXXXXXXXXXXXXXXX`140;@BR;"
     "LABEL`パレット:;TEXT`XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX`130;@BR;"
     "LABEL`作成日時:;TEXT`XXXXXXXXXXXXXXXXXXXXXX`162;@BR2;LABEL`更新日時:;TEXT`XXXXXXXXXXXXXXXXXXXXXX`163;@"
     "BR2;"
     "LABEL`パスワード設定:;TEXT`XXXXXXXXXX`152;@BR2;"
     "@TABORDER`150,151,101,102,161,103,104,105,106,108,107,240;@FIRST`150;"},
};

}  // namespace

TEST(NewImageForm, TextsOfEveryModeAndLanguage) {
    for (const FormCase& c : kForms) {
        // FormText takes a picture size in every mode. The streamed mode and language name the
        // failing row, which a long string mismatch alone would not show.
        EXPECT_EQ(ZChartSettingsDialog::FormText(c.mode, c.language, c.pictureW, c.pictureH), c.expected)
            << "mode " << c.mode << " language " << c.language;
    }
}

// Parses the expected strings rather than FormText output, so the parser's reading is checked even
// while the first test fails.
TEST(NewImageForm, EveryTextReadsIntoItsControls) {
    // Pairs an id with the kind Parse must give. An EDIT whose spec starts with S, as for 104,
    // comes out as kSpin, while the plain EDIT 150 stays kEdit.
    struct Expect {
        uint16_t id;
        ZFormControlKind kind;
    };
    // Controls present in all three modes: title, cloth radios, cloth name, threads per stitch,
    // both counts and the separate-vertical check box.
    const Expect common[] = {
        {150, ZFormControlKind::kEdit},        {101, ZFormControlKind::kRadioButton},
        {102, ZFormControlKind::kRadioButton}, {161, ZFormControlKind::kEdit},
        {103, ZFormControlKind::kEdit},        {104, ZFormControlKind::kSpin},
        {105, ZFormControlKind::kRadioButton}, {106, ZFormControlKind::kRadioButton},
        {108, ZFormControlKind::kSpin},        {107, ZFormControlKind::kCheckBox},
    };
    // Only in the new chart and import forms: the four size spins and the first two palette
    // radios.
    const Expect sizes[] = {{121, ZFormControlKind::kSpin},        {120, ZFormControlKind::kSpin},
                            {126, ZFormControlKind::kSpin},        {125, ZFormControlKind::kSpin},
                            {130, ZFormControlKind::kRadioButton}, {131, ZFormControlKind::kRadioButton}};
    // Only in the info form, where all are TEXT. Id 130 is a radio in the other forms, so the two
    // lists must stay apart.
    const Expect info[] = {{110, ZFormControlKind::kText}, {140, ZFormControlKind::kText},
                           {130, ZFormControlKind::kText}, {162, ZFormControlKind::kText},
                           {163, ZFormControlKind::kText}, {152, ZFormControlKind::kText}};
    // Indexed at the title check as [mode][0 for Japanese, 1 for English]. This relies on the
    // three mode constants selecting these rows in this order.
    const char* titles[3][2] = {{"新規図案", "New Chart"},
                                {"画像形式からの変換", "Import"},
                                {"図案情報確認/変更", "Chart Information/Setting"}};
    for (const FormCase& c : kForms) {
        // A fresh box per row, so no control or group carries over from the previous form.
        ZDialogBox box;
        // Set before Parse so the control rects checked at the end are computed with the same
        // measure as in the other dialog tests.
        box.SetTextMeasure(&dialogstest::Measure());
        box.Parse(c.expected);
        const std::string where =
            "mode " + std::to_string(c.mode) + " language " + std::to_string(c.language);
        EXPECT_EQ(box.Title(), titles[c.mode][c.language == kLangJapanese ? 0 : 1]) << where;
        EXPECT_EQ(box.ButtonSet(), kFormButtonsOkCancel) << where;
        EXPECT_EQ(box.FirstFocusControl(), 150) << where;
        for (const Expect& e : common) {
            const ZFormControl* control = box.FindControl(e.id);
            ASSERT_NE(control, nullptr) << where << " " << e.id;
            EXPECT_EQ(int(control->kind), int(e.kind)) << where << " " << e.id;
        }
        // The number after a group's closing brace is its selected radio: "}`102" gives 102 for
        // group 901 and "}`105" gives 105 for group 902.
        EXPECT_EQ(box.GetRadio(901), 102) << where;
        EXPECT_EQ(box.GetRadio(902), 105) << where;
        if (c.mode == kNewImageChartInfo) {
            for (const Expect& e : info) {
                ASSERT_NE(box.FindControl(e.id), nullptr) << where << " " << e.id;
                EXPECT_EQ(int(box.FindControl(e.id)->kind), int(e.kind)) << where << " " << e.id;
            }
            // Only the cloth and unit groups remain in the info form, since palette and bead
            // choices are shown there as text.
            EXPECT_EQ(box.Form().groups.size(), 2u) << where;
            // The width spin is absent here; the size is shown by TEXT 110 instead.
            EXPECT_EQ(box.FindControl(121), nullptr) << where;
        } else {
            for (const Expect& e : sizes) {
                ASSERT_NE(box.FindControl(e.id), nullptr) << where << " " << e.id;
                EXPECT_EQ(int(box.FindControl(e.id)->kind), int(e.kind)) << where << " " << e.id;
            }
            EXPECT_EQ(box.GetRadio(903), 130) << where;
            // The 500 comes from the last number of the spec "S,I,8,1,500".
            EXPECT_DOUBLE_EQ(box.FindControl(121)->maximum, 500) << where;
            // The colours edit and the original-width text exist only in the import form.
            EXPECT_EQ(box.FindControl(140) != nullptr, c.mode == kNewImageImport) << where;
            EXPECT_EQ(box.FindControl(122) != nullptr, c.mode == kNewImageImport) << where;
        }
        // Every control, labels included, must start at or right of 0 and end left of clientWidth.
        for (const ZFormControl& control : box.Form().controls) {
            EXPECT_GE(control.rect.left, 0) << where << " " << control.text;
            EXPECT_LT(control.rect.right, box.Form().clientWidth) << where << " " << control.text;
        }
    }
}
