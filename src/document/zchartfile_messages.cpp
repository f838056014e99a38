/*
 * Builds the user-facing texts for opening, saving, lock and recovery prompts. Each function picks
 * Japanese or English wording through Japanese() and splices in the path, code, errno, host or
 * time it is given. The functions share no state and need no call order. DamagedChartMessage
 * builds on DamagedPartText.
 */
#include "document/zchartfile_messages.h"

#include <cerrno>

#include "lib/zlanguage.h"

namespace {

// Only kLangJapanese selects the Japanese wording; every other value, unknown ones included, gets
// English.
bool Japanese(int language) {
    return language == kLangJapanese;
}

}  // namespace

std::string ChartOpenCaption(int language) {
    return Japanese(language) ? "ファイルを開く" : "Open File";
}

// The path sits between square brackets, so an empty path still shows as "[]" and stray spaces in
// it stay visible.
std::string ChartFileNotFoundMessage(const std::string& path, int language) {
    if (Japanese(language))
        return "指定されたファイルが見つかりません。\nファイル名を確認してください。\nファイル名:[" + path +
               "]";
    return "The file doesn't exist.\nPlease check the file name.\nFile name:[" + path + "]";
}

std::string NotAChartMessage(int code, int language) {
    // The code appears in parentheses in both languages right after the first sentence; code 0,
    // for example, shows as "(0)".
    const std::string codeText = "(" + std::to_string(code) + ")";
    if (Japanese(language))
        return "このファイルはCrossloomのファイルではないので、読み込めません。" + codeText +
               "\n拡張子が.sth のファイルのみ読み込めます。\n"
               "拡張子が bmp/png/jpg のファイルは、[ファイル]-[画像ファイルからの変換]をご利用ください。";
    return "This file is not a Crossloom chart, so it cannot be opened. " + codeText +
           "\nCharts are files whose names end in .sth.\n"
           "To make a chart from a picture (.bmp, .png, .jpg and others), use [File]-[Import].";
}

std::string SettingsRecordMissingMessage(int language) {
    return Japanese(language) ? "図案の設定（布のカウント数、パレット）がありません。"
                              : "The chart's settings (cloth counts, palette) are missing.";
}

// Turns one load error into plain words: kParts pairs each kNo...Block code with its two texts,
// matched by exact string equality.
std::string DamagedPartText(const std::string& error, int language) {
    struct Part {
        const char* code;
        const char* japanese;
        const char* english;
    };
    static const Part kParts[] = {
        {kNoInfBlock, "図案の情報（作品名、大きさ、布）がないか、壊れています。",
         "The chart's information (title, size, cloth) is missing or damaged."},
        {kNoSettingsBlock, "図案の設定（布のカウント数、パレット）がないか、壊れています。",
         "The chart's settings (cloth counts, palette) are missing or damaged."},
        {kNoColourTableBlock, "色の一覧（糸とマーク）がないか、壊れています。",
         "The colour list (threads and marks) is missing or damaged."},
        {kNoImageBlock, "図案の目（ステッチ）がないか、壊れています。",
         "The stitches of the chart are missing or damaged."},
    };
    // The first matching entry wins; an error not in the table is returned unchanged, so unknown
    // errors still reach the user in raw form.
    for (const Part& part : kParts)
        if (error == part.code) return Japanese(language) ? part.japanese : part.english;
    return error;
}

// Starts with the headline and adds each error's text on its own line, keeping the given order and
// duplicates; an empty list yields the headline alone.
std::string DamagedChartMessage(const std::vector<std::string>& errors, int language) {
    std::string text = Japanese(language) ? "このファイルは壊れているため読み込めませんでした。\n"
                                          : "This chart file is damaged and cannot be opened.\n";
    for (const std::string& error : errors) text += DamagedPartText(error, language) + "\n";
    return text;
}

std::string NewerVersionMessage(int language) {
    if (Japanese(language))
        return "このファイルは、新しいバージョンのCrossloomで作成されているため読み込めませんでした。\n"
               "申し訳ありませんが、Crossloomを最新のバージョンへアップデートしてください。\n"
               "よろしくお願いいたします。\n";
    return "I'm sorry but this file was created with newer version of Crossloom.\n"
           "Please use the latest version of Crossloom to read the file.\n"
           "Thank you.\n";
}

