/*
 * Checks the form layout and the ZDialogBox core without widgets. ReadFormText lays out form text
 * with a fixed measure of 7 pixels a character, so every rectangle can be written out by hand.
 * SampleDialog and RecordingView record what the core sends to a subclass and a view, and
 * ScriptedRunner plays a user through ZForm::Run. Parsing with the same measure gives the same
 * controls in ZDialogBox as in the bare layout.
 */
#include "uilang/zdialogbox.h"

#include <gtest/gtest.h>

#include "uilang/zform.h"
#include "uilang_test_support.h"

namespace {

// Fixed metrics: 7 pixels a character, CJK 14.
ZUiFixedTextMeasure gMeasure(7, 16);

// Every layout here uses the shared fixed measure, so widths are 7 pixels a character.
ZFormLayout Read(std::string_view form) {
    return ReadFormText(form, gMeasure);
}

struct ExpectedControl {
    ZFormControlKind kind;
    uint16_t id;
    ZRect rect;
};

// The count is asserted first so the index loop stays inside both vectors; kinds are compared as
// ints so failures print numbers.
void ExpectControls(const ZFormLayout& layout, const std::vector<ExpectedControl>& expected) {
    ASSERT_EQ(layout.controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(int(layout.controls[i].kind), int(expected[i].kind)) << i;
        EXPECT_EQ(layout.controls[i].id, expected[i].id) << i;
        const ZRect& r = layout.controls[i].rect;
        const ZRect& e = expected[i].rect;
        EXPECT_TRUE(r == e) << i << ": got " << r.left << "," << r.top << " .. " << r.right << "," << r.bottom
                            << " expected " << e.left << "," << e.top << " .. " << e.right << "," << e.bottom;
    }
}

}  // namespace

TEST(FormLayout, OptionsDialogPlacesLabelsAgainstTheTabStop) {
    const ZFormLayout layout = Read(uilangtest::FindDescriptionText("OptionsEnglish"));
    EXPECT_EQ(layout.title, "Options");
    EXPECT_EQ(layout.buttonSet, kFormButtonsOk);
    // "File association:" is 17 characters (119 + 20), right-aligned to 170; Set (21 + 20) from
    // 180; the second line 30 lower.
    ExpectControls(layout, {
                               {ZFormControlKind::kLabel, 0, ZRect::FromSize(31, 57, 139, 20)},
                               {ZFormControlKind::kButton, 101, ZRect::FromSize(180, 55, 41, 24)},
                               {ZFormControlKind::kLabel, 0, ZRect::FromSize(59, 87, 111, 20)},
                               {ZFormControlKind::kButton, 102, ZRect::FromSize(180, 85, 55, 24)},
                           });
    EXPECT_EQ(layout.controls[0].text, "File association:");
    EXPECT_TRUE(layout.controls[0].rightAligned);
    // 245 is the right edge of button 102 (180 + 55 = 235) plus 10. The client width is one more,
    // and the client height is bodyBottom plus the button row plus 1.
    EXPECT_EQ(layout.widestX, 245);
    // The second line's controls start at 85, and its band of 30 ends at 115.
    EXPECT_EQ(layout.bodyBottom, 115);
    EXPECT_EQ(layout.clientWidth, 246);
    EXPECT_EQ(layout.clientHeight, 115 + kFormButtonRowHeight + 1);
    EXPECT_EQ(layout.tabOrder, (std::vector<uint16_t>{101, 102}));
    EXPECT_TRUE(layout.hasFirstFocus);
    // The first focus keeps 150 even though no control has that id; ZDialogBox then reports none.
    EXPECT_EQ(layout.firstFocus, 150);
}

