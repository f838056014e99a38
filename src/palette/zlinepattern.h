#pragma once
// Line patterns of the colour table: how a thread's back stitches are drawn. A pattern is a
// triple (type, A, B) taken from a fixed table of 15 entries:
//   type 0: the plain line;
//   type 2: decorated back-stitch style A (1 .. 12);
//   type 1: dash pattern, A the pattern bits and B the number of the pattern's last bit, so that
//           the pattern repeats every B + 1 steps.
#include <cstdint>
#include <string>
#include <string_view>

enum ZLinePatternType : int32_t {
    kLinePlain = 0,
    kLineDash = 1,
    kLineDecorated = 2,
};

struct ZLinePattern {
    int32_t type = kLinePlain;
    int32_t a = 0;
    int32_t b = 0;
    bool operator==(const ZLinePattern&) const = default;
};

inline constexpr int kLinePatternCount = 15;

// Entry 0 .. 14 of the table; false (pattern untouched) for any other number.
bool LookUpLinePattern(int entry, ZLinePattern& pattern);

// The text the line pattern list shows for an entry: its number from 1, a line feed, then
// "BS:" and A for types 0 and 2, or "PT:" A "%08d" ":" B "%02d" for type 1. Empty for an entry
// outside the table.
std::string LinePatternListText(int entry);

// How the list draws an entry from its text.
struct ZLinePatternSample {
    bool dashed = false;  // a dashed black line with steps of 2 pixels
    uint32_t bits = 0;    // dashed: the pattern bits
    int32_t lastBit = 0;  // dashed: B
    int32_t style = 0;    // otherwise: the back-stitch line style after "BS:"
};
// Reads the second line of a list text: "PT:" gives a dash whose bits are characters 4 .. 11
// read as hexadecimal and whose B is characters 13 .. 14 read as decimal; anything else is the
// style number after "BS:" (0 when there is none).
ZLinePatternSample ParseLinePatternListText(std::string_view text);
