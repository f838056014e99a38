/*
 * Shows an options form with two buttons. One writes the ".sth" association through
 * AssociateFileType, and the other empties the recent-file list; each reports its outcome in a
 * message box. OnControlNotify sends button presses, by control id, to SetAssociation or
 * ClearRecentFiles. RunOptionsDialog builds the dialog and runs it modally under report id 11.
 */
#include "dialogs/zoptionsdialog.h"

#include "dialogs/zfileassoc.h"
#include "dialogs/zrecentfiles.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "uilang/zform.h"

namespace {

// Written without the dot, as AssociateFileType expects.
constexpr const char* kChartExtension = "sth";

}  // namespace

ZOptionsDialog::ZOptionsDialog(ZPlatform& platform, ZRecentFileList* recentFiles, ZFileAssocDesktop* desktop)
    : platform_(platform), recentFiles_(recentFiles), desktop_(desktop) {}

std::string ZOptionsDialog::FormText(int language) {
    // "@FIRST`150" names no control, so no control takes the focus first.
    if (language == kLangJapanese) {
        return "@TYPE`OK;@SETTAB`170;@TITLE`オプションの設定;@BODY;LABEL`ファイルの関連付け:;"
               "BUTTON`セット`101;@BR;LABEL`最近使ったファイル一覧:;BUTTON`クリア`102;@BR;"
               "@TABORDER`101,102;@FIRST`150;";
    }
    // Any language other than Japanese gets the English form. Both forms define the ids 101 and
    // 102 that OnControlNotify matches.
    return "@TYPE`OK;@SETTAB`170;@TITLE`Options;@BODY;LABEL`File association:;BUTTON`Set`101;@BR;"
           "LABEL`Recent Files:;BUTTON`Clear`102;@BR;@TABORDER`101,102;@FIRST`150;";
}

std::string ZOptionsDialog::FileTypeDescription(int language) {
    return language == kLangJapanese ? "Crossloom for Cross Stitch ファイル"
                                     : "Crossloom for Cross Stitch File";
}

void ZOptionsDialog::BuildForm() {
    Parse(FormText(GetLanguage()));
}

void ZOptionsDialog::OnControlNotify(uint16_t id, int code) {
    // Only presses act; other notification codes are ignored.
    if (code != kFormNotifyPressed) return;
    if (id == kOptSetAssociation) SetAssociation();
    if (id == kOptClearRecent) ClearRecentFiles();
}

void ZOptionsDialog::SetAssociation() {
    const int language = GetLanguage();
    const std::string description = FileTypeDescription(language);
    // The empty program path makes the association name the running program. Without an injected
    // desktop, the overload for the running system is used.
    const bool done = desktop_ ? AssociateFileType(kChartExtension, "", description, *desktop_)
                               : AssociateFileType(kChartExtension, "", description);
    const char* caption = Tr("関連付け", "File Association");
    if (done) {
        platform_.ShowMessage(Tr(".sth ファイルがCrossloomに関連付けされました。",
                                 "The .sth file has been associated with Crossloom."),
                              caption, kMsgOk);
    } else {
        // A confirmation after a failed write would tell the user something untrue.
        platform_.ShowMessage(Tr(".sth ファイルをCrossloomに関連付けできませんでした。",
                                 "The .sth file could not be associated with Crossloom."),
                              caption, kMsgOk | kMsgFlagError);
    }
}

void ZOptionsDialog::ClearRecentFiles() {
    // With no list attached, nothing happens and no message appears.
    if (!recentFiles_) return;
    const char* caption = Tr("最近使ったファイル一覧", "Recently Used File list");
    // Clear empties the entries and the menu whatever the write does, so a false answer means only
    // the stored copy could not be written.
    if (recentFiles_->Clear()) {
        platform_.ShowMessage(
            Tr("最近使ったファイル一覧がクリアされました。", "The Recently Used File list has been cleared."),
            caption, kMsgOk);
    } else {
        // The menu is empty now, but the stored list would come back at the next start.
        platform_.ShowMessage(
            Tr("最近使ったファイル一覧をクリアしましたが、設定ファイルに書き込めませんでした。",
               "The Recently Used File list has been cleared, but the settings file could "
               "not be written."),
            caption, kMsgOk | kMsgFlagError);
    }
}

int RunOptionsDialog(ZDialogRunner& runner, ZPlatform& platform, ZRecentFileList* recentFiles,
                     ZNotifyTarget* owner, ZFileAssocDesktop* desktop) {
    ZForm<ZOptionsDialog> form(platform, recentFiles, desktop);
    // The owner receives the dialog's report under kOptionsReportId, and the value it closed with
    // is handed back unchanged.
    return form.Run(runner, owner, kOptionsReportId);
}
