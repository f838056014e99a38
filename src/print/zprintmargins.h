#pragma once
// The margins the user sets for printouts, kept in the "[Print]" section of the settings store as
// decimal numbers in millimetres or inches.
#include <string>

#include "print/zprintgeometry.h"

class ZIniFile;

enum class ZMarginUnit { kMm, kInch };

struct ZPrintMarginSettings {
    // Left, top, right, bottom in the unit.
    double left = 1, top = 1, right = 1, bottom = 1;
    ZMarginUnit unit = ZMarginUnit::kInch;

    // 15, 15, 15, 20 mm or 1 inch on every side.
    static ZPrintMarginSettings Defaults(ZMarginUnit unit);
    // "mm" for the Japanese interface (1), else "inch".
    static ZMarginUnit DefaultUnit(int language);
    // The largest margin accepted from the store, in the unit (200 mm or its inches).
    static double Limit(ZMarginUnit unit);

    // The four margins in 0.01 mm (inch x 25.4, then x 100, rounded to the nearest unit).
    ZPrintMargins ToHundredthsMm() const;
    // The same margins in the other unit (a change of unit keeps the lengths on paper).
    ZPrintMarginSettings InUnit(ZMarginUnit newUnit) const;
    bool operator==(const ZPrintMarginSettings&) const = default;
};

// Keys of the "[Print]" section.
inline constexpr const char* kPrintSection = "[Print]";
inline constexpr const char* kKeyMarginLeft = "PrintMarginX1";
inline constexpr const char* kKeyMarginTop = "PrintMarginY1";
inline constexpr const char* kKeyMarginRight = "PrintMarginX2";
inline constexpr const char* kKeyMarginBottom = "PrintMarginY2";
inline constexpr const char* kKeyMarginUnit = "PrintMarginUnit";

// "mm" or "inch".
const char* MarginUnitText(ZMarginUnit unit);

// Reads the margins. The unit is "PrintMarginUnit" ("mm" or "inch"; anything else the language's
// default). The stored numbers are used only when all four keys exist and the unit text was
// valid; otherwise all four are the unit's defaults. A stored number that is not a decimal
// number, is negative or exceeds the limit is replaced by its default alone.
ZPrintMarginSettings LoadPrintMargins(const ZIniFile& store, int language);
// Writes the four numbers (two decimals) and the unit text.
bool StorePrintMargins(ZIniFile& store, const ZPrintMarginSettings& margins);

// The same through the program's settings file.
ZPrintMarginSettings ReadPrintMarginSettings(int language);
bool WritePrintMarginSettings(const ZPrintMarginSettings& margins);

// Reads a decimal number with an optional fraction ("15", "0.75", " 20.5 "), independent of the
// C locale. False for empty text, trailing characters or a value that is not finite.
bool ParseMarginNumber(const std::string& text, double& value);
// A number with two decimals, trailing zeros kept ("15.00", "0.75").
std::string FormatMarginNumber(double value);
