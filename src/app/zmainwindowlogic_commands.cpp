// The main window's command dispatcher, tool selector, state refresh and the commands whose whole
// action is local: magnification, view toggles, Clear All, Read me.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/zabout.h"
#include "app/zmainwindowlogic.h"

#include <utility>
#include "dialogs/zchartinfotext.h"
#include "dialogs/zchartsize.h"
#include "dialogs/zchartsettingsdialog.h"
#include "dialogs/zoptionsdialog.h"
#include "dialogs/zclothcolourdialog.h"
#include "dialogs/zthreadcolourdialog.h"
#include "dialogs/zlinepatterndialog.h"
#include "dialogs/zmarkdialog.h"
#include "lib/zstrunicode.h"
#include "palette/zcloth.h"
#include "palette/zpaletteinfo.h"
#include "lib/zundo_names.h"
#include "edit/zpastefit.h"
#include "document/zshapehit.h"
#include "app/zstartup.h"
#include "document/zcell.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "palette/zpalettelast.h"

namespace {

constexpr int kMagnificationSteps[] = {1, 2, 4, 6, 8, 10, 14};

// Pairs a tool command id with the view's tool constant and the page of the option tab that
// belongs to it. SelectTool switches to that page only when it differs from the page already
// shown.
struct ToolChoice {
    uint16_t id;
    int32_t tool;
    int optionPage;
};
// The only tools SelectTool accepts; an id not listed here leaves the tool unchanged.
// BuildCommandTable also registers one command per entry. Some ids map to differently named tools,
// e.g. kToolSelect to kToolRangeSelect and kToolVLine to kToolBackStitchLine.
constexpr ToolChoice kToolChoices[] = {
    {cmd::kToolSelect, kToolRangeSelect, 1}, {cmd::kToolPencil, kToolPencil, 4},
    {cmd::kToolLine, kToolLine, 2},          {cmd::kToolBoxFill, kToolBoxFill, 1},
    {cmd::kToolBrush, kToolBrush, 3},        {cmd::kToolEraser, kToolEraser, 3},
    {cmd::kToolFill, kToolFloodFill, 1},     {cmd::kToolFrame, kToolFrame, 2},
    {cmd::kToolEllipseFill, kToolEllipseFill, 1}, {cmd::kToolEllipse, kToolEllipse, 2},
    {cmd::kToolPick, kToolPick, 1},          {cmd::kToolDrag, kToolDrag, 1},
    {cmd::kToolLineSelect, kToolLineSelect, 1}, {cmd::kToolVLine, kToolBackStitchLine, 2},
};

// Linear search that returns the first entry with the id, or nullptr when the id is not a tool
// command.
const ToolChoice* FindToolChoice(uint16_t id) {
    for (const ToolChoice& choice : kToolChoices) {
        if (choice.id == id) return &choice;
    }
    return nullptr;
}

}  // namespace

