// The main window's construction, the routing of menu commands, key chords, child reports and
// the panes. The commands themselves are in zmainwindowlogic_commands.cpp, the chart files in
// zmainwindowlogic_files.cpp.
#include "app/zmainwindowlogic.h"

#include <algorithm>

#include "app/zabout.h"
#include "app/zstartup.h"
#include "document/zcell.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "palette/zpalettedatafile.h"
#include "palette/zpaletteload.h"
#include "uilang/zmainwintexts.h"
#include "document/zcolourtablerebuild.h"
#include "edit/zundo_image.h"

// ---- status, progress, files from outside ---------------------------------------------------------

void ZMainWindowLogic::SetStatusText(const std::string& text) {
    // Only text set through here is kept in statusText_. The menu hover help and the mouse-move
    // text go straight to the host, so they never replace it.
    statusText_ = text;
    host_.SetStatusText(text);
}

void ZMainWindowLogic::FilesDropped(const std::vector<std::string>& paths) {
    // Only the first dropped path is loaded and the rest are ignored. An empty list does nothing.
    if (!paths.empty()) LoadDocument(paths.front());
}

void ZMainWindowLogic::ShowProgress(uint16_t percent) {
    // Values 0..100 show the progress with a text in the current language. kProgressEnd removes
    // the display by passing -1. Any other value above 100 changes nothing.
    if (percent <= 100) {
        host_.SetProgress(GetLanguage() == kLangJapanese ? "処理中..." : "Processing...", percent);
    } else if (percent == kProgressEnd) {
        host_.SetProgress({}, -1);
    }
    // Events are pumped on every report, so the interface keeps repainting during a long
    // operation.
    host_.PumpEvents();
}

// ---- ZMainWindowLogic ------------------------------------------------------------------------------------

// The chart view reports with its notification code alone; this gives it its control identifier.
class ZMainWindowLogic::ViewTarget : public ZNotifyTarget {
public:
    explicit ViewTarget(ZMainWindowLogic& window) : window_(window) {}
    // The notification's value is dropped; the code arrives tagged as ctl::kChartView and reaches
    // that case of OnChildNotify.
    void OnChildNotify(uint16_t code, uint16_t /*value*/) override { window_.OnChildNotify(ctl::kChartView, code); }
    void PumpEvents() override { window_.PumpEvents(); }

private:
    ZMainWindowLogic& window_;
};

// Indexed by the brush list's 0-based row, 0..18, in ChooseListRow, and handed unchanged to
// SetBrushItem.
const char* const ZMainWindowLogic::kBrushRows[19] = {"R001", "R002", "R003", "R004", "E002", "E003", "E004",
                                            "/002", "/003", "/004", "\\002", "\\003", "\\004", "-002",
                                            "-003", "-004", "|002", "|003", "|004"};

namespace {

struct OtherStitchRowText {
    const char* label;
    uint16_t glyph;
};
// Indexed by the other-stitch list's row minus one. Rows that share a label differ only in their
// glyph, and glyph 0 means the row has none.
constexpr OtherStitchRowText kOtherStitchRows[20] = {
    {"BackSth", 0},       {"FrnchKnt", 0},      {"Klstr:", 0x202F},   {"Klstr:", 0x202E},
    {"4-sided", 0},       {"A-EYElt", 0},       {"DovsEYE", 0},       {"WvBar:", 0x202F},
    {"WvBar:", 0x202E},   {"Picot:", 0x202F},   {"Picot:", 0x202E},   {"CutLine", 0},
    {"BHE:", 0x2050},     {"BHE:", 0x2035},     {"BHE:", 0x204F},     {"BHE:", 0x2036},
    {"BHE:", 0x2037},     {"BHE:", 0x2051},     {"BHE:", 0x2034},     {"BHE:", 0x204E},
};
// The same rows in the Japanese interface (UTF-8).
constexpr const char* kOtherStitchRowsJapanese[20] = {
    "バックステッチ", "フレンチノット", "クロスター:", "クロスター:", "フォーサイド", "アルジェリアンアイレット",
    "ダブズアイ", "織りバー:", "織りバー:", "ピコット:", "ピコット:", "カットライン",
    "ボタンホール:", "ボタンホール:", "ボタンホール:", "ボタンホール:", "ボタンホール:", "ボタンホール:",
    "ボタンホール:", "ボタンホール:",
};

}  // namespace

