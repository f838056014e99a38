#pragma once
// ZMyWin: the main window's logic. It owns the one open chart with its view, colour table and
// palette, the menu and toolbar models, and it is where every command arrives: RunCommand
// performs a command, RouteMenuCommand is the path of menu choices and main-toolbar clicks,
// OnKey maps key chords, OnChildNotify takes the reports of the children, UpdateCommandStates
// sets the enabled and checked states. Everything runs on plain state; the platform window is
// reached through ZMyWinHost, so the rules are tested without a display.
//
// It is one class: the menu bar model, the status text, Exit/Version, the progress display of
// long operations and the file given from outside are its own; the command table
// (zcommandtable.h) holds what each command does and when it is available.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/zcommandids.h"
#include "app/zcommandtable.h"
#include "app/zdocumentcontroller.h"
#include "app/zmywinhost.h"
#include "app/zrecovery.h"
#include "dialogs/zrecentfiles.h"
#include "document/zchart.h"
#include "document/zchartfile.h"
#include "lib/zarray.h"
#include "lib/zdib.h"
#include "lib/zdocumentlock.h"
#include "lib/znotify.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zcurcolwin.h"
#include "view/zcurrentcolour.h"
#include "palette/zpalette.h"
#include "view/zpalettewindow.h"
#include "print/zprintpreview.h"
#include "print/zprintsth.h"
#include "uilang/zmenu.h"
#include "uilang/ztoolbar.h"
#include "view/zcolourtableops.h"
#include "document/zthreadtally.h"
#include "view/zchartview.h"

class ZMyWin : public ZNotifyTarget, private ZColourTableListener {
public:
    explicit ZMyWin(ZMyWinHost& host);
    ~ZMyWin() override;

    // Builds the models and the state of a new window (the construction steps that are not
    // platform widgets), reporting splash progress. False when the system picture data cannot be
    // read; the error has then been shown and the program is to end.
    bool Create(const std::string& dataFile);
    // Reads the menu, toolbar and pop-up descriptions into their models (once). The platform
    // window calls it before it builds its widgets over the models; Create calls it otherwise.
    void BuildModels();

    // --- entry points ------------------------------------------------------------------------
    void RunCommand(uint16_t id);
    void RouteMenuCommand(uint16_t id);
    // A key chord that reached the window: key is an upper-case letter, kKeyBackspace or kKeyF4;
    // modifiers are ZModifier bits. True when the chord was mapped.
    bool OnKey(int key, uint8_t modifiers);
    void OnChildNotify(uint16_t control, uint16_t code) override;
    void PumpEvents() override { host_.PumpEvents(); }
    void UpdateCommandStates(bool editable, bool printAllowed, bool closeAllowed, bool keepTools);
    // Loads a chart given from outside (command line, dropped): no prompt, no dialog.
    bool OpenFile(const std::string& path);
    // The save-changes prompt (the document controller's); true when the user cancelled.
    bool QueryClose();
    // A file given from outside (command line, dropped on the window) and a save to a named file.
    bool LoadDocument(const std::string& path);
    bool SaveDocument(const std::string& path);
    // The files of a set dropped on the window: the first one is loaded.
    void FilesDropped(const std::vector<std::string>& paths);

    // A row of one of the option lists was chosen (221, 222, 223).
    void ChooseListRow(uint16_t control, int row);
    // The user switched the main tab window to page 1, 2 or 3.
    void ChangeTab(int page) { SwitchPage(page); }
    // The window became the active one: Paste follows the clipboard.
    void WindowActivated() { RefreshPasteState(); }
    // The comment editor's text changed (its own modified flag).
    void CommentChanged();

    static constexpr int kKeyBackspace = 8;
    static constexpr int kKeyF4 = 0x73;

