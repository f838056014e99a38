// The command language of styled text: parsing command runs and folding them into a style.
#include "lib/zstrcommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Op = ZStrCommandOp;

// A compact text of the applied commands, so that a table row states its expectation in one line.
std::string Describe(const std::vector<ZStrCommand>& commands) {
    std::ostringstream out;
    for (const ZStrCommand& c : commands) {
        // A space goes only between items, since tellp stays zero until the first item is written.
        if (out.tellp() > 0) out << ' ';
        switch (c.op) {
            case Op::kReset:
                out << "reset";
                break;
            case Op::kHeightPixels:
                out << "px" << c.value;
                break;
            case Op::kHeightTenthPoints:
                out << "pt/10=" << c.value;
                break;
            case Op::kFont:
                out << "font[" << c.font << ']';
                break;
            case Op::kTextColour:
                // The stream goes back to decimal so later values print in base ten; colours print
                // without leading zeros, so black shows as "fg#0".
                out << "fg#" << std::hex << c.colour << std::dec;
                break;
            case Op::kBackColour:
                out << "bg#" << std::hex << c.colour << std::dec;
                break;
            case Op::kBold:
                out << "bold" << c.value;
                break;
            case Op::kItalic:
                out << "italic" << c.value;
                break;
            case Op::kUnderline:
                out << "underline" << c.value;
                break;
            case Op::kEngraved:
                out << "engraved" << c.value;
                break;
            case Op::kFlagP:
                out << "P" << c.value;
                break;
            case Op::kTransparentBack:
                out << "transparent";
                break;
            case Op::kOpaqueBack:
                out << "opaque";
                break;
        }
    }
    return out.str();
}

struct ParseCase {
    const char* run;
    const char* expected;
};

// H and h take exactly three digits, and F takes a font letter or a name in <> or [] up to the
// closing bracket or the run's end. C and B take two hex digits for a standard colour, or # or @
// and six digits read as red, green, blue. So #FF8000 gives 0x0080FF. The letters b, i, u, e and P
// take an optional + or -, and T needs T or O after it. A cut-off command is lost, and unknown
// letters are skipped.
TEST(ZStrCommand, ParsesRunsIntoCommands) {
    // Colours are 0x00BBGGRR.
    const std::vector<ParseCase> cases = {
        {"", ""},
        {"H017FA", "px17 font[Arial]"},
        {"H017FS", "px17 font[Symbol]"},
        {"0H012FA", "reset px12 font[Arial]"},
        {"0H012", "reset px12"},
        {"H000", "px0"},
        {"H01", ""},               // cut off by the end of the run
        {"FAH01", "font[Arial]"},  // only the cut-off command is lost
        {"Hx12b", "bold1"},        // malformed: the letter alone is skipped
        {"h100", "pt/10=100"},
        {"FC", "font[Courier New]"},
        {"FT", "font[Times New Roman]"},
        {"FW", "font[Wingdings]"},
        {"FZb", "bold1"},  // a letter that names no font
        {"F", ""},
        {"F<MS Mincho>", "font[MS Mincho]"},
        {"F<Noto Sans>H020", "font[Noto Sans] px20"},
        {"F[Noto Serif]i", "font[Noto Serif] italic1"},
        {"F[Noto Serif", "font[Noto Serif]"},  // no closing bracket: rest of the run
        {"F<Noto H020", "font[Noto H020]"},
        {"F[]b", "bold1"},
        {"C0F", "fg#ffffff"},
        {"C10", ""},  // above 0F: ignored
        {"C10b", "bold1"},
        {"C00", "fg#0"},
        {"C09", "fg#ff"},
        {"B02", "bg#8000"},
        {"C#FF8000", "fg#80ff"},
        {"C@0000ff", "fg#ff0000"},
        {"C#FF80", ""},  // cut off
        {"C0", ""},
        {"bu-", "bold1 underline0"},
        {"b+i-e", "bold1 italic0 engraved1"},
        {"b+u+H014", "bold1 underline1 px14"},
        {"b-u-", "bold0 underline0"},
        {"PP-", "P1 P0"},
        {"TTTO", "transparent opaque"},
        {"T", ""},
        {"TXb", "bold1"},
        {"xyz!", ""},  // letters outside the table are skipped
    };
    for (const ParseCase& c : cases) EXPECT_EQ(Describe(ParseZStrCommands(c.run)), c.expected) << c.run;
}

