#pragma once
// The save dialog of the export: the formats it offers, the folder and format it remembers in
// "[Default]", and how the chosen name and filter line settle into a path and a format code.
#include <string>

#include "dialogs/zexport.h"

inline constexpr char kExportFormatKey[] = "DIB_LastExportFormat";
inline constexpr char kExportDirKey[] = "DIB_LastExportDir";

// The initial file name of a chart file's path: its name without folder and extension ("" for a
// chart never saved).
std::string ExportInitialName(const std::string& chartPath);

// What the save dialog shows for a picture of `bitDepth` bits per pixel in a language: the filter
// lines of formats 1 to 9, GIF only for pictures of at most 8 bits; the line of `format` selected
// (format 0: the format remembered last), the JPEG line when that format is not offered. The
// folder is the one remembered last, or the documents folder when none is remembered or it no
// longer exists.
ZExportFileRequest ExportFileRequest(const std::string& initialName, int bitDepth, int format, int language);

// The path and format of a confirmed dialog. The format is the chosen filter line's (JPEG when
// the line is not valid). A name without extension gets the format's first extension; a name
// whose extension is a picture format's is written in that format (the typed extension wins);
// any other extension keeps its place in the name and the format's extension is added after it,
// so that "roses.v2" chosen with PNG becomes "roses.v2.png" rather than nothing written.
void SettleExportFile(const ZExportFileRequest& request, const std::string& chosen, int filterIndex,
                      std::string& path, int& format);

// The save dialog: shows it, settles the answer and remembers the format and the folder. False on
// Cancel (nothing remembered).
bool ChooseExportFile(ZExportHost& host, const std::string& initialName, int bitDepth, int format,
                      std::string& path, int& chosenFormat);