TEST(FormLayout, ExportDialogRadioGroupAndEmptyLabels) {
    const ZFormLayout layout = Read(uilangtest::FindDescriptionText("ExportEnglish"));
    EXPECT_EQ(layout.title, "Export");
    EXPECT_EQ(layout.buttonSet, kFormButtonsOkCancel);
    ExpectControls(layout, {
                               {ZFormControlKind::kLabel, 0, ZRect::FromSize(31, 57, 69, 20)},
                               {ZFormControlKind::kRadioButton, 101, ZRect::FromSize(110, 57, 226, 20)},
                               {ZFormControlKind::kText, 0, ZRect::FromSize(110, 87, 266, 20)},
                               {ZFormControlKind::kRadioButton, 102, ZRect::FromSize(110, 117, 114, 20)},
                           });
    ASSERT_EQ(layout.groups.size(), 1u);
    EXPECT_EQ(layout.groups[0].number, 901);
    // Group members are indices into controls, not ids: the text at index 2 sits between the
    // radios without joining the group.
    EXPECT_EQ(layout.groups[0].members, (std::vector<size_t>{1, 3}));
    EXPECT_FALSE(layout.controls[1].checked);
    EXPECT_TRUE(layout.controls[3].checked);
    EXPECT_FALSE(layout.controls[2].hasTextColour);
    EXPECT_EQ(layout.widestX, 381);
    EXPECT_EQ(layout.clientWidth, 382);
    // Three lines starting at 55, 85 and 115 end the body at 145.
    EXPECT_EQ(layout.clientHeight, 145 + kFormButtonRowHeight + 1);
}

TEST(FormLayout, EdgeCasesOfTheFlow) {
    struct Case {
        const char* form;
        ZFormControlKind kind;
        uint16_t id;
        ZRect rect;
    };
    // With 7 pixels a character, a button is its text plus 20 ("a" 27, "ab" 34) and a measured
    // checkbox is its text plus 30. The first line starts at (20, 55), with labels and texts 2
    // lower, edits 1 lower and scrollbars 3 lower.
    const Case cases[] = {
        // An empty label moves to the tab stop + 10, like "COL".
        {"LABEL`;TEXT`ab", ZFormControlKind::kText, 0, ZRect::FromSize(130, 57, 14, 20)},
        {"COL;TEXT`ab", ZFormControlKind::kText, 0, ZRect::FromSize(130, 57, 14, 20)},
        {"TAB;TEXT`ab", ZFormControlKind::kText, 0, ZRect::FromSize(120, 57, 14, 20)},
        // A free text field of 300 + 10 pixels.
        {"EDIT``150`300", ZFormControlKind::kEdit, 150, ZRect::FromSize(20, 56, 310, 22)},
        // The width 0 is measured: "Rect" 28 + 30.
        {"CHECKBOX`Rect`107`0", ZFormControlKind::kCheckBox, 107, ZRect::FromSize(20, 57, 58, 20)},
        // "-" moves x by ten times its number, without a gap.
        {"-`3;BUTTON`a`5", ZFormControlKind::kButton, 5, ZRect::FromSize(50, 55, 27, 24)},
        // No "@BODY": the controls start at (20, 55) all the same.
        {"@TITLE`x;BUTTON`a`5", ZFormControlKind::kButton, 5, ZRect::FromSize(20, 55, 27, 24)},
        {"BUTTON`a`1;<;@BR2;BUTTON`b`5", ZFormControlKind::kButton, 5, ZRect::FromSize(20, 81, 27, 24)},
        {"@SETTAB`50;BUTTON`ab`5`0`R", ZFormControlKind::kButton, 5, ZRect::FromSize(16, 55, 34, 24)},
        {"HEADER`Head`9", ZFormControlKind::kHeader, 9, ZRect::FromSize(10, 57, 28, 20)},
        {"SCBAR`0,100,250`7`80", ZFormControlKind::kScrollBar, 7, ZRect::FromSize(20, 58, 100, 18)},
    };
    for (const Case& c : cases) {
        const ZFormLayout layout = Read(c.form);
        ASSERT_FALSE(layout.controls.empty()) << c.form;
        const ZFormControl& last = layout.controls.back();
        EXPECT_EQ(int(last.kind), int(c.kind)) << c.form;
        EXPECT_EQ(last.id, c.id) << c.form;
        EXPECT_TRUE(last.rect == c.rect) << c.form << ": " << last.rect.left << "," << last.rect.top << " w "
                                         << last.rect.Width() << " h " << last.rect.Height();
    }
}

