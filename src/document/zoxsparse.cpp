/*
 * Reads an OXS XML document into a ZOxsChart. ParseOxs checks the byte size, then drives the XML
 * reader with OxsHandler, which keeps the stack of lower-cased element names and acts only on
 * elements under a root named chart. Each known element at its expected depth and parent becomes
 * properties, a palette item, a full stitch, a part stitch, a line or an object. An element whose
 * numbers do not parse is dropped and counted by name in the chart's unreadable tally. Any overall
 * failure clears the chart, so callers never get part of one.
 */
#include "document/zoxsparse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "document/zxmlreader.h"

namespace {

// Strips only space, tab, CR and LF from both ends; other whitespace stays in place.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Lowers ASCII only: bytes outside A to Z, UTF-8 sequences included, pass through unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The attributes of one element, looked up by lower-case name (writers differ in letter case).
class Attributes {
public:
    // Keeps views of the attribute values and copies only the names, lowered, so an Attributes
    // must not outlive the list it was built from.
    explicit Attributes(const std::vector<ZXmlAttribute>& list) {
        for (const ZXmlAttribute& a : list) values_.emplace_back(Lower(a.name), a.value);
    }
    const std::string_view* Find(std::string_view name) const {
        // A linear search that returns the first match, so when a name appears twice in different
        // letter cases the earlier one wins.
        for (const auto& [key, value] : values_)
            if (key == name) return &value;
        return nullptr;
    }
    // A missing attribute and an empty one both give an empty string.
    std::string Text(std::string_view name) const {
        const std::string_view* v = Find(name);
        return v ? std::string(*v) : std::string();
    }
    bool Number(std::string_view name, double& value) const {
        const std::string_view* v = Find(name);
        return v != nullptr && ParseOxsNumber(*v, value);
    }
    bool Integer(std::string_view name, int64_t& value) const {
        const std::string_view* v = Find(name);
        return v != nullptr && ParseOxsInteger(*v, value);
    }
    // A palette index: missing or empty means none (0).
    bool Index(std::string_view name, int64_t& value) const {
        const std::string_view* v = Find(name);
        value = 0;
        // Blank text counts as no index, so palindex="" and a missing palindex both read as 0; a
        // negative or fractional index fails.
        if (v == nullptr || Trim(*v).empty()) return true;
        return ParseOxsInteger(*v, value) && value >= 0;
    }

private:
    std::vector<std::pair<std::string, std::string_view>> values_;
};

class OxsHandler : public ZXmlHandler {
public:
    explicit OxsHandler(ZOxsChart& chart) : chart_(chart) {}

    bool StartElement(std::string_view rawName, const std::vector<ZXmlAttribute>& list) override {
        const std::string name = Lower(rawName);
        // Every element is pushed before any check, so the pop in EndElement always matches, even
        // for skipped elements.
        path_.push_back(name);
        const size_t depth = path_.size();
        if (depth == 1) {
            // The root alone decides whether anything is read: when the root is not chart,
            // sawChart_ stays false and ParseOxs reports no chart.
            sawChart_ = name == "chart";
            return true;
        }
        if (!sawChart_) return true;
        const Attributes a(list);
        const std::string& parent = path_[depth - 2];
        if (depth == 2) {
            if (name == "properties") ReadProperties(a);
            else if (name == "special_stitch_models" || name == "commentboxes") ++chart_.ignoredSections[name];
            return true;
        }
        if (parent == "palette" && name == "palette_item" && depth == 3) {
            ReadPaletteItem(a);
        } else if (name == "blend" && parent == "palette_item" && depth == 4) {
            // A blend child marks the last palette item read as a blend; before any item it is
            // ignored.
            if (!chart_.palette.empty()) chart_.palette.back().blend = true;
        } else if (parent == "fullstitches" && name == "stitch" && depth == 3) {
            ReadFullStitch(a);
        } else if (parent == "partstitches" && name == "partstitch" && depth == 3) {
            ReadPartStitch(a);
        } else if (parent == "backstitches" && name == "backstitch" && depth == 3) {
            ReadLine(a);
        } else if (parent == "ornaments_inc_knots_and_beads" && name == "object" && depth == 3) {
            ReadObject(a);
        }
        return true;
    }

    bool EndElement(std::string_view) override {
        // Pops without checking the name; the stack size alone drives the depth tests in
        // StartElement.
        if (!path_.empty()) path_.pop_back();
        return true;
    }

    bool SawChart() const { return sawChart_; }

private:
    // Counts one dropped element under the name the caller passes.
    void Unreadable(const char* what) { ++chart_.unreadable[what]; }

