/*
 * Reads the characters of a kind-255 run as commands and folds them into a ZStrTextStyle.
 * ReadZStrCommand dispatches on the letter at pos to a reader that checks the arguments. Each
 * reader returns a Step: the position after what it consumed, and whether out holds a command.
 * ParseZStrCommands collects the applied commands and ApplyZStrCommands applies them, both by
 * looping ReadZStrCommand from position 0. Font names given in brackets are views into the run, so
 * parsed commands must not outlive it.
 */
#include "lib/zstrcommand.h"

namespace {

// Indexed by the two hex digits of a "C" or "B" command and by ZStrStandardColour.
constexpr ZColour kStandardColours[16] = {
    ZRgb(0, 0, 0),       ZRgb(128, 0, 0),   ZRgb(0, 128, 0),   ZRgb(128, 128, 0),
    ZRgb(0, 0, 128),     ZRgb(128, 0, 128), ZRgb(0, 128, 128), ZRgb(128, 128, 128),
    ZRgb(192, 192, 192), ZRgb(255, 0, 0),   ZRgb(0, 255, 0),   ZRgb(255, 255, 0),
    ZRgb(0, 0, 255),     ZRgb(255, 0, 255), ZRgb(0, 255, 255), ZRgb(255, 255, 255),
};

// Accepts both letter cases and returns -1 for anything else.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads `count` hexadecimal digits at `pos`; -1 when one is not a digit.
int ReadHex(std::string_view run, size_t pos, size_t count) {
    // The digits are shifted in most significant first, so "7F" gives 7 * 16 + 15 = 127. Callers
    // check beforehand that the digits lie inside the run.
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const int digit = HexValue(run[pos + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Only the upper-case letters listed here name a font. Any other letter gives an empty view, which
// ReadFont consumes without applying.
std::string_view FontForLetter(char letter) {
    switch (letter) {
        case 'A':
            return "Arial";
        case 'C':
            return "Courier New";
        case 'S':
            return "Symbol";
        case 'T':
            return "Times New Roman";
        case 'W':
            return "Wingdings";
        default:
            return {};
    }
}

// The outcome of reading one command: how far it reached and whether it is applied.
struct Step {
    // Position after the consumed characters; always greater than the command's start.
    size_t next;
    // True when out holds a complete command to apply.
    bool applied;
};

enum class Argument { kComplete, kCutOff, kMalformed };

// Checks the `count` argument characters from `from`: all fit, the run ends first, or one does
// not fit.
template <class Accept>
Argument CheckArgument(std::string_view run, size_t from, size_t count, Accept&& accept) {
    for (size_t i = 0; i < count; ++i) {
        // Characters are checked in order, so a bad character before the end counts as malformed,
        // and the end reached first counts as cut off.
        if (from + i >= run.size()) return Argument::kCutOff;
        if (!accept(run[from + i])) return Argument::kMalformed;
    }
    return Argument::kComplete;
}

// What an incomplete argument leaves: a command cut off by the end takes the rest of the run, a
// malformed one only its letter.
Step Incomplete(std::string_view run, size_t pos, Argument argument) {
    // "H12" at pos 0 gives {3, false}. "H1x" gives {1, false}, so "1" and "x" are then read as
    // letters of their own.
    return argument == Argument::kCutOff ? Step{run.size(), false} : Step{pos + 1, false};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return HexValue(c) >= 0;
}

Step ReadHeight(std::string_view run, size_t pos, ZStrCommandOp op, ZStrCommand& out) {
    const Argument digits = CheckArgument(run, pos + 1, 3, IsDigit);
    if (digits != Argument::kComplete) return Incomplete(run, pos, digits);
    out.op = op;
    // For example, "H017" gives value 17, and the next read starts at pos + 4.
    out.value = (run[pos + 1] - '0') * 100 + (run[pos + 2] - '0') * 10 + (run[pos + 3] - '0');
    return {pos + 4, true};
}

Step ReadColour(std::string_view run, size_t pos, ZStrCommandOp op, ZStrCommand& out) {
    // A colour letter at the very end of the run consumes the rest of the run.
    if (pos + 1 >= run.size()) return {run.size(), false};
    const char first = run[pos + 1];
    if (first == '#' || first == '@') {
        const Argument digits = CheckArgument(run, pos + 2, 6, IsHexDigit);
        if (digits != Argument::kComplete) return Incomplete(run, pos, digits);
        out.op = op;
        // "#" and "@" read alike, so "#FF8000" gives ZRgb(255, 128, 0).
        out.colour = ZRgb(uint32_t(ReadHex(run, pos + 2, 2)), uint32_t(ReadHex(run, pos + 4, 2)),
                         uint32_t(ReadHex(run, pos + 6, 2)));
        return {pos + 8, true};
    }
    const Argument digits = CheckArgument(run, pos + 1, 2, IsHexDigit);
    if (digits != Argument::kComplete) return Incomplete(run, pos, digits);
    const int index = ReadHex(run, pos + 1, 2);
    // For example, "C1A" reads index 26. The three characters are consumed and nothing is applied.
    if (index > 15) return {pos + 3, false};  // beyond the standard colours: read and ignored
    out.op = op;
    out.colour = kStandardColours[index];
    return {pos + 3, true};
}

Step ReadFont(std::string_view run, size_t pos, ZStrCommand& out) {
    if (pos + 1 >= run.size()) return {run.size(), false};
    const char first = run[pos + 1];
    if (first == '<' || first == '[') {
        const char close = (first == '<') ? '>' : ']';
        const size_t start = pos + 2;
        // The name runs to the first matching closing bracket, or to the run's end when there is
        // none. "F<Arial Black>b" gives "Arial Black", and next points at "b".
        size_t end = run.find(close, start);
        const size_t next = (end == std::string_view::npos) ? run.size() : end + 1;
        if (end == std::string_view::npos) end = run.size();
        // "F<>" consumes three characters and applies nothing.
        if (end == start) return {next, false};  // an empty name names no font
        out.op = ZStrCommandOp::kFont;
        // The name is a view into the run, not a copy; ApplyZStrCommand copies it into the style.
        out.font = run.substr(start, end - start);
        return {next, true};
    }
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    // A non-letter after F consumes only the F; that character is read next as a command letter of
    // its own.
    if (!letter) return {pos + 1, false};
    const std::string_view name = FontForLetter(first);
    if (name.empty()) return {pos + 2, false};  // a letter that names no font: read and ignored
    out.op = ZStrCommandOp::kFont;
    out.font = name;
    return {pos + 2, true};
}

Step ReadSwitch(std::string_view run, size_t pos, ZStrCommandOp op, ZStrCommand& out) {
    // A switch is always applied. A bare letter turns it on, and any character other than "+" or
    // "-" after it is left for the next read.
    out.op = op;
    out.value = 1;
    if (pos + 1 < run.size() && (run[pos + 1] == '+' || run[pos + 1] == '-')) {
        out.value = run[pos + 1] == '+' ? 1 : 0;
        return {pos + 2, true};
    }
    return {pos + 1, true};
}

Step ReadBackMode(std::string_view run, size_t pos, ZStrCommand& out) {
    if (pos + 1 >= run.size()) return {run.size(), false};
    // Only "TT" and "TO" apply. A T followed by anything else consumes the T alone.
    switch (run[pos + 1]) {
        case 'T':
            out.op = ZStrCommandOp::kTransparentBack;
            return {pos + 2, true};
        case 'O':
            out.op = ZStrCommandOp::kOpaqueBack;
            return {pos + 2, true};
        default:
            return {pos + 1, false};
    }
}

}  // namespace

ZColour ZStrStandardColour(int index) {
    return (index >= 0 && index < 16) ? kStandardColours[index] : ZRgb(0, 0, 0);
}

size_t ReadZStrCommand(std::string_view run, size_t pos, ZStrCommand& out, bool& applied) {
    applied = false;
    if (pos >= run.size()) return run.size();
    // Clearing out keeps fields from an earlier command out of one that sets only op, such as a
    // reset.
    out = ZStrCommand{};
    // The default for a letter not in the table: skip that one character and apply nothing.
    Step step{pos + 1, false};
    switch (run[pos]) {
        case '0':
            out.op = ZStrCommandOp::kReset;
            step = {pos + 1, true};
            break;
        case 'H':
            step = ReadHeight(run, pos, ZStrCommandOp::kHeightPixels, out);
            break;
        case 'h':
            step = ReadHeight(run, pos, ZStrCommandOp::kHeightTenthPoints, out);
            break;
        case 'F':
            step = ReadFont(run, pos, out);
            break;
        case 'C':
            step = ReadColour(run, pos, ZStrCommandOp::kTextColour, out);
            break;
        case 'B':
            step = ReadColour(run, pos, ZStrCommandOp::kBackColour, out);
            break;
        case 'b':
            step = ReadSwitch(run, pos, ZStrCommandOp::kBold, out);
            break;
        case 'i':
            step = ReadSwitch(run, pos, ZStrCommandOp::kItalic, out);
            break;
        case 'u':
            step = ReadSwitch(run, pos, ZStrCommandOp::kUnderline, out);
            break;
        case 'e':
            step = ReadSwitch(run, pos, ZStrCommandOp::kEngraved, out);
            break;
        case 'P':
            step = ReadSwitch(run, pos, ZStrCommandOp::kFlagP, out);
            break;
        case 'T':
            step = ReadBackMode(run, pos, out);
            break;
        default:
            break;  // not a command letter: skipped
    }
    applied = step.applied;
    // The result is always past pos, so the loops in ParseZStrCommands and ApplyZStrCommands
    // always advance.
    return step.next > pos ? step.next : pos + 1;
}

std::vector<ZStrCommand> ParseZStrCommands(std::string_view run) {
    std::vector<ZStrCommand> commands;
    size_t pos = 0;
    while (pos < run.size()) {
        ZStrCommand command;
        bool applied = false;
        pos = ReadZStrCommand(run, pos, command, applied);
        if (applied) commands.push_back(command);
    }
    return commands;
}

void ApplyZStrCommand(const ZStrCommand& command, ZStrTextStyle& style) {
    switch (command.op) {
        case ZStrCommandOp::kReset:
            style.font.clear();
            style.heightUnit = ZStrTextStyle::kDefaultHeight;
            style.height = 0;
            style.bold = style.italic = style.underline = style.engraved = style.flagP = false;
            break;
        case ZStrCommandOp::kHeightPixels:
        case ZStrCommandOp::kHeightTenthPoints:
            // A zero height switches back to the default unit; the stored height then stays 0.
            if (command.value == 0) {
                style.heightUnit = ZStrTextStyle::kDefaultHeight;
            } else {
                style.heightUnit = command.op == ZStrCommandOp::kHeightPixels ? ZStrTextStyle::kPixels
                                                                              : ZStrTextStyle::kTenthPoints;
            }
            style.height = command.value;
            break;
        case ZStrCommandOp::kFont:
            // Copies the name into the style's own string, so the style outlives the run it was
            // read from.
            style.font.assign(command.font.data(), command.font.size());
            break;
        case ZStrCommandOp::kTextColour:
            style.hasTextColour = true;
            style.textColour = command.colour;
            break;
        case ZStrCommandOp::kBackColour:
            style.hasBackColour = true;
            style.backColour = command.colour;
            break;
        case ZStrCommandOp::kBold:
            style.bold = command.value != 0;
            break;
        case ZStrCommandOp::kItalic:
            style.italic = command.value != 0;
            break;
        case ZStrCommandOp::kUnderline:
            style.underline = command.value != 0;
            break;
        case ZStrCommandOp::kEngraved:
            style.engraved = command.value != 0;
            break;
        case ZStrCommandOp::kFlagP:
            style.flagP = command.value != 0;
            break;
        case ZStrCommandOp::kTransparentBack:
            style.opaqueBack = false;
            break;
        case ZStrCommandOp::kOpaqueBack:
            style.opaqueBack = true;
            break;
    }
}

void ApplyZStrCommands(std::string_view run, ZStrTextStyle& style) {
    size_t pos = 0;
    while (pos < run.size()) {
        ZStrCommand command;
        bool applied = false;
        pos = ReadZStrCommand(run, pos, command, applied);
        if (applied) ApplyZStrCommand(command, style);
    }
}
