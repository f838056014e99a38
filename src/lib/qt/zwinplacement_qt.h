#pragma once
// Window placement of a Qt window: reads and writes "[WindowPos]" through the plain placement
// arithmetic, clamped to the work area of the screen the window is on.
#include <string>

class QWidget;

void RestoreWindowPos(QWidget* window, const std::string& name);
void RestoreWindowSize(QWidget* window, const std::string& name);
void SaveWindowPos(QWidget* window, const std::string& name);
void SaveWindowSize(QWidget* window, const std::string& name);
