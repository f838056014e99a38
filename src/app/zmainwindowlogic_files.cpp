// The main window's chart files: reading and writing the chart, the new chart and the closed state
// (the document controller decides when, zmainwindowlogic_document.cpp), and the file given from outside.
#include <filesystem>

#include "app/zmainwindowlogic.h"
#include "app/znewinstance.h"
#include "app/zstartup.h"
#include "dialogs/zchartsettingsdialog.h"
#include "dialogs/zexport.h"
#include "import/zimport.h"
#include "document/zcell.h"
#include "document/zchartfile.h"
#include "document/zchartfile_dialog.h"
#include "document/zchartfile_messages.h"
#include "lib/zdocpack.h"
#include "document/zoxsfile.h"
#include "document/zoxsmessages.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"
#include "palette/zpaletteload.h"
#include "palette/zpalettelast.h"

namespace {

// The folder part of a path, ending with "/" (settings keep folders that way).
std::string FolderOf(const std::string& path) {
    // A bare file name has an empty parent, so "a.sth" gives "" rather than "/", while
    // "C:/x/a.sth" gives "C:/x/".
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string() : parent.string() + "/";
}

}  // namespace

// ---- New ---------------------------------------------------------------------------------------

bool ZMainWindowLogic::RunNewChartDialog(int& paletteId) {
    // The id starts as the window's current palette and comes back as the dialog's choice;
    // colourCount is written by the dialog but not used afterwards.
    paletteId = paletteId_;
    int colourCount = 0;
    return NewChartDialog(host_.Dialogs(), chart_, false, 0, 0, colourCount, paletteId);
}

void ZMainWindowLogic::PrepareNewChart(int paletteId) {
    // The old chart's recovery copy and lock are dropped before the chart is cleared and unnamed.
    // The empty file name leaves the new chart without a path.
    ForgetRecoveryCopy();
    ReleaseChartLock();
    chart_.ClearThreadsAndShapes();
    chart_.SetReadOnly(false);
    chart_.SetFileName("");
    chart_.ClearModified();
    SelectPalette(paletteId);
    // A bead chart starts with the layout and the real-beads view the dialog chose.
    realBeads_ = chart_.Info().settings.RealBeads();
    view_.SetBeadTextures(realBeads_);
    view_.SetBeadOffset(chart_.Info().settings.beadOffsetMode, chart_.Info().settings.beadOffsetParity);
    view_.SetBackgroundColour(chart_.ClothColour());
    view_.PictureChanged();
    view_.SetScroll(0, 0);
    host_.SetCommentText(ZStrToUtf8(ZStr(chart_.Comment()), chart_.TextCodePage()));
    // This is reset after the editor text is set, so the fresh comment does not count as a user
    // change.
    chart_.SetCommentModified(false);
}

void ZMainWindowLogic::SelectPalette(int paletteId) {
    // The palette is reloaded unless it is the same id and already holds colours; an empty
    // palette, for example after a failed load, is always loaded again.
    if (paletteId == paletteId_ && !palWin_.Palette().IsEmpty()) return;
    LoadPaletteWindow(paletteId);
}

bool ZMainWindowLogic::LoadPaletteWindow(int paletteId) {
    // On a failed load paletteId_ keeps its old value and false returns. A message appears only
    // when PaletteLoadMessage gives non-empty text.
    const ZPaletteLoadStatus status = palWin_.Load(paletteId, dataFile_, &candidates_);
    if (status != kPaletteLoadOk) {
        if (const std::string message = PaletteLoadMessage(status); !message.empty()) {
            host_.ShowMessage(message, PaletteLoadCaption(), kMsgOk | kMsgFlagError);
        }
        return false;
    }
    paletteId_ = paletteId;
    // The colour chosen last with this palette comes back.
    std::string code;
    ReadSetting("[Default]", LastColourKey(paletteId_), "", code);
    // If no colour was stored for this palette, or the stored code is no longer found, an empty
    // search is run instead. current_ then follows whatever the palette window selected.
    if (code.empty() || !palWin_.SelectByCode(code, true)) palWin_.Search("");
    current_.FromPalette();
    return true;
}

// ---- Open --------------------------------------------------------------------------------------

bool ZMainWindowLogic::OpenFile(const std::string& path) { return LoadChartFile(path); }

bool ZMainWindowLogic::LoadDocument(const std::string& path) {
    // A chart dropped on the window while this one has unsaved changes goes to a new window, so
    // the changes are not lost; when no new window can be started, the save-changes prompt runs.
    if (NeedsSaveChangesPrompt(chart_) && (OpenInNewWindow(path) || QueryClose())) return true;
    LoadChartFile(path);
    return true;
}

