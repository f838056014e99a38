/*
 * Turns a chart into OXS content plus a list of notes on what OXS cannot hold. ExportOxs runs an
 * Exporter, which fills the properties and the cloth item first, then gives each colour-table row
 * a palette item, and then walks the cells and the shapes. ItemOf is shared by all these steps: it
 * keeps a colour-to-index map, so each colour gets one item. Cells are read row by row as 2×2
 * quarters. A full cross becomes a full stitch (a bead on bead palettes); other cells are matched
 * against the OXS half and three-quarter forms, and leftover quarters become quarter objects.
 * Dropped or altered content is counted through AddNote.
 */
#include "document/zoxsexport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "document/zcell.h"
#include "document/zoxsimport.h"
#include "lib/zcodepage.h"
#include "lib/zstrunicode.h"
#include "palette/zcloth.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "document/zshapeset.h"

namespace {

// Shape coordinates per cell: a shape point at (300, 400) is written at cell position (1.5, 2).
constexpr double kUnitsPerCell = 200.0;
constexpr char kCopyrightPrefix[] = "Copyright: ";

// Notes of the same kind and subject are merged by adding their counts, so each kind and subject
// pair appears once. A count of zero or less adds nothing.
void AddNote(ZOxsNotes& notes, ZOxsNoteKind kind, int64_t count, std::string what = {}) {
    if (count <= 0) return;
    for (ZOxsNote& n : notes)
        if (n.kind == kind && n.what == what) {
            n.count += count;
            return;
        }
    notes.push_back(ZOxsNote{kind, count, std::move(what), {}});
}

// Names used in the note on specialty stitches; any category outside this switch reads as "other".
const char* CategoryName(int32_t category) {
    switch (category) {
        case kCategoryKloster: return "Kloster block";
        case kCategoryFourSided: return "four-sided stitch";
        case kCategoryEyelet: return "Algerian eyelet";
        case kCategoryDovesEye: return "dove's eye";
        case kCategoryWovenBar: return "woven bar";
        case kCategoryPicot: return "picot";
        case kCategoryButtonhole: return "buttonhole edging";
    }
    return "other";
}

// The mark as a character, where it is one.
std::string SymbolText(const ZMark& mark) {
    // Text marks use only the low byte as a character. Symbol-font codes above 0xFF map to 0,
    // which the test below rejects.
    char32_t c = 0;
    switch (mark.kind) {
        case kMarkKindText: c = char32_t(mark.code & 0xFF); break;
        case kMarkKindSymbol: c = mark.code <= 0xFF ? SymbolFontToUnicode(uint8_t(mark.code)) : 0; break;
        case kMarkKindUnicode: c = char32_t(mark.code); break;
        default: return std::string();
    }
    // Control characters, the space, DEL, the C1 range up to the no-break space, surrogates and
    // values past U+10FFFF give no symbol, so the item is written without one.
    if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return std::string();
    std::string text;
    ZStr s;
    AppendUnicodeChar(s, c);
    return ZStrToUtf8(s);
}

// Comment line ends become "\n"; a first line "Copyright: ..." goes to the copyright.
void SplitComment(const std::string& comment, std::string& copyright, std::string& instructions) {
    // The comment is byte text; it is read through ZStr to get UTF-8 before splitting.
    std::string text = ZStrToUtf8(ZStr(comment));
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both "\r\n" and a lone "\r" become one "\n"; a lone "\n" is kept as it is.
        if (text[i] == '\r') {
            plain.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            plain.push_back(text[i]);
        }
    }
    while (!plain.empty() && plain.back() == '\n') plain.pop_back();
    if (plain.starts_with(kCopyrightPrefix)) {
        const size_t end = plain.find('\n');
        copyright = plain.substr(sizeof(kCopyrightPrefix) - 1, end == std::string::npos ? std::string::npos
                                                                                       : end - (sizeof(kCopyrightPrefix) - 1));
        plain = end == std::string::npos ? std::string() : plain.substr(end + 1);
    }
    instructions = plain;
}

