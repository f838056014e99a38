/*
 * Runs the command-line batch mode. RunBatch sends help, print, import and export to their own
 * modules. It parses info, render, resave and convert into a ZBatchRequest and hands convert off
 * as well. For the other three it loads the chart with LoadBatchChart and then writes the JSON
 * report, calls the environment's renderer, or saves a copy. Every failure becomes a single
 * BatchErrorLine on err, with kBatchExitUsage for bad arguments and kBatchExitFailed for
 * everything else.
 */
#include "app/zbatch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include "app/zbatch_print.h"
#include "app/zbatch_export.h"
#include "app/zbatch_import.h"
#include "app/zbatch_convert.h"
#include "app/zbatch_threaduse.h"
#include "app/zbatchhelp.h"
#include "app/zbatchjson.h"
#include "document/zoxsfile.h"
#include "document/zchartfile_shapes.h"
#include "lib/zapppath.h"
#include "lib/zcodepage.h"
#include "lib/zlanguage.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"
#include "lib/zstrutil.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpaletteinfo.h"
#include "document/zcolourtablerebuild.h"
#include "document/zshapeset.h"
#include "view/zchartview.h"
#include "document/zstitchcount.h"

namespace {

// These usage lines are appended to argument errors, so they must match what ParseBatchArguments
// accepts.
const char kUsageInfo[] = "crossloom --batch info FILE.sth";
const char kUsageRender[] = "crossloom --batch render FILE.sth OUT.png [--mag N] [--real]";
const char kUsageResave[] = "crossloom --batch resave IN.sth OUT.sth";

// Wraps the text in single quotes without escaping, so a quote inside the path is shown as it is.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Joins with ", " and puts " or " before the last entry: for a list 2, 4, 8 the loop gives "2",
// then "2, 4", then "2, 4 or 8". A single entry stands alone, and an empty list gives "".
std::string MagnificationList() {
    std::string list;
    for (size_t i = 0; i < kMagnifications.size(); ++i) {
        if (i > 0) list += i + 1 == kMagnifications.size() ? " or " : ", ";
        list += std::to_string(kMagnifications[i]);
    }
    return list;
}

// Only one to three plain digits are accepted, so the value cannot overflow and signs are refused;
// "08" reads as 8. The value must equal an entry of kMagnifications, and magnification is left
// untouched on any failure.
bool ParseMagnification(const std::string& text, int& magnification) {
    if (text.empty() || text.size() > 3) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    for (const int m : kMagnifications)
        if (m == value) {
            magnification = value;
            return true;
        }
    return false;
}

// The same count feeds both the info report and the total stitch count that resave writes into the
// file.
ZStitchCount CountBatchChart(const ZBatchChart& chart) {
    const ZChart& doc = chart.doc;
    return CountStitches(doc.Planes(), doc.CellUnit(), chart.doc.Shapes(), chart.doc.Threads(),
                         doc.ClothColour());
}

// Chart texts are styled text in the code page they were written in; the report is UTF-8.
std::string TextOf(const std::string& styledBytes, const ZChart& doc) {
    return ZStrToUtf8(ZStr(styledBytes), doc.TextCodePage());
}

// The buffer of 8 holds exactly '#', six hex digits and the terminator; red 255, green 128, blue 0
// gives "#FF8000".
std::string HexColour(ZColour colour) {
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "#%02X%02X%02X", unsigned(ZRed(colour)), unsigned(ZGreen(colour)),
                  unsigned(ZBlue(colour)));
    return buffer;
}

// "1.09.08" for 0x010908: the hexadecimal digits read as major, minor and patch.
std::string VersionText(int32_t version) {
    // Working on the unsigned value keeps the shifts defined for negative input. Everything above
    // the low 16 bits lands in the first field, so 0x01020304 prints as "102.03.04".
    const uint32_t v = uint32_t(version);
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%X.%02X.%02X", unsigned(v >> 16), unsigned((v >> 8) & 0xFF),
                  unsigned(v & 0xFF));
    return buffer;
}


