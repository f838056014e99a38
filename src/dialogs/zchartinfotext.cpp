/*
 * Turns a chart's information into labelled lines and renders them three ways: plain UTF-8 text,
 * the byte ranges of its labels for bold drawing, and styled text with bold commands.
 * ChartInfoText picks each label by language and formats the values from the chart record and the
 * counts the caller passes in.
 */
#include "dialogs/zchartinfotext.h"

#include "dialogs/zsizearith.h"
#include "document/zchart.h"
#include "lib/zlanguage.h"
#include "lib/zstrunicode.h"

namespace {

// Chart texts are read in the code page they were written in (ZChart::TextCodePage).
std::string Utf8FromStored(const std::string& bytes, int codePage) {
    return ZStrToUtf8(ZStr(std::string_view(bytes)), codePage);
}

}  // namespace

std::string ZChartInfoText::Plain() const {
    std::string text;
    // Every line, including the last, ends in a line feed.
    for (const ZChartInfoTextLine& line : lines) text += line.label + line.value + "\n";
    return text;
}

std::vector<ZChartInfoText::Span> ZChartInfoText::BoldSpans() const {
    std::vector<Span> spans;
    size_t offset = 0;
    for (const ZChartInfoTextLine& line : lines) {
        // Offsets are UTF-8 bytes and follow Plain() exactly. For the lines ("A: ", "x") and ("B:
        // ", "yz"), the text is "A: x\nB: yz\n" and the spans are (0, 3) and (5, 3); the +1
        // accounts for the line feed.
        spans.push_back({offset, line.label.size()});
        offset += line.label.size() + line.value.size() + 1;
    }
    return spans;
}

ZStr ZChartInfoText::Styled() const {
    ZStr text;
    for (const ZChartInfoTextLine& line : lines) {
        text.AppendCommand("b");
        text += ZStrFromUtf8(line.label);
        text.AppendCommand("b-");
        text += ZStrFromUtf8(line.value);
        text.AppendText("\n");
    }
    return text;
}

ZChartInfoText ChartInfoText(const ZChart& doc, int stitchCount, int colourCount,
                             const std::string& paletteName, int language) {
    const bool ja = language == kLangJapanese;
    const ZChartInfo& info = doc.Info();
    double countH = info.settings.horizontalCount;
    // The negated test catches NaN as well as zero and negative counts.
    if (!(countH > 0)) countH = info.horizontalCountInt;  // a record without the real count
    // A vertical count of zero means the horizontal count applies both ways.
    const double countV = info.settings.verticalCount != 0 ? double(info.settings.verticalCount) : countH;
    const bool perInch = info.countUnit != kCountPerCentimetre;

    std::string clothName = Utf8FromStored(info.clothName, doc.TextCodePage());
    if (clothName.empty()) {
        const bool aida = info.settings.clothKind == kClothAida;
        // With no stored cloth name, the line names the cloth kind instead.
        clothName = ja ? (aida ? "アイーダ" : "リネン") : (aida ? "Aida" : "Linen");
    }
    const bool password = !info.password.empty();

    ZChartInfoText text;
    // Each line takes the label for the current language; the value is the same in both languages.
    auto add = [&](const char* japanese, const char* english, std::string value) {
        text.lines.push_back({ja ? japanese : english, std::move(value)});
    };
    add("　　作品名:  ", "     Title:  ", Utf8FromStored(info.title, doc.TextCodePage()));
    add("　　作者名:  ", "    Author:  ", Utf8FromStored(info.author, doc.TextCodePage()));
    add("図案サイズ:  ", "Chart Size:  ",
        std::to_string(doc.Width()) + "w x " + std::to_string(doc.Height()) + "h" + "  :  " +
            std::to_string(stitchCount) + " Ct.");
    add("布のカウント数:  ", "     Count:  ",
        FormatFixed2(countH) + "w, " + FormatFixed2(countV) + "h" + " (" +
            (perInch ? "ct/inch" : (ja ? "目/cm" : "ME/cm")) + ")");
    // Only the Japanese text has a palette line, so the two languages produce different numbers of
    // lines.
    if (ja) add("   パレット:  ", "", paletteName);
    add("　　　色数:  ", "     Colors:  ", std::to_string(colourCount) + (ja ? " 色" : ""));
    add("　　　   布:  ", "      Cloth:  ", clothName);
    add("   作成日時:  ", "    Created:", info.created.Format());
    add("   更新日時:  ", "    Updated:", info.updated.Format());
    add("パスワード:  ", "   Password:  ", ja ? (password ? "有り" : "無し") : (password ? "On" : "Off"));
    return text;
}

const char* ChartInfoCaption(int language) {
    return language == kLangJapanese ? "図案情報" : "Chart Information";
}