// Every command of the menus, the toolbars, the key chords and the pop-up menus: what it does,
// when its items are enabled, when it may run, and what it shows checked.
void ZMainWindowLogic::BuildCommandTable() {
    using R = ZCommandRule;
    // Each Add takes the id, the rule that enables its items, the rule under which it may run, and
    // the handler that receives the id actually chosen.
    ZCommandTable& t = commands_;
    // File
    t.Add(cmd::kNew, R::kAlways, R::kAlways, [this](uint16_t) { CommandNew(); });
    t.Add(cmd::kOpen, R::kAlways, R::kAlways, [this](uint16_t) { CommandOpen(); });
    t.Add(cmd::kOpenInNewWindow, R::kAlways, R::kAlways, [this](uint16_t) { CommandOpenInNewWindow(); });
    t.Add(cmd::kSave, R::kEditable, R::kEditable, [this](uint16_t) { CommandSave(); });
    t.Add(cmd::kSaveAs, R::kEditable, R::kEditable, [this](uint16_t) { CommandSaveAs(); });
    t.Add(cmd::kClose, R::kChart, R::kChart, [this](uint16_t) { CommandClose(); });
    t.Add(cmd::kImport, R::kAlways, R::kAlways, [this](uint16_t) { CommandImport(); });
    t.Add(cmd::kExport, R::kEditable, R::kEditable, [this](uint16_t) { CommandExport(); });
    t.Add(cmd::kPreview, R::kPrintable, R::kPrintable, [this](uint16_t) { CommandPreview(); });
    // Exit has no command method of its own; closing goes through the host window.
    t.Add(cmd::kExit, R::kAlways, R::kAlways, [this](uint16_t) { host_.CloseWindow(); });
    // The recent-file entries are chosen through RouteMenuCommand, which asks about the chart.
    ZCommand recent;
    recent.first = cmd::kRecentFirst;
    recent.last = cmd::kRecentLast;
    // The handler gets the chosen id, so one entry serves the whole recent-file range.
    recent.handler = [this](uint16_t id) { OpenRecentFile(id); };
    t.Add(std::move(recent));
    // Edit
    for (uint16_t id : {cmd::kUndo, cmd::kRedo}) {
        // Enabled as kLive, so RefreshEnabled leaves Undo and Redo alone. RefreshUndoStates sets
        // their items from the history instead.
        t.Add(id, R::kLive, R::kAlways, [this](uint16_t which) {
            // A floating area is put down first, as its own recorded step, so that Undo takes
            // back what the user sees.
            view_.PutDownFloating();
            // AfterUndoRedo runs only when a step really moved, so a press with nothing to undo
            // changes no display.
            if (which == cmd::kUndo ? view_.UndoOneStep() : view_.RedoOneStep()) AfterUndoRedo();
        });
    }
    for (uint16_t id : {cmd::kCut, cmd::kCopy}) {
        // Cut and Copy are kLive and are enabled by SelectionChanged. Running them still needs an
        // editable chart.
        t.Add(id, R::kLive, R::kEditable, [this](uint16_t which) { CopyOrCut(which == cmd::kCut); });
    }
    for (uint16_t id : {cmd::kPaste, cmd::kPasteLine}) {
        // Both ids share CommandPaste. RefreshPasteState enables them, and the view's pop-up
        // routes kPasteLine through kPaste.
        t.Add(id, R::kLive, R::kEditable, [this](uint16_t) { CommandPaste(); });
    }
    t.Add(cmd::kClearAll, R::kEditable, R::kEditable, [this](uint16_t) { CommandClearAll(); });
    // The chart is marked modified and recounted only when the crop really happened.
    t.Add(cmd::kCrop, R::kLive, R::kEditable, [this](uint16_t) {
        if (view_.CropToSelection()) AfterPictureResized();
    });
    // View
    ZCommand magnification;
    magnification.first = cmd::kMag1;
    magnification.last = cmd::kMag14;
    // The handler passes store=true, so a magnification chosen by the user is also written to the
    // settings.
    magnification.handler = [this](uint16_t id) { ApplyMagnificationCommand(id, true); };
    magnification.checked = [this](uint16_t id) { return id == magCommand_; };
    // Radio makes RefreshChecks use the menu's radio check, and checked compares each id against
    // magCommand_.
    magnification.radio = true;
    t.Add(std::move(magnification));
    // Mesh and Marks have no checked callback, so RefreshChecks ignores them. ToggleMesh reads and
    // sets their checks itself.
    for (uint16_t id : {cmd::kMesh, cmd::kMarks}) t.Add(id, R::kAlways, R::kAlways, [this](uint16_t which) { ToggleMesh(which); });
    t.Add(cmd::kCentreMark, R::kAlways, R::kAlways, [this](uint16_t) { ToggleCentreMark(); }).checked =
        [this](uint16_t) { return centreMark_; };
    // Count from centre also lacks a checked callback; its menu check is set directly in
    // ToggleCountFromCentre.
    t.Add(cmd::kCountFromCentre, R::kAlways, R::kAlways, [this](uint16_t) { ToggleCountFromCentre(); });
    t.Add(cmd::kRealView, R::kAlways, R::kAlways, [this](uint16_t) { ToggleRealView(); }).checked =
        [this](uint16_t) { return realView_; };
    // Format
    for (uint16_t id : {cmd::kFlipVertical, cmd::kFlipHorizontal, cmd::kRotateRight, cmd::kRotate180, cmd::kRotateLeft}) {
        // The view receives the command id itself to tell which flip or rotation to apply. The
        // menu items are enabled through SelectionChanged.
        t.Add(id, R::kLive, R::kEditable, [this](uint16_t which) { view_.TransformSelection(which); });
    }
    // Chart
    t.Add(cmd::kChartInfo, R::kChart, R::kChart, [this](uint16_t) { CommandChartInfo(); });
    t.Add(cmd::kChangeSize, R::kEditable, R::kEditable, [this](uint16_t) {
        // ChangeSizeCommand returns true only when the size changed; only then is the chart marked
        // modified and recounted.
        if (ChangeSizeCommand(host_.Dialogs(), chart_, view_)) AfterPictureResized();
    });
    t.Add(cmd::kSheetColour, R::kEditable, R::kEditable, [this](uint16_t) { CommandSheetColour(); });
    // Tool
    t.Add(cmd::kDithering, R::kAlways, R::kAlways, [this](uint16_t) {
         // The flag flips first, so RefreshChecks reads the new value through the checked
         // callback. It is then stored as "1" or "0".
         dithering_ = !dithering_;
         RefreshChecks(cmd::kDithering);
         WriteSetting("[Default]", "Dithering", dithering_ ? "1" : "0");
     }).checked = [this](uint16_t) { return dithering_; };
    t.Add(cmd::kOptions, R::kAlways, R::kAlways,
          [this](uint16_t) { RunOptionsDialog(host_.Dialogs(), host_, &recentFiles_, this); });
    // Help
    t.Add(cmd::kReadMe, R::kAlways, R::kAlways, [this](uint16_t) { CommandReadMe(); });
    t.Add(cmd::kVersion, R::kAlways, R::kAlways, [this](uint16_t) { host_.ShowAbout(aboutText_); });
    // The tool columns: drawing tools need an editable chart, the hand always works.
    for (const ToolChoice& choice : kToolChoices) {
        // Every tool button may run in any state, but only the hand is enabled for a read-only or
        // absent chart.
        const R rule = choice.id == cmd::kToolDrag ? R::kAlways : R::kEditable;
        t.Add(choice.id, rule, R::kAlways, [this](uint16_t id) { SelectTool(id); });
    }
    t.Add(cmd::kStamp, R::kEditable, R::kAlways, [this](uint16_t) {
        // The stamp button's own toolbar check, already toggled by the click, is the new state.
        // The back-stitch tool is told of it.
        stamp_ = backTools_.IsChecked(cmd::kStamp);
        view_.BackStitchTool().SetStampMode(stamp_);
    });
    // The stitch kind buttons: the kind the pencil and the other drawing tools draw next.
    ZCommand kinds;
    kinds.first = cmd::kKindFull;
    kinds.last = cmd::kKindPetite;
    kinds.handler = [this](uint16_t id) {
        // The command id itself is stored; ApplyStitchKind turns it into a partial stitch kind
        // when it is applied.
        stitchKind_ = id;
        ApplyStitchKind();
    };
    t.Add(std::move(kinds));
    t.Add(cmd::kRecount, R::kAlways, R::kAlways, [this](uint16_t) { RecountStitches(); });
    // The pop-up menu of the selected back stitches
    t.Add(cmd::kLineChangeColour, R::kAlways, R::kEditable, [this](uint16_t) { RecolourSelectedLines(); });
    t.Add(cmd::kLineSelectColour, R::kAlways, R::kAlways, [this](uint16_t) { SelectLineColour(); });
    // The colour list's pop-up menu
    for (uint16_t id : {cmd::kChangeMark, cmd::kChangeColour, cmd::kChangeLinePattern, cmd::kDeleteColour}) {
        // All four colour-list entries go to ColourListCommand, which refuses them while editing
        // is off.
        t.Add(id, R::kAlways, R::kEditable, [this](uint16_t which) { ColourListCommand(which); });
    }
}

