/*
 * Answers `--help` and `--version` from the raw argument list, before any window, setting or data
 * file is touched. InfoRequestFromArguments finds the first such option. AnswerInfoRequest writes
 * either VersionText or HelpText and turns the stream's state into an exit status. HelpText builds
 * fixed lines, aligning the option lists with OptionLine and listing the batch commands taken from
 * BatchCommandHelp.
 */
#include "app/zcommandlinehelp.h"

#include <ostream>

#include "app/zbatchhelp.h"
#include "app/zstartup.h"

#ifndef CROSSLOOM_VERSION
// The fallback used when the build does not define CROSSLOOM_VERSION.
#define CROSSLOOM_VERSION "0.0.0"
#endif

namespace {

// Left column width of the option lists (GNU style: options from column 3, texts aligned).
constexpr size_t kOptionColumn = 22;

// Keeps at least two spaces between an option and its text. "  " + "    --help" is 12 characters,
// and 13 < 22, so 10 spaces bring the text to column 22. A line of 21 characters or more moves the
// text to a new line indented 22. An empty option pads "  " to 22, which gives a continuation line
// under the texts.
std::string OptionLine(const std::string& option, const std::string& text) {
    std::string line = "  " + option;
    // An option too long for its column gets the text on the next line.
    if (line.size() + 1 < kOptionColumn) {
        line.append(kOptionColumn - line.size(), ' ');
    } else {
        line += "\n" + std::string(kOptionColumn, ' ');
    }
    return line + text + "\n";
}

}  // namespace

ZInfoRequest InfoRequestFromArguments(const std::vector<std::string>& arguments) {
    // Starts at 1 to skip the program name. Stopping at "--" means a file named "--help" after it
    // is not taken as the option. The first match wins, so "--version --help" gives kVersion.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--") break;
        if (arguments[i] == "--help") return ZInfoRequest::kHelp;
        if (arguments[i] == "--version") return ZInfoRequest::kVersion;
    }
    return ZInfoRequest::kNone;
}

std::string ProgramVersion() { return CROSSLOOM_VERSION; }

std::string HelpText() {
    std::string text;
    text += "Usage: crossloom [OPTION]... [FILE]\n";
    text += "  or:  crossloom --batch COMMAND ARGUMENT...\n";
    text += std::string(zapp::kAppName) + ": an editor for counted cross-stitch charts.\n";
    text += "Opens FILE (a .sth chart) in the editor when it is given.\n\n";
    text += "Interface:\n";
    text += OptionLine("-Leng, -L:eng", "English interface");
    text += OptionLine("-Ljpn, -L:jpn", "Japanese interface");
    text += OptionLine("", "without -L the language follows the locale (LC_ALL, LC_MESSAGES, LANG)");
    text += OptionLine("    --help", "display this help and exit");
    text += OptionLine("    --version", "output version information and exit");
    text += "\nBatch commands (no window; no display needed; --batch must come first):\n";
    // Each batch command takes two lines: its usage indented 2 and its summary indented 6.
    for (const ZBatchCommandHelp& command : BatchCommandHelp()) {
        text += "  " + std::string(command.usage) + "\n";
        text += std::string(6, ' ') + command.summary + "\n";
    }
    text += "\nExit status:\n";
    text += " 0  if OK,\n";
    text += " 1  if a chart cannot be read or a file cannot be written (batch commands),\n";
    text += " 2  if the command line is wrong (batch commands).\n";
    text += "\nSettings are kept in $XDG_CONFIG_HOME/Threadhall/Crossloom LE/crossloom.ini\n";
    text += "(usually ~/.config/...). Full documentation: man crossloom\n";
    return text;
}

std::string VersionText() {
    return "crossloom (" + std::string(zapp::kAppName) + ") " + ProgramVersion() + "\n" +
           "Chart files are written in format 1.09.08.\n";
}

int AnswerInfoRequest(ZInfoRequest request, std::ostream& out, std::ostream& err) {
    // Any request other than kVersion prints the help, kNone included.
    out << (request == ZInfoRequest::kVersion ? VersionText() : HelpText());
    // The flush pushes the text out now, so a full disk or a closed pipe shows in the stream's
    // state before the status is chosen.
    out.flush();
    if (out) return 0;
    err << "crossloom: write error\n";
    return 1;
}
