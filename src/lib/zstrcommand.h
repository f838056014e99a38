#pragma once
// The command language of styled text: a run of kind 255 read left to right as commands, each a
// letter and its arguments. This file parses the run into plain records and folds them into a
// text style; the drawing code turns the style into fonts and colours of its surface.
//
//   "0"             reset: style flags off, font and height back to the drawing's defaults
//   "H" ddd         font height in pixels ("000" = default height)
//   "h" ddd         font height in tenths of a point ("000" = default height)
//   "F" letter      A Arial, C Courier New, S Symbol, T Times New Roman, W Wingdings
//   "F<name>" / "F[name]"  any font by name; the name ends at the closing bracket or the run's end
//   "C" #rrggbb / @rrggbb / xx    text colour (xx = 00 .. 0F standard colour, above 0F ignored)
//   "B" as "C"      background colour of the text
//   "b" "i" "u" "e" "P" [+|-]      bold, italic, underline, engraved, further flag (on unless "-")
//   "TT" / "TO"     transparent / opaque text background
//
// A command whose arguments are cut off by the end of the run is not applied. A command whose
// argument is well formed but names nothing (a colour index above 0F, a font letter not in the
// list) is read and not applied. A command whose arguments are malformed (a letter where a digit
// belongs) is not applied and only its letter is consumed. Letters not in the table are skipped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lib/zcolour.h"

enum class ZStrCommandOp : int {
    kReset,
    kHeightPixels,       // value: pixels, 0 = default height
    kHeightTenthPoints,  // value: tenths of a point, 0 = default height
    kFont,               // font: the font name
    kTextColour,          // color
    kBackColour,          // color
    kBold,               // value: 1 on, 0 off
    kItalic,
    kUnderline,
    kEngraved,
    kFlagP,
    kTransparentBack,
    kOpaqueBack,
};

struct ZStrCommand {
    ZStrCommandOp op = ZStrCommandOp::kReset;
    int value = 0;
    ZColour colour = 0;
    // For kFont: a static name for the letter forms, otherwise a view into the parsed run.
    std::string_view font;
};

// One of the 16 standard colours (index 0 .. 15); black for any other index.
ZColour ZStrStandardColour(int index);

// Reads the command that starts at `pos` of `run`. Returns the position after what was consumed
// (always > pos while pos < run.size()); `applied` tells whether `out` holds a command to apply.
size_t ReadZStrCommand(std::string_view run, size_t pos, ZStrCommand& out, bool& applied);
// All commands of a run that are to be applied, in order. The font views point into `run`.
std::vector<ZStrCommand> ParseZStrCommands(std::string_view run);

// The drawing state the commands change. Fonts and heights left at their defaults mean "the
// drawing's default font / default height" (a printer surface's default height is 10 points).
struct ZStrTextStyle {
    enum HeightUnit : int { kDefaultHeight, kPixels, kTenthPoints };

    std::string font;  // empty: the drawing's default font
    HeightUnit heightUnit = kDefaultHeight;
    int height = 0;  // in heightUnit
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool engraved = false;
    bool flagP = false;
    bool hasTextColour = false;  // false: the drawing's text colour
    ZColour textColour = 0;
    bool hasBackColour = false;  // false: the drawing's background colour
    ZColour backColour = 0;
    bool opaqueBack = false;  // text background transparent until "TO"
};

// Folds one command into the style. Reset turns the flags off and font and height back to the
// defaults; colours and the background mode stay.
void ApplyZStrCommand(const ZStrCommand& command, ZStrTextStyle& style);
// Reads a whole command run and applies its commands in order.
void ApplyZStrCommands(std::string_view run, ZStrTextStyle& style);