const char* ZMainWindowLogic::OtherStitchLabel(int row) {
    // The row counts from 1, as otherStitchRow_ stores it. Row 3 gives index 2, "Klstr:" in
    // English and its Japanese twin. A row outside 1..20 gives an empty label.
    if (row < 1 || row > 20) return "";
    return GetLanguage() == kLangJapanese ? kOtherStitchRowsJapanese[row - 1] : kOtherStitchRows[row - 1].label;
}

// The glyph does not depend on the language: both interfaces use the English table's glyphs.
uint16_t ZMainWindowLogic::OtherStitchGlyph(int row) { return row >= 1 && row <= 20 ? kOtherStitchRows[row - 1].glyph : 0; }

// The palette window reports with its code alone, like the chart view.
class ZMainWindowLogic::PaletteTarget : public ZNotifyTarget {
public:
    explicit PaletteTarget(ZMainWindowLogic& window) : window_(window) {}
    // Codes arrive as ctl::kPalette and go on to PaletteNotify.
    void OnChildNotify(uint16_t code, uint16_t /*value*/) override { window_.OnChildNotify(ctl::kPalette, code); }

private:
    ZMainWindowLogic& window_;
};

// The chart view's keyboard shortcuts (Ctrl+C, Ctrl+X, Ctrl+V) reach the platform clipboard here;
// a chart that may not be edited takes nothing from it.
class ZMainWindowLogic::ClipboardAdapter : public ZViewClipboard {
public:
    explicit ClipboardAdapter(ZMainWindowLogic& window) : window_(window) {}
    // Writing is not checked against editingOff_, so copying from a chart that cannot be edited
    // still reaches the clipboard.
    void PutChartBlock(const std::vector<uint8_t>& block) override { window_.host_.SetChartClipboard(block); }
    std::vector<uint8_t> ChartBlock() override {
        // Returns an empty block, so a paste into a chart that cannot be edited gets nothing.
        if (window_.editingOff_) return {};
        return window_.host_.ChartClipboard();
    }

private:
    ZMainWindowLogic& window_;
};

// Members are built in their declaration order. documents_ needs documentSeam_ to exist already,
// and view_ and ops_ take chart_, so those members must be declared in this order.
ZMainWindowLogic::ZMainWindowLogic(ZMainWindowHost& host)
    : host_(host),
      documentSeam_(MakeDocumentSeam()),
      documents_(*documentSeam_, host),
      view_(chart_),
      ops_(chart_, view_),
      current_(palWin_, marks_, colours_),
      viewTarget_(std::make_unique<ViewTarget>(*this)),
      paletteTarget_(std::make_unique<PaletteTarget>(*this)),
      clipboard_(std::make_unique<ClipboardAdapter>(*this)) {
    BuildCommandTable();
    // The view and the palette window hold raw pointers to the adapters owned here; the destructor
    // clears them again.
    view_.SetClipboard(clipboard_.get());
    view_.SetParent(viewTarget_.get());
    view_.SetShowRulers(true);
    view_.SetShowMesh(true);
    view_.SetShowMarks(true);
    ops_.SetPalette(&palWin_.Palette());
    ops_.SetListener(this);
    current_.SetView(&view_);
    current_.SetWindow(&curColWin_);
    current_.SetColourTableOps(&ops_);
    palWin_.SetParent(paletteTarget_.get());
    // This first hook is made with an empty data file, and Create replaces it once the file is
    // known. The lambda returns the palette only for the loaded paletteId_ and null for any other
    // palette.
    rebuildColourIndexes_ = MakeColourIndexRebuildHook(
        "", [this](int paletteId) { return paletteId == paletteId_ ? &palWin_.Palette() : nullptr; });
}

