// The options dialog: its form texts byte for byte, the form they give, and what its two buttons
// do to the association files, the recent-file list with its "[FileHist]" keys and the menu, and
// which message each one shows.
#include "dialogs/zoptionsdialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/zfileassoc.h"
#include "dialogs/zrecentfiles.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "test_paths.h"
#include "uilang/zform.h"
#include "uilang/zmainwintexts.h"
#include "uilang/zmenu.h"
#include "uilang/zuilex.h"

namespace {

namespace fs = std::filesystem;

// One message the dialog showed; the defaulted == lets a whole list of them be compared at once.
struct Message {
    std::string text, caption;
    int kind;
    bool operator==(const Message&) const = default;
};

// Records each message and answers OK at once, so the dialog goes on as if the user had closed the
// box.
class RecordingPlatform : public ZPlatform {
public:
    int ShowMessage(const std::string& text, const std::string& caption, int kind) override {
        messages.push_back({text, caption, kind});
        return kMsgResultOk;
    }
    std::vector<Message> messages;
};

// A desktop rooted in the scratch folder with a fixed program path, so the Exec line is known in
// advance; it only counts notifications.
class ScratchDesktop : public ZFileAssocDesktop {
public:
    explicit ScratchDesktop(const testsupport::ScratchDir& dir)
        : data(dir.file("home/.local/share")), config(dir.file("home/.config")) {}
    std::string DataHome() const override { return data; }
    std::string ConfigHome() const override { return config; }
    std::string ProgramPath() const override { return "/opt/crossloom/crossloom"; }
    void NotifyAssociationsChanged(const std::vector<std::string>&) override { ++notified; }
    std::string data, config;
    int notified = 0;
};

// Plays the user on the dialog instead of showing it.
class ScriptRunner : public ZDialogRunner {
public:
    explicit ScriptRunner(std::function<void(ZDialogBox&)> script) : script_(std::move(script)) {}
    // Notes the report id and owner the dialog runs with, lets the script press buttons, then
    // returns the dialog's own result, so the return value is whatever the presses set.
    int RunModal(ZDialogBox& dialog) override {
        reportId = dialog.ReportId();
        owner = dialog.Owner();
        script_(dialog);
        return dialog.Result();
    }
    // One static measure serves every runner, so layout sizes stay the same between tests.
    ZUiTextMeasure* TextMeasure() override {
        static ZUiFixedTextMeasure measure(7, 16);
        return &measure;
    }
    uint16_t reportId = 0;
    ZNotifyTarget* owner = nullptr;

private:
    std::function<void(ZDialogBox&)> script_;
};

class OptionsDialog : public ::testing::Test {
protected:
    // Seeds two recent files and one setting outside [FileHist]; the clear tests check that only
    // the recent keys change. Each test starts in English.
    void SetUp() override {
        SetLanguage(kLangEnglish);
        ZIniFile store(dir_.file("settings.ini"));
        store.SetValue("[FileHist]", "File_01", "/charts/rose.sth");
        store.SetValue("[FileHist]", "File_02", "/charts/tulip.sth");
        store.SetValue("[Default]", "CenterMark", "1");
    }
    // The language is global; resetting it keeps one test's choice from leaking into the next.
    void TearDown() override { ResetLanguageForTests(); }

    std::string Stored(const char* section, const char* key) const {
        std::string value;
        if (!ZIniFile(dir_.file("settings.ini")).GetValue(section, key, value)) return "<none>";
        return value;
    }

    testsupport::ScratchDir dir_;
    RecordingPlatform platform_;
    ScratchDesktop desktop_{dir_};
};

// Compared byte for byte with what FormText builds; the Japanese form below differs only in its
// texts.
const char* const kEnglishForm =
    "@TYPE`OK;@SETTAB`170;@TITLE`Options;@BODY;LABEL`File association:;BUTTON`Set`101;@BR;LABEL`Recent "
    "Files:;BUTTON`Clear`102;@BR;@TABORDER`101,102;@FIRST`150;";
const char* const kJapaneseForm =
    "@TYPE`OK;@SETTAB`170;@TITLE`オプションの設定;@BODY;LABEL`ファイルの関連付け:;BUTTON`セット`101;@BR;"
    "LABEL`最近使ったファイル一覧:;BUTTON`クリア`102;@BR;@TABORDER`101,102;@FIRST`150;";

}  // namespace

TEST_F(OptionsDialog, FormTextsOfBothLanguages) {
    EXPECT_EQ(ZOptionsDialog::FormText(kLangEnglish), kEnglishForm);
    EXPECT_EQ(ZOptionsDialog::FormText(kLangJapanese), kJapaneseForm);
    EXPECT_EQ(ZOptionsDialog::FileTypeDescription(kLangEnglish), "Crossloom for Cross Stitch File");
    EXPECT_EQ(ZOptionsDialog::FileTypeDescription(kLangJapanese), "Crossloom for Cross Stitch ファイル");
}

