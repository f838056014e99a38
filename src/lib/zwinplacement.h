#pragma once
// Window placement stored in "[WindowPos]": N_x, N_y (left, top of the normal rectangle),
// N_w, N_h (its size) and N_s ("1" when maximised). The arithmetic is plain so it can be tested;
// the window adapter reads the window and applies the results.
#include <string>

struct ZWinRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ZWinRect&) const = default;
};

struct ZStoredPlacement {
    int x = 0, y = 0;          // absent values count as 0
    int width = 0, height = 0; // absent values count as 0
    bool maximised = false;
};

// Reads the placement of window `name` from the settings store.
ZStoredPlacement ReadWindowPlacement(const std::string& name);
// Writes position first (N_x, N_y), then size and state (N_w, N_h, N_s).
void SaveWindowPos(const std::string& name, const ZWinRect& normalRect);
void SaveWindowSize(const std::string& name, const ZWinRect& normalRect, bool maximised);

// The top-left corner: the stored position clamped so the window (at its current size) lies in
// the work area; negative values give the work area's origin.
void RestoredPosition(const ZStoredPlacement& stored, const ZWinRect& workArea, int windowWidth,
                      int windowHeight, int& x, int& y);
// The size: stored values smaller than the current size are raised to it; both must be positive
// to apply. A size larger than the work area is cut to it, so the window never opens beyond the
// screen (a placement saved on a larger monitor).
bool RestoredSize(const ZStoredPlacement& stored, const ZWinRect& workArea, int windowWidth, int windowHeight,
                  int& width, int& height);

// Where a main window opens. With a stored size (both positive) the stored rectangle, its size at
// least the minimum and at most the work area, moved so that it lies wholly inside the work area.
// Without one (the first start) two thirds of the work area, at least the minimum (and at most the
// work area), centred in it. `frameTop` is the height of the title bar above the window's client
// rectangle: it is kept inside the work area too.
ZWinRect OpeningRect(const ZStoredPlacement& stored, const ZWinRect& workArea, int minWidth, int minHeight,
                     int frameTop = 0);