// The children's pointers to the adapters are cleared before those adapters are destroyed along
// with this object.
ZMainWindowLogic::~ZMainWindowLogic() {
    // A clean end: nothing is left to recover, and the chart is no longer open here.
    ForgetRecoveryCopy();
    ReleaseChartLock();
    view_.SetClipboard(nullptr);
    view_.SetParent(nullptr);
    palWin_.SetParent(nullptr);
}

// Returns false only when the picture data cannot be read, after showing a message; every other
// step reports its splash progress and goes on.
bool ZMainWindowLogic::Create(const std::string& dataFile) {
    dataFile_ = dataFile;
    host_.SplashProgress(10);
    SetAboutText(zapp::AboutMessage().text);
    host_.SetWindowTitle(zapp::kAppName);

    host_.SplashProgress(20);
    BuildModels();
    // The stamp mode starts on in three places that must agree: the toolbar check, the stamp_ flag
    // and the view's back-stitch tool.
    backTools_.Check(cmd::kStamp, true);
    stamp_ = true;
    view_.BackStitchTool().SetStampMode(true);
    // The back-stitch column starts hidden; SwitchPage(1) then shows the stitch column.
    host_.ShowChild(ctl::kBackStitchTools, false);
    host_.ShowChild(ctl::kBackStitchOptionTab, false);
    SwitchPage(1);
    kindBar_.Check(cmd::kKindFull, true);

    host_.SplashProgress(40);
    host_.SelectListRow(ctl::kBrushList, 0);
    host_.SelectListRow(ctl::kOtherStitchList, 0);
    ApplyOtherStitch();
    host_.SetCommentPaneHeight(commentHeight_);

    host_.SplashProgress(50);
    host_.SetPalettePaneWidth(paneWidth_);

    host_.SplashProgress(60);
    // Reads the "RIMG" picture data from the data file into textures_. Any status other than
    // kPaletteDataOk stops the start.
    const ZPaletteDataStatus pictureStatus = ReadPaletteDataPicture(dataFile, "RIMG", textures_);
    if (pictureStatus != kPaletteDataOk) {
        const bool japanese = GetLanguage() == kLangJapanese;
        std::string text = japanese ? "イメージデータの読み込みに失敗しました。" : "Failed to read a system image data.";
        // The message carries the numeric status and the data file's path.
        text += "\nRC=" + std::to_string(int(pictureStatus)) + "\nData file name: [" + dataFile + "]\n" +
                "Temp file name: []\n";
        host_.ShowMessage(text, japanese ? "データの読込" : "Loading Data", kMsgOk | kMsgFlagError);
        return false;
    }
    view_.SetTextures(&textures_);

    host_.SplashProgress(70);
    NoteThreadsOfEveryPalette(dataFile);  // the new chart dialogs grey out palettes without threads
    // Replaces the constructor's hook with one bound to the real data file.
    rebuildColourIndexes_ = MakeColourIndexRebuildHook(
        dataFile, [this](int paletteId) { return paletteId == paletteId_ ? &palWin_.Palette() : nullptr; });
    LoadPaletteWindow(paletteId_);
    // The pane opens showing whole palette columns: the column the default width would cut is
    // shown whole. The pane's frame, margins and vertical scroll bar take about 32 pixels.
    constexpr int kPalettePaneChrome = 32;
    // With paneWidth_ 200 and column right edges 80, 170 and 260, the fits are 113 and then 203.
    // 203 is not below 200 but is below 600, so the width becomes 203 and the loop stops. A first
    // fit of 600 or more leaves the width unchanged, and so does a palette whose every column
    // already fits.
    for (int32_t column = 0; column < palWin_.Palette().Width(); ++column) {
        const int fit = palWin_.CellLayout(column, 0).cell.right + 1 + kPalettePaneChrome;
        if (fit < paneWidth_) continue;
        if (fit < 600) {
            paneWidth_ = fit;
            host_.SetPalettePaneWidth(paneWidth_);
        }
        break;
    }

    ReadStartSettings();

    host_.SplashProgress(80);
    chart_.NewChartInfo(kCellUnit, 0, 0);
    UpdateCommandStates(false, false, false, true);
    host_.SplashProgress(100);
    return true;
}