// The form yields four controls, a label and a button on each of two lines, with only an OK button
// and tab order 101 then 102.
TEST_F(OptionsDialog, FormGivesTwoLabelledButtonsAndOnlyOk) {
    struct Case {
        int language;
        const char* title;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {kLangEnglish, "Options", {"File association:", "Set", "Recent Files:", "Clear"}},
        {kLangJapanese,
         "オプションの設定",
         {"ファイルの関連付け:", "セット", "最近使ったファイル一覧:", "クリア"}},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        ZOptionsDialog dialog(platform_, nullptr, &desktop_);
        dialog.BuildForm();
        const ZFormLayout& form = dialog.Form();
        EXPECT_EQ(form.title, c.title);
        EXPECT_EQ(dialog.ButtonSet(), kFormButtonsOk);
        EXPECT_EQ(form.tabOrder, (std::vector<uint16_t>{101, 102}));
        EXPECT_EQ(dialog.FirstFocusControl(), 0);  // "@FIRST" names no control
        ASSERT_EQ(form.controls.size(), c.texts.size()) << c.title;
        for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(form.controls[i].text, c.texts[i]) << c.title;
        EXPECT_EQ(form.controls[1].kind, ZFormControlKind::kButton);
        EXPECT_EQ(form.controls[1].id, kOptSetAssociation);
        EXPECT_EQ(form.controls[3].id, kOptClearRecent);
        // The two buttons stand on separate lines at the same tab stop.
        EXPECT_EQ(form.controls[1].rect.left, form.controls[3].rect.left);
        EXPECT_LT(form.controls[1].rect.bottom, form.controls[3].rect.top);
    }
}