TEST(FormLayout, ControlDetails) {
    const ZFormLayout layout = Read(
        "EDIT`S,R,1,0,200`104`50;EDIT`S,I,8,1,500`121`50;EDIT`E`103`28;EDIT`,I`5;EDIT`x,R`6;"
        "TEXT`red`FF0000;HEADER`H;SCBAR`0,100,250`7;LABEL;}`3;{`5;RADIOBUTTON`a`1;}`9");
    const auto& c = layout.controls;
    // Nine controls: five edits, text, header, scrollbar and radio. Group markers and the empty
    // label make none.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(int(c[0].kind), int(ZFormControlKind::kSpin));
    // The S in the type field makes a spin control, and R reads its entry as real.
    EXPECT_EQ(int(c[0].entryType), int(ZFormEntryType::kReal));
    EXPECT_DOUBLE_EQ(c[0].maximum, 200);
    EXPECT_EQ(c[0].text, "1");
    EXPECT_EQ(int(c[1].entryType), int(ZFormEntryType::kInteger));
    EXPECT_EQ(c[1].text, "8");
    EXPECT_DOUBLE_EQ(c[1].minimum, 1);
    EXPECT_EQ(int(c[2].kind), int(ZFormControlKind::kEdit));
    EXPECT_EQ(int(c[2].entryType), int(ZFormEntryType::kFree));
    EXPECT_EQ(c[2].text, "");
    EXPECT_EQ(int(c[3].entryType), int(ZFormEntryType::kInteger));
    EXPECT_EQ(int(c[4].entryType), int(ZFormEntryType::kReal));
    EXPECT_TRUE(c[5].hasTextColour);
    // The stored colour has its byte order reversed from the text's: FF0000 is kept as 0x0000FF.
    EXPECT_EQ(c[5].textColour, 0x0000FFu);
    EXPECT_TRUE(c[6].bold && c[6].underline);
    EXPECT_EQ(c[6].fontHeight, 14);
    EXPECT_DOUBLE_EQ(c[7].value, 100);  // clamped into the range
    // "LABEL" without text created nothing and "}`3" without an open group did nothing.
    EXPECT_EQ(c[8].group, 5);
    EXPECT_FALSE(c[8].checked);  // "}`9" names no member
}

TEST(FormLayout, UnknownKeywordsAndEmptyTokens) {
    // Only one button comes out and it still starts at x 20, so neither the unknown keyword nor
    // the empty token moves the flow.
    const ZFormLayout layout = Read("FOO`1`2;BUTTON`a`1;;BUTTON`b`2");
    ASSERT_EQ(layout.controls.size(), 1u);
    EXPECT_EQ(layout.controls[0].rect.left, 20);
}

// Every form text in the table must give a title and controls. Each control must start at or right
// of 0, end left of the client width and end within one line band of bodyBottom.
TEST(FormLayout, EveryFormTextFitsItsDialog) {
    for (const auto& t : uilangtest::AllDescriptionTexts()) {
        if (std::string_view(t.kind) != "form") continue;
        const ZFormLayout layout = Read(t.text);
        EXPECT_FALSE(layout.title.empty()) << t.name;
        EXPECT_FALSE(layout.controls.empty()) << t.name;
        for (const ZFormControl& c : layout.controls) {
            EXPECT_GE(c.rect.left, 0) << t.name << " " << c.text;
            EXPECT_LT(c.rect.right, layout.clientWidth) << t.name << " " << c.text;
            EXPECT_LT(c.rect.bottom, layout.bodyBottom + kFormLineBand) << t.name << " " << c.text;
        }
    }
}

TEST(FormLayout, NewChartFormHasItsGroupsAndFields) {
    const ZFormLayout layout = Read(uilangtest::FindDescriptionText("NewImageMode1English"));
    EXPECT_EQ(layout.title, "Import");
    ASSERT_EQ(layout.groups.size(), 3u);
    EXPECT_EQ(layout.groups[1].number, 902);
    // Parsing the same text in a ZDialogBox gives each of the three groups its starting member.
    ZDialogBox box;
    box.SetTextMeasure(&gMeasure);
    box.Parse(uilangtest::FindDescriptionText("NewImageMode1English"));
    EXPECT_EQ(box.GetRadio(901), 102);
    EXPECT_EQ(box.GetRadio(902), 105);
    EXPECT_EQ(box.GetRadio(903), 130);
    // The text is kept as written, spaces included.
    EXPECT_EQ(box.GetText(122), "Org. Width(dot):  640 ");
    EXPECT_EQ(int(box.FindControl(140)->kind), int(ZFormControlKind::kSpin));
    EXPECT_EQ(box.FindControl(150)->rect.Width(), 310);
    EXPECT_EQ(box.FirstFocusControl(), 150);
}