// ReadZStrCommand returns the position after what it read, beyond pos inside the run, so a loop
// over a broken run takes at most one step per byte; at the end it returns the end and clears
// applied.
TEST(ZStrCommand, ReaderAlwaysMovesOn) {
    const std::string run = "H0C#F[";
    size_t pos = 0;
    int steps = 0;
    while (pos < run.size()) {
        ZStrCommand command;
        bool applied = true;
        const size_t next = ReadZStrCommand(run, pos, command, applied);
        ASSERT_GT(next, pos);
        pos = next;
        ++steps;
    }
    EXPECT_LE(steps, int(run.size()));
    ZStrCommand command;
    bool applied = true;
    EXPECT_EQ(ReadZStrCommand(run, run.size(), command, applied), run.size());
    EXPECT_FALSE(applied);
}

// Indices 0 to 15 pick the sixteen standard colours; any other index gives black.
TEST(ZStrCommand, StandardColours) {
    const ZColour expected[16] = {
        ZRgb(0, 0, 0),       ZRgb(128, 0, 0),   ZRgb(0, 128, 0),   ZRgb(128, 128, 0),
        ZRgb(0, 0, 128),     ZRgb(128, 0, 128), ZRgb(0, 128, 128), ZRgb(128, 128, 128),
        ZRgb(192, 192, 192), ZRgb(255, 0, 0),   ZRgb(0, 255, 0),   ZRgb(255, 255, 0),
        ZRgb(0, 0, 255),     ZRgb(255, 0, 255), ZRgb(0, 255, 255), ZRgb(255, 255, 255),
    };
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ZStrStandardColour(i), expected[i]) << i;
    EXPECT_EQ(ZStrStandardColour(16), ZRgb(0, 0, 0));
    EXPECT_EQ(ZStrStandardColour(-1), ZRgb(0, 0, 0));
}

// ApplyZStrCommands folds a run into an existing style, changing only the fields its commands
// name, so each later call below builds on the state left before it.
TEST(ZStrCommand, StyleFollowsTheCommands) {
    ZStrTextStyle style;
    // The run reads as H017 pixel height, FS Symbol font, b+ i+ u+ e+ P flags on, C09 standard
    // red, B#102030 background, and TO opaque.
    ApplyZStrCommands("H017FSb+i+u+e+PC09B#102030TO", style);
    EXPECT_EQ(style.font, "Symbol");
    EXPECT_EQ(style.heightUnit, ZStrTextStyle::kPixels);
    EXPECT_EQ(style.height, 17);
    EXPECT_TRUE(style.bold && style.italic && style.underline && style.engraved && style.flagP);
    EXPECT_TRUE(style.hasTextColour);
    EXPECT_EQ(style.textColour, ZRgb(255, 0, 0));
    EXPECT_TRUE(style.hasBackColour);
    EXPECT_EQ(style.backColour, ZRgb(0x10, 0x20, 0x30));
    EXPECT_TRUE(style.opaqueBack);

    // Reset: flags, font and height back to the defaults; colours and background mode stay.
    ApplyZStrCommands("0", style);
    EXPECT_TRUE(style.font.empty());
    EXPECT_EQ(style.heightUnit, ZStrTextStyle::kDefaultHeight);
    EXPECT_FALSE(style.bold || style.italic || style.underline || style.engraved || style.flagP);
    EXPECT_EQ(style.textColour, ZRgb(255, 0, 0));
    EXPECT_TRUE(style.opaqueBack);

    ApplyZStrCommands("h120", style);
    EXPECT_EQ(style.heightUnit, ZStrTextStyle::kTenthPoints);
    EXPECT_EQ(style.height, 120);
    ApplyZStrCommands("H000", style);  // "000" restores the default height
    EXPECT_EQ(style.heightUnit, ZStrTextStyle::kDefaultHeight);
    ApplyZStrCommands("H02", style);  // cut off: no change
    EXPECT_EQ(style.heightUnit, ZStrTextStyle::kDefaultHeight);
    // "TT" selects transparent, undoing the opaque background set by the first run's "TO".
    ApplyZStrCommands("TT", style);
    EXPECT_FALSE(style.opaqueBack);
}

// The style must hold its own copy of a bracketed name, since the run it came from is destroyed at
// the end of the inner block.
TEST(ZStrCommand, BracketedFontNameOutlivesTheRun) {
    ZStrTextStyle style;
    {
        const std::string run = "F<Noto Sans CJK JP>";
        ApplyZStrCommands(run, style);
    }
    EXPECT_EQ(style.font, "Noto Sans CJK JP");
}

}  // namespace