class Exporter {
public:
    // oxs_ refers into out, so the chart and the notes are filled in place and returned by
    // ExportOxs.
    Exporter(const ZChart& chart, ZOxsExport& out) : chart_(chart), out_(out), oxs_(out.chart) {}

    void Run(const std::string& software) {
        const ZChart& doc = chart_;
        const ZChartInfo& info = doc.Info();
        const ZChartSettings& s = info.settings;
        // paletteId_ must be set before any ItemOf call, since item numbers take the palette's
        // brand.
        paletteId_ = s.paletteId;
        ZOxsProperties& p = oxs_.properties;
        p.software = software;
        p.width = doc.Width();
        p.height = doc.Height();
        p.title = ZStrToUtf8(ZStr(info.title));
        p.author = ZStrToUtf8(ZStr(info.author));
        SplitComment(doc.Comment(), p.copyright, p.instructions);
        // A fractional count in the settings wins over the whole-number count. A vertical count is
        // written only when it is set and differs from the horizontal one.
        const double horizontal = s.horizontalCount > 0 ? s.horizontalCount : info.horizontalCountInt;
        p.stitchesPerInch = StitchesPerInch(horizontal, info.countUnit, s.clothKind, info.threadsPerStitch);
        if (s.verticalCount > 0 && s.verticalCount != horizontal)
            p.stitchesPerInchY = StitchesPerInch(s.verticalCount, info.countUnit, s.clothKind, info.threadsPerStitch);

        // Item 0 is always the cloth, since it is pushed first, so thread items start at 1.
        ZOxsPaletteItem cloth;
        cloth.index = 0;
        cloth.number = "cloth";
        cloth.name = info.clothName.empty() ? doc.ClothColourName() : ZStrToUtf8(ZStr(info.clothName));
        if (cloth.name.empty()) cloth.name = "cloth";
        cloth.colour = doc.ClothColour();
        cloth.colourGiven = true;
        cloth.clothKind = s.clothKind == kClothAida ? "Aida" : "Linen";
        oxs_.palette.push_back(cloth);
        // strands_ is set before the rows are added because ItemOf copies it into every item;
        // threadsPerStitch 0 gives 1 and 8 gives 6.
        strands_ = std::clamp<int>(info.threadsPerStitch, 1, 6);
        // Rows become items 1, 2, ... in table order, each with its mark as a symbol; a repeated
        // colour keeps its first item. Colours met later, such as back stitches of deleted
        // threads, are appended after the table.
        for (const ZColourListRow& row : chart_.Threads().List().Rows()) ItemOf(row.colour, &row);

        WriteCells();
        WriteShapes();
        // On bead palettes a set bead offset mode cannot be carried into OXS; this is recorded
        // with a single note.
        if (s.beadOffsetMode != 0 && (paletteId_ == 20 || paletteId_ == 21))
            AddNote(out_.notes, ZOxsNoteKind::kBeadOffsetLeftOut, 1);
    }

private:
    // The palette index of a colour; colours outside the table (a back stitch whose thread was
    // deleted) get an item of their own.
    int64_t ItemOf(ZColour colour, const ZColourListRow* row = nullptr) {
        const auto found = items_.find(colour);
        if (found != items_.end()) return found->second;
        ZOxsPaletteItem item;
        // The new item's index is its position in the palette; for example, 3 when the cloth and
        // two threads came before.
        item.index = int64_t(oxs_.palette.size());
        item.colour = colour;
        item.colourGiven = true;
        item.strands = strands_;
        std::string code;
        if (row != nullptr) code = row->threadCode;
        else
            chart_.Threads().List().ThreadCodeOf(colour, code);
        // With a code, number and name are both set to something like "DMC 310", with the code
        // converted from the system code page to UTF-8. Without a code, both stay empty.
        if (!code.empty()) {
            item.number = BrandOfPalette(paletteId_) + " " + CodePageToUtf8(code, SystemCodePage());
            item.name = item.number;
        }
        if (row != nullptr) item.symbol = SymbolText(row->mark);
        oxs_.palette.push_back(item);
        items_[colour] = item.index;
        return item.index;
    }

