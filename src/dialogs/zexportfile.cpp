/*
 * Makes the save dialog's request from the settings in "[Default]" and turns the user's answer
 * into a final path and format code. It stores the format and folder back only after a confirmed
 * choice. ChooseExportFile runs the steps in order: ExportFileRequest, then the host's dialog,
 * then SettleExportFile, then the two writes to the settings.
 */
#include "dialogs/zexportfile.h"

#include <filesystem>
#include <system_error>

#include "codecs/zpicture.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"

namespace {

constexpr char kDefaultSection[] = "[Default]";

// Falls back to the documents folder when no folder is stored or the stored one is gone. The
// error_code overload keeps is_directory from throwing on an unreadable path.
std::string RememberedFolder() {
    std::string folder;
    ReadSetting(kDefaultSection, kExportDirKey, "", folder);
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        folder = GetAppPath(kAppPathDocumentsFolder);
    return WithTrailingSlash(folder);
}

// Paths here are split on '/' only, so the name is what follows the last slash, or the whole path
// when there is none.
std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ExportInitialName(const std::string& chartPath) {
    return SplitPath(chartPath).baseName;
}

ZExportFileRequest ExportFileRequest(const std::string& initialName, int bitDepth, int format, int language) {
    ZExportFileRequest request;
    request.title = language == kLangJapanese ? "ファイルの保存" : "Save as";
    request.folder = RememberedFolder();
    request.fileName = initialName;
    if (format == kPicFormatNone) format = ReadSettingInt(kDefaultSection, kExportFormatKey, kPicFormatNone);
    // Stays 0 unless the wanted format is one of the offered lines. For example, a remembered GIF
    // with a 24-bit picture is skipped in the loop and gets the default below.
    request.filterIndex = 0;
    for (int code = kPicFormatFirst; code <= kPicFormatLast; ++code) {
        // GIF holds at most 256 colours: offered only for pictures that have no more.
        if (code == kPicFormatGif && bitDepth > 8) continue;
        request.filter += PictureFilterLine(code);
        request.formats.push_back(code);
        // Filter lines count from 1, so the size right after the push is this line's index.
        if (code == format) request.filterIndex = int(request.formats.size());
    }
    if (request.filterIndex == 0) request.filterIndex = 2;  // the JPEG line
    return request;
}

void SettleExportFile(const ZExportFileRequest& request, const std::string& chosen, int filterIndex,
                      std::string& path, int& format) {
    // An index outside 1 to formats.size(), including the 0 a dialog reports when it cannot tell,
    // falls back to JPEG.
    format = filterIndex >= 1 && size_t(filterIndex) <= request.formats.size()
                 ? request.formats[size_t(filterIndex) - 1]
                 : int(kPicFormatJpeg);
    path = chosen;
    std::string name = NameOf(path);
    // A name that ends in its dot has no extension yet.
    while (!name.empty() && name.back() == '.' && name != "." && name != "..") {
        path.pop_back();
        name.pop_back();
    }
    const size_t dot = name.find_last_of('.');
    // A leading dot makes a hidden name, not an extension.
    if (dot == std::string::npos || dot == 0) {
        path += PictureDefaultExtension(format);
        return;
    }
    // When PictureFormatFromPath recognises the extension, the path is kept as typed and the
    // format follows it, so "roses.png" chosen on the JPEG line is written as PNG.
    const int typed = PictureFormatFromPath(path);
    if (typed != kPicFormatNone) {
        format = typed;
    } else {
        path += PictureDefaultExtension(format);
    }
}

bool ChooseExportFile(ZExportHost& host, const std::string& initialName, int bitDepth, int format,
                      std::string& path, int& chosenFormat) {
    const ZExportFileRequest request = ExportFileRequest(initialName, bitDepth, format, GetLanguage());
    std::string chosen;
    int filterIndex = 0;
    // An empty answer counts as Cancel, so nothing is remembered.
    if (!host.AskExportFileName(request, chosen, filterIndex) || chosen.empty()) return false;
    SettleExportFile(request, chosen, filterIndex, path, chosenFormat);
    const ZPathParts parts = SplitPath(path);
    WriteSettingInt(kDefaultSection, kExportFormatKey, chosenFormat);
    // Drive plus folder is what RememberedFolder reads back the next time the dialog opens.
    WriteSetting(kDefaultSection, kExportDirKey, parts.drive + parts.folder);
    return true;
}
