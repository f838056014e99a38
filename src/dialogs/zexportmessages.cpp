/*
 * Returns the export's message-box texts, in Japanese when the language is kLangJapanese and in
 * English for any other value. Each text is built fresh from the given path or size.
 */
#include "dialogs/zexportmessages.h"

#include "lib/zlanguage.h"

namespace {
bool Japanese(int language) {
    return language == kLangJapanese;
}
}  // namespace

std::string ExportCaption(int language) {
    return Japanese(language) ? "画像ファイルとして出力" : "Export";
}

std::string ExportOverwriteQuestion(const std::string& path, int language) {
    if (Japanese(language))
        return "指定されたファイルはすでに存在します。\n上書きしますか？\nファイル名=" + path + "  ";
    return "The file already exists. Do you want to overwrite?\nFile name=" + path + "  ";
}

std::string WriteFailedMessage(const std::string& path, int language) {
    if (Japanese(language)) return "画像ファイルの書き込みが出来ませんでした。\nファイル名=" + path + "  ";
    return "I'm sorry I couldn't write the file.\nFile name=" + path + "  ";
}

std::string ViewTooLargeMessage(int64_t width, int64_t height, int language) {
    // Both sides print as plain decimal numbers, so a 40000 by 25000 view reads "40000 x 25000" in
    // either language.
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (Japanese(language))
        return "現在の表示イメージは大きすぎて出力できません (" + size +
               " pixel)。\n表示倍率を小さくするか、Rawイメージを出力してください。";
    return "The current view is too large to export (" + size +
           " pixels).\nPlease choose a smaller magnification or export the raw image.";
}

// Takes no path, because this failure happens while making the picture, before any file is
// involved.
std::string PictureNotMadeMessage(int language) {
    if (Japanese(language)) return "メモリが不足しているため画像を作成できませんでした。";
    return "I'm sorry I couldn't make the picture: there is not enough memory.";
}