ZCommandState ZMainWindowLogic::CommandState() const {
    // A snapshot of the four flags the command rules are judged against. Editable is the inverse
    // of editingOff_.
    ZCommandState state;
    state.chartPresent = chartPresent_;
    state.editable = !editingOff_;
    state.printAllowed = printAllowed_;
    state.previewOpen = previewOpen_;
    return state;
}

// Run is handed the current state, against which the command's run rule is checked.
void ZMainWindowLogic::RunCommand(uint16_t id) { commands_.Run(id, CommandState()); }

// ---- tool selector -----------------------------------------------------------------------------

void ZMainWindowLogic::SelectTool(uint16_t id) {
    const ToolChoice* choice = FindToolChoice(id);
    // Ids outside kToolChoices are ignored with no change to the view or the toolbars.
    if (choice == nullptr) return;
    view_.SelectTool(choice->tool);
    view_.InvalidateAll();
    // Tab 2 routes the choice to the back-stitch toolbar, its stored tool and its option tab. Any
    // other tab uses the stitch toolbar.
    if (activeTab_ == 2) {
        backTool_ = id;
        backTools_.Check(id, true);
        // The page is switched only on a change. For example, Pencil (page 4) after Select (page
        // 1) switches, while Frame after Line (both page 2) does not.
        if (backOptionPage_ != choice->optionPage) {
            backOptionPage_ = choice->optionPage;
            host_.SelectPage(ctl::kBackStitchOptionTab, backOptionPage_);
        }
        // Reapplies the stored other-stitch row, since the view's tool was just replaced.
        ApplyOtherStitch();
    } else {
        stitchTool_ = id;
        stitchTools_.Check(id, true);
        if (optionPage_ != choice->optionPage) {
            optionPage_ = choice->optionPage;
            host_.SelectPage(ctl::kToolOptionTab, optionPage_);
        }
        // Only the pencil re-applies the stitch kind when it is picked. The kind buttons apply it
        // otherwise.
        if (id == cmd::kToolPencil) ApplyStitchKind();
    }
}

void ZMainWindowLogic::ApplyStitchKind() {
    // Only the kind part of the view's draw triple is replaced; its other parts are kept as they
    // are.
    ZValueTriple triple = view_.DrawTriple();
    triple.kind = PartialKindForCommand(stitchKind_);
    view_.SetDrawTriple(triple);
}

void ZMainWindowLogic::ApplyOtherStitch() { view_.ChooseOtherStitch(otherStitchRow_); }

// ---- state refresh -----------------------------------------------------------------------------

