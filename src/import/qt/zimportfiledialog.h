#pragma once
// The picture open dialog of the import command over QFileDialog: the "Description|patterns|"
// filter list of the picture layer and a 1-based filter index that comes back as the user left it.
#include <QStringList>
#include <string>

class QWidget;

// "Description|pattern;pattern|" pairs as Qt name filters ("Description (pattern pattern)").
QStringList PictureNameFilters(const std::string& filter);

// Runs the dialog (title and paths UTF-8). `filterIndex` selects the filter shown first (1-based;
// outside the list: the first) and receives the filter the user ended on. False on Cancel.
bool AskPictureFileQt(QWidget* parent, const std::string& title, const std::string& folder,
                      const std::string& filter, int& filterIndex, std::string& path);
