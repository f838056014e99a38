#pragma once
// The plain rules behind the chart open and save dialogs and the save-changes prompt; the main
// window shows the dialogs themselves.
#include <string>

class ZChart;

// The save dialog's default file name: the chart's title (as UTF-8 text, where no such byte
// stands inside another character) with every character that file names
// cannot hold (" * , / : ; < > ? \ |) replaced by "_".
std::string DefaultChartFileName(const std::string& title);
// The chosen name with ".sth" appended unless its extension, in lower case, already is ".sth"
// ("a.txt" becomes "a.txt.sth").
std::string WithChartExtension(const std::string& chosen);
// The save-changes prompt is asked only for an editable chart whose planes, shapes, colour table
// or comment changed.
bool NeedsSaveChangesPrompt(const ZChart& doc);