void ZMainWindowLogic::UpdateCommandStates(bool editable, bool printAllowed, bool closeAllowed, bool keepTools) {
    chartPresent_ = chart_.ChartPresent();
    // Without a chart, every argument is forced off, whatever the caller asked for.
    if (!chartPresent_) editable = printAllowed = closeAllowed = false;

    ApplyOtherStitch();
    // store=false reapplies the current magnification and its check without writing the setting
    // again.
    ApplyMagnificationCommand(magCommand_, false);
    // The bead offset mode comes from the chart's settings, while the view keeps its own parity.
    view_.SetBeadOffset(chart_.Info().settings.beadOffsetMode, view_.BeadOffsetParity());
    palWin_.SetEnabled(editable);
    host_.EnableChild(ctl::kPalette, editable);
    curColWin_.SetCloth(chart_.ClothColour(), ZStrFromUtf8(chart_.ClothColourName()));

    // These flags must be set before the RefreshEnabled calls below, which read them through
    // CommandState and closeAllowed_.
    printAllowed_ = printAllowed;
    closeAllowed_ = closeAllowed;
    RefreshEnabled(cmd::kChartInfo);
    RefreshEnabled(cmd::kPreview);
    RefreshEnabled(cmd::kClose);

    RecountStitches();
    SwitchPage(1);

    // editingOff_ must change before the loop over kEditable commands below, which judges them
    // through CommandState.
    editingOff_ = !editable;
    // Delete (and the view's own keys) act on the selection once the clicked view has the focus.
    view_.SetKeyboardEditing(editable);
    if (editable) {
        // With keepTools, both toolbars fall back to the hand; otherwise an editable chart starts
        // with the pencil and the vertical back-stitch line.
        stitchTool_ = keepTools ? cmd::kToolDrag : cmd::kToolPencil;
        backTool_ = keepTools ? cmd::kToolDrag : cmd::kToolVLine;
    } else {
        stitchTool_ = cmd::kToolDrag;
        backTool_ = cmd::kToolDrag;
    }
    host_.SetCommentReadOnly(!editable);

    // The commands that need an editable chart follow it (menu items and buttons alike).
    for (const ZCommand& command : commands_.Commands()) {
        // Only commands enabled by kEditable depend on the new editable flag. The kChart and
        // kPrintable ones were refreshed above.
        if (command.enable == ZCommandRule::kEditable) RefreshEnabled(command.first);
    }

    // The current tools take effect (the view's tool, the checked buttons, the option pages).
    stitchTools_.Check(uint16_t(stitchTool_), true);
    backTools_.Check(uint16_t(backTool_), true);
    // SelectTool sets the view's tool and brings up the matching option page for the tab now
    // active.
    SelectTool(uint16_t(stitchTool_));

    // A newly shown chart starts with an empty undo history, whose snapshot is taken from the
    // current planes.
    view_.ClearAndEnableUndo();
    view_.History().UpdateSnapshot();
    RefreshUndoStates();
    // No selection exists yet, so Cut, Copy and the area commands start disabled.
    SelectionChanged(false, true);
    // The first colour row is selected when the table holds any colours.
    if (colours_.Count() > 0) colours_.Select(0);
}

void ZMainWindowLogic::RefreshEnabled(uint16_t id) {
    const ZCommand* command = commands_.Find(id);
    // kLive commands are enabled by their own refresh methods (undo, paste and selection), so this
    // method skips them.
    if (command == nullptr || command->enable == ZCommandRule::kLive) return;
    ZCommandState state = CommandState();
    // Close follows what the last chart change allowed, like printing.
    if (command->first == cmd::kClose) state.chartPresent = state.chartPresent && closeAllowed_;
    // Close uses the chart rule narrowed by closeAllowed_. So a present chart whose last change
    // forbade closing still disables Close.
    const bool on = ZCommandAllowed(command->enable, state);
    // The counter is 32-bit so that a range ending at the largest uint16_t value still terminates.
    for (uint32_t each = command->first; each <= command->last; ++each) {
        // Every id of the range is set alike on the main bar, both tool bars and the menu.
        for (ZToolBar* bar : {&mainBar_, &stitchTools_, &backTools_}) bar->Enable(uint16_t(each), on);
        menu_.Enable(uint16_t(each), on);
    }
}

void ZMainWindowLogic::RefreshChecks(uint16_t id) {
    const ZCommand* command = commands_.Find(id);
    // Commands without a checked callback keep their checks wherever their own handlers put them.
    if (command == nullptr || !command->checked) return;
    // Unchecked items first, so that a radio group's checked button is never released after.
    for (const bool pass : {false, true}) {
        for (uint32_t each = command->first; each <= command->last; ++each) {
            const uint16_t item = uint16_t(each);
            const bool on = command->checked(item);
            if (on != pass) continue;
            if (command->radio) {
                // Radio groups use the menu's radio-check state; other commands use a plain check.
                // The main bar is checked in both cases.
                menu_.SetState(1, kMenuOpRadioCheck, item, on);
            } else {
                menu_.Check(item, on);
            }
            mainBar_.Check(item, on);
        }
    }
}

void ZMainWindowLogic::RefreshUndoStates() {
    const ZChartHistory& history = chart_.History();
    chart_.HistoryMoved();
    // On tab 3, Undo and Redo are disabled whatever the history holds.
    const bool canUndo = history.CanUndo() && activeTab_ != 3;
    const bool canRedo = history.CanRedo() && activeTab_ != 3;
    menu_.Enable(cmd::kUndo, canUndo);
    menu_.Enable(cmd::kRedo, canRedo);
    mainBar_.Enable(cmd::kUndo, canUndo);
    mainBar_.Enable(cmd::kRedo, canRedo);
    // The Undo item's text names the current step's label in the interface language.
    menu_.SetState(1, kMenuOpText, cmd::kUndo, true, UndoMenuText(history.CurrentLabel(), GetLanguage()));
}

void ZMainWindowLogic::RefreshPasteState() {
    // Paste needs both editing on and chart data on the clipboard; either one missing disables it.
    const bool paste = !editingOff_ && host_.ClipboardHasChartFormat();
    menu_.Enable(cmd::kPaste, paste);
    mainBar_.Enable(cmd::kPaste, paste);
}