namespace {

// Group 901 holds A and B, and "}`102" closes it with 102 marked. 108 is a real spin field, 109 an
// integer field that starts empty, 150 a free field, and 108 takes the first focus.
class SampleDialog : public ZDialogBox {
public:
    void BuildForm() override {
        Parse(
            "@TYPE`OKCANCEL;@TITLE`Sample;@BODY;{`901;RADIOBUTTON`A`101;RADIOBUTTON`B`102;}`102;@BR;"
            "CHECKBOX`Rect`107`0;EDIT`S,R,1,0,200`108`50;EDIT`,I`109`40;EDIT``150`100;@FIRST`108;");
    }
    std::vector<std::pair<uint16_t, int>> notified;
    bool allowOk = true;

protected:
    void OnControlNotify(uint16_t id, int code) override {
        notified.emplace_back(id, code);
        // 108 follows 107 only after a notification from 107; at the start 108 is enabled whatever
        // 107 holds.
        if (id == 107) Enable(108, GetCheck(107));
    }
    // False keeps the dialog open when OK is pressed.
    bool OnOk() override { return allowOk; }
};

// Records the index of each changed control, each change of OK's state and each close request.
class RecordingView : public ZDialogView {
public:
    void ControlChanged(size_t index) override { changed.push_back(index); }
    void OkEnabledChanged(bool enabled) override { ok.push_back(enabled); }
    void CloseWith(int result) override { closed.push_back(result); }
    std::vector<size_t> changed;
    std::vector<bool> ok;
    std::vector<int> closed;
};

}  // namespace

TEST(DialogBox, ValuesByIdentifier) {
    SampleDialog dlg;
    dlg.BuildForm();
    EXPECT_EQ(dlg.Title(), "Sample");
    EXPECT_EQ(dlg.GetRadio(901), 102);
    EXPECT_EQ(dlg.GetRadio(101), 102);  // a member names its group too
    dlg.SelectRadio(101);
    EXPECT_EQ(dlg.GetRadio(901), 101);
    EXPECT_FALSE(dlg.GetCheck(102));
    dlg.SetCheck(107, true);
    EXPECT_TRUE(dlg.GetCheck(107));
    dlg.SetText(150, "Rose garden");
    EXPECT_EQ(dlg.GetText(150), "Rose garden");
    dlg.SetText(108, "14.5");
    EXPECT_DOUBLE_EQ(dlg.GetReal(108), 14.5);
    dlg.Enable(150, false);
    EXPECT_FALSE(dlg.IsEnabled(150));
    dlg.Show(150, false);
    EXPECT_FALSE(dlg.FindControl(150)->visible);
    // Unknown identifiers do nothing and read as empty.
    dlg.SetText(999, "x");
    EXPECT_EQ(dlg.GetText(999), "");
    EXPECT_FALSE(dlg.GetCheck(999));
    EXPECT_EQ(dlg.GetRadio(999), 0);
    EXPECT_EQ(dlg.GetInt(999), 0);
    EXPECT_EQ(dlg.FirstFocusControl(), 108);
}

TEST(DialogBox, InvalidEntriesDisableOk) {
    SampleDialog dlg;
    dlg.BuildForm();
    RecordingView view;
    // Attached after parsing, the view sees only changes made from here on.
    dlg.AttachView(&view);
    EXPECT_TRUE(dlg.AnyEntryInvalid());  // the integer field 109 starts empty
    EXPECT_FALSE(dlg.OkEnabled());
    dlg.UserSetText(109, "12");
    EXPECT_TRUE(dlg.OkEnabled());
    struct Case {
        uint16_t id;
        const char* text;
        bool invalid;
    };
    const Case cases[] = {
        {108, "250", true}, {108, "-1", true},     {108, "abc", true},
        {108, "", true},    {108, "199.5", false}, {109, "1.5", true},
        {109, "x", true},   {109, "-3", false},    {150, "anything", false},
    };
    for (const Case& c : cases) {
        dlg.UserSetText(c.id, c.text);
        EXPECT_EQ(dlg.AnyEntryInvalid(), c.invalid) << c.id << " " << c.text;
        EXPECT_EQ(dlg.OkEnabled(), !c.invalid) << c.id << " " << c.text;
    }
    // The view hears of OK only when its state flips: true after "12", false at "250", true at
    // "199.5", false at "1.5" and true at "-3". Repeated invalid or valid entries add nothing.
    EXPECT_EQ(view.ok, (std::vector<bool>{true, false, true, false, true}));
    // A disabled field holds nothing the dialog has to accept.
    dlg.UserSetText(108, "900");
    // 108 still counts while enabled, and 900 is outside its range.
    EXPECT_FALSE(dlg.OkEnabled());
    dlg.UserSetCheck(107, false);  // the reaction disables 108
    // The disabled 108 is no longer checked, so its 900 stops blocking OK.
    EXPECT_TRUE(dlg.OkEnabled());
    // OK is refused while invalid, Cancel always closes.
    dlg.UserSetText(109, "");
    // 109 is empty again, so OK is refused and nothing closes.
    dlg.UserPressRowButton(kMsgResultOk);
    EXPECT_TRUE(view.closed.empty());
    dlg.UserPressRowButton(kMsgResultCancel);
    EXPECT_EQ(view.closed, (std::vector<int>{kMsgResultCancel}));
    EXPECT_EQ(dlg.Result(), kMsgResultCancel);
}

