/*
 * Turns OXS outcomes into text for the user, in Japanese or English. It covers why an opening
 * failed, one line per note of what could not be carried over, the capped list of those lines, and
 * the save question and save failure. Each function picks the language once through Japanese() and
 * builds a separate sentence for each language, because the word order differs as well as the
 * words. OxsNotesMessage calls OxsNoteText for each note it shows, and OxsSaveQuestion puts that
 * list before its question, so a note reads the same after an opening and before a save.
 */
#include "document/zoxsmessages.h"

#include "document/zchartfile_messages.h"
#include "lib/zlanguage.h"

namespace {

// Only the Japanese language value selects Japanese; every other value, unknown ones included,
// gives English.
bool Japanese(int language) { return language == kLangJapanese; }

// Decimal text of a count, size or line number, with a leading minus for negatives.
std::string N(int64_t n) { return std::to_string(n); }

// Wraps a name taken from the file in straight double quotes so it stands out in the sentence; the
// name itself is inserted unchanged.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Reads the outer load status first and, for files that were read but refused, the parse or import
// status inside it. Each failure message built here ends with the same file-name line, so the path
// comes once, at the end. A successful load gives an empty string.
std::string OxsOpenErrorMessage(const ZOxsLoadResult& result, const std::string& path, int language) {
    const bool ja = Japanese(language);
    const std::string file = (ja ? "\nファイル名:[" : "\nFile name:[") + path + "]";
    switch (result.status) {
        case ZOxsLoadStatus::kOk:
            return std::string();
        case ZOxsLoadStatus::kNotFound:
            // A missing file reuses the message of the editor's own chart files, so both kinds of
            // chart report it the same way.
            return ChartFileNotFoundMessage(path, language);
        case ZOxsLoadStatus::kCannotRead:
            return (ja ? "ファイルを読み込めません(読み取りできないか、大きすぎます)。" : "The file cannot be read (it cannot be opened or is too large).") + file;
        case ZOxsLoadStatus::kNotOxs:
            switch (result.parse) {
                case ZOxsParseStatus::kNotXml: {
                    std::string where = (ja ? " (" : " (line ") + N(result.line) + (ja ? "行目" : "") +
                                        (result.detail.empty() ? "" : ": " + result.detail) + ")";
                    return (ja ? "このファイルはOXS図案ではありません。XMLでないか、途中で切れています。"
                               : "The file isn't an OXS chart: it is not XML, or it is cut short.") +
                           where + file;
                }
                case ZOxsParseStatus::kNoChart:
                    return (ja ? "このファイルはXMLですが、図案(chart)がありません。" : "The file is XML but holds no chart.") + file;
                case ZOxsParseStatus::kEntities:
                    return (ja ? "このファイルは文書型宣言(エンティティ)を含むため、安全のため開きません。"
                               : "The file declares a document type with entities, which charts never need; it is not opened for safety.") +
                           file;
                case ZOxsParseStatus::kTooLarge:
                    return (ja ? "このファイルは大きすぎるか、長すぎる値を含むため、図案として読み込めません。"
                               : "The file is too large, nests too deep or holds values too long to be a chart.") +
                           file;
                case ZOxsParseStatus::kNoMemory:
                case ZOxsParseStatus::kOk:
                    return (ja ? "メモリが足りないため、ファイルを読み込めません。" : "There is not enough memory to read the file.") + file;
            }
            // Reached only for a parse value outside the listed ones; control then leaves the
            // outer switch and the function returns an empty string.
            break;
        case ZOxsLoadStatus::kNotImported:
            switch (result.import.status) {
                case ZOxsImportStatus::kBadSize:
                    // Shows the size the file asked for, taken from the import result, against the
                    // allowed range. For a file asking 0 x 50 the English text reads "The chart
                    // size 0 x 50 cannot be opened: charts are 1 to N stitches a side.", where N
                    // is kMaxOxsChartSide.
                    return (ja ? "図案の大きさ " : "The chart size ") + N(result.import.width) + " x " + N(result.import.height) +
                           (ja ? " は開けません。大きさは1から" + N(kMaxOxsChartSide) + "目までです。"
                               : " cannot be opened: charts are 1 to " + N(kMaxOxsChartSide) + " stitches a side.") +
                           file;
                case ZOxsImportStatus::kNoPalette:
                    return (ja ? "糸のパレットを読み込めないため、糸を対応付けられません。" : "The thread palettes cannot be read, so the threads cannot be matched.") + file;
                case ZOxsImportStatus::kNoMemory:
                case ZOxsImportStatus::kOk:
                    return (ja ? "メモリが足りないため、図案を作れません。" : "There is not enough memory for the chart.") + file;
            }
            break;
    }
    // Load statuses not handled above produce no message.
    return std::string();
}

// Each kind uses the fields the notes header gives it: thread kinds read `what` and `detail`,
// counting kinds read `count`, and some read both. The count is formatted once up front, even for
// kinds that ignore it.
std::string OxsNoteText(const ZOxsNote& n, int language) {
    const bool ja = Japanese(language);
    const std::string c = N(n.count);
    switch (n.kind) {
        case ZOxsNoteKind::kThreadReplaced:
            return ja ? n.what + " は最も近い " + n.detail + " に置き換えました"
                      : n.what + " became the nearest thread, " + n.detail;
        case ZOxsNoteKind::kThreadMerged:
            return ja ? n.what + " は " + n.detail + " と同じ糸としてまとめました"
                      : n.what + " is the same thread as " + n.detail + " and shares its row";
        case ZOxsNoteKind::kBlend:
            return ja ? n.what + " は混ぜ糸です。" + n.detail + " 1色として読み込みました"
                      : n.what + " is a blend; carried as " + n.detail + " alone";
        case ZOxsNoteKind::kNoColour:
            return ja ? n.what + " には色がありません。" + n.detail + " として読み込みました"
                      : n.what + " gives no colour; carried as " + n.detail;
        case ZOxsNoteKind::kClothColoured:
            return ja ? n.what + " は布と同じ色のため、その " + c + " 目は表せません"
                      : n.what + " has the cloth's colour: its " + c + " stitches cannot be shown and were left out";
        case ZOxsNoteKind::kTooManyColours:
            return ja ? "記号が足りないため、" + c + " 色とその目を読み込みませんでした"
                      : c + " threads beyond the last mark were left out with their stitches";
        case ZOxsNoteKind::kOutside:
            return ja ? "図案の外にある " + c + " 目を読み込みませんでした" : c + " stitches outside the chart were left out";
        case ZOxsNoteKind::kUnknownIndex:
            return ja ? "存在しないパレット番号の " + c + " 目を読み込みませんでした"
                      : c + " stitches of palette items the file does not have were left out";
        case ZOxsNoteKind::kUnreadable:
            return ja ? "数値が読めない " + Quoted(n.what) + " " + c + " 個を読み込みませんでした"
                      : c + " " + Quoted(n.what) + " items with unreadable numbers were left out";
        case ZOxsNoteKind::kObjectLeftOut:
            return ja ? "この編集ソフトにない種類 " + Quoted(n.what) + " の " + c + " 個を読み込みませんでした"
                      : c + " ornaments of the kind " + Quoted(n.what) + ", which this editor has no stitch for, were left out";
        case ZOxsNoteKind::kLineAsBackStitch:
            return ja ? Quoted(n.what) + " の " + c + " 本をバックステッチとして読み込みました"
                      : c + " lines of the kind " + Quoted(n.what) + " were carried as back stitches";
        case ZOxsNoteKind::kCurvedLeftOut:
            return ja ? "曲線の " + c + " 本を読み込みませんでした" : c + " curved stitches were left out";
        case ZOxsNoteKind::kBeadsOnThreads:
            return ja ? "糸の図案のため、ビーズ " + c + " 個を読み込みませんでした"
                      : c + " beads were left out: a chart of threads holds no beads";
        case ZOxsNoteKind::kSectionIgnored:
            return ja ? "部分 " + Quoted(n.what) + " は読み込みませんでした"
                      : "the section " + Quoted(n.what) + " was left out";
        case ZOxsNoteKind::kStrandsMixed:
            return ja ? "糸ごとの本数が異なります。図案の本数は " + c + " 本にしました"
                      : "the threads use different numbers of strands; the chart keeps " + c;
        case ZOxsNoteKind::kUnknownDirection:
            return ja ? "向きが不明な部分ステッチ " + c + " 目を読み込みませんでした"
                      : c + " part stitches of an unknown direction were left out";
        case ZOxsNoteKind::kSpecialtyLeftOut:
            return ja ? "OXSにない特殊ステッチ (" + n.what + ") " + c + " 個は保存されません"
                      : c + " " + n.what + " stitches: OXS cannot hold them, they are left out";
        case ZOxsNoteKind::kCutLinesLeftOut:
            return ja ? "カットライン " + c + " 本は保存されません" : c + " cut lines are left out";
        case ZOxsNoteKind::kShapesLeftOut:
            return ja ? "その他の図形 " + c + " 個は保存されません" : c + " other shapes are left out";
        case ZOxsNoteKind::kMixedCells:
            return ja ? "4色に分かれた " + c + " 目は左上の色の1目として保存されます"
                      : c + " cells of differently coloured quarters are written whole in their top-left colour";
        case ZOxsNoteKind::kLoneHalfLegs:
            return ja ? "片側だけのハーフクロス " + c + " 個はクォーターステッチとして保存されます"
                      : c + " half-cross legs without their other half are written as quarter stitches";
        case ZOxsNoteKind::kStrayQuarters:
            return ja ? "部分ステッチの目にあるフルステッチの4分の1 " + c + " 個はプチステッチとして保存されます"
                      : c + " quarters of full stitches in cells of part stitches are written as petite stitches";
        case ZOxsNoteKind::kBeadOffsetLeftOut:
            // Has no count or name, because the offset is lost as a whole.
            return ja ? "ビーズの半目ずらしは保存されません" : "the half-cell offset of the bead rows is left out";
    }
    // Reached only for a kind value outside the enumeration, which gives an empty line.
    return std::string();
}

// The heading depends on the direction: with `reading` it says the file could not be carried over,
// otherwise it says OXS cannot hold the chart.
std::string OxsNotesMessage(const ZOxsNotes& notes, bool reading, int language) {
    if (notes.empty()) return std::string();
    const bool ja = Japanese(language);
    std::string text = reading ? (ja ? "ファイルの内容のうち、次のものはそのまま読み込めませんでした:\n"
                                     : "Some of the file could not be carried over as it is:\n")
                               : (ja ? "OXSにはこの図案のすべては保存できません。次のものは省かれるか、別の形で保存されます:\n"
                                     : "OXS cannot hold everything of this chart. These are left out or written in another form:\n");
    size_t shown = 0;
    for (const ZOxsNote& note : notes) {
        // Stops at kOxsNoteLinesShown lines; with 23 notes, 20 lines are listed and the tail reads
        // "and 3 more".
        if (shown == kOxsNoteLinesShown) break;
        text += "- " + OxsNoteText(note, language) + "\n";
        ++shown;
    }
    // True only when the loop stopped early, so the remainder is at least 1.
    if (notes.size() > shown)
        text += ja ? "ほか " + N(int64_t(notes.size() - shown)) + " 件\n"
                   : "and " + N(int64_t(notes.size() - shown)) + " more\n";
    return text;
}

std::string OxsSaveQuestion(const ZOxsNotes& notes, int language) {
    // With an empty notes list only the question is returned, still led by its newline.
    return OxsNotesMessage(notes, false, language) +
           (Japanese(language) ? "\nOXSファイルに保存しますか？" : "\nDo you want to save the OXS file?");
}

std::string OxsSaveFailedMessage(const std::string& path, int language) {
    return Japanese(language) ? "OXSファイルを保存できませんでした。\nファイル名:[" + path + "]"
                              : "The OXS file could not be saved.\nFile name:[" + path + "]";
}
