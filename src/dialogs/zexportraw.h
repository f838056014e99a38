#pragma once
// The raw image of the export: one pixel per stitch cell.
#include "lib/zcolour.h"
#include "lib/zdib.h"

class ZPlaneSet;

// A 24-bit picture of W x H pixels for planes of 2W x 2H. A full cross stitch gives the colour of
// its top-left quarter (the full-stitch colour of the cell); every other cell, bare or holding only
// partial stitches, gives the cloth colour, as the export dialog promises cross stitches only.
// Planes without a colour-index plane give every cell its top-left quarter's colour. False when
// the planes are empty or the picture cannot be made.
bool MakeRawExportPicture(const ZPlaneSet& planes, ZColour clothColour, ZDIB& picture);
