/*
 * Adapts the plain placement arithmetic to Qt widgets: each function reads or writes the placement
 * stored under a name and measures it against the available area of the window's screen. Saved
 * rectangles are the normal, unmaximised geometry, so a maximised window still records the size it
 * returns to. The maximised flag is stored separately and applied after the geometry is set.
 */
#include "lib/qt/zwinplacement_qt.h"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>
#include <QWidget>

#include "lib/zwinplacement.h"

namespace {

ZWinRect WorkArea(const QWidget* window) {
    // Falls back to the primary screen when the widget has none yet; with no screen at all, the
    // work area is an empty rectangle.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

ZWinRect NormalRect(const QWidget* window) {
    // For a maximised or full-screen window the current geometry fills the screen, so the restore
    // geometry is taken instead.
    const QRect r = window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

void RestoreWindowPos(QWidget* window, const std::string& name) {
    const ZStoredPlacement stored = ReadWindowPlacement(name);
    int x = 0, y = 0;
    // Only the position is restored; the window keeps its present width and height.
    RestoredPosition(stored, WorkArea(window), window->width(), window->height(), x, y);
    window->setGeometry(x, y, window->width(), window->height());
}

void RestoreWindowSize(QWidget* window, const std::string& name) {
    const ZStoredPlacement stored = ReadWindowPlacement(name);
    int width = 0, height = 0;
    // The size is applied only when RestoredSize accepts the stored one; otherwise the current
    // size stays.
    if (RestoredSize(stored, WorkArea(window), window->width(), window->height(), width, height)) {
        window->resize(width, height);
    }
    if (stored.maximised) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowPos(QWidget* window, const std::string& name) { SaveWindowPos(name, NormalRect(window)); }

void SaveWindowSize(QWidget* window, const std::string& name) {
    SaveWindowSize(name, NormalRect(window), window->isMaximized());
}

void PlaceMainWindow(QWidget* window, const std::string& name) {
    const ZStoredPlacement stored = ReadWindowPlacement(name);
    const bool sized = stored.width > 0 && stored.height > 0;
    // The screen the stored window's top centre lies on; the primary one when that screen is gone.
    const QScreen* screen = sized ? QGuiApplication::screenAt(QPoint(stored.x + stored.width / 2, stored.y + 8))
                                  : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize minimum = window->minimumSizeHint().isValid() ? window->minimumSizeHint() : QSize(0, 0);
    // The title bar is not known before the window is shown; this keeps room for a usual one.
    constexpr int kTitleBarAllowance = 30;
    const ZWinRect r = OpeningRect(stored, ZWinRect{area.x(), area.y(), area.width(), area.height()},
                                   std::max(minimum.width(), window->minimumWidth()),
                                   std::max(minimum.height(), window->minimumHeight()), kTitleBarAllowance);
    // Geometry is set before the maximised state so that un-maximising returns to this rectangle.
    window->setGeometry(r.x, r.y, r.width, r.height);
    if (stored.maximised) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}
