#pragma once
// The toolbar pictures of the main window, drawn in code: two picture sheets in the cell layout
// of the toolbar picture store (24 x 24 cells after a 1-pixel line, each picture's mask in the
// cell to its right). Sheet 1 holds the file commands and the drawing tools, sheet 2 the edit
// commands, the view switches, the magnifications and the stitch kinds.
#include <QImage>

#include "uilang/qt/zqtpicturestore.h"

enum class ZToolIcon : int {
    kNew,
    kOpen,
    kSave,
    kSelect,
    kPencil,
    kLine,
    kBoxFill,
    kBackStitchSelect,
    kBackStitchLine,
    kPick,
    kBrush,
    kEraser,
    kFill,
    kFrame,
    kEllipse,
    kEllipseFill,
    kDrag,
    kStamp,
    kMark,
    kMesh,
    kRealView,
    kZoom1,
    kZoom2,
    kZoom3,
    kZoom4,
    kUndo,
    kRedo,
    kCut,
    kCopy,
    kPaste,
    kCrossStitch,
    kThreeQuarterStitch,
    kHalfCross,
    kQuarterStitch,
    kPetiteStitch,
};

// Where each picture sits: sheet, picture column (odd, 1-based) and row.
struct ZToolIconPlace {
    ZToolIcon icon;
    int sheet, column, row;
};
const ZToolIconPlace* ZToolIconPlaces(int* count);

// Draws one picture into the 24 x 24 square at the painter's origin.
void DrawToolIcon(QPainter& painter, ZToolIcon icon);

// The picture sheets "IDB_BITMAP1" (1) and "IDB_BITMAP2" (2); a null image for other numbers.
QImage MakeToolSheet(int number);

// The store of the main toolbar and the tool columns (sheets 1 and 2), and the store of the
// stitch kind toolbar, whose sheet 1 is picture list 2.
ZQtPictureStore MakeMainPictureStore();
ZQtPictureStore MakeStitchKindPictureStore();
