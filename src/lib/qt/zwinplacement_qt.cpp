#include "lib/qt/zwinplacement_qt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "lib/zwinplacement.h"

namespace {

ZWinRect WorkArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

ZWinRect NormalRect(const QWidget* window) {
    const QRect r = window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

void RestoreWindowPos(QWidget* window, const std::string& name) {
    const ZStoredPlacement stored = ReadWindowPlacement(name);
    int x = 0, y = 0;
    RestoredPosition(stored, WorkArea(window), window->width(), window->height(), x, y);
    window->setGeometry(x, y, window->width(), window->height());
}

void RestoreWindowSize(QWidget* window, const std::string& name) {
    const ZStoredPlacement stored = ReadWindowPlacement(name);
    int width = 0, height = 0;
    if (RestoredSize(stored, WorkArea(window), window->width(), window->height(), width, height)) {
        window->resize(width, height);
    }
    if (stored.maximised) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowPos(QWidget* window, const std::string& name) { SaveWindowPos(name, NormalRect(window)); }

void SaveWindowSize(QWidget* window, const std::string& name) {
    SaveWindowSize(name, NormalRect(window), window->isMaximized());
}