    void ReadProperties(const Attributes& a) {
        ZOxsProperties& p = chart_.properties;
        // A size that is there but unreadable counts as 0, which the chart mapping refuses.
        int64_t v = 0;
        if (a.Find("chartwidth") != nullptr) p.width = a.Integer("chartwidth", v) ? v : 0;
        if (a.Find("chartheight") != nullptr) p.height = a.Integer("chartheight", v) ? v : 0;
        p.title = a.Text("charttitle");
        p.author = a.Text("author");
        p.copyright = a.Text("copyright");
        p.instructions = a.Text("instructions");
        p.software = a.Text("software");
        double count = 0;
        // A zero, negative or unreadable count leaves the default of ZOxsProperties in place.
        if (a.Number("stitchesperinch", count) && count > 0) p.stitchesPerInch = count;
        if (a.Number("stitchesperinch_y", count) && count > 0) p.stitchesPerInchY = count;
    }

    void ReadPaletteItem(const Attributes& a) {
        ZOxsPaletteItem item;
        int64_t index = 0;
        if (a.Find("index") != nullptr) {
            // An index that is present but negative or not a whole number drops the whole item and
            // counts it.
            if (!a.Integer("index", index) || index < 0) return Unreadable("palette_item");
            item.index = index;
        } else {
            // Without indexes the items count from 0 in file order (the first is the cloth).
            item.index = int64_t(chart_.palette.size());
        }
        item.number = a.Text("number");
        item.name = a.Text("name");
        const std::string_view* colour = a.Find("color");
        // colourGiven is false both when the attribute is missing and when it does not parse.
        item.colourGiven = colour != nullptr && ParseOxsColour(*colour, item.colour);
        int64_t strands = 0;
        // A strand count outside 1 to 100, or missing, keeps the item's default.
        if (a.Integer("strands", strands) && strands > 0 && strands <= 100) item.strands = int(strands);
        item.symbol = a.Text("symbol");
        item.clothKind = a.Text("kind");
        ZColour blendColour = 0;
        const std::string_view* blend = a.Find("blendcolor");
        // Either a parseable blend colour or a number ending in [+] marks a blend; the blend
        // colour value itself is not stored.
        if (blend != nullptr && ParseOxsColour(*blend, blendColour)) item.blend = true;
        if (Trim(item.number).ends_with("[+]")) item.blend = true;
        chart_.palette.push_back(std::move(item));
    }

    void ReadFullStitch(const Attributes& a) {
        ZOxsFullStitch s;
        double x = 0, y = 0;
        // The checks run left to right and stop at the first failure; any failure drops the stitch
        // and counts it once under stitch.
        if (!a.Number("x", x) || !a.Number("y", y) || !a.Index("palindex", s.palIndex) || !WholeCell(x, y, s.x, s.y))
            return Unreadable("stitch");
        chart_.fullStitches.push_back(s);
    }

    void ReadPartStitch(const Attributes& a) {
        ZOxsPartStitch s;
        double x = 0, y = 0;
        // The direction is taken as any whole number, with no range check here.
        if (!a.Number("x", x) || !a.Number("y", y) || !WholeCell(x, y, s.x, s.y) || !a.Index("palindex1", s.palIndex1) ||
            !a.Index("palindex2", s.palIndex2) || !a.Integer("direction", s.direction))
            return Unreadable("partstitch");
        chart_.partStitches.push_back(s);
    }

    void ReadLine(const Attributes& a) {
        ZOxsLine l;
        // Line end points may be any finite numbers, not whole cells as for stitches.
        if (!a.Number("x1", l.x1) || !a.Number("y1", l.y1) || !a.Number("x2", l.x2) || !a.Number("y2", l.y2) ||
            !a.Index("palindex", l.palIndex))
            return Unreadable("backstitch");
        l.objectType = Lower(Trim(a.Text("objecttype")));
        // A third point or the curvedstitch type marks the line as curved.
        l.curved = a.Find("x3") != nullptr || l.objectType == "curvedstitch";
        chart_.lines.push_back(std::move(l));
    }

    void ReadObject(const Attributes& a) {
        ZOxsObject o;
        // Only x1, y1 and the index are required; objecttype, petit and direction are optional.
        if (!a.Number("x1", o.x) || !a.Number("y1", o.y) || !a.Index("palindex", o.palIndex))
            return Unreadable("object");
        o.objectType = Lower(Trim(a.Text("objecttype")));
        bool petit = false;
        // An unparseable petit value leaves o.petit at its default rather than failing the object.
        if (const std::string_view* p = a.Find("petit"); p != nullptr && ParseOxsBool(*p, petit)) o.petit = petit ? 1 : 0;
        int64_t direction = 0;
        if (a.Integer("direction", direction)) o.direction = direction;
        chart_.objects.push_back(std::move(o));
    }

