#pragma once
// Reading an OXS file's XML into ZOxsChart. Only the structure is judged here: a file that is not
// XML, is cut short, declares a document type (entities), nests absurdly, holds absurd attribute
// values or has no "chart" element is refused; stitches and items with unreadable numbers are
// counted in ZOxsChart::unreadable and left out. Whether the content fits a chart of this editor
// (size, palette indexes, positions) is decided by the chart mapping (zoxsimport.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/zoxs.h"

enum class ZOxsParseStatus : int {
    kOk = 0,
    kNotXml,       // not XML or cut short
    kNoChart,      // XML, but no "chart" element at the top
    kEntities,     // a document type declaration with entities
    kTooLarge,     // the file, an attribute value or the nesting is beyond any chart file
    kNoMemory,
};

struct ZOxsParseResult {
    ZOxsParseStatus status = ZOxsParseStatus::kOk;
    int64_t line = 0;     // where reading stopped, for the message
    std::string detail;   // the XML error (English), when there is one
    ZOxsChart chart;
    bool Ok() const { return status == ZOxsParseStatus::kOk; }
};

// Files larger than this are not read (a 4000 x 4000 chart of full stitches is about 600 MB;
// charts of that size have never travelled as OXS).
inline constexpr uint64_t kMaxOxsFileBytes = uint64_t(256) << 20;

ZOxsParseResult ParseOxs(const uint8_t* data, size_t size);

// Numbers as OXS writers spell them: surrounding blanks allowed, "." or "," as the decimal
// separator, exponents allowed. False for anything else, for values that are not finite and for
// texts longer than 64 characters.
bool ParseOxsNumber(std::string_view text, double& value);
// Whole numbers (a fractional part of zero is accepted: "3.0"); false outside +-2^53.
bool ParseOxsInteger(std::string_view text, int64_t& value);
// "true"/"false" in any letter case, also "1"/"0" and "yes"/"no".
bool ParseOxsBool(std::string_view text, bool& value);
// "RRGGBB" (an optional leading "#"); false for "nil" and anything else.
bool ParseOxsColour(std::string_view text, ZColour& colour);