void ZMainWindowLogic::BuildModels() {
    // Runs once: later calls return at once, so the models are never parsed twice.
    if (modelsBuilt_) return;
    modelsBuilt_ = true;
    menu_.Clear();
    menu_.Parse(MainMenuText());
    menu_.SetOwner(this, kMenuBarControlId);
    // A chosen menu item comes straight here with its identifier.
    menu_.SetCommandHandler([this](uint16_t id) { RouteMenuCommand(id); });
    recentFiles_.Attach(menu_);
    recentFiles_.Refresh();

    mainBar_.Clear();
    mainBar_.Parse(MainToolBarText());
    mainBar_.SetOwner(this, ctl::kMainToolBar);
    // A clicked button comes straight here with its identifier, like a chosen menu item: the
    // main toolbar's buttons are the menus' commands, the tool columns' and the stitch kinds'
    // are rows of the command table.
    mainBar_.SetCommandHandler([this](uint16_t id) { RouteMenuCommand(id); });

    stitchTools_.Clear();
    stitchTools_.SetColumns(2);
    stitchTools_.Parse(StitchToolsText());
    stitchTools_.SetOwner(this, ctl::kStitchTools);
    // The tool buttons go straight to RunCommand, skipping RouteMenuCommand's comment-page and
    // paste handling.
    stitchTools_.SetCommandHandler([this](uint16_t id) { RunCommand(id); });

    backTools_.Clear();
    backTools_.SetColumns(2);
    backTools_.Parse(BackStitchToolsText());
    backTools_.SetOwner(this, ctl::kBackStitchTools);
    backTools_.SetCommandHandler([this](uint16_t id) { RunCommand(id); });
    backTools_.Check(cmd::kStamp, true);

    viewPopups_.Clear();
    viewPopups_.Parse(ChartViewPopupText());
    kindBar_.Clear();
    kindBar_.SetColumns(2);
    kindBar_.Parse(StitchKindToolBarText());
    kindBar_.SetOwner(this, ctl::kStitchKindBar);
    kindBar_.SetCommandHandler([this](uint16_t id) { RunCommand(id); });
    kindBar_.Check(cmd::kKindFull, true);
    stitchTools_.Check(cmd::kToolPencil, true);

    colourPopup_.Clear();
    colourPopup_.Parse(ColourListPopupText());
}

void ZMainWindowLogic::ReadStartSettings() {
    std::string text;
    // Reads "4" when the setting is missing.
    ReadSetting("[Default]", "NormalView_Mag", "4", text);
    const int stored = int(LeadingInteger(text));
    static constexpr int kMags[] = {1, 2, 4, 6, 8, 10, 14};
    // When no entry of kMags matches the stored value, identifier 803 is kept. A stored 6 matches
    // index 3 and gives kMag1 + 3; a stored 5 keeps 803.
    uint16_t id = 803;
    for (int i = 0; i < 7; ++i) {
        if (kMags[i] == stored) id = uint16_t(cmd::kMag1 + i);
    }
    ApplyMagnificationCommand(id, false);
    stitchTools_.Check(cmd::kToolPencil, true);
    // The loop relies on the identifiers kUndo..kPaste being consecutive.
    for (uint16_t edit = cmd::kUndo; edit <= cmd::kPaste; ++edit) mainBar_.Enable(edit, false);
    menu_.Check(cmd::kMesh, true);
    menu_.Check(cmd::kMarks, true);
    mainBar_.Check(cmd::kMesh, true);
    mainBar_.Check(cmd::kMarks, true);
    realBeads_ = ReadSettingSwitch("[Default]", "Real_Beads");
    centreMark_ = ReadSettingSwitch("[Default]", "CenterMark");
    dithering_ = ReadSettingSwitch("[Default]", "Dithering");
    menu_.Check(cmd::kDithering, dithering_);
    menu_.Check(cmd::kCentreMark, centreMark_);
    view_.SetShowCentreMark(centreMark_);
    // The mesh's tenth lines and the rulers count from the chart's centre unless switched off.
    const bool fromCentre = ReadSettingInt("[Default]", "CountFromCenter", 1) != 0;
    menu_.Check(cmd::kCountFromCentre, fromCentre);
    view_.SetCountFromCentre(fromCentre);
    view_.SetBeadTextures(realBeads_);
}

