#pragma once
// The texts of OXS opening and saving, in both interface languages (1 Japanese, else English),
// UTF-8. The batch conversion prints the English note lines.
#include <string>

#include "document/zoxsfile.h"

// The file dialogs' filters: the open dialog offers both chart kinds together, ".sth" alone and
// OXS alone; the save dialog ".sth" and OXS.
inline constexpr char kChartOpenFilter[] =
    "Cross-stitch charts|*.sth;*.oxs|Crossloom(*.sth)|*.sth|Open Cross Stitch|*.oxs|";
inline constexpr char kChartSaveFilter[] = "Crossloom(*.sth)|*.sth|Open Cross Stitch|*.oxs|";
// The save dialog's filter (from 1) that stands for OXS.
inline constexpr int kChartSaveFilterOxs = 2;

// Why an OXS file did not open.
std::string OxsOpenErrorMessage(const ZOxsLoadResult& result, const std::string& path, int language);
// One line per note.
std::string OxsNoteText(const ZOxsNote& note, int language);
// The one message that lists what an opening (`reading`) or a save could not carry over; at most
// kOxsNoteLinesShown lines, then how many more. Empty when there are no notes.
inline constexpr size_t kOxsNoteLinesShown = 20;
std::string OxsNotesMessage(const ZOxsNotes& notes, bool reading, int language);
// The question before a save as OXS that loses something (Yes writes, No cancels).
std::string OxsSaveQuestion(const ZOxsNotes& notes, int language);
std::string OxsSaveFailedMessage(const std::string& path, int language);