// Changes made through the User* calls reach OnControlNotify: radios and checkboxes with a press,
// edits with a change.
TEST(DialogBox, ControlsReportToTheDialog) {
    SampleDialog dlg;
    dlg.BuildForm();
    dlg.UserSelectRadio(101);
    dlg.UserSetCheck(107, true);
    dlg.UserSetText(150, "x");
    const std::vector<std::pair<uint16_t, int>> expected = {
        {101, kFormNotifyPressed}, {107, kFormNotifyPressed}, {150, kFormNotifyChanged}};
    EXPECT_EQ(dlg.notified, expected);
    EXPECT_EQ(dlg.GetRadio(901), 101);
    // The reaction to 107 being checked enabled 108.
    EXPECT_TRUE(dlg.IsEnabled(108));
}

TEST(DialogBox, OkAsksTheDialogFirst) {
    SampleDialog dlg;
    dlg.BuildForm();
    // SetText from code fills the empty integer field, so only OnOk can refuse.
    dlg.SetText(109, "3");
    dlg.allowOk = false;
    dlg.UserPressRowButton(kMsgResultOk);
    // Result stays 0 while OnOk refuses.
    EXPECT_EQ(dlg.Result(), 0);
    dlg.allowOk = true;
    dlg.UserPressRowButton(kMsgResultOk);
    EXPECT_EQ(dlg.Result(), kMsgResultOk);
}

TEST(DialogBox, FirstFocusNamingNoControlGivesNone) {
    ZDialogBox box;
    box.Parse(uilangtest::FindDescriptionText("OptionsEnglish"));
    // @FIRST`150 in the options form names no control, so no control gets the focus.
    EXPECT_EQ(box.FirstFocusControl(), 0);
}

namespace {
class ScriptedRunner : public ZDialogRunner {
public:
    // Plays a user: it fills 109 so the entry is valid, presses OK and returns the dialog's
    // result.
    int RunModal(ZDialogBox& dialog) override {
        titles.push_back(dialog.Title());
        dialog.SetText(109, "7");
        dialog.UserPressRowButton(kMsgResultOk);
        return dialog.Result();
    }
    std::vector<std::string> titles;
};
}  // namespace

TEST(Form, RunsTheDialogThroughTheRunner) {
    ZForm<SampleDialog> form;
    ScriptedRunner runner;
    uilangtest::RecordingOwner owner;
    // Run returns the runner's result and keeps the third argument as the dialog's report id.
    EXPECT_EQ(form.Run(runner, &owner, 11), kMsgResultOk);
    EXPECT_EQ(runner.titles, (std::vector<std::string>{"Sample"}));
    EXPECT_EQ(form.Dialog().ReportId(), 11);
    EXPECT_EQ(form.Dialog().GetInt(109), 7);
}

TEST(FormLayout, LabelWiderThanItsTabStopMovesTheBodyRight) {
    // 20 characters + 20 = 160 pixels against a tab stop of 100: 60 too far left, plus the margin.
    const ZFormLayout layout = Read("@SETTAB`100;LABEL`abcdefghijklmnopqrst;BUTTON`a`1");
    ASSERT_EQ(layout.controls.size(), 2u);
    EXPECT_EQ(layout.controls[0].rect.left, kFormMinLeft);
    // The label ends one pixel left of the tab stop, moved right by the 60-pixel overflow and the
    // margin.
    EXPECT_EQ(layout.controls[0].rect.right, 99 + 60 + kFormMinLeft);
    EXPECT_EQ(layout.controls[1].rect.left, 110 + 60 + kFormMinLeft);
    // widestX is the button's right edge (110 + 27) plus 10, moved by the same amount.
    EXPECT_EQ(layout.widestX, 110 + 27 + 10 + 60 + kFormMinLeft);
}
