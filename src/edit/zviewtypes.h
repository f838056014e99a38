#pragma once
// Small shared vocabulary of the chart view: tool codes, notification codes, cursors, mouse and
// key input as the plain view logic receives them from the window layer.
#include <cstdint>

#include "lib/zdrawsurface.h"

// Tool codes (the active mouse tool). The parent checks the matching toolbar button on 453.
enum ZToolCode : int {
    kToolDrag = 1,
    kToolRangeSelect = 2,
    kToolPick = 4,
    kToolPencil = 100,
    kToolBrush = 102,
    kToolEraser = 103,
    kToolLine = 121,
    kToolBoxFill = 122,
    kToolFrame = 123,
    kToolFloodFill = 124,
    kToolEllipseFill = 125,
    kToolEllipse = 126,
    kToolLineSelect = 500,
    kToolBackStitchLine = 510,
};

// The toolbar command that shows a tool code; 0 for unknown codes.
int ToolbarCommandForTool(int toolCode);

// Notifications the view sends to its parent (ZNotifyTarget::OnChildNotify(code, 0)).
enum ZViewNotify : uint16_t {
    kNotifyPicked = 402,
    kNotifySelectionMade = 403,
    kNotifySelectionEnded = 404,
    kNotifyLineSelectionMade = 405,
    kNotifyLineSelectionEnded = 406,
    kNotifyClipboardWritten = 407,
    kNotifyRangePopupChosen = 410,
    kNotifyRangePopupShown = 411,
    kNotifyLinePopupChosen = 412,
    kNotifyLinePopupShown = 413,
    kNotifyToolChanged = 453,
    kNotifyPasted = 454,
    kNotifyMouseMoved = 474,
};

// Cursors the view asks for; the window layer maps each to a cursor image.
enum class ZViewCursor : uint8_t {
    kArrow,
    kMove,
    kCross,
    kHandOpen,     // "IDC_HAND_OPEN"
    kHandGrasp,    // "IDC_HAND_GRASP"
    kRangeSelect,  // "IDC_RANGE_SEL"
    kPickPixel,    // "IDC_PICKPIXEL"
    kPencil,       // "IDC_PENCIL"
    kBrush,        // "IDC_BRUSH"
    kEraser,       // "IDC_ERASER"
    kFill,         // "IDC_FILL"
    kPencilLine,   // "IDC_PENCIL_LINE"
    kPencilBoxFill,
    kPencilFrame,
    kPencilEllipseFill,
    kPencilEllipse,
    kPencilVLine,       // "IDC_PENCIL_V_LINE"
    kSizeDiagonalMain,  // top-left to bottom-right
    kSizeDiagonalAnti,
    kSizeHorizontal,
    kSizeVertical,
};

enum ZMouseButton : uint8_t { kButtonNone = 0, kButtonLeft = 1, kButtonRight = 2 };

enum ZModifier : uint8_t { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

// A mouse event in window pixels.
struct ZMouse {
    int32_t x = 0, y = 0;
    ZMouseButton button = kButtonNone;  // the button pressed or released; held button while moving
    uint8_t modifiers = 0;
    bool Shift() const { return (modifiers & kModShift) != 0; }
    bool Ctrl() const { return (modifiers & kModCtrl) != 0; }
    bool CtrlAlone() const { return modifiers == kModCtrl; }
};

enum class ZViewKey : uint8_t {
    kOther,
    kEscape,
    kEnter,
    kDelete,
    kC,
    kX,
    kV,
    kLeft,
    kRight,
    kUp,
    kDown,
    kPageUp,
    kPageDown,
    kHome,
    kEnd,
};
