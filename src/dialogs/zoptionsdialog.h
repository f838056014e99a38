#pragma once
// ZOptionsDialog: the options dialog of the Tool menu (command 981). Its two buttons associate the
// chart file extension ".sth" with the program and clear the main window's recent-file list;
// each confirms with a message box. The dialog has only an OK button and keeps no settings of its
// own: the only setting it changes is "[FileHist]", through the recent-file list.
#include <cstdint>
#include <string>

#include "uilang/zdialogbox.h"

class ZDialogRunner;
class ZFileAssocDesktop;
class ZNotifyTarget;
class ZPlatform;
class ZRecentFileList;

// Control identifiers of the form.
enum ZOptionsControl : uint16_t {
    kOptSetAssociation = 101,
    kOptClearRecent = 102,
};

// The report identifier the dialog runs under.
constexpr uint16_t kOptionsReportId = 11;

class ZOptionsDialog : public ZDialogBox {
public:
    // `recentFiles` is the main window's list (nullptr: Clear does nothing and says nothing).
    // `desktop` receives the association (nullptr: the running system's desktop). Message boxes
    // go through `platform`. All must outlive the dialog.
    ZOptionsDialog(ZPlatform& platform, ZRecentFileList* recentFiles, ZFileAssocDesktop* desktop = nullptr);

    // The form text in a language (1 Japanese, 2 English); UTF-8.
    static std::string FormText(int language);
    // The description of the chart file type in a language.
    static std::string FileTypeDescription(int language);

    // Reads the form in the interface language.
    void BuildForm() override;

protected:
    void OnControlNotify(uint16_t id, int code) override;

private:
    void SetAssociation();
    void ClearRecentFiles();

    ZPlatform& platform_;
    ZRecentFileList* recentFiles_;
    ZFileAssocDesktop* desktop_;
};

// Runs the options dialog modally with `owner` (the main window) as its owner and report
// identifier 11; answers the result it closed with (1 OK, 2 when closed otherwise). Everything the
// dialog does happens while it is open: the caller has nothing to apply afterwards.
int RunOptionsDialog(ZDialogRunner& runner, ZPlatform& platform, ZRecentFileList* recentFiles,
                     ZNotifyTarget* owner = nullptr, ZFileAssocDesktop* desktop = nullptr);