void ZMainWindowLogic::SelectionChanged(bool exists, bool areaSelection) {
    for (uint16_t id : {cmd::kCut, cmd::kCopy}) {
        menu_.Enable(id, exists);
        mainBar_.Enable(id, exists);
    }
    // A selection of lines changes only Cut and Copy. Crop and the transforms follow area
    // selections alone, and only on the menu.
    if (!areaSelection) return;
    for (uint16_t id : {cmd::kCrop, cmd::kFlipVertical, cmd::kFlipHorizontal, cmd::kRotateRight, cmd::kRotateLeft,
                        cmd::kRotate180}) {
        menu_.Enable(id, exists);
    }
}

// ---- magnification and view toggles ------------------------------------------------------------

void ZMainWindowLogic::ApplyMagnificationCommand(uint16_t id, bool store) {
    // Ids outside the magnification range are ignored before any state changes.
    if (id < cmd::kMag1 || id > cmd::kMag14) return;
    magCommand_ = id;
    RefreshChecks(cmd::kMag1);
    // The id's offset from kMag1 indexes the steps; for example, kMag1+2 gives a magnification of
    // 4.
    magnification_ = kMagnificationSteps[id - cmd::kMag1];
    if (store) WriteSetting("[Default]", "NormalView_Mag", std::to_string(magnification_));
    ApplyViewScale();
}

void ZMainWindowLogic::ApplyViewScale() {
    const ZChartSettings& s = chart_.Info().settings;
    // The view's scale combines the magnification with the chart's horizontal and vertical counts.
    view_.SetMagnification(magnification_, s.horizontalCount, s.verticalCount);
    view_.InvalidateAll();
}

void ZMainWindowLogic::ToggleMesh(uint16_t id) {
    // The new state is the opposite of the current menu check. The menu and the main bar are then
    // set to match.
    const bool on = !menu_.IsChecked(id);
    menu_.Check(id, on);
    mainBar_.Check(id, on);
    if (id == cmd::kMesh) {
        if (realView_) return;  // the mesh stays off in real view; the check is what comes back
        view_.SetShowMesh(on);
    } else {
        view_.SetShowMarks(on);
    }
    view_.InvalidateAll();
}

void ZMainWindowLogic::ToggleCentreMark() {
    // The opposite of the menu check becomes centreMark_, and RefreshChecks then reads it back
    // through the checked callback.
    centreMark_ = !menu_.IsChecked(cmd::kCentreMark);
    RefreshChecks(cmd::kCentreMark);
    // In real view only the flag, the check and the setting change; the view is left as it is.
    if (!realView_) view_.SetShowCentreMark(centreMark_);
    WriteSetting("[Default]", "CenterMark", centreMark_ ? "1" : "0");
    view_.InvalidateAll();
}

void ZMainWindowLogic::ToggleCountFromCentre() {
    // Only the menu shows this check; the setting is stored as "1" or "0".
    const bool fromCentre = !menu_.IsChecked(cmd::kCountFromCentre);
    menu_.Check(cmd::kCountFromCentre, fromCentre);
    view_.SetCountFromCentre(fromCentre);
    WriteSetting("[Default]", "CountFromCenter", fromCentre ? "1" : "0");
}

void ZMainWindowLogic::ToggleRealView() {
    realView_ = !realView_;
    if (realView_) {
        // The checks at the moment real view starts are remembered, so that leaving real view can
        // put them back.
        savedMesh_ = menu_.IsChecked(cmd::kMesh);
        savedCentreMark_ = menu_.IsChecked(cmd::kCentreMark);
        view_.SetShowMesh(savedMesh_);
        view_.SetShowCentreMark(savedCentreMark_);
        view_.SetRealView(true);
    } else {
        view_.SetRealView(false);
        // Leaving real view restores the saved states to the view, the menu and the main bar's
        // mesh button. Any mesh or centre-mark toggles made during real view are discarded.
        view_.SetShowMesh(savedMesh_);
        view_.SetShowCentreMark(savedCentreMark_);
        menu_.Check(cmd::kMesh, savedMesh_);
        mainBar_.Check(cmd::kMesh, savedMesh_);
        menu_.Check(cmd::kCentreMark, savedCentreMark_);
        centreMark_ = savedCentreMark_;
    }
    // The real-view check follows realView_ through its checked callback.
    RefreshChecks(cmd::kRealView);
    view_.InvalidateAll();
}

// ---- local commands ----------------------------------------------------------------------------

void ZMainWindowLogic::CommandClearAll() {
    const bool japanese = GetLanguage() == kLangJapanese;
    // The question is shown in Japanese when that is the interface language and in English
    // otherwise. Only a Yes answer clears the chart.
    const int answer =
        host_.ShowMessage(japanese ? "図案を全て消去してもよろしいですか？" : "Are you sure to clear the entire chart?",
                          japanese ? "図案の消去の確認" : "Confirmation of clearing the entire chart", kMsgYesNo);
    if (answer != kMsgResultYes) return;
    view_.ClearAll();
}

void ZMainWindowLogic::CommandReadMe() {
    // The read-me files lie beside the program, whatever folder the program was started from.
    // They open in a window of the editor's own: a desktop without a program for text files
    // would otherwise show nothing at all.
    const bool japanese = GetLanguage() == kLangJapanese;
    // The path depends on the interface language, so each language opens its own read-me.
    const std::string path = zapp::ReadmePath(GetLanguage());
    // Binary mode passes the file's bytes to the text window unchanged.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    // A file that failed to open, or failed while being read, gives an error message that names
    // the path instead of an empty window.
    if (!file || file.bad()) {
        host_.ShowMessage((japanese ? "はじめにのファイルを開けませんでした。\nファイル名: " : "The read-me file could not be opened.\nFile name: ") + path,
                          japanese ? "はじめに" : "Read me", kMsgOk | kMsgFlagError);
        return;
    }
    host_.ShowTextWindow(japanese ? "はじめに" : "Read me", text.str());
}