// Any category without a case here gets an empty name, and ChartInfoJson still lists it with that
// empty name.
const char* ShapeCategoryName(int32_t category) {
    switch (category) {
        case kCategoryBackStitch: return "backStitch";
        case kCategoryFrenchKnot: return "frenchKnot";
        case kCategoryKloster: return "kloster";
        case kCategoryFourSided: return "fourSided";
        case kCategoryEyelet: return "eyelet";
        case kCategoryDovesEye: return "dovesEye";
        case kCategoryWovenBar: return "wovenBar";
        case kCategoryPicot: return "picot";
        case kCategoryCutLine: return "cutLine";
        case kCategoryButtonhole: return "buttonhole";
    }
    return "";
}

// Line ends of the comment as one "\n" each (the editor keeps CR, LF or CR LF per line).
std::string PlainLines(const std::string& text) {
    std::string out;
    // The output is never longer than the input, because every CR or CR LF becomes one LF, so this
    // reserve is enough.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            // A CR followed by an LF consumes both; a lone LF is copied unchanged. "a\r\nb\rc\n"
            // becomes "a\nb\nc\n".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The extension comparison ignores case, and a path whose base name is empty is refused even if
// its extension matches.
bool HasSthExtension(const std::string& path) {
    const ZPathParts parts = SplitPath(path);
    return !parts.baseName.empty() && FoldCase(parts.extension) == ".sth";
}

void WriteInfo(ZJsonWriter& json, const ZChart& doc) {
    const ZChartInfo& info = doc.Info();
    const ZChartSettings& s = info.settings;
    json.Key("info");
    json.BeginObject();
    json.Key("title");
    json.String(TextOf(info.title, doc));
    json.Key("author");
    json.String(TextOf(info.author, doc));
    json.Key("cloth");
    json.BeginObject();
    json.Key("kind");
    // Every cloth kind other than Aida is reported as "Linen", and every countUnit other than 0 as
    // "inch".
    json.String(s.clothKind == kClothAida ? "Aida" : "Linen");
    json.Key("name");
    json.String(TextOf(info.clothName, doc));
    json.Key("colourIndex");
    json.Int(s.clothColourIndex);
    json.Key("colour");
    json.String(HexColour(doc.ClothColour()));
    json.EndObject();
    json.Key("countUnit");
    json.String(info.countUnit == 0 ? "cm" : "inch");
    json.Key("horizontalCount");
    json.Number(s.horizontalCount);
    // 0 stored means the vertical count is the horizontal one.
    json.Key("verticalCount");
    json.Number(s.verticalCount > 0 ? s.verticalCount : s.horizontalCount);
    json.Key("threadsPerStitch");
    json.Int(info.threadsPerStitch);
    json.Key("created");
    json.String(info.created.Format());
    json.Key("updated");
    json.String(info.updated.Format());
    json.Key("paletteId");
    json.Int(s.paletteId);
    std::string paletteName;
    json.Key("paletteName");
    // paletteName is JSON null when GetPaletteName does not know the id, so readers must accept
    // either a string or null.
    if (GetPaletteName(s.paletteId, paletteName))
        json.String(paletteName);
    else
        json.Null();
    json.Key("passwordPresent");
    // Only the presence of a password is reported, never its text.
    json.Bool(!info.password.empty());
    json.EndObject();
}

}  // namespace

std::string BatchErrorLine(const std::string& reason) {
    std::string line = "crossloom: ";
    // Control bytes and DEL become '?', so a reason always fits on one output line. Bytes from
    // 0x80 up are kept, which lets UTF-8 text pass through; the uint8_t cast keeps those bytes out
    // of the test when char is signed.
    for (const char c : reason) line.push_back((uint8_t(c) < 0x20 || c == 0x7F) ? '?' : c);
    line.push_back('\n');
    return line;
}

bool IsBatchInvocation(const std::vector<std::string>& arguments) {
    // The switch counts only as the second element; it is ignored anywhere else in the list.
    return arguments.size() >= 2 && arguments[1] == kBatchSwitch;
}