std::string ChartSavedStatusText(int language) {
    return Japanese(language) ? "保存しました。" : "Saved.";
}

// The two trailing spaces after the path belong to the text in both languages.
std::string OverwriteQuestion(const std::string& path, int language) {
    if (Japanese(language))
        return "指定されたファイルはすでに存在します。\n上書きしますか？\nファイル名=" + path + "  ";
    return "The file already exists. Do you want to overwrite?\nFile name=" + path + "  ";
}

std::string SaveAsCaption(int language) {
    return Japanese(language) ? "別名で保存" : "Save As";
}

std::string SaveChangesQuestion(int language) {
    return Japanese(language) ? "このファイルは変更後、保存されていません。\n保存しますか？"
                              : "This file has been changed.\nDo you save this file?";
}

std::string SaveChangesCaption(int language) {
    return Japanese(language) ? "ファイルの保存の確認" : "File Save";
}

// ENOSPC adds the disk-full line, EACCES the not-writable line and any other nonzero value the
// general write-failure line. 0 adds no cause line. The closing line about the earlier file is
// always appended.
std::string ChartSaveFailedMessage(const std::string& path, int error, int language) {
    const bool japanese = Japanese(language);
    std::string text = japanese ? "図案を保存できませんでした。\nファイル名:[" + path + "]"
                                : "The chart could not be saved.\nFile name:[" + path + "]";
    // EDQUOT is grouped with ENOSPC, so a quota limit reads as a full disk.
    if (error == ENOSPC || error == EDQUOT) {
        text += japanese ? "\nディスクの空き容量が足りません。" : "\nThe disk is full.";
    } else if (error == EACCES || error == EPERM || error == EROFS) {
        text += japanese ? "\nこのフォルダーには書き込めません。" : "\nThis folder cannot be written to.";
    } else if (error != 0) {
        text += japanese ? "\nディスクへの書き込みに失敗しました。" : "\nWriting to the disk failed.";
    }
    text += japanese ? "\n前に保存したファイルはそのまま残っています。" : "\nThe file saved before is unchanged.";
    return text;
}

std::string ChartSaveFailedCaption(int language) { return Japanese(language) ? "ファイルの保存" : "Save File"; }

// The process id is shown in decimal next to the host, and the last lines tie the Yes, No and
// Cancel buttons to their actions.
std::string ChartOpenElsewhereQuestion(const std::string& path, const std::string& host, long pid, int language) {
    const std::string process = std::to_string(pid);
    if (Japanese(language)) {
        return "図案「" + path + "」は別のウィンドウで開かれています(コンピューター " + host + "、プロセス " +
               process + ")。\n\nはい: 読み取り専用で開く\nいいえ: そのまま開く(どちらかの変更が失われることがあります)\n"
               "キャンセル: 開かない";
    }
    return "The chart \"" + path + "\" is open in another window (computer " + host + ", process " + process +
           ").\n\nYes: open it read-only\nNo: open it anyway (changes made in one of the windows may be lost)\n"
           "Cancel: do not open it";
}

// An empty originalPath reads as an untitled chart instead of an empty pair of quotes. savedTime
// is inserted exactly as given.
std::string RecoveryOfferQuestion(const std::string& originalPath, const std::string& savedTime, int language) {
    if (Japanese(language)) {
        const std::string name = originalPath.empty() ? "(無題の図案)" : "「" + originalPath + "」";
        return "前回、図案 " + name + " が保存されないまま終了しました。\n" + savedTime +
               " の時点の内容が残っています。\n\nはい: 復元する\nいいえ: 破棄する\nキャンセル: 次回の起動時にまた確認する";
    }
    const std::string name = originalPath.empty() ? "(untitled chart)" : "\"" + originalPath + "\"";
    return "The program ended without saving the chart " + name + ".\nA copy from " + savedTime +
           " was kept.\n\nYes: restore it\nNo: discard it\nCancel: ask again at the next start";
}

std::string RecoveryOfferCaption(int language) { return Japanese(language) ? "図案の復元" : "Restore Chart"; }