    // --- the parts ---------------------------------------------------------------------------
    ZMyWinHost& Host() { return host_; }
    const ZCommandTable& Commands() const { return commands_; }
    // The chart state the command rules are judged against.
    ZCommandState CommandState() const;
    ZMenu& Menu() { return menu_; }
    const ZMenu& Menu() const { return menu_; }
    ZChart& Chart() { return chart_; }
    ZChartView& View() { return view_; }
    ZMarkTable& Marks() { return marks_; }
    ZColourList& Colours() { return colours_; }
    ZPaletteWindow& PaletteWindow() { return palWin_; }
    const ZPalette& Palette() const { return palWin_.Palette(); }
    ZCurColWin& CurrentColourWindow() { return curColWin_; }
    ZCurrentColour& Current() { return current_; }
    ZColourTableOps& ColourTable() { return ops_; }
    ZRecentFileList& RecentFiles() { return recentFiles_; }
    int PaletteId() const { return paletteId_; }
    const ZDIB& Textures() const { return textures_; }
    ZToolBar& MainToolBar() { return mainBar_; }
    ZToolBar& StitchTools() { return stitchTools_; }
    ZToolBar& BackStitchTools() { return backTools_; }
    ZToolBar& StitchKindBar() { return kindBar_; }
    ZMenu& ViewPopups() { return viewPopups_; }
    ZMenu& ColourPopup() { return colourPopup_; }

    // --- state (read by the window and the tests) --------------------------------------------
    const std::string& StatusText() const { return statusText_; }
    void SetStatusText(const std::string& text);
    void SetAboutText(std::string text) { aboutText_ = std::move(text); }
    const std::string& AboutText() const { return aboutText_; }
    bool EditingOff() const { return editingOff_; }
    bool ChartPresent() const { return chartPresent_; }
    int Magnification() const { return magnification_; }
    bool RealViewOn() const { return realView_; }
    bool RealBeads() const { return realBeads_; }
    int CurrentStitchTool() const { return stitchTool_; }
    int CurrentBackStitchTool() const { return backTool_; }
    int StitchKind() const { return stitchKind_; }
    int OtherStitchRow() const { return otherStitchRow_; }
    int ActiveTab() const { return activeTab_; }
    int OptionPage() const { return optionPage_; }
    int BackStitchOptionPage() const { return backOptionPage_; }
    int PalettePaneWidth() const { return paneWidth_; }
    int CommentPaneHeight() const { return commentHeight_; }
    bool PaletteFolded() const { return paneFolded_; }
    std::string WindowTitle() const;
    // The brush list rows and the Other Stitch list rows (labels; direction glyphs are drawn by
    // the window from OtherStitchGlyph).
    static const char* const kBrushRows[19];
    static const char* OtherStitchLabel(int row);  // row 1..20
    static uint16_t OtherStitchGlyph(int row);     // 0 when the row has none

    // Pane changes reported by the window (splitter drags give the wanted size).
    void DragPalettePane(int width);
    void DragCommentPane(int height);
    void ToggleFold();

    // The mouse button goes down in the chart view: a drawing tool first makes sure the current
    // colour is in the colour table (its addition joins the drawing's undo step).
    void BeforeChartMouseDown();
    // The button came up after the view handled the release: a thread added at the press for a
    // drawing that recorded nothing is taken out again, without an undo or redo step.
    void AfterChartMouseUp();
    // A right click in the chart view at a window point: the pop-up menu of ViewPopups() to show,
    // with its items' states set, or 0 for none.
    uint16_t ChartPopupMenu(int32_t wx, int32_t wy);
    // The item chosen in a chart view pop-up menu (0 when none was).
    void ChartPopupChosen(uint16_t menuNumber, uint16_t id);
    // The text of the palette search field changed.
    void SearchTextChanged(const std::string& text);
    // A colour-list pop-up command (701..706) was chosen.
    void ColourListCommand(uint16_t id);
    const std::string& ColourTotalText() const { return colourTotalText_; }
    // The "Skeins" column of a thread (skeins to buy, or beads) after the last recount.
    std::string SkeinTextOf(ZColour colour) const;
    const ZChartThreadUse& ThreadUse() const { return threadUse_; }

    // --- printing (command 109) --------------------------------------------------------------
    // The preview window closed (report 209): the finished picture is freed, the preview's mesh
    // size, page options word and Separate Table state go into the chart settings record, and
    // 109 is enabled again.
    void PreviewClosed(const ZPreviewChartSettings& settings);
    bool PreviewOpen() const { return previewOpen_; }
    ZChartPrintout& PrintComposer() { return *printComposer_; }
    // What the composer reads beside the chart while a preview is open.
    const ZPrintExtras& PrintExtras() const { return *printExtras_; }
    const ZDIB& FinishedPicture() const { return finishedPicture_; }

