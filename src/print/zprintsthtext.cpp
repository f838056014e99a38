/*
 * Builds the printout's text lines from plain values, with no state shared between calls. Each
 * function formats its numbers with snprintf or std::to_string and picks the interface language
 * through Tr or GetLanguage. PrintSthFinishedSizeLine takes its two figures from
 * PrintSthFinishedSize.
 */
#include "print/zprintsthtext.h"

#include <cstdio>

#include "lib/zlanguage.h"

namespace {

// Formats one double with a printf format into a 64-byte buffer; snprintf cuts a longer result
// short instead of writing past the buffer.
std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Pads the year to at least four digits, so 987 prints as "0987".
std::string Year(int year) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", year);
    return buffer;
}

}  // namespace

std::string PrintSthTitle(const std::string& title) { return title.empty() ? Tr("無題", "Untitled") : title; }

std::string PrintSthCopyright(const std::string& author, int createdYear, int updatedYear) {
    if (author.empty()) return {};
    std::string line = "Copyright (C) " + Year(createdYear);
    // An update year of 0 counts as unknown: years 2009 and 0 print "2009", while 2009 and 2010
    // print "2009-2010".
    if (updatedYear != createdYear && updatedYear != 0) line += "-" + Year(updatedYear);
    return line + " " + author;
}

std::string PrintSthFooter() {
    return Tr("(この図案は、Crossloom LE for Cross Stitch を使用して印刷されたものです。)",
              "(This chart is printed using Crossloom LE for Cross Stitch.)");
}

std::string PrintSthPageNumber(int page, int total) {
    // A total of 0 or 1 gives no page number at all, not "1 / 1".
    if (total <= 1) return {};
    return std::to_string(page) + " / " + std::to_string(total);
}

// Worked examples: 76 cells at 14 per inch over 1 give 76 / 14 * 2.54 = 13.79 cm; 40 cells at 10
// per cm over 2 give 40 / 5 = 8 cm.
ZPrintSthSize PrintSthFinishedSize(const ZPrintSthCloth& cloth) {
    const double x = cloth.countX > 0 ? cloth.countX : 1.0;
    // The fallback to countX happens after a non-positive countX has become 1, so both counts 0
    // give 1 thread per unit on each axis.
    const double y = cloth.countY > 0 ? cloth.countY : x;
    const double over = cloth.over > 0 ? cloth.over : 1;
    const double unit = cloth.perInch ? 2.54 : 1.0;
    return ZPrintSthSize{cloth.cellsAcross / (x / over) * unit, cloth.cellsDown / (y / over) * unit};
}

std::string PrintSthStitchCountLine(int cellsAcross, int cellsDown, bool beads) {
    const std::string w = std::to_string(cellsAcross), h = std::to_string(cellsDown);
    if (beads)
        return GetLanguage() == kLangJapanese ? "カウント:" + w + "目 x " + h + "段" : "Count:" + w + "w x " + h + "h";
    return std::string(Tr("ステッチカウント:", "Stitch Count:")) + w + "w x " + h + "h";
}

std::string PrintSthFinishedSizeLine(const ZPrintSthCloth& cloth) {
    const ZPrintSthSize size = PrintSthFinishedSize(cloth);
    std::string line = std::string(Tr("出来上がりサイズ:", "Finished Size:")) + Format("%3.2f", size.width) + " cm x " +
                       Format("%3.2f", size.height) + " cm (";
    // Both counts are shown only when countY is set and differs from countX. The raw countX is
    // printed, not the fallback of 1, so a count of 0 prints "0.00".
    if (cloth.countY > 0 && cloth.countY != cloth.countX)
        line += std::string(Tr("横:", "W:")) + Format("%2.2f", cloth.countX) + " " + Tr("縦:", "H:") +
                Format("%2.2f", cloth.countY);
    else
        line += Format("%2.2f", cloth.countX);
    line += cloth.perInch ? " ct./inch)" : Tr(" 目/cm)", " linen thread/cm)");
    return line;
}

std::string PrintSthColourCountLine(int colours) {
    return GetLanguage() == kLangJapanese ? "全 " + std::to_string(colours) + " 色"
                                          : "Total " + std::to_string(colours) + " Colors";
}

std::string PrintSthClothLine(const std::string& clothName, const std::string& clothColourName) {
    return std::string(Tr("布の種類:", "Cloth:")) + clothName + "     " + Tr("布の色:", "Cloth's Color:") + clothColourName;
}

std::string PrintSthStitchGroupName(int stitchKind, bool beads) {
    static const char* const kNames[] = {"Cross Stitch", "Back Stitch",     "French Knot", "Kloster Block",
                                         "Four-Sided",   "Algerian Eyelet", "Dove's Eye",  "Woven Bar",
                                         "Picot",        "Cut Line",        "Buttonhole Edging"};
    // Kinds outside 0..10 return empty, which keeps the index inside the 11-entry table; only kind
    // 0 has a separate bead name.
    if (stitchKind < 0 || stitchKind > 10) return {};
    if (stitchKind == 0 && beads) return "Beads";
    return kNames[stitchKind];
}

std::string PrintSthColourTableTitle(const std::string& paletteName) {
    return std::string(Tr("カラーテーブル", "Color Table")) + " (" + paletteName + ")";
}

std::string PrintSthCountText(int count) { return "(" + std::to_string(count) + " ct)"; }

// "120" becomes "120 sk"; any non-digit character, as in "120 beads", returns the text unchanged.
std::string PrintSthSkeinText(const std::string& skeins) {
    // Beads say what they are; a bare number is skeins.
    return skeins.find_first_not_of("0123456789") == std::string::npos ? skeins + " sk" : skeins;
}