void ZMainWindowLogic::CommandOpenInNewWindow() {
    std::string path;
    // A cancelled file dialog ends the command silently. The failure message is Japanese or
    // English, depending on the language setting.
    if (!host_.AskOpenFileName(StoredDocumentFolder("STH_LastLoadedDir"), kChartOpenFilter, path)) return;
    if (!OpenInNewWindow(path)) {
        const int language = GetLanguage();
        host_.ShowMessage(language == kLangJapanese ? "新しいウィンドウを開けませんでした。" : "A new window could not be opened.",
                          ChartOpenCaption(language), kMsgOk | kMsgFlagError);
    }
}

bool ZMainWindowLogic::OpenInNewWindow(const std::string& path) {
    const std::vector<std::string> arguments = NewInstanceArguments(path, GetLanguage());
    // An empty argument list means no instance can be described, and StartNewInstance is then not
    // called.
    return !arguments.empty() && host_.StartNewInstance(arguments);
}

bool ZMainWindowLogic::LoadChartFile(const std::string& path) {
    // OXS files go their own way: by name, or by content when a file of another name is XML.
    if (HasOxsExtension(path) ||
        (LooksLikeXmlFile(path) && !ZDocPack::Check(path, kChartAppMagic, kChartAppValue) &&
         !ZDocPack::Check(path, kChartAppMagicOld, kChartAppValue)))
        return OpenOxsFile(path);
    bool lockedReadOnly = false;
    // Cancelling at the lock question returns before any setting is written or the chart is
    // touched.
    if (!LockChartForOpen(path, lockedReadOnly)) return false;
    // While OfferRecovery restores a copy, the copy's folder must not become the last-loaded
    // folder or a recent file.
    if (!restoring_) WriteSetting("[Default]", "STH_LastLoadedDir", FolderOf(path));
    const int language = GetLanguage();
    ZChartLoadOptions options;
    options.paletteDataFile = dataFile_;
    // The option is set only when a rebuild function exists.
    if (rebuildColourIndexes_) options.rebuildColourIndexes = rebuildColourIndexes_;
    host_.SetWaitCursor(true);
    const ZChartLoadResult result = LoadChart(chart_, path, options);
    host_.SetWaitCursor(false);

    // This runs before any outcome is checked, so every result either moves the pending lock to
    // chartLock_ or drops it.
    KeepPendingLock(result.Ok());
    // These two statuses return after the message without CloseChartState. Every other failure
    // below also resets the window to the no-chart state.
    if (result.status == kChartFileNotFound || result.status == kChartNotAChart) {
        host_.ShowMessage(ChartLoadMessage(result, path, language), ChartOpenCaption(language), kMsgOk | kMsgFlagError);
        return false;
    }
    if (!result.Ok()) {
        // A missing settings record gets its own message before the general load message.
        if (result.settingsRecordMissing) {
            host_.ShowMessage(SettingsRecordMissingMessage(language), ChartOpenCaption(language), kMsgOk | kMsgFlagError);
        }
        host_.ShowMessage(ChartLoadMessage(result, path, language), ChartOpenCaption(language), kMsgOk | kMsgFlagError);
        CloseChartState();
        return false;
    }

    SelectPalette(result.paletteId);
    realBeads_ = result.realBeads;
    view_.SetBeadTextures(realBeads_);
    ShowLoadedChart();
    chart_.ClearModified();
    ForgetRecoveryCopy();
    // When the user chose only to look at a chart open elsewhere, it becomes read-only. Editing is
    // also switched off below, whatever result.editable says.
    if (lockedReadOnly) chart_.SetReadOnly(true);
    UpdateTitle();
    UpdateCommandStates(result.editable && !lockedReadOnly, true, true, true);
    if (!restoring_) recentFiles_.Add(path);
    return true;
}

// This is shared with OpenOxsFile. It refreshes the view and the comment editor but leaves the
// comment's modified flag alone.
void ZMainWindowLogic::ShowLoadedChart() {
    view_.SetBeadOffset(chart_.Info().settings.beadOffsetMode, chart_.Info().settings.beadOffsetParity);
    view_.SetBackgroundColour(chart_.ClothColour());
    view_.PictureChanged();
    view_.SetScroll(0, 0);
    host_.SetCommentText(ZStrToUtf8(ZStr(chart_.Comment()), chart_.TextCodePage()));
}

// ---- Save, Save As -----------------------------------------------------------------------------

bool ZMainWindowLogic::SaveDocument(const std::string& path) {
    // The result of SaveChartFile is not passed on, because any failure has already been shown to
    // the user there.
    SaveChartFile(path);
    return true;
}

