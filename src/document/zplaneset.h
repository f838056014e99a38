#pragma once
// ZPlaneSet: the chart's three planes, bitmaps of one size shown as one picture.
//   image plane (24 bits): the colour of each quarter, the cloth colour where nothing is stitched;
//   attribute plane 1 (8 bits): the colour index of the quarter's thread, 0 = no stitch;
//   attribute plane 2 (8 bits): the partial-stitch kind of the quarter, 0 = none.
// Every cell is cell unit x cell unit pixels (2 x 2: its four quarters).
#include "lib/zdib.h"

class ZPlaneSet {
public:
    enum Plane { kImage = 0, kAttr1 = 1, kAttr2 = 2, kPlaneCount = 3 };

    // New planes of the given pixel size: image plane filled with the cloth colour, attribute
    // planes with 0. A zero size releases the planes (the no-chart state).
    bool Create(int32_t pixelWidth, int32_t pixelHeight, ZColour clothColour);
    void Release();
    bool CopyFrom(const ZPlaneSet& other);

    int32_t Width() const { return planes_[kImage].Width(); }
    int32_t Height() const { return planes_[kImage].Height(); }
    bool HasPixels() const { return planes_[kImage].HasPixels(); }

    ZDIB& Image() { return planes_[kImage]; }
    const ZDIB& Image() const { return planes_[kImage]; }
    ZDIB& Attr1() { return planes_[kAttr1]; }
    const ZDIB& Attr1() const { return planes_[kAttr1]; }
    ZDIB& Attr2() { return planes_[kAttr2]; }
    const ZDIB& Attr2() const { return planes_[kAttr2]; }
    ZDIB& PlaneAt(int plane) { return planes_[plane]; }
    const ZDIB& PlaneAt(int plane) const { return planes_[plane]; }

private:
    ZDIB planes_[kPlaneCount];
};