void ZMainWindowLogic::SetCurrentFromPicked(ZColour colour) {
    std::string code;
    // A colour found on the palette makes the current colour follow the palette entry, together
    // with its code.
    if (palWin_.SelectByColour(colour, true, &code)) {
        current_.FromPalette();
        return;
    }
    colours_.ThreadCodeOf(colour, code);
    ZLinePattern pattern;
    const int index = marks_.Find(colour, &pattern);
    // Only a mark index above 0 counts as found. Otherwise the current colour gets index 0 and a
    // default line pattern.
    current_.Set(index > 0 ? index : 0, colour, code, index > 0 ? pattern : ZLinePattern{});
}

void ZMainWindowLogic::PaletteNotify(uint16_t code) {
    switch (code) {
        case kPalNotifyEnlarge:
            // Enlarge flips the stored flag and passes it to the host, so repeated notifications
            // alternate.
            paletteEnlarged_ = !paletteEnlarged_;
            host_.SetPaletteEnlarged(paletteEnlarged_);
            return;
        case kPalNotifyCellClicked:
            current_.FromPalette();
            return;
        case kPalNotifyEnsureInTable:
            // The colour joins the table only while editing is on; a read-only chart's table is
            // left alone.
            if (!editingOff_) current_.EnsureInTable(false);
            return;
        default: return;
    }
}

void ZMainWindowLogic::SearchTextChanged(const std::string& text) { current_.Search(text); }

void ZMainWindowLogic::BeforeChartMouseDown() {
    // Cleared at every press, so an addition from an earlier press is never undone by a later
    // release.
    pendingAddition_ = nullptr;
    if (editingOff_ || !chartPresent_) return;
    const int32_t tool = view_.Tool();
    // Tool ids from kToolPencil to kToolEllipse, except the eraser, plus the back-stitch line, are
    // the ones that draw with the current colour. This relies on that ordering of the tool
    // constants.
    const bool draws = (tool >= kToolPencil && tool <= kToolEllipse && tool != kToolEraser) || tool == kToolBackStitchLine;
    if (!draws || !current_.IsSet()) return;
    const ZChartHistory& history = chart_.History();
    // The newest step is noted before EnsureInTable. A different step at the cursor afterwards
    // means adding the colour recorded a step of its own, and that step is remembered.
    const ZHistoryStep* newest = history.At(history.Cursor());
    current_.EnsureInTable(true);
    if (history.At(history.Cursor()) != newest) pendingAddition_ = history.At(history.Cursor());
}

void ZMainWindowLogic::AfterChartMouseUp() {
    // std::exchange both reads and clears the pending step, so one release handles it only once.
    const ZHistoryStep* addition = std::exchange(pendingAddition_, nullptr);
    const ZChartHistory& history = chart_.History();
    // Anything recorded since the press moves the cursor off that step. The press drew something,
    // so the added thread stays.
    if (addition == nullptr || history.At(history.Cursor()) != addition) return;
    // The press drew nothing (a click beside the chart, a line of no length): the thread added for
    // it goes again. Left in the table, its step would wait to join whatever is recorded next.
    if (!view_.UndoOneStep()) return;
    // The undone addition is dropped from the redo side, so Redo cannot bring it back.
    chart_.History().DropRedo();
    AfterUndoRedo();
}

void ZMainWindowLogic::ColourTableRecounted(const ZStitchCount& count) {
    colourTotalText_ = ::ColourTotalText(count.usedColours, count.total, GetLanguage());
    host_.SetColourTotal(colourTotalText_);
    // The palette shows which of its threads the chart's colour table holds.
    palWin_.MarkCells(std::nullopt, colours_);
    palWin_.InvalidateAll();
    UpdateThreadUse();
}

void ZMainWindowLogic::UpdateThreadUse() {
    threadUse_ = ChartThreadUse(chart_, ReadAllowanceSetting());
    // The map is rebuilt from scratch, so colours no longer in the table lose their text.
    skeinTexts_.clear();
    const int language = GetLanguage();
    // Row i of the thread use is paired with row i of the colour list. The loop stops at the
    // shorter of the two lists.
    for (size_t i = 0; i < threadUse_.rows.size() && i < size_t(colours_.Count()); ++i)
        skeinTexts_[colours_.Row(int(i)).colour] = SkeinText(threadUse_.rows[i], language);
}

std::string ZMainWindowLogic::SkeinTextOf(ZColour colour) const {
    const auto found = skeinTexts_.find(colour);
    // A colour without an entry gives an empty string.
    return found == skeinTexts_.end() ? std::string() : found->second;
}

void ZMainWindowLogic::RecountStitches() { ops_.Recount(); }

