#pragma once
// The texts the export shows in its message boxes, in both interface languages (UTF-8).
#include <cstdint>
#include <string>

// "Export" / "画像ファイルとして出力".
std::string ExportCaption(int language);
// The question before an existing file is replaced; ends with the path and two blanks.
std::string ExportOverwriteQuestion(const std::string& path, int language);
// The picture file could not be written (folder not writable, disk full, a format that cannot
// hold the picture, such as an icon larger than 256 pixels).
std::string WriteFailedMessage(const std::string& path, int language);
// The current view at this magnification is larger than the export draws.
std::string ViewTooLargeMessage(int64_t width, int64_t height, int language);
// Memory for the picture could not be had.
std::string PictureNotMadeMessage(int language);
