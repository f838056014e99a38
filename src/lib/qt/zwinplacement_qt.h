#pragma once
// Window placement of a Qt window: reads and writes "[WindowPos]" through the plain placement
// arithmetic, clamped to the work area of the screen the window is on.
#include <string>

class QWidget;

void RestoreWindowPos(QWidget* window, const std::string& name);
void RestoreWindowSize(QWidget* window, const std::string& name);
void SaveWindowPos(QWidget* window, const std::string& name);
void SaveWindowSize(QWidget* window, const std::string& name);

// Opens a main window where it was last (clamped to the screens that exist now), or, without a
// stored placement, at two thirds of the screen's work area, centred; maximised when it was.
void PlaceMainWindow(QWidget* window, const std::string& name);
