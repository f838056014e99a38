/*
 * Moves margin settings between numbers and the "[Print]" settings text. Parsing and formatting go
 * through charconv, so the C locale never affects them. LoadPrintMargins checks the unit, the
 * presence of all four keys and each number's range before trusting the store. StorePrintMargins
 * writes the four numbers and the unit. ReadPrintMarginSettings and WritePrintMarginSettings do
 * the same on the program's settings file.
 */
#include "print/zprintmargins.h"

#include <charconv>
#include <cmath>

#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kLimitMm = 200.0;

int32_t ToHundredths(double value, ZMarginUnit unit) {
    const double mm = unit == ZMarginUnit::kInch ? value * kMmPerInch : value;
    // Example: 0.75 inch is 19.05 mm, which gives 1905.
    return int32_t(std::lround(mm * 100.0));
}

std::string Trim(const std::string& text) {
    // Only spaces and tabs are trimmed, not other whitespace.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

ZPrintMarginSettings ZPrintMarginSettings::Defaults(ZMarginUnit unit) {
    if (unit == ZMarginUnit::kMm) return ZPrintMarginSettings{15, 15, 15, 20, ZMarginUnit::kMm};
    return ZPrintMarginSettings{1, 1, 1, 1, ZMarginUnit::kInch};
}

ZMarginUnit ZPrintMarginSettings::DefaultUnit(int language) {
    return language == kLangJapanese ? ZMarginUnit::kMm : ZMarginUnit::kInch;
}

double ZPrintMarginSettings::Limit(ZMarginUnit unit) {
    // In inches the limit is 200 / 25.4, about 7.87.
    return unit == ZMarginUnit::kMm ? kLimitMm : kLimitMm / kMmPerInch;
}

ZPrintMargins ZPrintMarginSettings::ToHundredthsMm() const {
    return ZPrintMargins{ToHundredths(left, unit), ToHundredths(top, unit), ToHundredths(right, unit),
                         ToHundredths(bottom, unit)};
}

ZPrintMarginSettings ZPrintMarginSettings::InUnit(ZMarginUnit newUnit) const {
    if (newUnit == unit) return *this;
    // Example: 15 mm becomes 15 / 25.4, about 0.59 inch; the lengths on paper stay the same.
    const double factor = newUnit == ZMarginUnit::kMm ? kMmPerInch : 1.0 / kMmPerInch;
    return ZPrintMarginSettings{left * factor, top * factor, right * factor, bottom * factor, newUnit};
}

const char* MarginUnitText(ZMarginUnit unit) {
    return unit == ZMarginUnit::kMm ? "mm" : "inch";
}

bool ParseMarginNumber(const std::string& text, double& value) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return false;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // from_chars does not accept a leading plus sign, so one is skipped here; a minus sign still
    // parses, and the caller rejects the negative value.
    if (*first == '+') ++first;
    double parsed = 0;
    // The fixed format stops before an exponent, so "1e2" leaves end short of last and is
    // rejected.
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

std::string FormatMarginNumber(double value) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
    // A value too long for the buffer in fixed notation, such as 1e300, is written as "0.00".
    if (error != std::errc()) return "0.00";
    return std::string(buffer, end);
}

ZPrintMarginSettings LoadPrintMargins(const ZIniFile& store, int language) {
    std::string unitText;
    ZMarginUnit unit = ZPrintMarginSettings::DefaultUnit(language);
    bool unitValid = false;
    if (store.GetValue(kPrintSection, kKeyMarginUnit, unitText)) {
        unitText = Trim(unitText);
        if (unitText == "mm") {
            unit = ZMarginUnit::kMm;
            unitValid = true;
        } else if (unitText == "inch") {
            unit = ZMarginUnit::kInch;
            unitValid = true;
        }
    }
    // The defaults follow the resolved unit, so an invalid unit text yields the language's default
    // unit with its defaults.
    const ZPrintMarginSettings defaults = ZPrintMarginSettings::Defaults(unit);

    const char* keys[4] = {kKeyMarginLeft, kKeyMarginTop, kKeyMarginRight, kKeyMarginBottom};
    std::string texts[4];
    for (int i = 0; i < 4; ++i) {
        // One missing key discards all four stored numbers.
        if (!store.GetValue(kPrintSection, keys[i], texts[i])) return defaults;
    }
    // This is checked after the keys, so an invalid unit text also discards the stored numbers,
    // even when all four keys are present.
    if (!unitValid) return defaults;

    ZPrintMarginSettings margins = defaults;
    double* fields[4] = {&margins.left, &margins.top, &margins.right, &margins.bottom};
    const double limit = ZPrintMarginSettings::Limit(unit);
    for (int i = 0; i < 4; ++i) {
        double value = 0;
        // A bad field keeps only its own default: in mm, a left of "250" becomes 15 while the
        // other three are read.
        if (ParseMarginNumber(texts[i], value) && value >= 0 && value <= limit) *fields[i] = value;
    }
    return margins;
}

bool StorePrintMargins(ZIniFile& store, const ZPrintMarginSettings& margins) {
    bool ok = store.SetValue(kPrintSection, kKeyMarginLeft, FormatMarginNumber(margins.left));
    // The result is combined after the call, so every key is still written after an earlier one
    // fails.
    ok = store.SetValue(kPrintSection, kKeyMarginTop, FormatMarginNumber(margins.top)) && ok;
    ok = store.SetValue(kPrintSection, kKeyMarginRight, FormatMarginNumber(margins.right)) && ok;
    ok = store.SetValue(kPrintSection, kKeyMarginBottom, FormatMarginNumber(margins.bottom)) && ok;
    ok = store.SetValue(kPrintSection, kKeyMarginUnit, MarginUnitText(margins.unit)) && ok;
    return ok;
}

ZPrintMarginSettings ReadPrintMarginSettings(int language) {
    ZIniFile store(GetAppPath(kAppPathSettingsFile));
    return LoadPrintMargins(store, language);
}

bool WritePrintMarginSettings(const ZPrintMarginSettings& margins) {
    ZIniFile store(GetAppPath(kAppPathSettingsFile));
    if (!StorePrintMargins(store, margins)) return false;
    // The file is flushed only when all five values were set.
    return store.Flush();
}
