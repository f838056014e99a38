#pragma once
// The classic conversion's colour list brought to the thread count asked for. Colour division
// proposes a power of two of colours, outliers add some and palette matching merges some, so the
// list rarely holds the count the user asked for. This step keeps the list's colours and only
// trims or tops it up:
//  - too many: the colour whose loss costs least (its pixels times the squared RGB distance to
//    the nearest other list colour) goes, one at a time;
//  - too few: the nearest candidate of the pixel farthest from every list colour is added, one at
//    a time (a pixel whose nearest candidate the list holds already is passed over); each added
//    thread takes at least the pixel it came from.
// The list ends with the count asked for unless the picture's pixels have fewer different nearest
// candidates.
#include <vector>

#include "imaging/zcolouritems.h"
#include "lib/zdib.h"

// `work` is the picture at one pixel per cell (24 bits), `candidates` the palette's colours
// (null or empty: no palette, the pixels' own colours are used).
void FitColourCount(const ZDIB& work, const ZColourItems* candidates, int colours, ZColourItems& list);

// The distinct colours of a 24-bit picture in ascending order.
std::vector<ZColour> DistinctColours(const ZDIB& work);
