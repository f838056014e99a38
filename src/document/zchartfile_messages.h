#pragma once
// The texts the chart file operations give back to the main window, in both interface languages
// (1 Japanese, 2 English; anything else reads as English). All texts are UTF-8.
#include <string>
#include <vector>

// Errors listed by a load that finds the file damaged (the same English texts in both languages).
inline constexpr char kNoInfBlock[] = "No INF Block.";
inline constexpr char kNoSettingsBlock[] = "No FB2 Block.";
inline constexpr char kNoColourTableBlock[] = "No PAL Block.";
inline constexpr char kNoImageBlock[] = "No IMG Block.";

// Caption of every loading message.
std::string ChartOpenCaption(int language);
std::string ChartFileNotFoundMessage(const std::string& path, int language);
// `code` is the package check's error code (always 0 today).
std::string NotAChartMessage(int code, int language);
// Shown at once when the chart settings record is missing; the load then fails as damaged.
std::string SettingsRecordMissingMessage(int language);
// The damaged-file text followed by every listed error and a line break after each.
std::string DamagedChartMessage(const std::vector<std::string>& errors, int language);
std::string NewerVersionMessage(int language);

// The message of a save that did not happen (the chart stays open and modified): the path and,
// when the cause is known (an errno value), a line that says it.
std::string ChartSaveFailedMessage(const std::string& path, int error, int language);
std::string ChartSaveFailedCaption(int language);

// Another instance holds the chart open (its lock file names host and process): Yes opens it
// read-only, No opens it anyway, Cancel does not open it.
std::string ChartOpenElsewhereQuestion(const std::string& path, const std::string& host, long pid, int language);

// The offer of a chart left by an instance that ended without saving it: Yes restores it, No
// discards the copy, Cancel asks again at the next start. An empty name is a chart never saved.
std::string RecoveryOfferQuestion(const std::string& originalPath, const std::string& savedTime, int language);
std::string RecoveryOfferCaption(int language);

// The status bar text after a save (one text in both languages).
std::string ChartSavedStatusText(int language);
// One entry of a load's error list (kNo...Block) in plain words for the message box.
std::string DamagedPartText(const std::string& error, int language);

// The save dialog's question before overwriting an existing file, and its caption.
std::string OverwriteQuestion(const std::string& path, int language);
std::string SaveAsCaption(int language);
// The save-changes prompt and its caption.
std::string SaveChangesQuestion(int language);
std::string SaveChangesCaption(int language);
// The filter text of the open and save dialogs.
inline constexpr char kChartFileFilter[] = "Crossloom charts (*.sth)|*.sth|";