// ---- routing -----------------------------------------------------------------------------------

void ZMainWindowLogic::RouteMenuCommand(uint16_t id) {
    // On page 3, undo..paste act on the comment editor's own text, not the chart. Only this route
    // does that; OnKey's Ctrl+Z goes straight to RunCommand.
    if (activeTab_ == 3 && id >= cmd::kUndo && id <= cmd::kPaste) {
        host_.CommentEdit(id);
        return;
    }
    // A paste from the menu bar or the main toolbar goes to the top-left of the visible area.
    if (id == cmd::kPaste) view_.SetPasteAtPopupPoint(false);
    RunCommand(id);
}

void ZMainWindowLogic::OpenRecentFile(uint16_t id) {
    std::string path;
    // An identifier with no recent-file entry does nothing.
    if (!recentFiles_.GetEntry(id, path)) return;
    // With Shift held the entry opens in a new window and this chart stays as it is.
    if (host_.NewWindowKeyHeld() && OpenInNewWindow(path)) return;
    // QueryClose returning true means the user kept the current chart.
    if (!QueryClose()) LoadChartFile(path);
}

bool ZMainWindowLogic::OnKey(int key, uint8_t modifiers) {
    const bool ctrl = (modifiers & kModCtrl) != 0, alt = (modifiers & kModAlt) != 0;
    uint16_t id = 0;
    // Alt+Backspace means undo whatever Ctrl does. Alt+F4 counts only without Ctrl. The Ctrl
    // letters are matched as capitals.
    if (alt && key == kKeyBackspace) {
        id = cmd::kUndo;
    } else if (alt && !ctrl && key == kKeyF4) {
        id = cmd::kExit;
    } else if (ctrl) {
        switch (key) {
            case 'N': id = cmd::kNew; break;
            case 'O': id = cmd::kOpen; break;
            case 'P': id = cmd::kPreview; break;
            case 'S': id = cmd::kSave; break;
            case 'Y': id = cmd::kRedo; break;
            case 'Z': id = cmd::kUndo; break;
            default: break;
        }
    }
    // Returns false so the key can go on to other handling.
    if (id == 0) return false;
    RunCommand(id);
    return true;
}

