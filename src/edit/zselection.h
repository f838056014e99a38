#pragma once
// The floating area of a range selection: the carried pixels of all three planes and the one-bit
// transparency mask that says which of them are left out when the area is shown and put down.
// Plain plane arithmetic; the view (ZChartView) keeps the area in its floating planes and decides when
// an area is lifted, turned and put down.
//
// Mask bitmaps hold 1 for a transparent (masked) pixel. A masked pixel's image-plane value is 0
// in the floating copy; its attribute values follow the image plane's mask.
#include <cstdint>

#include "lib/zcolour.h"
#include "lib/zdib.h"
#include "lib/zrect.h"
#include "document/zplaneset.h"
#include "edit/zviewgeometry.h"
#include "render/zbeadgrid.h"

// How the area being carried came about; it names the undo step of its putting down.
enum class ZCarriedMode : uint8_t { kNone, kCopy, kMove, kPaste };

// Undo labels of the selection's changes (stored in label histories as written).
inline constexpr const char* kLabelAreaCopied = "Area Copyed";
inline constexpr const char* kLabelAreaMoved = "Area Moved";
inline constexpr const char* kLabelPasted = "CB Pasted";
inline constexpr const char* kLabelCut = "CB Cut";
inline constexpr const char* kLabelAreaCleared = "Selected Area Cleared";
inline constexpr const char* kLabelCrop = "Crop";
inline constexpr const char* kLabelImageCleared = "Img Cleared";

// The label of putting down an area of the mode; empty for kNone.
const char* PutDownLabel(ZCarriedMode mode);

// A new mask of the area's size: 1 where the image plane holds the transparent colour. False
// when the area is empty or the mask cannot be made.
bool BuildColourMask(const ZPlaneSet& area, ZColour transparent, ZDIB& mask);
// Masks the half-cell strips at the edges of an area whose top-left lies at picture pixel
// `topLeft`: in bead mode 1 the first pixel row in the shifted columns, and the last pixel row in
// the shifted columns (even height) or in the other columns (odd height); mode 2 the same with
// rows and columns exchanged. Mode 0 masks nothing.
void MaskBeadEdges(ZDIB& mask, const ZBeadGrid& grid, ZPoint topLeft);
// Image-plane pixels under the mask become 0.
void ClearMaskedImage(ZPlaneSet& area, const ZDIB& mask);

// Copies the rectangle (inside the planes) into a new floating area with its mask: pixels of
// the transparent colour and, in a bead grid, the edge strips. False when the rectangle is not
// inside the planes or memory runs out (area and mask are then empty).
bool LiftArea(const ZPlaneSet& planes, const ZRect& rect, ZColour transparent, const ZBeadGrid& grid,
              ZPlaneSet& area, ZDIB& mask);

// Writes the unmasked pixels of the area, in every plane both sets have, with the area's top-left
// at (x, y); pixels outside the planes are skipped. Without a mask every pixel is written.
void PutDownArea(const ZPlaneSet& area, const ZDIB& mask, ZPlaneSet& planes, int32_t x, int32_t y);

// Fills the rectangle (clipped to the planes) with one value per plane.
void FillPlanesRect(ZPlaneSet& planes, const ZRect& rect, ZColour colour, uint8_t index, uint8_t kind);

// The flips and turns of commands 401, 402, 410, 411 and 412.
enum class ZAreaTransform : uint8_t { kFlipVertical, kFlipHorizontal, kRotateRight90, kRotate180, kRotateLeft90 };
inline constexpr int kCmdFlipVertical = 401;
inline constexpr int kCmdFlipHorizontal = 402;
inline constexpr int kCmdRotateRight90 = 410;
inline constexpr int kCmdRotate180 = 411;
inline constexpr int kCmdRotateLeft90 = 412;
// False for a command that is no transform.
bool TransformForCommand(int command, ZAreaTransform& transform);

// A new area (and mask) holding the area's pixels flipped or turned; the turns by 90 degrees swap
// width and height. Every plane and the mask move pixel by pixel alike. False when the area is
// empty or memory runs out.
bool TransformArea(const ZPlaneSet& area, const ZDIB& mask, ZAreaTransform transform, ZPlaneSet& outArea,
                   ZDIB& outMask);
