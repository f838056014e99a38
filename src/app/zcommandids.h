#pragma once
// Command identifiers of the main window (menu items, toolbar buttons, key chords, pop-up menu
// items) and the identifiers under which its child controls report.
#include <cstdint>

namespace cmd {

// File
inline constexpr uint16_t kNew = 101, kOpen = 102, kSave = 103, kSaveAs = 104, kImport = 105, kExport = 106,
                          kClose = 107, kOpenInNewWindow = 108, kPreview = 109, kExit = 22001, kVersion = 22002;
inline constexpr uint16_t kRecentFirst = 22061, kRecentLast = 22065;
// Edit
inline constexpr uint16_t kUndo = 201, kRedo = 202, kCut = 203, kCopy = 204, kPaste = 205, kPasteLine = 215,
                          kClearAll = 210, kCrop = 413;
// View
inline constexpr uint16_t kMag1 = 801, kMag14 = 807, kMesh = 306, kMarks = 307, kRealView = 308,
                          kCentreMark = 310, kCountFromCentre = 311;
// Format
inline constexpr uint16_t kFlipVertical = 401, kFlipHorizontal = 402, kRotateRight = 410, kRotate180 = 411,
                          kRotateLeft = 412;
// Chart, Tool, Help
inline constexpr uint16_t kSheetColour = 309, kChartInfo = 601, kChangeSize = 602, kOptions = 981, kReadMe = 990;
// Tool menu: the dithering switch of picture import ("Dithering" in "[Default]")
inline constexpr uint16_t kDithering = 610;
// Stitch tool column (radio group 100)
inline constexpr uint16_t kToolSelect = 110, kToolPencil = 111, kToolLine = 112, kToolBoxFill = 113,
                          kToolBrush = 114, kToolEraser = 115, kToolFill = 116, kToolFrame = 117,
                          kToolEllipseFill = 118, kToolEllipse = 119, kToolPick = 120, kToolDrag = 121;
// Back-stitch column (radio group 140)
inline constexpr uint16_t kToolLineSelect = 141, kToolVLine = 142, kStamp = 144;
// Stitch kinds (radio group 650)
inline constexpr uint16_t kKindFull = 650, kKindPetite = 654;
// Colour list pop-up, back-stitch pop-up, recount button
inline constexpr uint16_t kChangeMark = 701, kChangeColour = 702, kChangeLinePattern = 703, kDeleteColour = 706,
                          kLineChangeColour = 720, kLineSelectColour = 721, kRecount = 609;

}  // namespace cmd

// Identifiers of the main window's children, as they report to it.
namespace ctl {

inline constexpr uint16_t kMainTab = 10, kStitchTools = 190, kMainToolBar = 191, kBackStitchTools = 192,
                          kChartView = 200, kPalette = 201, kCurrentColour = 202, kColourList = 203,
                          kSearchLabel = 211, kSearchField = 212, kLinePatternList = 221, kBrushList = 222,
                          kOtherStitchList = 223, kStitchKindBar = 224, kCommentEditor = 240, kPaletteTab = 250,
                          kToolOptionTab = 251, kPaneSplitter = 252, kFoldButton = 253, kCommentSplitter = 254,
                          kBackStitchOptionTab = 256, kPreview = 209, kRecountButton = 609,
                          kMenuBar = 21002, kProgress = 21006;

}  // namespace ctl

// What the main window's plain children report (the code of ZMainWindowLogic::OnChildNotify); the chart
// view, the palette window, the menus and the toolbars have their own named codes.
enum ZChildReport : uint16_t {
    kChildClicked = 1,           // the recount button was pressed
    kChildTextChanged = 1,       // the comment editor's text or its undo state changed
    kChildSelectionChanged = 3,  // the colour list's chosen row changed
};