void ZMainWindowLogic::OnChildNotify(uint16_t control, uint16_t code) {
    switch (control) {
        // kProgressNotifyCode arrives in the control slot, and the code then carries the percent.
        case kProgressNotifyCode: ShowProgress(code); return;
        case kMenuBarControlId:
            // As a menu opens, the edit items follow the comment editor on page 3 and the paste
            // state everywhere else.
            if (code == kMenuNotifyStart) {
                if (activeTab_ == 3) {
                    for (uint16_t id = cmd::kUndo; id <= cmd::kPaste; ++id) menu_.Enable(id, host_.CommentCanEdit(id));
                } else {
                    RefreshPasteState();
                }
            } else if (code == kMenuNotifyEnd) {
                SetStatusText({});  // the menus closed (a chosen command has already run)
            } else if (code == kMenuNotifyHover) {
                host_.SetStatusText(menu_.HoverHelp());
            } else if (code == kMenuNotifyCloseButton) {
                RunCommand(cmd::kClose);
            }
            return;
        case ctl::kPalette: PaletteNotify(code); return;
        case ctl::kColourList:
            if (code == kChildSelectionChanged) current_.FromColourList();
            return;
        case ctl::kRecountButton:
            if (code == kChildClicked) RunCommand(cmd::kRecount);
            return;
        case ctl::kChartView:
            switch (code) {
                case kNotifySelectionMade: SelectionChanged(true, true); return;
                case kNotifySelectionEnded: SelectionChanged(false, true); return;
                case kNotifyLineSelectionMade: SelectionChanged(true, false); return;
                case kNotifyLineSelectionEnded: SelectionChanged(false, false); return;
                case kNotifyClipboardWritten: RefreshPasteState(); return;
                case kNotifyRangePopupShown:
                case kNotifyLinePopupShown: {
                    // The paste items in the range and line popups are enabled only while the
                    // clipboard holds the chart format.
                    const bool paste = host_.ClipboardHasChartFormat();
                    viewPopups_.SetState(1, kMenuOpEnable, cmd::kPaste, paste);
                    viewPopups_.SetState(3, kMenuOpEnable, cmd::kPasteLine, paste);
                    return;
                }
                case kNotifyRangePopupChosen:
                case kNotifyLinePopupChosen: ChartPopupChosen(0, viewPopups_.ChosenId()); return;
                case kNotifyPasted: FitPastedArea(); return;
                case kNotifyChangeRecorded:
                    // The step recorded moved the history away from its clean mark.
                    RefreshUndoStates();
                    RecountStitches();  // the colour list's counts follow every recorded change
                    return;
                case kNotifyToolChanged: {
                    // The drag tool is checked in both columns. Identifiers from kToolLineSelect
                    // up belong to the back-stitch column and lower ones to the stitch column; 0
                    // means the tool has no button.
                    const int button = ToolbarCommandForTool(view_.Tool());
                    if (button == cmd::kToolDrag) {
                        stitchTools_.Check(cmd::kToolDrag, true);
                        backTools_.Check(cmd::kToolDrag, true);
                    } else if (button != 0) {
                        (button >= cmd::kToolLineSelect ? backTools_ : stitchTools_).Check(uint16_t(button), true);
                    }
                    return;
                }
                case kNotifyPicked: SetCurrentFromPicked(view_.PickedValues().colour); return;
                case kNotifyMouseMoved: host_.SetStatusText(view_.StatusText()); return;
                default: return;
            }
        case ctl::kMainTab:
            return;  // the window calls SwitchPage through RunCommand-free paths (ChangeTab)
        case ctl::kLinePatternList:
        case ctl::kBrushList:
        case ctl::kOtherStitchList:
            return;  // ChooseListRow applies the row
        case ctl::kCommentEditor:
            // Only on page 3 do changes in the comment editor reset undo..paste in the menu and
            // the main toolbar.
            if (activeTab_ == 3) {
                for (uint16_t id = cmd::kUndo; id <= cmd::kPaste; ++id) {
                    const bool can = host_.CommentCanEdit(id);
                    menu_.Enable(id, can);
                    mainBar_.Enable(id, can);
                }
            }
            return;
        default: return;
    }
}

void ZMainWindowLogic::ChooseListRow(uint16_t control, int row) {
    switch (control) {
        case ctl::kLinePatternList: {
            static constexpr const char* kRows[] = {"11111111", "10101010", "11001100"};
            // Rows outside 0..2 are ignored.
            if (row >= 0 && row < 3) view_.RasterTools().SetLinePatternItem(kRows[row]);
            break;
        }
        case ctl::kBrushList:
            if (row >= 0 && row < 19) {
                // The brush row is stored counting from 0.
                brushRow_ = row;
                view_.RasterTools().SetBrushItem(kBrushRows[row]);
            }
            break;
        case ctl::kOtherStitchList:
            if (row >= 0 && row < 20) {
                // The other-stitch row is stored counting from 1, as OtherStitchLabel and
                // OtherStitchGlyph expect.
                otherStitchRow_ = row + 1;
                ApplyOtherStitch();
            }
            break;
        default: break;
    }
}