    // --- crash recovery and the chart lock (zmywin_recovery.cpp) -----------------------------
    // Minutes between recovery copies of a modified chart ("[Default]" "RecoveryMinutes",
    // default 2; 0 turns them off).
    int RecoveryMinutes() const;
    // The recovery timer: writes the copy of a modified chart, quietly (no wait cursor, no undo
    // step, the modified flag and title stay); removes the copy when nothing is left to lose.
    void RecoveryTick();
    // At start: offers the newest chart that an instance left behind when it ended without
    // saving. True when a chart was restored.
    bool OfferRecovery();
    ZRecoveryStore& Recovery();
    // Whether this window holds the lock file of its chart.
    bool HoldsChartLock() const { return chartLock_ && chartLock_->Held(); }

private:
    class ViewTarget;
    class PaletteTarget;
    class ClipboardAdapter;
    class ImportAdapter;
    class DocumentSeam;
    // The seam the document controller reaches the chart through (zmywin_document.cpp).
    std::unique_ptr<ZDocumentSeam> MakeDocumentSeam();

    void ReadStartSettings();
    void BuildCommandTable();
    // Sets the enabled state of the command's menu items and buttons from its enable rule.
    void RefreshEnabled(uint16_t id);
    // Sets the checked marks of the command's menu items and buttons from its check rule.
    void RefreshChecks(uint16_t id);
    // A recent-file entry of the File menu (22061..22065) was chosen.
    void OpenRecentFile(uint16_t id);
    // Progress reports of long operations (ctl::kProgress): the status bar's progress display.
    void ShowProgress(uint16_t percent);
    void ApplyMagnificationCommand(uint16_t id, bool store);
    void ApplyViewScale();
    void ToggleMesh(uint16_t id);
    void ToggleRealView();
    void ToggleCentreMark();
    void ToggleCountFromCentre();
    void SelectTool(uint16_t id);
    void SwitchPage(int page);
    void RefreshUndoStates();
    void RefreshPasteState();
    void SelectionChanged(bool exists, bool areaSelection);
    void UpdateTitle();
    void ApplyStitchKind();
    void ApplyOtherStitch();
    void RecountStitches();
    void UpdateThreadUse();
    void SetCurrentFromPicked(ZColour colour);
    void PaletteNotify(uint16_t code);
    void ColourTableUndoRecorded() override { RefreshUndoStates(); }
    void ColourTableRecounted(const ZStitchCount& count) override;
    void ColourTableCurrentColourChanged() override { current_.FromColourList(); }

    // Commands with their own flow.
    void CommandNew();
    void CommandOpen();
    // Command 108: the open dialog without the save-changes prompt; the chosen chart opens in a
    // new process of the program.
    void CommandOpenInNewWindow();
    // Starts a new instance with the chart; false when it could not be started.
    bool OpenInNewWindow(const std::string& path);
    bool CommandSave();
    bool CommandSaveAs();
    void CommandClose();
    void CommandClearAll();
    void CommandReadMe();
    void CommandChartInfo();
    void CommandSheetColour();
    void AfterUndoRedo();
    void RecolourSelectedLines();
    void CommandImport();
    void CommandExport();
    void CommandPreview();
    // What the composer needs beside the chart, worked out from the open chart and the thread data.
    void FillPrintExtras();
    bool MakeFinishedPicture();
    void CopyOrCut(bool cut);
    void CommandPaste();
    // Pasted pixels take this chart's threads (notification 454).
    void FitPastedArea();
    // Crop changed the picture's size.
    void AfterPictureResized();
    void SelectLineColour();
    bool LoadChartFile(const std::string& path);
    bool SaveChartFile(const std::string& path);
    // OXS files (zmywin_oxs.cpp): opened as a new, unnamed, modified chart; written on request.
    bool OpenOxsFile(const std::string& path);
    bool SaveOxsFile(const std::string& path);
    // The chart after a load or an OXS opening takes its place in the windows.
    void ShowLoadedChart();
    // The new chart dialog; on OK the chart information and empty planes are made.
    bool RunNewChartDialog(int& paletteId);
    // A new or loaded chart takes its place: colour table, shapes, palette, view, comment.
    void PrepareNewChart(int paletteId);
    void SelectPalette(int paletteId);
    bool LoadPaletteWindow(int paletteId);
    // Back to the no-chart state.
    void CloseChartState();