bool ParseBatchArguments(const std::vector<std::string>& arguments, ZBatchRequest& request, std::string& error) {
    // The request is reset first, so a failed parse leaves only default values behind. Here
    // arguments[0] is the command word itself, and RunBatch takes help, print, import and export
    // before this is called.
    request = ZBatchRequest{};
    if (arguments.empty()) {
        error = "missing batch command (info, render, resave, print, import, export or convert; --help lists them)";
        return false;
    }
    const std::string& command = arguments[0];
    const char* usage = nullptr;
    // wanted is the exact number of file arguments: checks below reject both fewer and more.
    size_t wanted = 0;
    if (command == "info") {
        request.command = kBatchInfo;
        usage = kUsageInfo;
        wanted = 1;
    } else if (command == "render") {
        request.command = kBatchRender;
        usage = kUsageRender;
        wanted = 2;
    } else if (command == "resave") {
        request.command = kBatchResave;
        usage = kUsageResave;
        wanted = 2;
    } else if (command == "convert") {
        request.command = kBatchConvert;
        usage = kUsageConvert;
        wanted = 2;
    } else {
        error = "unknown batch command " + Quoted(command) + " (info, render, resave, print, import, export or convert)";
        return false;
    }

    std::vector<std::string> files;
    bool magGiven = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A lone "-" counts as a file argument, not an option. Options may stand before, between
        // or after the file arguments.
        const bool option = a.size() > 1 && a[0] == '-';
        if (!option) {
            files.push_back(a);
            continue;
        }
        // Both "--mag 4" and "--mag=4" are accepted; rfind with position 0 is a prefix test, and
        // substr(6) drops "--mag=".
        if (request.command == kBatchRender && (a == "--mag" || a.rfind("--mag=", 0) == 0)) {
            std::string value;
            if (a == "--mag") {
                if (i + 1 >= arguments.size()) {
                    error = "--mag needs a value (" + MagnificationList() + ")";
                    return false;
                }
                // Advancing i consumes the value, so it is never taken for a file, even if it
                // begins with '-'.
                value = arguments[++i];
            } else {
                value = a.substr(6);
            }
            // The duplicate check runs after the value has been consumed, so "--mag 2 --mag 4"
            // reports the repetition rather than a stray file.
            if (magGiven) {
                error = "--mag given twice";
                return false;
            }
            if (!ParseMagnification(value, request.magnification)) {
                error = "invalid magnification " + Quoted(value) + " (" + MagnificationList() + ")";
                return false;
            }
            magGiven = true;
            continue;
        }
        if (request.command == kBatchRender && a == "--real") {
            request.realView = true;
            continue;
        }
        // This also catches --mag and --real for commands other than render.
        error = "unknown option " + Quoted(a) + " for " + command + "; usage: " + usage;
        return false;
    }
    if (files.size() < wanted) {
        error = "missing arguments; usage: " + std::string(usage);
        return false;
    }
    if (files.size() > wanted) {
        error = "too many arguments; usage: " + std::string(usage);
        return false;
    }
    // files[0] exists here because wanted is at least 1 and files.size() equals wanted.
    request.input = files[0];
    if (wanted > 1) request.output = files[1];
    return true;
}

bool LoadBatchChart(const std::string& path, const std::string& dataFile, ZBatchChart& chart, std::string& error) {
    // .oxs files go to their own loader; every other extension is tried as a native chart.
    if (HasOxsExtension(path)) return LoadBatchOxs(path, dataFile, chart, error);
    const std::string what = "cannot read chart " + Quoted(path) + ": ";
    std::error_code ec;
    // An existing file that cannot be opened gets its own message. A missing file falls through so
    // that the loader reports it as not found; ec swallows filesystem errors, which makes
    // is_regular_file answer false.
    if (std::filesystem::is_regular_file(path, ec) && !std::ifstream(path, std::ios::binary).is_open()) {
        error = what + "the file cannot be opened";
        return false;
    }
    ZChartLoadOptions options;
    // The palette data file is used only if it exists as a regular file; otherwise the chart loads
    // with default options.
    if (!dataFile.empty() && std::filesystem::is_regular_file(dataFile, ec)) {
        // As the editor loads: colours the table lacks become threads of the chart's palette.
        options.paletteDataFile = dataFile;
        options.rebuildColourIndexes = MakeColourIndexRebuildHook(dataFile);
    }
    chart.load = LoadChart(chart.doc, path, options);
    switch (chart.load.status) {
        case kChartLoaded:
            // The loader selects the shapes it reads (for pasting); a report shows them plain.
            chart.doc.Shapes().SelectAll(false);
            return true;
        case kChartFileNotFound:
            error = what + "file not found";
            return false;
        case kChartNotAChart:
            error = what + "not a chart file";
            return false;
        case kChartNewerVersion:
            error = what + "made by a newer version of Crossloom";
            return false;
        // The loader's error strings are joined with single spaces inside parentheses: errors "a"
        // and "b" give "(a b)".
        case kChartDamaged: {
            error = what + "damaged chart file (";
            for (size_t i = 0; i < chart.load.errors.size(); ++i) {
                if (i > 0) error += " ";
                error += chart.load.errors[i];
            }
            error += ")";
            return false;
        }
    }
    // Reached only for a status outside the listed cases.
    error = what + "unknown failure";
    return false;
}

