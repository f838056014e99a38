/*
 * Turns a history label into the words the Edit menu shows: the kind prefix is cut off, the rest
 * is looked up in a fixed table of English and Japanese names, and an unknown key is shown as it
 * stands.
 */
#include "lib/zundo_names.h"

#include <string_view>

#include "lib/zlanguage.h"

namespace {

struct StepName {
    const char* key;  // the label without its history prefix
    const char* english;
    const char* japanese;
};

// Several keys share one name, so labels for the same kind of step read alike in the menu; keys
// are matched exactly, case included.
constexpr StepName kStepNames[] = {
    {"Draw Pixel", "Draw", "描画"},
    {"Draw Brush", "Brush", "ブラシ"},
    {"Img_Line", "Line", "直線"},
    {"Img_BoxFill", "Filled box", "四角の塗りつぶし"},
    {"Img_Frame", "Box", "四角"},
    {"Img_EllipseFill", "Filled ellipse", "楕円の塗りつぶし"},
    {"Img_Ellipse", "Ellipse", "楕円"},
    {"Img_Fill", "Fill", "塗りつぶし"},
    {"DrawLine", "Draw line", "線を引く"},
    {"Line Deleted", "Delete lines", "線の削除"},
    {"Line Moved", "Move lines", "線の移動"},
    {"Line Duplicated", "Duplicate lines", "線の複製"},
    {"Modify Point", "Change line", "線の変更"},
    {"Area Copyed", "Copy area", "範囲の複製"},
    {"Area Moved", "Move area", "範囲の移動"},
    {"CB Pasted", "Paste", "貼り付け"},
    {"CB Cut", "Cut", "切り取り"},
    {"Selected Area Cleared", "Clear area", "範囲の消去"},
    {"Crop", "Chart size", "図案の大きさ"},
    {"Img Cleared", "Clear all", "全てを消去"},
    {"SetClor", "Add colour", "色の追加"},
    {"ColReplace", "Change colour", "色の変更"},
    {"VColReplace", "Change colour", "色の変更"},
    {"ChgColor", "Change colour", "色の変更"},
    {"VChgColor", "Change colour", "色の変更"},
    {"Combined", "Combine colours", "色の統合"},
    {"Col Combined", "Combine colours", "色の統合"},
    {"DelColor", "Delete colour", "色の削除"},
    {"VDelColor", "Delete colour", "色の削除"},
    {"ChgMark", "Change mark", "マークの変更"},
    {"ChgLinePat", "Change line pattern", "線種の変更"},
    {"VChgLinePat", "Change line pattern", "線種の変更"},
};

}  // namespace

std::string UndoStepName(const std::string& label, int language) {
    std::string_view key = label;
    // "IMG:", "MKT:", "CLT:": the kind of step, never shown.
    if (key.size() > 4 && key[3] == ':') key.remove_prefix(4);
    for (const StepName& name : kStepNames)
        if (key == name.key) return language == kLangJapanese ? name.japanese : name.english;
    return std::string(key);
}

std::string UndoMenuText(const std::string& label, int language) {
    const bool japanese = language == kLangJapanese;
    if (label.empty()) return japanese ? "元に戻す" : "Undo";
    const std::string name = UndoStepName(label, language);
    // The Japanese form wraps the name in full-width brackets: "IMG:Draw Pixel" gives "Undo Draw"
    // or "元に戻す（描画）".
    return japanese ? "元に戻す（" + name + "）" : "Undo " + name;
}