// Pressing Set associates at once and shows one confirming message in the current language, and
// the entry's comment is that language's description. Both cases share one desktop, so the second
// run rewrites the same files and the notifications reach two.
TEST_F(OptionsDialog, SetAssociatesAndConfirmsInTheInterfaceLanguage) {
    struct Case {
        int language;
        Message message;
        const char* comment;
    };
    const Case cases[] = {
        {kLangEnglish,
         {"The .sth file has been associated with Crossloom.", "File Association", kMsgOk},
         "Crossloom for Cross Stitch File"},
        {kLangJapanese,
         {".sth ファイルがCrossloomに関連付けされました。", "関連付け", kMsgOk},
         "Crossloom for Cross Stitch ファイル"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        platform_.messages.clear();
        ZOptionsDialog dialog(platform_, nullptr, &desktop_);
        dialog.BuildForm();
        dialog.UserPressButton(kOptSetAssociation);
        EXPECT_EQ(platform_.messages, std::vector<Message>{c.message});
        const std::vector<unsigned char> bytes =
            testsupport::ReadFileBytes(desktop_.data + "/applications/crossloom-sthfile.desktop");
        const std::string entry(bytes.begin(), bytes.end());
        EXPECT_NE(entry.find("\nExec=\"/opt/crossloom/crossloom\" %f\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find(std::string("\nComment=") + c.comment + "\n"), std::string::npos) << entry;
    }
    EXPECT_EQ(desktop_.notified, 2);
}

// A file where the data home should be makes the association fail; the message then carries the
// error flag with OK, and nothing is notified in either language.
TEST_F(OptionsDialog, FailedAssociationIsReportedAsAnError) {
    // The parent folder is created first so the file can be written at the data-home path.
    fs::create_directories(dir_.path() / "home" / ".local");
    testsupport::WriteFileBytes(desktop_.data, {'x'});  // a file where the data folder should be
    struct Case {
        int language;
        Message message;
    };
    const Case cases[] = {
        {kLangEnglish,
         {"The .sth file could not be associated with Crossloom.", "File Association",
          kMsgOk | kMsgFlagError}},
        {kLangJapanese,
         {".sth ファイルをCrossloomに関連付けできませんでした。", "関連付け", kMsgOk | kMsgFlagError}},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        platform_.messages.clear();
        ZOptionsDialog dialog(platform_, nullptr, &desktop_);
        dialog.BuildForm();
        dialog.UserPressButton(kOptSetAssociation);
        EXPECT_EQ(platform_.messages, std::vector<Message>{c.message});
    }
    EXPECT_EQ(desktop_.notified, 0);
}

// Clear empties the recent list, stores each of the five keys with an empty value, hides the
// listed menu ids and answers with one message in the current language.
TEST_F(OptionsDialog, ClearEmptiesTheListItsKeysAndTheMenu) {
    struct Case {
        int language;
        const char* menuText;
        Message message;
    };
    const Case cases[] = {
        {kLangEnglish,
         kMainMenuEnglish,
         {"The Recently Used File list has been cleared.", "Recently Used File list", kMsgOk}},
        {kLangJapanese,
         kMainMenuJapanese,
         {"最近使ったファイル一覧がクリアされました。", "最近使ったファイル一覧", kMsgOk}},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        platform_.messages.clear();
        // The first case clears File_01, so each case stores it again before building the list.
        ZIniFile(dir_.file("settings.ini")).SetValue("[FileHist]", "File_01", "/charts/rose.sth");
        ZMenu menu;
        menu.Parse(c.menuText);
        ZRecentFileList list(dir_.file("settings.ini"));
        list.Attach(menu);
        list.Refresh();
        // The entry's menu item must be visible before the press, so its being hidden afterwards
        // is the press's doing.
        ASSERT_FALSE(menu.FindItem(1, 22061)->Has(kMenuHidden));

        ZOptionsDialog dialog(platform_, &list, &desktop_);
        dialog.BuildForm();
        dialog.UserPressButton(kOptClearRecent);
        EXPECT_EQ(platform_.messages, std::vector<Message>{c.message});
        for (const char* key : {"File_01", "File_02", "File_03", "File_04", "File_05"})
            EXPECT_EQ(Stored("[FileHist]", key), "") << key;
        for (uint16_t id : {22050, 22051, 22061, 22062})
            EXPECT_TRUE(menu.FindItem(1, id)->Has(kMenuHidden)) << id;
        std::string path;
        EXPECT_FALSE(list.GetEntry(22061, path));
    }
    // Other settings are not the dialog's business.
    EXPECT_EQ(Stored("[Default]", "CenterMark"), "1");
}

// With no recent list given, Clear is ignored: no message, and the stored entries stay.
TEST_F(OptionsDialog, ClearWithoutMainWindowDoesNothingAndSaysNothing) {
    ZOptionsDialog dialog(platform_, nullptr, &desktop_);
    dialog.BuildForm();
    dialog.UserPressButton(kOptClearRecent);
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_EQ(Stored("[FileHist]", "File_01"), "/charts/rose.sth");
}

// The settings path lies in a folder that does not exist, so the cleared list cannot be stored and
// Clear reports an error under the recent-list caption.
TEST_F(OptionsDialog, ClearThatCannotBeStoredIsReported) {
    ZRecentFileList list(dir_.file("missing/settings.ini"));
    list.Load();
    ZOptionsDialog dialog(platform_, &list, &desktop_);
    dialog.BuildForm();
    dialog.UserPressButton(kOptClearRecent);
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].kind, kMsgOk | kMsgFlagError);
    EXPECT_EQ(platform_.messages[0].caption, "Recently Used File list");
}

// A press of control 150, which is no button of the form, and a text change on the Clear button
// are both ignored: no message, no association and no stored change.
TEST_F(OptionsDialog, OtherControlsAndCodesDoNothing) {
    ZRecentFileList list(dir_.file("settings.ini"));
    list.Load();
    ZOptionsDialog dialog(platform_, &list, &desktop_);
    dialog.BuildForm();
    dialog.UserPressButton(150);
    dialog.UserSetText(kOptClearRecent, "x");  // a change, not a press
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_EQ(desktop_.notified, 0);
    EXPECT_EQ(Stored("[FileHist]", "File_02"), "/charts/tulip.sth");
}

// The script presses Clear, then Set, then OK; the messages come in the order of the presses, and
// the run answers with the OK result and report id 11.
TEST_F(OptionsDialog, RunsWithReportIdElevenAndClosesWithOk) {
    ZRecentFileList list(dir_.file("settings.ini"));
    list.Load();
    ScriptRunner runner([](ZDialogBox& dialog) {
        dialog.UserPressButton(kOptClearRecent);
        dialog.UserPressButton(kOptSetAssociation);
        dialog.UserPressRowButton(kMsgResultOk);
    });
    EXPECT_EQ(RunOptionsDialog(runner, platform_, &list, nullptr, &desktop_), kMsgResultOk);
    EXPECT_EQ(runner.reportId, 11);
    ASSERT_EQ(platform_.messages.size(), 2u);
    EXPECT_EQ(platform_.messages[0].caption, "Recently Used File list");
    EXPECT_EQ(platform_.messages[1].caption, "File Association");
    // After clearing, the list still has kRecentCapacity slots, each an empty string.
    EXPECT_EQ(list.Entries(), std::vector<std::string>(kRecentCapacity));
    EXPECT_EQ(desktop_.notified, 1);
}