    // Cell coordinates are whole numbers; "3.0" is fine, "3.5" is no cell.
    static bool WholeCell(double x, double y, int64_t& cx, int64_t& cy) {
        // The 1e9 bound keeps the conversions to int64_t in range: 3.0 becomes cell 3, while 3.5
        // or 2e10 fails.
        if (std::floor(x) != x || std::floor(y) != y || std::fabs(x) > 1e9 || std::fabs(y) > 1e9) return false;
        cx = int64_t(x);
        cy = int64_t(y);
        return true;
    }

    ZOxsChart& chart_;
    std::vector<std::string> path_;
    bool sawChart_ = false;
};

}  // namespace

// Drops a trailing [+], then splits at the last space or tab. "DMC 310" gives brand DMC and number
// 310, "Danish Flower Thread 12 [+]" gives brand Danish Flower Thread and number 12, and "310"
// gives number 310 with the brand left at its default.
ZOxsThreadNumber SplitThreadNumber(const std::string& text) {
    std::string_view t = Trim(text);
    if (t.ends_with("[+]")) t = Trim(t.substr(0, t.size() - 3));
    ZOxsThreadNumber result;
    const size_t cut = t.find_last_of(" \t");
    if (cut == std::string_view::npos) {
        result.number = std::string(t);
        return result;
    }
    result.number = std::string(t.substr(cut + 1));
    result.brand = std::string(Trim(t.substr(0, cut)));
    return result;
}

bool ParseOxsNumber(std::string_view text, double& value) {
    text = Trim(text);
    // Texts over 64 characters are refused before any copy is made.
    if (text.empty() || text.size() > 64) return false;
    std::string copy(text);
    // Decimal commas are accepted: "3,5" reads as 3.5.
    std::replace(copy.begin(), copy.end(), ',', '.');
    const char* begin = copy.data();
    // std::from_chars rejects a leading plus, so it is skipped by hand; a minus is left for
    // from_chars.
    if (*begin == '+') ++begin;
    const char* end = copy.data() + copy.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used, so "3px" fails. Infinities and NaN, which from_chars accepts as
    // inf and nan, are refused.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool ParseOxsInteger(std::string_view text, int64_t& value) {
    double v = 0;
    // Up to 2^53 a double holds every integer exactly, so "7.0" reads as 7 and larger magnitudes
    // fail.
    if (!ParseOxsNumber(text, v) || std::floor(v) != v || std::fabs(v) > 9007199254740992.0) return false;
    value = int64_t(v);
    return true;
}

bool ParseOxsBool(std::string_view text, bool& value) {
    // Letter case and surrounding blanks are ignored; any text other than the six words leaves
    // value untouched and returns false.
    const std::string t = Lower(Trim(text));
    if (t == "true" || t == "1" || t == "yes") {
        value = true;
        return true;
    }
    if (t == "false" || t == "0" || t == "no") {
        value = false;
        return true;
    }
    return false;
}

bool ParseOxsColour(std::string_view text, ZColour& colour) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Needs exactly six hex digits after an optional #, so short forms like #fff are refused.
    if (text.size() != 6) return false;
    uint32_t rgb = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    // The shifted values go to ZRgb as red, green and blue, highest byte first.
    colour = ZRgb(rgb >> 16, rgb >> 8, rgb);
    return true;
}

ZOxsParseResult ParseOxs(const uint8_t* data, size_t size) {
    ZOxsParseResult result;
    // Oversized input is refused before the reader sees a byte.
    if (uint64_t(size) > kMaxOxsFileBytes) {
        result.status = ZOxsParseStatus::kTooLarge;
        return result;
    }
    OxsHandler handler(result.chart);
    const ZXmlResult xml = ZXmlReader::Read(data, size, handler);
    // The line and detail are copied whatever the outcome, because the not-XML message shows them.
    result.line = xml.line;
    result.detail = xml.detail;
    switch (xml.status) {
        case ZXmlStatus::kOk:
        // A stop by the handler counts as success here; the chart check below still applies.
        case ZXmlStatus::kStoppedByHandler:
            break;
        case ZXmlStatus::kMalformed:
            result.status = ZOxsParseStatus::kNotXml;
            break;
        case ZXmlStatus::kDoctype:
            result.status = ZOxsParseStatus::kEntities;
            break;
        case ZXmlStatus::kTooDeep:
        case ZXmlStatus::kValueTooLong:
            result.status = ZOxsParseStatus::kTooLarge;
            break;
        case ZXmlStatus::kNoMemory:
            result.status = ZOxsParseStatus::kNoMemory;
            break;
    }
    if (result.Ok() && !handler.SawChart()) result.status = ZOxsParseStatus::kNoChart;
    // Clears anything read before the failure, so a failed parse returns an empty chart.
    if (!result.Ok()) result.chart = ZOxsChart{};
    return result;
}
