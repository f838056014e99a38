/*
 * Serialises a ZOxsChart into one string of OXS XML, appending to it in file order. An Element
 * writes its opening tag and each attribute straight into the shared output string as they are
 * called, so attribute order in the file is call order, and each Element must be ended with Close
 * before the next one starts. Section writes the opening, closing or self-closed tag of each list,
 * and the list's items are written between its two Section calls. Numbers go through OxsNumberText
 * and colours through ColourText.
 */
#include "document/zoxswrite.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "document/zxmlreader.h"

namespace {

// Six hex digits and the terminator fit the eight-byte buffer; each channel is cast to unsigned,
// so it prints as exactly two digits.
std::string ColourText(ZColour colour) {
    char text[8];
    std::snprintf(text, sizeof(text), "%02X%02X%02X", unsigned(ZRed(colour)), unsigned(ZGreen(colour)),
                  unsigned(ZBlue(colour)));
    return text;
}

// Holds only a reference to the output, so it must not outlive that string; nothing is buffered,
// and the tag stays open until Close appends "/>".
class Element {
public:
    Element(std::string& out, const char* indent, const char* name) : out_(out) {
        out_ += indent;
        out_ += '<';
        out_ += name;
    }
    Element& Text(const char* name, const std::string& value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        out_ += XmlEscape(value);
        out_ += '"';
        return *this;
    }
    Element& Int(const char* name, int64_t value) { return Text(name, std::to_string(value)); }
    Element& Number(const char* name, double value) { return Text(name, OxsNumberText(value)); }
    Element& Colour(const char* name, ZColour value) { return Text(name, ColourText(value)); }
    void Close() { out_ += "/>\n"; }

private:
    std::string& out_;
};

// Three cases: open and empty gives "<palette/>" for a list with no items, open and non-empty
// gives "<palette>", closed and non-empty gives "</palette>". Callers make the closing call only
// for non-empty lists, because the self-closed tag already ends an empty one.
void Section(std::string& out, const char* name, bool empty, bool open) {
    out += "  <";
    if (!open && !empty) out += '/';
    out += name;
    out += empty ? "/>\n" : ">\n";
}

}  // namespace

std::string OxsNumberText(double value) {
    // Infinities and NaN are written as 0. Zero is caught here as well, so negative zero is
    // written as "0" and never as "-0".
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";
    char text[64];
    // Fixed format without a precision gives the shortest digits that read back to the same
    // double, never with an exponent: 2.5 gives "2.5" and 14.0 gives "14".
    const auto [ptr, ec] = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(text, ptr);
}

std::string WriteOxs(const ZOxsChart& chart) {
    std::string out;
    // Estimated bytes per written item, so the string grows ahead of time instead of reallocating
    // as each stitch is appended.
    out.reserve(256 + chart.fullStitches.size() * 48 + chart.partStitches.size() * 80 + chart.lines.size() * 110 +
                chart.objects.size() * 80);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chart>\n";
    Element(out, "  ", "format")
        .Text("comments01", "Designed to allow interchange of basic pattern data between any cross stitch style software")
        .Text("comments02", "the 'properties' section establishes size, copyright, authorship and software used")
        .Text("comments03", "Colors are expressed in hex RGB format; palettecount excludes the cloth color, which is item 0")
        .Close();

    const ZOxsProperties& p = chart.properties;
    Element props(out, "  ", "properties");
    props.Text("oxsversion", "1.0").Text("software", p.software).Text("software_version", "1.9.8");
    props.Int("chartheight", p.height).Int("chartwidth", p.width);
    props.Text("charttitle", p.title).Text("author", p.author).Text("copyright", p.copyright);
    props.Text("instructions", p.instructions);
    if (p.stitchesPerInch > 0) props.Number("stitchesperinch", p.stitchesPerInch);
    if (p.stitchesPerInchY > 0) props.Number("stitchesperinch_y", p.stitchesPerInchY);
    // Item 0 of the palette is the cloth, so a palette of 5 items is written as palettecount 4; an
    // empty palette gives 0 rather than -1.
    props.Int("palettecount", chart.palette.empty() ? 0 : int64_t(chart.palette.size()) - 1);
    props.Close();

    Section(out, "palette", chart.palette.empty(), true);
    for (const ZOxsPaletteItem& item : chart.palette) {
        Element e(out, "    ", "palette_item");
        e.Int("index", item.index).Text("number", item.number).Text("name", item.name).Colour("color", item.colour);
        // The cloth item carries only its colour and an optional kind. A thread item repeats its
        // one colour as the print colour and the back-stitch colour, and its strand count as the
        // back-stitch strand count.
        if (item.index == 0) {
            if (!item.clothKind.empty()) e.Text("kind", item.clothKind);
        } else {
            e.Colour("printcolor", item.colour).Text("blendcolor", "nil");
            if (item.strands > 0) e.Int("strands", item.strands);
            if (!item.symbol.empty()) e.Text("symbol", item.symbol);
            if (item.strands > 0) e.Int("bsstrands", item.strands);
            e.Colour("bscolor", item.colour);
        }
        e.Close();
    }
    if (!chart.palette.empty()) Section(out, "palette", false, false);

    Section(out, "fullstitches", chart.fullStitches.empty(), true);
    for (const ZOxsFullStitch& s : chart.fullStitches)
        Element(out, "    ", "stitch").Int("x", s.x).Int("y", s.y).Int("palindex", s.palIndex).Close();
    if (!chart.fullStitches.empty()) Section(out, "fullstitches", false, false);

    Section(out, "partstitches", chart.partStitches.empty(), true);
    for (const ZOxsPartStitch& s : chart.partStitches)
        Element(out, "    ", "partstitch")
            .Int("x", s.x)
            .Int("y", s.y)
            .Int("palindex1", s.palIndex1)
            .Int("palindex2", s.palIndex2)
            .Int("direction", s.direction)
            .Close();
    if (!chart.partStitches.empty()) Section(out, "partstitches", false, false);

    Section(out, "backstitches", chart.lines.empty(), true);
    // Line ends are doubles written through OxsNumberText, and every line is given sequence 0.
    for (const ZOxsLine& l : chart.lines)
        Element(out, "    ", "backstitch")
            .Number("x1", l.x1)
            .Number("x2", l.x2)
            .Number("y1", l.y1)
            .Number("y2", l.y2)
            .Int("palindex", l.palIndex)
            .Text("objecttype", l.objectType)
            .Int("sequence", 0)
            .Close();
    if (!chart.lines.empty()) Section(out, "backstitches", false, false);

    Section(out, "ornaments_inc_knots_and_beads", chart.objects.empty(), true);
    for (const ZOxsObject& o : chart.objects) {
        Element e(out, "    ", "object");
        e.Number("x1", o.x).Number("y1", o.y).Int("palindex", o.palIndex).Text("objecttype", o.objectType);
        // A negative petit leaves the attribute out; 0 is written as false and any positive value
        // as true. A direction of 0 is likewise left out.
        if (o.petit >= 0) e.Text("petit", o.petit ? "true" : "false");
        if (o.direction != 0) e.Int("direction", o.direction);
        e.Close();
    }
    if (!chart.objects.empty()) Section(out, "ornaments_inc_knots_and_beads", false, false);
    out += "</chart>\n";
    return out;
}