void ZMainWindowLogic::AfterUndoRedo() {
    // The view has followed the planes and shapes it put back; the colour list re-sorted itself.
    const ZHistoryRestored& restored = view_.History().LastRestored();
    chart_.HistoryMoved();
    // Back at the clean mark the view's modified mark goes too (the comment has its own flag).
    view_.SetModified(chart_.Modified() && !chart_.CommentModified());
    view_.InvalidateAll();
    // The colour list's counts follow the cells, the shapes and the rows.
    if (restored.planes || restored.shapes || restored.threadTable) RecountStitches();
    RefreshUndoStates();
}

// ---- chart information, sheet colour, colour list commands -------------------------------------

void ZMainWindowLogic::CommandChartInfo() {
    std::string paletteName;
    GetPaletteName(paletteId_, paletteName);
    const int stitches = ops_.LastCount().total;
    // A read-only chart gets the information as text only, with no dialog that could change it.
    if (editingOff_) {
        host_.ShowChartInfo(ChartInfoText(chart_, stitches, colours_.Count(), paletteName, GetLanguage()));
        return;
    }
    UpdateThreadUse();
    // A cancelled dialog (false) changes nothing. On OK, the view scale is reapplied from the
    // chart's settings, and the chart is marked modified.
    if (!ChartInfoDialog(host_.Dialogs(), chart_, stitches, colours_.Count(), paletteName,
                         ThreadTotalText(threadUse_, GetLanguage())))
        return;
    ApplyViewScale();
    chart_.SetModified(true);
}

void ZMainWindowLogic::CommandSheetColour() {
    const ZChartSettings& settings = chart_.Info().settings;
    const ZSelBackColourResult chosen = RunSelBackColourDialog(host_.Dialogs(), settings.clothColourIndex,
                                                             chart_.ClothColour(), chart_.ClothColourName(), dataFile_);
    if (!chosen.ok) return;
    ZColour colour = chosen.colour;
    std::string name = chosen.name;
    // Index 255 keeps the dialog's own colour and name, and is stored as the palette cloth colour.
    // Any other index has its colour and name looked up with GetClothColour.
    if (chosen.index != 255) GetClothColour(chosen.index, name, colour);
    const ZColour old = chart_.ClothColour();
    // Choosing the same index and colour again leaves the chart untouched.
    if (chosen.index == settings.clothColourIndex && colour == old) return;
    // Bare cloth (no thread in attribute plane 1) takes the new colour; not an undo step.
    ZPlaneSet& planes = chart_.Planes();
    // When attribute plane 1 holds no pixels, every pixel of the old cloth colour is repainted.
    // Otherwise a pixel is repainted only where that plane is 0, so a thread of the same colour as
    // the cloth keeps its colour.
    const bool indexes = planes.Attr1().HasPixels();
    for (int32_t y = 0; y < planes.Height(); ++y) {
        for (int32_t x = 0; x < planes.Width(); ++x) {
            if (planes.Image().GetRaw(x, y) == old && (!indexes || planes.Attr1().GetRaw(x, y) == 0)) {
                planes.Image().SetRaw(x, y, colour);
            }
        }
    }
    chart_.Info().settings.clothColourIndex = int16_t(chosen.index);
    if (chosen.index == 255) chart_.Info().settings.paletteClothColour = colour;
    chart_.SetClothColour(colour, name);
    curColWin_.SetCloth(colour, ZStrFromUtf8(name));
    view_.SetBackgroundColour(colour);
    // The history's snapshot is renewed to the repainted planes, since the change is not recorded
    // as a step.
    view_.History().UpdateSnapshot();
    view_.InvalidateAll();
    // A read-only chart gets the new colour but is not marked modified.
    if (!chart_.ReadOnly()) chart_.SetModified(true);
}

void ZMainWindowLogic::ColourListCommand(uint16_t id) {
    if (editingOff_) return;
    const int row = colours_.Selected();
    // Every entry needs a selected row; a row below 0 means nothing is selected.
    if (row < 0) return;
    const ZColour colour = colours_.Row(row).colour;
    switch (id) {
        case cmd::kChangeMark: {
            const ZSelMarkResult chosen = RunSelMarkDialog(host_.Dialogs(), marks_);
            if (chosen.ok) ops_.ChangeMark(chosen.markNumber);
            break;
        }
        case cmd::kChangeColour: {
            const ZSelColourResult chosen = RunSelColourDialog(host_.Dialogs(), palWin_, colour, colours_);
            if (chosen.ok) ops_.ChangeColour(chosen.colour, chosen.code);
            break;
        }
        case cmd::kChangeLinePattern: {
            ZLinePattern pattern;
            // The colour's present line pattern, if any, is the dialog's starting choice; the
            // return value of Find is not needed.
            marks_.Find(colour, &pattern);
            const ZSelLinePatResult chosen = RunSelLinePatDialog(host_.Dialogs(), pattern);
            if (chosen.ok) ops_.ChangeLinePattern(chosen.entryNumber, colour);
            break;
        }
        case cmd::kDeleteColour: ops_.DeleteSelectedColour(); break;
        // An unknown id returns before the refresh below, so nothing is repainted.
        default: return;
    }
    // After any of the four changes, the current colour follows the list, the view repaints and
    // the Undo item shows the new step.
    current_.FromColourList();
    view_.InvalidateAll();
    RefreshUndoStates();
}

// ---- pop-up menus of the chart view and the selected back stitches -------------------------------