    void WriteCells() {
        const ZPlaneSet& planes = chart_.Planes();
        // Palettes 20 and 21 are the ones the importer's IsBeadPalette treats as bead palettes.
        const bool beads = paletteId_ == 20 || paletteId_ == 21;
        for (int32_t r = 0; r < chart_.Height(); ++r)
            for (int32_t c = 0; c < chart_.Width(); ++c) {
                // Empty cells write nothing. Quarters of other cells are indexed [dy][dx], with dy
                // 0 as the top row.
                if (IsEmptyCell(planes, c, r)) continue;
                ZQuarter q[2][2];
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) q[dy][dx] = ReadQuarter(planes, c, r, dx, dy);
                // The cross takes the top-left quarter's colour. When FullCrossShowsMark is false,
                // the cell is still written as one cross in that colour and counted as a mixed
                // cell.
                if (IsFullCross(planes, c, r)) {
                    if (!FullCrossShowsMark(planes, c, r)) AddNote(out_.notes, ZOxsNoteKind::kMixedCells, 1);
                    const int64_t index = ItemOf(q[0][0].colour);
                    // Beads go at the cell centre as objects of type "bead"; for example, cell (4,
                    // 2) is written at (4.5, 2.5).
                    if (beads)
                        oxs_.objects.push_back(ZOxsObject{c + 0.5, r + 0.5, index, "bead", -1, 0});
                    else
                        oxs_.fullStitches.push_back(ZOxsFullStitch{c, r, index});
                    continue;
                }
                WritePartCell(c, r, q);
            }
    }

    // A cell of part stitches, quarter by quarter.
    void WritePartCell(int32_t c, int32_t r, const ZQuarter (&q)[2][2]) {
        // done marks quarters already written as part of a half or three-quarter stitch, so the
        // loop below skips them. kind() gives 0xFF for unstitched quarters, so they never match a
        // stitch kind.
        bool done[2][2] = {};
        auto stitched = [&](int dx, int dy) { return q[dy][dx].colourIndex != 0; };
        auto kind = [&](int dx, int dy) { return stitched(dx, dy) ? q[dy][dx].kind : uint8_t(0xFF); };
        // Half crosses: both quarters of a diagonal marked 4 in one colour.
        if (kind(1, 0) == kPartialHalf && kind(0, 1) == kPartialHalf && q[0][1].colour == q[1][0].colour) {
            oxs_.partStitches.push_back(ZOxsPartStitch{c, r, ItemOf(q[0][1].colour), 0, 3});
            done[0][1] = done[1][0] = true;
        }
        if (kind(0, 0) == kPartialHalf && kind(1, 1) == kPartialHalf && q[0][0].colour == q[1][1].colour) {
            oxs_.partStitches.push_back(ZOxsPartStitch{c, r, ItemOf(q[0][0].colour), 0, 4});
            done[0][0] = done[1][1] = true;
        }
        // Three-quarters: direction 1 holds bottom-left and top-right, direction 2 top-left and
        // bottom-right.
        const bool bl = kind(0, 1) == kPartialThreeQuarter, tr = kind(1, 0) == kPartialThreeQuarter;
        // One three-quarter item holds both quarters of a direction, and a missing side gets index
        // 0. Example: if only the bottom-left quarter is three-quarter, the stitch is {c, r, item,
        // 0, 1}.
        if (bl || tr) {
            oxs_.partStitches.push_back(ZOxsPartStitch{c, r, bl ? ItemOf(q[1][0].colour) : 0,
                                                       tr ? ItemOf(q[0][1].colour) : 0, 1});
            done[1][0] = done[1][0] || bl;
            done[0][1] = done[0][1] || tr;
        }
        const bool tl = kind(0, 0) == kPartialThreeQuarter, br = kind(1, 1) == kPartialThreeQuarter;
        if (tl || br) {
            oxs_.partStitches.push_back(ZOxsPartStitch{c, r, tl ? ItemOf(q[0][0].colour) : 0,
                                                       br ? ItemOf(q[1][1].colour) : 0, 2});
            done[0][0] = done[0][0] || tl;
            done[1][1] = done[1][1] || br;
        }
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                if (done[dy][dx] || !stitched(dx, dy)) continue;
                const ZQuarter& quarter = q[dy][dx];
                // petit 1 marks a petite stitch and 0 a plain quarter. Stray quarters of kind none
                // keep 1, so they are written as petite, with a note.
                int petit = 1;
                switch (quarter.kind) {
                    case kPartialPetite: break;
                    case kPartialQuarter: petit = 0; break;
                    case kPartialHalf:
                        petit = 0;
                        AddNote(out_.notes, ZOxsNoteKind::kLoneHalfLegs, 1);
                        break;
                    case kPartialNone:
                        AddNote(out_.notes, ZOxsNoteKind::kStrayQuarters, 1);
                        break;
                    // This continue moves on to the next quarter, not out of the switch, so
                    // nothing is written for that quarter.
                    default:
                        continue;  // kinds that draw nothing
                }
                // The object sits at the quarter's top-left corner; for example, the bottom-right
                // quarter of cell (4, 2) goes at (4.5, 2.5). The importer maps such a point back
                // to the same quarter.
                oxs_.objects.push_back(
                    ZOxsObject{c + dx * 0.5, r + dy * 0.5, ItemOf(quarter.colour), "quarter", petit, 0});
            }
    }

    void WriteShapes() {
        for (const ZShape& shape : chart_.Shapes().Shapes()) {
            if (shape.category == kCategoryCutLine) {
                AddNote(out_.notes, ZOxsNoteKind::kCutLinesLeftOut, 1);
                continue;
            }
            // Only straight back-stitch lines are written, scaled to cells. A back-stitch shape of
            // any other kind falls through to the notes at the end of the loop.
            if (shape.category == kCategoryBackStitch && shape.kind == kShapeLine) {
                const ZPointF a = shape.Start(), b = shape.End();
                oxs_.lines.push_back(ZOxsLine{a.x / kUnitsPerCell, a.y / kUnitsPerCell, b.x / kUnitsPerCell,
                                              b.y / kUnitsPerCell, ItemOf(shape.penColour), "backstitch", false});
                continue;
            }
            // A French knot is written as one point: the middle of its box, mapped through the
            // shape and scaled to cells.
            if (shape.category == kCategoryFrenchKnot) {
                const ZPointF centre = shape.MapPoint(0.5, 0.5);
                oxs_.objects.push_back(ZOxsObject{centre.x / kUnitsPerCell, centre.y / kUnitsPerCell,
                                                  ItemOf(shape.penColour), "knot", -1, 0});
                continue;
            }
            // Categories numbered from Kloster to Buttonhole are noted under their own name. Every
            // other shape is counted as a plain shape left out.
            if (shape.category >= kCategoryKloster && shape.category <= kCategoryButtonhole)
                AddNote(out_.notes, ZOxsNoteKind::kSpecialtyLeftOut, 1, CategoryName(shape.category));
            else
                AddNote(out_.notes, ZOxsNoteKind::kShapesLeftOut, 1);
        }
    }

    const ZChart& chart_;
    ZOxsExport& out_;
    ZOxsChart& oxs_;
    int paletteId_ = 1;
    int strands_ = 2;
    // Maps a colour to its palette index. ItemOf fills it and nothing removes entries, so a colour
    // keeps its first index.
    std::map<ZColour, int64_t> items_;
};

}  // namespace

// Example: linen of 28 threads per inch with 2 threads a stitch gives 14; Aida of 11 per
// centimetre (countUnit 0) gives 27.94. Zero, negative, NaN or infinite counts give 0, and a
// threadsPerStitch below 1 counts as 1.
double StitchesPerInch(double count, int16_t countUnit, int16_t clothKind, int16_t threadsPerStitch) {
    if (!(count > 0) || !std::isfinite(count)) return 0;
    const double perStitch = clothKind == kClothAida ? 1.0 : std::max<int16_t>(threadsPerStitch, 1);
    double stitches = count / perStitch;
    if (countUnit == 0) stitches *= 2.54;
    return stitches;
}

// Each call builds a fresh export; the chart is only read.
ZOxsExport ExportOxs(const ZChart& chart, const std::string& software) {
    ZOxsExport out;
    Exporter(chart, out).Run(software);
    return out;
}