std::string ChartInfoJson(const ZBatchChart& chart) {
    const ZChart& doc = chart.doc;
    const ZStitchCount counts = CountBatchChart(chart);
    // The allowance comes from the stored setting, so two runs may report different thread use for
    // the same chart.
    const ZChartThreadUse use = ChartThreadUse(doc, ReadAllowanceSetting());
    ZJsonWriter json;
    json.BeginObject();
    json.Key("formatVersion");
    json.Int(doc.Info().formatVersion);
    json.Key("formatVersionText");
    json.String(VersionText(doc.Info().formatVersion));
    json.Key("cells");
    json.BeginObject();
    json.Key("width");
    json.Int(doc.Width());
    json.Key("height");
    json.Int(doc.Height());
    json.EndObject();
    json.Key("planePixels");
    json.BeginObject();
    json.Key("width");
    json.Int(doc.Planes().Width());
    json.Key("height");
    json.Int(doc.Planes().Height());
    json.EndObject();
    WriteInfo(json, doc);

    json.Key("colours");
    json.BeginArray();
    for (int i = 0; i < chart.doc.Threads().List().Count(); ++i) {
        const ZColourListRow& row = chart.doc.Threads().List().Row(i);
        json.BeginObject();
        json.Key("row");
        json.Int(row.sequence);
        json.Key("index");
        // index is the colour's slot as found by Slots().Find, which can differ from the list row
        // given in "row".
        json.Int(chart.doc.Threads().Slots().Find(row.colour));
        json.Key("colour");
        json.String(HexColour(row.colour));
        json.Key("code");
        // Thread codes are converted from the system code page, not from the chart's TextCodePage
        // used for the other texts.
        json.String(CodePageToUtf8(row.threadCode, SystemCodePage()));
        json.Key("mark");
        json.BeginObject();
        json.Key("code");
        json.Int(row.mark.code);
        json.Key("kind");
        json.Int(row.mark.kind);
        const std::string label = MarkCharacterText(row.mark);
        if (!label.empty()) {
            json.Key("label");
            json.String(label);
        }
        json.EndObject();
        json.Key("cellCount");
        // Count rows are matched by list position; a colour with no count row reports zero cells
        // and zero shapes, and thread use is written only when a matching row exists.
        const ZStitchCountRow count = size_t(i) < counts.rows.size() ? counts.rows[size_t(i)] : ZStitchCountRow{};
        json.Int(count.cells);
        json.Key("shapeCount");
        json.Int(count.shapes);
        if (size_t(i) < use.rows.size()) WriteThreadUse(json, use.rows[size_t(i)]);
        json.EndObject();
    }
    json.EndArray();

    json.Key("totals");
    json.BeginObject();
    json.Key("colours");
    json.Int(chart.doc.Threads().List().Count());
    json.Key("usedColours");
    json.Int(counts.usedColours);
    json.Key("stitches");
    json.Int(counts.total);
    // Cut lines are listed apart: they are no stitches.
    json.Key("cutLines");
    json.Int(counts.cutLines);
    WriteThreadUseTotals(json, use);
    json.EndObject();

    json.Key("shapes");
    json.BeginObject();
    json.Key("total");
    json.Int(int64_t(chart.doc.Shapes().Count()));
    json.Key("byKind");
    json.BeginArray();
    // Every category from kCategoryBackStitch to kCategoryButtonhole is listed, including those
    // with a count of zero.
    for (int32_t category = kCategoryBackStitch; category <= kCategoryButtonhole; ++category) {
        json.BeginObject();
        json.Key("kind");
        json.Int(category);
        json.Key("name");
        json.String(ShapeCategoryName(category));
        json.Key("count");
        json.Int(int64_t(chart.doc.Shapes().CountCategory(category)));
        json.EndObject();
    }
    json.EndArray();
    // skipped and damaged come from the load, so a reader can see in advance when resave would
    // refuse the chart.
    json.Key("skipped");
    json.Int(int64_t(chart.load.skippedShapes));
    json.Key("damaged");
    json.Bool(chart.load.shapesDamaged);
    json.EndObject();

    json.Key("comment");
    json.String(PlainLines(TextOf(doc.Comment(), doc)));
    json.EndObject();
    return json.Text();
}