bool ZMainWindowLogic::SaveChartFile(const std::string& path) {
    // A read-only chart is never written; false returns without a message.
    if (chart_.ReadOnly()) return false;
    // The comment as typed goes into the chart first; an untouched comment keeps its stored bytes.
    const std::string typed = host_.CommentText();
    // The typed text replaces the stored bytes only when it differs from their decoded form, so an
    // unedited comment is not re-encoded.
    if (typed != ZStrToUtf8(ZStr(chart_.Comment()), chart_.TextCodePage())) chart_.Comment() = ZStrFromUtf8(typed).Bytes();
    WriteSetting("[Default]", "STH_LastSavedDir", FolderOf(path));
    // The recount comes first because the stitch total in the options is read from
    // ops_.LastCount().
    RecountStitches();
    ZChartSaveOptions options;
    options.totalStitchCount = ops_.LastCount().total;
    options.beadOffsetParity = uint8_t(view_.BeadOffsetParity());
    host_.SetWaitCursor(true);
    const ZChartSaveResult result = SaveChart(chart_, path, options);
    host_.SetWaitCursor(false);
    if (!result.Ok()) {
        // A save that did not happen must not look like one: the user keeps the chart open and
        // is told, so it can go somewhere else.
        const int language = GetLanguage();
        host_.ShowMessage(ChartSaveFailedMessage(result.packagePath, result.error, language),
                          ChartSaveFailedCaption(language), kMsgOk | kMsgFlagError);
        return false;
    }
    // The modified flags and the recovery copy are cleared only after a successful write. The
    // recent list takes result.packagePath, the path the save reports.
    view_.SetModified(false);
    chart_.ClearModified();
    ForgetRecoveryCopy();
    SetStatusText(ChartSavedStatusText(GetLanguage()));
    recentFiles_.Add(result.packagePath);
    return true;
}

// ---- Close -------------------------------------------------------------------------------------

void ZMainWindowLogic::CloseChartState() {
    // The recovery copy and the lock go first. The chart is then reset to empty information at
    // kCellUnit, 0 by 0, and left unnamed and unmodified. Every command state is off except
    // keepTools.
    ForgetRecoveryCopy();
    ReleaseChartLock();
    chart_.CloseChart();
    chart_.NewChartInfo(kCellUnit, 0, 0);
    chart_.ClearThreadsAndShapes();
    view_.PictureChanged();
    host_.SetCommentText({});
    chart_.SetFileName("");
    chart_.ClearModified();
    UpdateTitle();
    UpdateCommandStates(false, false, false, true);
}

// ---- Import, Export ----------------------------------------------------------------------------

// The import command's windows are the main window's; the new chart it makes is taken like New.
class ZMainWindowLogic::ImportAdapter : public ZImportHost {
public:
    // The window's host is kept alongside the window so the forwarding calls can reach it
    // directly.
    explicit ImportAdapter(ZMainWindowLogic& window) : window_(window), host_(window.host_) {}
    int ShowMessage(const std::string& text, const std::string& caption, int kind) override {
        return host_.ShowMessage(text, caption, kind);
    }
    bool AskPictureFile(const std::string& title, const std::string& folder, const std::string& filter,
                        int& filterIndex, std::string& path) override {
        return host_.AskOpenPictureFile(title, folder, filter, filterIndex, path);
    }
    ZDialogRunner& Dialogs() override { return host_.ImportDialogs(); }
    void SetWaitCursor(bool on) override { host_.SetWaitCursor(on); }
    bool PreviewCandidates(int paletteId, ZColourItems& candidates, ZColourItems& threads) override {
        ZPalette palette;
        // The palette is loaded into a local object, leaving the window's palette window
        // untouched. On failure false returns, and threads is not written.
        if (LoadPalette(paletteId, window_.dataFile_, &palette, &candidates) != kPaletteLoadOk) return false;
        threads = PaletteThreadColours(candidates, palette);
        return true;
    }
    void SetProgress(const std::string& text, int percent) override { host_.SetProgress(text, percent); }
    void PumpEvents() override { host_.PumpEvents(); }
    ZNotifyTarget* ProgressTarget() override { return &window_; }
    // A chart made by import is prepared the same way New prepares one.
    void ImportChartMade(int paletteId) override { window_.PrepareNewChart(paletteId); }
    void ImportChartConverted() override {
        // The converted picture marks the view modified and redraws it fully. The command states
        // are set as after New.
        window_.view_.SetModified(true);
        window_.view_.InvalidateAll();
        window_.UpdateTitle();
        window_.UpdateCommandStates(true, true, true, false);
    }

private:
    ZMainWindowLogic& window_;
    ZMainWindowHost& host_;
};

void ZMainWindowLogic::CommandImport() {
    // A cancelled save-changes prompt skips the import.
    if (QueryClose()) return;
    ImportAdapter adapter(*this);
    const ZImportThreadChoice threads{palWin_.Palette(), candidates_, dithering_};
    int paletteId = paletteId_;
    const ZImportResult result = ImportPictureCommand(adapter, chart_, ops_, threads, paletteId);
    // When the import leaves no chart, the window returns to the no-chart state.
    if (result == kImportNoChart) CloseChartState();
    // The import dialog shows and keeps the dithering switch too.
    dithering_ = ReadSettingSwitch("[Default]", "Dithering");
    menu_.Check(cmd::kDithering, dithering_);
}

void ZMainWindowLogic::CommandExport() {
    // Export needs an open chart with editing on; otherwise the command does nothing.
    if (!chartPresent_ || editingOff_) return;
    ExportCommand(host_.ExportHost(), chart_, view_);
}
