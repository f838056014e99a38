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
    x = workArea.x + std::clamp(stored.x - workArea.x, 0, maxX);
    y = workArea.y + std::clamp(stored.y - workArea.y, 0, maxY);
}

bool RestoredSize(const ZStoredPlacement& stored, const ZWinRect& workArea, int windowWidth, int windowHeight,
                  int& width, int& height) {
    width = std::max(stored.width, windowWidth);
    height = std::max(stored.height, windowHeight);
    if (stored.width <= 0 || stored.height <= 0) return false;
    if (workArea.width > 0) width = std::min(width, workArea.width);
    if (workArea.height > 0) height = std::min(height, workArea.height);
    return true;
}