bool ResaveBatchChart(ZBatchChart& chart, const std::string& output, std::string& error) {
    const std::string what = "cannot write chart " + Quoted(output) + ": ";
    // The checks run in this order (extension, damaged shapes, read-only) and nothing is written
    // unless all of them pass.
    if (!HasSthExtension(output)) {
        error = what + "the file name must end in .sth";
        return false;
    }
    // A chart whose shapes could not all be read would lose them when written again.
    if (chart.load.shapesDamaged || chart.load.skippedShapes > 0) {
        error = what + "the chart's back stitches are damaged and would be lost";
        return false;
    }
    if (chart.doc.ReadOnly()) {
        error = what + (chart.doc.Info().password.empty() ? "the chart is read-only"
                                                           : "the chart is protected by its owner's password");
        return false;
    }
    ZChartSaveOptions options;
    // The total stitch count is recomputed from the loaded chart, and the bead offset parity is
    // carried over from its settings.
    options.totalStitchCount = CountBatchChart(chart).total;
    options.beadOffsetParity = chart.doc.Info().settings.beadOffsetParity;
    const ZChartSaveResult result = SaveChart(chart.doc, output, options);
    switch (result.status) {
        case kChartSaved:
            return true;
        case kChartSaveRefused:
            error = what + "the chart cannot be saved";
            return false;
        case kChartSaveCannotCreate:
            error = what + "the file cannot be created";
            return false;
        case kChartSaveWriteFailed:
            error = what + "writing failed";
            return false;
    }
    error = what + "unknown failure";
    return false;
}

std::string BatchUsageText() {
    std::string text = "usage:\n";
    // Each usage line from BatchCommandHelp is indented by two spaces and ended with a newline.
    for (const ZBatchCommandHelp& command : BatchCommandHelp()) text += std::string("  ") + command.usage + "\n";
    return text;
}

int RunBatch(const std::vector<std::string>& arguments, const ZBatchEnvironment& environment, std::ostream& out,
             std::ostream& err) {
    // Help is recognised only as the first argument; a later "--help" reaches the parser as an
    // unknown option.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help")) {
        out << BatchUsageText();
        return kBatchExitOk;
    }
    if (IsBatchPrintCommand(arguments)) return RunBatchPrint(arguments, environment, err);
    if (!arguments.empty() && arguments[0] == "import")
        return RunBatchImport(arguments, environment, err, environment.progress);
    if (!arguments.empty() && arguments[0] == "export") return RunBatchExport(arguments, environment, err);
    ZBatchRequest request;
    std::string error;
    if (!ParseBatchArguments(arguments, request, error)) {
        err << BatchErrorLine(error);
        return kBatchExitUsage;
    }
    // Convert runs before any chart is loaded, because RunBatchConvert takes the request itself.
    if (request.command == kBatchConvert) return RunBatchConvert(request, environment, err);
    // The renderer is a callback from the environment; without one, render fails before the chart
    // is read.
    if (request.command == kBatchRender && !environment.renderer) {
        err << BatchErrorLine("render is not available in this program");
        return kBatchExitFailed;
    }
    ZBatchChart chart;
    if (!LoadBatchChart(request.input, environment.dataFile, chart, error)) {
        err << BatchErrorLine(error);
        return kBatchExitFailed;
    }
    bool ok = true;
    switch (request.command) {
        case kBatchInfo:
            out << ChartInfoJson(chart);
            // Flushing before testing the stream makes a closed or full standard output count as a
            // failure instead of passing silently.
            out.flush();
            if (!out) {
                error = "cannot write the report to standard output";
                ok = false;
            }
            break;
        case kBatchRender:
            ok = environment.renderer(chart, request, error);
            break;
        case kBatchResave:
            ok = ResaveBatchChart(chart, request.output, error);
            break;
        // Never reached, because convert returned above; the case only keeps the switch covering
        // every command.
        case kBatchConvert:  // handled before loading
            break;
    }
    if (!ok) {
        err << BatchErrorLine(error);
        return kBatchExitFailed;
    }
    return kBatchExitOk;
}
