/*
 * Maps the chart printout's option bits to keys of the "[Print]" section, and reads and writes
 * those switches and the preview's "ViewMode" list position. Loading turns stored text into option
 * bits, and unexpected text falls back to each switch's default or to position 1. Storing writes
 * "1"/"0" or the position number.
 */
#include "print/zprintoptions.h"

#include <charconv>
#include <string>

#include "lib/zinifile.h"
#include "print/zprintmargins.h"

// Only a single bit with a key gets a name. The separate table, inch unit and comment pages bits,
// and any combination of bits, return null, so StorePrintOptionSwitch refuses them.
const char* PrintOptionKey(unsigned option) {
    switch (option) {
        case kPrintOptFill:
            return "Fill";
        case kPrintOptBeadsTable:
            return "BeadsTable";
        case kPrintOptFinishedImage:
            return "FinishedImage";
        case kPrintOptMark:
            return "Mark";
        case kPrintOptMesh:
            return "Mesh";
        case kPrintOptForApps:
            return "ForApps";
        case kPrintOptPageOverlap:
            return "PageOverlap";
        case kPrintOptSkeins:
            return "Skeins";
        default:
            return nullptr;
    }
}

unsigned LoadPrintOptionSwitches(const ZIniFile& store) {
    unsigned options = 0;
    std::string value;
    // Clearing first keeps a failed lookup from leaving the previous key's text to be compared.
    const auto stored = [&](const char* key) {
        value.clear();
        return store.GetValue(kPrintSection, key, value);
    };
    if (stored("Fill") && value == "1") options |= kPrintOptFill;
    if (stored("BeadsTable") && value == "1") options |= kPrintOptBeadsTable;
    if (stored("ForApps") && value == "1") options |= kPrintOptForApps;
    if (stored("PageOverlap") && value == "1") options |= kPrintOptPageOverlap;
    if (stored("Skeins") && value == "1") options |= kPrintOptSkeins;
    // Mark and Mesh are on for a missing key or any text but "0", so "yes" reads as on; the
    // switches above turn on only for exactly "1".
    if (!stored("Mark") || value != "0") options |= kPrintOptMark;
    if (!stored("Mesh") || value != "0") options |= kPrintOptMesh;
    return options;
}

bool StorePrintOptionSwitch(ZIniFile& store, unsigned option, bool on) {
    const char* key = PrintOptionKey(option);
    if (!key) return false;
    return store.SetValue(kPrintSection, key, on ? "1" : "0");
}

int LoadPrintViewMode(const ZIniFile& store) {
    std::string text;
    if (!store.GetValue(kPrintSection, "ViewMode", text)) return kViewModeSpecified;
    int position = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), position);
    // from_chars skips no whitespace and must use up the whole text, so "", " 3" and "3x" all read
    // as position 1.
    if (error != std::errc() || end != text.data() + text.size()) return kViewModeSpecified;
    return position >= 1 && position <= kViewModeCount ? position : kViewModeSpecified;
}

bool StorePrintViewMode(ZIniFile& store, int position) {
    // An out-of-range position is written as 1, so the stored value always loads back unchanged.
    if (position < 1 || position > kViewModeCount) position = kViewModeSpecified;
    return store.SetValue(kPrintSection, "ViewMode", std::to_string(position));
}