void ZMainWindowLogic::CommentChanged() {
    // With editing off, the comment is not marked modified, but the edit states are still
    // refreshed.
    if (!editingOff_) chart_.SetCommentModified(true);
    OnChildNotify(ctl::kCommentEditor, kChildTextChanged);
}

// ---- panes -------------------------------------------------------------------------------------

void ZMainWindowLogic::DragPalettePane(int width) {
    // The cap comes before the floor, so the floor of 100 wins on a narrow client. With a client
    // 800 wide, a drag to 750 gives 700 and a drag to 50 gives 100.
    width = std::min(width, host_.ClientWidth() - 100);
    if (width <= 99) width = 100;
    paneWidth_ = width;
    // Any drag unfolds the pane.
    paneFolded_ = false;
    host_.SetPalettePaneWidth(width);
}

void ZMainWindowLogic::ToggleFold() {
    if (paneFolded_) {
        paneFolded_ = false;
        paneWidth_ = paneLastWidth_;
    } else {
        paneLastWidth_ = paneWidth_;
        paneFolded_ = true;
        // The folded width of 99 is one below the smallest width a drag can set. Unfolding
        // restores the width saved in paneLastWidth_.
        paneWidth_ = 99;
    }
    host_.SetPalettePaneWidth(paneWidth_);
}

void ZMainWindowLogic::DragCommentPane(int height) {
    // The floor of 47 comes before the cap, so a short chart area can still push the height below
    // 47.
    if (height < 47) height = 47;
    height = std::min(height, host_.ChartAreaHeight() - 35);
    commentHeight_ = height;
    host_.SetCommentPaneHeight(height);
}

void ZMainWindowLogic::SwitchPage(int page) {
    const int previous = activeTab_;
    activeTab_ = page;
    host_.SelectPage(ctl::kMainTab, page);
    // Page 2 shows the back-stitch column; every other page shows the stitch column. Page 3 also
    // shows the comment editor and its splitter.
    const bool stitchColumn = page != 2;
    host_.ShowChild(ctl::kStitchTools, stitchColumn);
    host_.ShowChild(ctl::kToolOptionTab, stitchColumn);
    host_.ShowChild(ctl::kBackStitchTools, !stitchColumn);
    host_.ShowChild(ctl::kBackStitchOptionTab, !stitchColumn);
    host_.ShowChild(ctl::kCommentEditor, page == 3);
    host_.ShowChild(ctl::kCommentSplitter, page == 3);
    if (page == 3) {
        // Clear All is disabled on the comment page. The notify then sets undo..paste from the
        // editor.
        menu_.Enable(cmd::kClearAll, false);
        host_.FocusChild(ctl::kCommentEditor);
        OnChildNotify(ctl::kCommentEditor, kChildTextChanged);
    } else {
        // Leaving page 3 gives the chart's edit states back: Clear All only while editing is
        // allowed, and cut and copy only when there is a selection.
        if (previous == 3) {
            if (!editingOff_) menu_.Enable(cmd::kClearAll, true);
            RefreshUndoStates();
            mainBar_.Enable(cmd::kCut, view_.SelectionState() != 0);
            mainBar_.Enable(cmd::kCopy, view_.SelectionState() != 0);
            RefreshPasteState();
        }
        // Selects the tool last used in the column being shown.
        SelectTool(uint16_t(page == 2 ? backTool_ : stitchTool_));
    }
}

std::string ZMainWindowLogic::WindowTitle() const {
    // A chart without a file name shows the program name alone; otherwise the title is "name :
    // path".
    return chart_.FileName().empty() ? std::string(zapp::kAppName)
                                     : std::string(zapp::kAppName) + " : " + chart_.FileName();
}

void ZMainWindowLogic::UpdateTitle() { host_.SetWindowTitle(WindowTitle()); }
