/*
 * Reads and writes a window's normal rectangle and maximised state under "[WindowPos]", and turns
 * the stored values into a position, a size or a whole opening rectangle that keeps the window on
 * the work area.
 */
#include "lib/zwinplacement.h"

#include <algorithm>

#include "lib/zinifile.h"

namespace {
const char kSection[] = "[WindowPos]";
}  // namespace

ZStoredPlacement ReadWindowPlacement(const std::string& name) {
    ZStoredPlacement stored;
    stored.x = ReadSettingInt(kSection, name + "_x", 0);
    stored.y = ReadSettingInt(kSection, name + "_y", 0);
    stored.width = ReadSettingInt(kSection, name + "_w", 0);
    stored.height = ReadSettingInt(kSection, name + "_h", 0);
    stored.maximised = ReadSettingSwitch(kSection, name + "_s");
    return stored;
}

void SaveWindowPos(const std::string& name, const ZWinRect& normalRect) {
    WriteSettingInt(kSection, name + "_x", normalRect.x);
    WriteSettingInt(kSection, name + "_y", normalRect.y);
}

void SaveWindowSize(const std::string& name, const ZWinRect& normalRect, bool maximised) {
    WriteSettingInt(kSection, name + "_w", normalRect.width);
    WriteSettingInt(kSection, name + "_h", normalRect.height);
    WriteSetting(kSection, name + "_s", maximised ? "1" : "0");
}

void RestoredPosition(const ZStoredPlacement& stored, const ZWinRect& workArea, int windowWidth,
                      int windowHeight, int& x, int& y) {
    const int maxX = std::max(0, workArea.width - windowWidth);
    const int maxY = std::max(0, workArea.height - windowHeight);
    // The offset from the work area's origin is clamped: with a work area at x 0, width 1000, and
    // a 400-wide window, stored x 800 becomes 600 and -50 becomes 0; a window wider than the area
    // gets no room and sits at its left edge.
    x = workArea.x + std::clamp(stored.x - workArea.x, 0, maxX);
    y = workArea.y + std::clamp(stored.y - workArea.y, 0, maxY);
}

bool RestoredSize(const ZStoredPlacement& stored, const ZWinRect& workArea, int windowWidth, int windowHeight,
                  int& width, int& height) {
    // The sizes are raised before the positivity test, so width and height are filled in even when
    // false is returned.
    width = std::max(stored.width, windowWidth);
    height = std::max(stored.height, windowHeight);
    if (stored.width <= 0 || stored.height <= 0) return false;
    if (workArea.width > 0) width = std::min(width, workArea.width);
    if (workArea.height > 0) height = std::min(height, workArea.height);
    return true;
}

ZWinRect OpeningRect(const ZStoredPlacement& stored, const ZWinRect& workArea, int minWidth, int minHeight,
                     int frameTop) {
    // The height below the title bar, never below 1.
    const int availableHeight = std::max(1, workArea.height - frameTop);
    auto fit = [](int wanted, int minimum, int available) {
        // The available space wins over the minimum: wanted 300, minimum 500, available 400 gives
        // 400.
        return std::max(1, std::min(std::max(wanted, minimum), available));
    };
    ZWinRect r;
    const bool sized = stored.width > 0 && stored.height > 0;
    if (sized) {
        r.width = fit(stored.width, minWidth, workArea.width);
        r.height = fit(stored.height, minHeight, availableHeight);
        r.x = stored.x;
        r.y = stored.y;
    } else {
        // First start: a 1200 by 900 work area with frameTop 0 and smaller minimums gives 800 by
        // 600 at x 200, y 150 from the area's origin.
        r.width = fit(workArea.width * 2 / 3, minWidth, workArea.width);
        r.height = fit(availableHeight * 2 / 3, minHeight, availableHeight);
        r.x = workArea.x + (workArea.width - r.width) / 2;
        r.y = workArea.y + frameTop + (availableHeight - r.height) / 2;
    }
    // The title bar and the whole window stay on the work area.
    r.x = std::clamp(r.x, workArea.x, workArea.x + std::max(0, workArea.width - r.width));
    // A window taller than the available height is pinned just under frameTop.
    r.y = std::clamp(r.y, workArea.y + frameTop, workArea.y + frameTop + std::max(0, availableHeight - r.height));
    return r;
}