    ZMyWinHost& host_;
    ZMenu menu_;
    ZCommandTable commands_;
    std::unique_ptr<ZDocumentSeam> documentSeam_;
    ZDocumentController documents_;
    std::string statusText_;
    std::string aboutText_;
    ZChart chart_;
    ZChartView view_;
    // The chart's thread table, named for the many lines that use it.
    ZMarkTable& marks_ = chart_.Threads().Slots();
    ZColourList& colours_ = chart_.Threads().List();
    ZPaletteWindow palWin_;
    int paletteId_ = 1;
    ZCurColWin curColWin_;
    ZColourTableOps ops_;
    ZCurrentColour current_;
    std::string colourTotalText_;
    ZChartThreadUse threadUse_;
    std::map<ZColour, std::string> skeinTexts_;
    ZLArray<ZColTableItem> candidates_;
    ZDIB textures_;
    std::string dataFile_;

    ZMenu viewPopups_;
    ZMenu colourPopup_;
    ZToolBar mainBar_;
    ZToolBar stitchTools_;
    ZToolBar backTools_;
    ZToolBar kindBar_;
    std::unique_ptr<ViewTarget> viewTarget_;

    bool editingOff_ = true;
    bool chartPresent_ = false;
    // The step of the thread the last press added to the table; null when it added none.
    const ZHistoryStep* pendingAddition_ = nullptr;
    int magnification_ = 4;
    uint16_t magCommand_ = 803;
    bool realView_ = false;
    bool savedMesh_ = true;
    bool savedCentreMark_ = false;
    bool realBeads_ = false;
    bool centreMark_ = false;
    int stitchTool_ = cmd::kToolPencil;
    int backTool_ = cmd::kToolVLine;
    int stitchKind_ = cmd::kKindFull;
    int otherStitchRow_ = 1;
    int brushRow_ = 0;
    bool stamp_ = true;
    int activeTab_ = 1;
    int optionPage_ = 1;
    int backOptionPage_ = 1;
    int paneWidth_ = 215;
    int paneLastWidth_ = 215;
    bool paneFolded_ = false;
    int commentHeight_ = 200;
    bool paletteEnlarged_ = false;
    bool modelsBuilt_ = false;
    std::unique_ptr<ZNotifyTarget> paletteTarget_;
    std::unique_ptr<ZViewClipboard> clipboard_;
    ZRecentFileList recentFiles_;
    bool dithering_ = false;
    std::function<void(ZChart&)> rebuildColourIndexes_;
    std::unique_ptr<ZChartPrintout> printComposer_ = std::make_unique<ZChartPrintout>();
    std::unique_ptr<ZPrintExtras> printExtras_ = std::make_unique<ZPrintExtras>();
    ZDIB finishedPicture_;
    bool previewOpen_ = false;
    bool printAllowed_ = false;
    bool closeAllowed_ = false;

    // Crash recovery and the chart lock (zmywin_recovery.cpp).
    // Before a chart is opened: takes its lock into pendingLock_, asking when another instance
    // holds it. False when the user cancelled; readOnly when the user chose to only look.
    bool LockChartForOpen(const std::string& path, bool& readOnly);
    // The loaded chart keeps the lock taken for it; a failed load drops it.
    void KeepPendingLock(bool loaded);
    // The chart in memory is gone (closed, replaced, saved, the program ends): its copy and lock go.
    void ForgetRecoveryCopy();
    void ReleaseChartLock();
    // Save As gave the chart a new file: the lock follows it.
    void LockSavedChart(const std::string& path);
    std::unique_ptr<ZRecoveryStore> recovery_;
    std::unique_ptr<ZDocumentLock> chartLock_;
    std::unique_ptr<ZDocumentLock> pendingLock_;
    bool restoring_ = false;
    bool keepCurrentLock_ = false;
};