uint16_t ZMainWindowLogic::ChartPopupMenu(int32_t wx, int32_t wy) {
    // Returns the number of the pop-up menu to show. 0 shows none, 1 and 2 are the range menus
    // outside and over the area, and 3 and 4 are the line menus without and with a selected shape
    // under the pointer.
    if (!chartPresent_ || editingOff_) return 0;
    const int32_t tool = view_.Tool();
    if (tool != kToolRangeSelect && tool != kToolLineSelect) return 0;  // other tools draw with the right button
    // The point is kept for a paste chosen from this menu.
    view_.SetPopupPoint(ZPoint{wx, wy});
    if (tool == kToolRangeSelect) {
        // The selection rectangle is held in bitmap coordinates, so the window point is converted
        // before the test.
        const ZPoint bitmap = view_.WindowToBitmap(wx, wy);
        const bool overArea = view_.HasAreaSelection() && view_.SelectionRect().Contains(bitmap.x, bitmap.y);
        OnChildNotify(ctl::kChartView, kNotifyRangePopupShown);
        return overArea ? 2 : 1;
    }
    const ZShapeSet& shapes = view_.Shapes();
    // Shapes are hit-tested in window coordinates through the view's shape transform. A negative
    // result means no shape is under the point.
    const int32_t hit = HitTestShapes(shapes, view_.ShapeTransform(), ZPointF{double(wx), double(wy)});
    OnChildNotify(ctl::kChartView, kNotifyLinePopupShown);
    if (hit < 0 || !shapes.At(size_t(hit)).selected) return 3;
    return 4;
}

void ZMainWindowLogic::ChartPopupChosen(uint16_t /*menuNumber*/, uint16_t id) {
    // An id of 0 means the menu was dismissed without a choice.
    if (id == 0) return;
    // A paste chosen in the view's menu goes where the menu was opened.
    view_.SetPasteAtPopupPoint(true);
    // The paste-at-point flag is on only while this command runs. kPasteLine runs under kPaste's
    // rules.
    RunCommand(id == cmd::kPasteLine ? cmd::kPaste : id);
    view_.SetPasteAtPopupPoint(false);
}

void ZMainWindowLogic::CopyOrCut(bool cut) {
    const std::vector<uint8_t> block = cut ? view_.CutSelectionBlock() : view_.CopySelectionBlock();
    // An empty block means there was nothing to copy, and the clipboard is left unchanged.
    if (block.empty()) return;
    host_.SetChartClipboard(block);
    // The clipboard now holds chart data, so Paste can be enabled when editing is on.
    RefreshPasteState();
}

void ZMainWindowLogic::CommandPaste() {
    const std::vector<uint8_t> block = host_.ChartClipboard();
    // An empty clipboard block leaves the view unchanged.
    if (block.empty()) return;
    view_.PasteBlock(block, view_.PasteAtPopupPoint());
}

void ZMainWindowLogic::FitPastedArea() {
    // Without a floating area there is nothing to fit, and only the counts are renewed.
    if (!view_.HasFloatingArea()) {
        RecountStitches();
        return;
    }
    ZPlaneSet& floating = view_.FloatingPlanes();
    // Colours of the pasted area are fitted to the palette and the marks. The callback adds each
    // colour it needs to the table and returns that colour's mark.
    FitPastedColours(floating.Image(), floating.Attr1(), chart_.ClothColour(), marks_, palWin_.Palette(),
                     [this](ZColour colour) {
                         ops_.AddPaletteColour(colour, true, false);
                         return marks_.Find(colour);
                     });
    view_.InvalidateAll();
}

void ZMainWindowLogic::AfterPictureResized() {
    // Any change of the picture's size marks the chart modified, tells the view and recounts.
    chart_.SetModified(true);
    view_.PictureChanged();
    RecountStitches();
}

void ZMainWindowLogic::RecolourSelectedLines() {
    ZShapeSet& shapes = view_.Shapes();
    if (shapes.SelectedCount() == 0) return;
    // The first selected shape's pen colour is the dialog's starting colour.
    ZColour old = 0;
    for (const ZShape& shape : shapes.Shapes()) {
        if (shape.selected) {
            old = shape.penColour;
            break;
        }
    }
    const ZSelColourResult chosen = RunSelColourDialog(host_.Dialogs(), palWin_, old, colours_);
    if (!chosen.ok) return;
    // The new colour joins the table first; its labels continue into the recolouring step.
    ops_.AddPaletteColour(chosen.colour, true, true);
    ZImageHistory& history = view_.History();
    // The shapes are serialised before and after the recolouring, so the step can restore the
    // whole set.
    const std::vector<uint8_t> before = shapes.ToBytes();
    shapes.RecolourSelected(chosen.colour);
    history.SetLabel("ChgColor");
    // The after state is recorded only when the before state was recorded, and the view is told
    // whether the step succeeded.
    const bool recorded = history.RecordShapesBefore(before, false) &&
                          history.RecordShapesAfter(shapes.ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, false);
    view_.ToolChanged(recorded);
    RecountStitches();
}

void ZMainWindowLogic::SelectLineColour() {
    // The first selected shape's pen colour becomes the current colour, picked as if from the
    // chart.
    for (const ZShape& shape : view_.Shapes().Shapes()) {
        if (shape.selected) {
            SetCurrentFromPicked(shape.penColour);
            return;
        }
    }
}
