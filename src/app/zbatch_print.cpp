/*
 * Parses the batch print command line into a ZBatchPrintRequest and runs it. Options are checked
 * in the order they appear, and the two remaining words become the input chart and the output PDF.
 * The loaded chart is then handed to the environment's PDF printer. The helpers in the unnamed
 * namespace only check the text of paper names, mesh sizes and page lists; they do not work out
 * page ranges. Parsing stops at the first problem with a one-line reason, which RunBatchPrint
 * turns into the error line and an exit code.
 */
#include "app/zbatch_print.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "print/zprintrun.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Only ASCII letters change, so the result does not depend on the locale: "letter" and "Letter"
// both become "LETTER".
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// The papers the command offers, as the printer connection names them.
bool PaperName(const std::string& text, std::string& name) {
    // The names are stored in upper case, so the request gets this spelling whatever case was
    // typed.
    static const char* const kPapers[] = {"A4", "LETTER", "LEGAL", "A3", "A5", "B4", "B5"};
    const std::string upper = Upper(text);
    for (const char* paper : kPapers)
        if (upper == paper) {
            name = paper;
            return true;
        }
    return false;
}

// The whole text must be plain decimal notation (chars_format::fixed). "2.5" passes, but "2.5e0",
// "2.5mm" and a leading blank fail because the parse does not use up the text. The value must also
// lie in range, so 0.05 fails. On failure mm is left as it was.
bool ParseMeshSize(const std::string& text, double& mm) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != last || !std::isfinite(value)) return false;
    if (value < kBatchMeshSizeMin || value > kBatchMeshSizeMax) return false;
    mm = value;
    return true;
}

// A page list holds page numbers, ranges, commas and blanks only.
bool PageListShape(const std::string& text) {
    // Empty or blank text is refused. Only the characters are checked here, so "3-1,,-" has an
    // acceptable shape too.
    if (text.find_first_not_of(" \t") == std::string::npos) return false;
    return text.find_first_not_of("0123456789-, \t") == std::string::npos;
}

}  // namespace

bool IsBatchPrintCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments[0] == "print";
}

bool ParseBatchPrintArguments(const std::vector<std::string>& arguments, ZBatchPrintRequest& request,
                              std::string& error) {
    // The request is reset first, so every option not given keeps its default and nothing stays
    // from an earlier parse.
    request = ZBatchPrintRequest{};
    std::vector<std::string> files;
    bool paperGiven = false, meshGiven = false, pagesGiven = false;
    // Index 0 is the command word "print".
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Any word not starting with a dash counts as a file, and so does a lone "-". The order of
        // the files decides which is the input and which is the output.
        if (!(a.size() > 1 && a[0] == '-')) {
            files.push_back(a);
            continue;
        }
        // Options with a value: "--name VALUE" or "--name=VALUE".
        std::string name = a, value;
        bool hasValue = false;
        // Only the first '=' splits the word, so "--pages=1-3" gives "1-3", and a value may itself
        // contain '='.
        const size_t equals = a.find('=');
        if (equals != std::string::npos) {
            name = a.substr(0, equals);
            value = a.substr(equals + 1);
            hasValue = true;
        }
        const bool takesValue = name == "--paper" || name == "--mesh-size" || name == "--pages";
        if (takesValue) {
            if (!hasValue) {
                if (i + 1 >= arguments.size()) {
                    error = name + " needs a value; usage: " + kBatchPrintUsage;
                    return false;
                }
                // The next word is taken as the value even if it starts with a dash, so "--pages
                // -3" reads "-3".
                value = arguments[++i];
            }
            bool& given = name == "--paper" ? paperGiven : name == "--mesh-size" ? meshGiven : pagesGiven;
            // Each value option may appear once in either form, so "--paper A4 --paper=A3" fails
            // here.
            if (given) {
                error = name + " given twice";
                return false;
            }
            given = true;
            if (name == "--paper" && !PaperName(value, request.paper)) {
                error = "unknown paper " + Quoted(value) + " (A4, Letter, Legal, A3, A5, B4 or B5)";
                return false;
            }
            if (name == "--mesh-size" && !ParseMeshSize(value, request.meshSize)) {
                error = "invalid mesh size " + Quoted(value) + " (millimetres from 0.1 to 30)";
                return false;
            }
            if (name == "--pages") {
                if (!PageListShape(value)) {
                    error = "invalid page list " + Quoted(value) +
                            " (page numbers and ranges separated by commas, for example 1-3,5)";
                    return false;
                }
                request.pages = value;
            }
            continue;
        }
        // An '=' on a flag or an unknown name, such as "--fill=1", is refused.
        if (hasValue) {
            error = "unknown option " + Quoted(a) + " for print; usage: " + kBatchPrintUsage;
            return false;
        }
        // Flags may repeat; each one sets a fixed value, so repeating it changes nothing.
        if (a == "--landscape") request.landscape = true;
        else if (a == "--fill") request.fill = true;
        else if (a == "--no-mark") request.mark = false;
        else if (a == "--no-mesh") request.mesh = false;
        else if (a == "--finished-image") request.finishedImage = true;
        else if (a == "--separate-table") request.separateTable = true;
        else if (a == "--beads-table") request.beadsTable = true;
        else if (a == "--for-apps") request.forApps = true;
        else if (a == "--page-overlap") request.pageOverlap = true;
        else if (a == "--skeins") request.skeins = true;
        else {
            error = "unknown option " + Quoted(a) + " for print; usage: " + kBatchPrintUsage;
            return false;
        }
    }
    // Exactly two non-option words are needed, and options may stand anywhere around them.
    if (files.size() < 2) {
        error = "missing arguments; usage: " + std::string(kBatchPrintUsage);
        return false;
    }
    if (files.size() > 2) {
        error = "too many arguments; usage: " + std::string(kBatchPrintUsage);
        return false;
    }
    request.input = files[0];
    request.output = files[1];
    return true;
}

int RunBatchPrint(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment, std::ostream& err) {
    ZBatchPrintRequest request;
    std::string error;
    if (!ParseBatchPrintArguments(arguments, request, error)) {
        err << BatchErrorLine(error);
        return kBatchExitUsage;
    }
    // Parsing comes first, so a bad command line is still reported with the usage code where no
    // printer exists.
    if (!environment.pdfPrinter) {
        err << BatchErrorLine("print is not available in this program");
        return kBatchExitFailed;
    }
    ZBatchChart chart;
    if (!LoadBatchChart(request.input, environment.dataFile, chart, error)) {
        err << BatchErrorLine(error);
        return kBatchExitFailed;
    }
    if (!environment.pdfPrinter(chart, request, error)) {
        err << BatchErrorLine(error);
        return kBatchExitFailed;
    }
    return kBatchExitOk;
}
