/*
 * Translates a tool code into the toolbar command that shows it, one fixed number per listed code.
 */
#include "edit/zviewtypes.h"

// The results are a separate numbering from the tool codes: 121 is kToolLine's code but
// kToolDrag's command.
int ToolbarCommandForTool(int toolCode) {
    switch (toolCode) {
        case kToolDrag:
            return 121;
        case kToolRangeSelect:
            return 110;
        case kToolPick:
            return 120;
        case kToolPencil:
            return 111;
        case kToolBrush:
            return 114;
        case kToolEraser:
            return 115;
        case kToolLine:
            return 112;
        case kToolBoxFill:
            return 113;
        case kToolFrame:
            return 117;
        case kToolFloodFill:
            return 116;
        case kToolEllipseFill:
            return 118;
        case kToolEllipse:
            return 119;
        case kToolLineSelect:
            return 141;
        case kToolBackStitchLine:
            return 142;
        // Codes outside the enumeration give 0.
        default:
            return 0;
    }
}
