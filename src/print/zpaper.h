#pragma once
// Paper and orientation names of the printer connection, the platform paper codes they select,
// and the page options word that a chart keeps for its printout.
#include <cstdint>
#include <string>
#include <string_view>

// Paper codes of the platform (the numbering printer drivers use).
inline constexpr int kPaperLetter = 1;
inline constexpr int kPaperA4 = 9;
inline constexpr int kPaperCustom = 256;  // size given in 0.1 mm

inline constexpr int kOrientationPortrait = 1;
inline constexpr int kOrientationLandscape = 2;

inline constexpr int kColourMonochrome = 1;
inline constexpr int kColourColour = 2;

struct ZPaperKind {
    std::string_view name;                      // "A4", "2L", ...
    int code = 0;                               // platform paper code
    int32_t customWidth = 0, customLength = 0;  // 0.1 mm, only for code kPaperCustom
};

// Looks a paper name up (exact, upper case as listed: "LETTER", "A4", "2L" ...). False for an
// unknown name, which leaves kind untouched.
bool FindPaperKind(std::string_view name, ZPaperKind& kind);
// The name shown for a paper code: the first name of the table with that code, "CUSTOM" for any
// other code (code 256 included).
std::string PaperNameOfCode(int code);
// The name of a paper the device reports: the table's name of the code; for code 256 the name
// of the custom paper of that size (0.1 mm, either way round), else "CUSTOM".
std::string PaperNameOfSetup(int code, int32_t customWidth, int32_t customLength);
// The default paper of an interface language (1 Japanese: "A4", else "LETTER").
std::string_view DefaultPaperName(int language);

// The orientation an orientation name selects: a name starting with "X" keeps current, one
// starting with "H" or "L" is landscape, anything else (also an empty name) portrait.
int OrientationFromName(std::string_view name, int current);
// "P" or "L".
std::string_view OrientationName(int orientationCode);

// --- page options word ---------------------------------------------------------------------------
// The high part of the word names the paper, the low four bits the orientation (0 "P", 1 "L",
// 2 "X": the printer's own setting). List positions count from 1 as the preview shows them.
inline constexpr int kPaperPositions = 10;
inline constexpr int kOrientationPositions = 3;

// The paper name at a paper list position 1..10 ("CUSTOM" at 10); empty for other positions.
std::string_view PaperNameAtPosition(int position);
// The word of a paper list position (0 or out of range: the language default 0x240 Japanese,
// else 0x100) plus the orientation position 1..3 (other positions add 0).
int PageOptionsFromPositions(int paperPosition, int orientationPosition, int language);
struct ZPageOptionPositions {
    int paper = 1;
    int orientation = 1;
    bool operator==(const ZPageOptionPositions&) const = default;
};
// The list positions of a stored word. An unknown paper value selects position 6 (A4) for the
// Japanese interface, else position 1; an unknown orientation value selects position 1.
ZPageOptionPositions PositionsFromPageOptions(int word, int language);
