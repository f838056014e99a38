#include "view/zcolourtableops.h"

#include <bit>
#include <cstring>

#include "document/zchart.h"
#include "palette/zcolourlist.h"
#include "palette/zlinepattern.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "document/zcolourtableplanes.h"
#include "document/zcolourtablerebuild.h"
#include "view/zchartview.h"

namespace {

// The list offers whole-row replacement only through its row copies (what its undo restores);
// the selection stays where it is.
void ReplaceRow(ZColourList& colours, int row, const ZColourListRow& item) {
    std::vector<ZColourListRow> rows = colours.Rows();
    rows[size_t(row)] = item;
    colours.RestoreUndoState(rows);
    colours.RefreshAfterUndo();
}

// The quarter loops of the operations below run over the row bytes of the image plane and of
// attribute planes 1 and 2 (a missing attribute plane reads as 0 and ignores writes). Every value
// the loops compare against is passed in by value: the byte stores into the planes could
// otherwise alias it and force a reload every quarter.
struct QuarterRows {
    uint8_t* rgb;    // blue, green, red
    uint8_t* attr1;  // null when absent
    uint8_t* attr2;  // null when absent
};

// Calls f(rows, y) for each row from top to bottom of the rectangle, the row pointers at its left.
template <class F>
void ForEachRow(ZPlaneSet& planes, const ZQuarterAccess& quarters, const ZRect& rect, F&& f) {
    if (!quarters.Valid()) return;
    const bool attr2 = planes.Attr2().HasPixels() && planes.Attr2().BitsPerPixel() == 8 &&
                       planes.Attr2().Width() == planes.Width() && planes.Attr2().Height() == planes.Height();
    for (int32_t y = rect.top; y <= rect.bottom; ++y) {
        QuarterRows rows{planes.Image().Row(y) + 3 * size_t(rect.left),
                         quarters.HasAttr1() ? planes.Attr1().Row(y) + rect.left : nullptr,
                         attr2 ? planes.Attr2().Row(y) + rect.left : nullptr};
        f(rows, y);
    }
}

inline ZColour ColourAt(const uint8_t* rgb) {
    return ZRgb(rgb[2], rgb[1], rgb[0]);
}

inline void SetColourAt(uint8_t* rgb, ZColour colour) {
    rgb[0] = uint8_t(ZBlue(colour));
    rgb[1] = uint8_t(ZGreen(colour));
    rgb[2] = uint8_t(ZRed(colour));
}

// A colour to compare quarters with. On little-endian machines a quarter's three bytes are read
// as one word, except for the last quarter of a picture row (the word would reach past the row).
struct ColourKey {
    ZColour colour;
    uint32_t bgr;  // blue, green, red from the lowest byte, as the word reads them
    explicit ColourKey(ZColour c) : colour(c), bgr(ZBlue(c) | ZGreen(c) << 8 | ZRed(c) << 16) {}
    // `wordFits`: another byte of the row follows the quarter.
    bool At(const uint8_t* rgb, bool wordFits) const {
        if constexpr (std::endian::native == std::endian::little) {
            if (wordFits) {
                uint32_t word;
                std::memcpy(&word, rgb, 4);
                return (word & 0xFFFFFFu) == bgr;
            }
        }
        return ColourAt(rgb) == colour;
    }
};

ZRect WholePicture(const ZQuarterAccess& quarters) {
    return ZRect{0, 0, quarters.Width() - 1, quarters.Height() - 1};
}

// The rectangle around the quarters that hold `colour` with a colour index (any index), or,
// when `index` is not 0, that have that colour index.
ZGrowingRect FindQuarters(ZPlaneSet& planes, ZColour colour, int index) {
    ZQuarterAccess quarters(planes);
    ZGrowingRect found;
    const int32_t width = quarters.Width();
    const ColourKey key(colour);
    const uint8_t wanted = uint8_t(index);
    ForEachRow(planes, quarters, WholePicture(quarters),
               [&found, width, key, wanted](const QuarterRows& rows, int32_t y) {
                   if (rows.attr1 == nullptr) return;  // no quarter has an index
                   auto match = [&](int32_t x) {
                       const uint8_t a = rows.attr1[x];
                       return a != 0 && (a == wanted || key.At(rows.rgb + 3 * size_t(x), x + 1 < width));
                   };
                   int32_t first = 0;
                   while (first < width && !match(first)) ++first;
                   if (first == width) return;
                   int32_t last = width - 1;
                   while (!match(last)) --last;
                   found.Add(first, y);
                   found.Add(last, y);
               });
    return found;
}

}  // namespace

ZColourTableOps::ZColourTableOps(ZChart& chart, ZChartView& view) : chart_(chart), view_(view) {}

// ---- recording -------------------------------------------------------------------------------

bool ZColourTableOps::OpenImage(const ZRect& rect) {
    return recording_ && view_.Planes().HasPixels() && view_.History().RecordBefore(rect);
}

void ZColourTableOps::CloseImage(bool opened, const ZRect& rect, const char* label) {
    if (!opened) return;
    view_.History().SetLabel(label);
    if (view_.History().RecordAfter(rect)) ++pending_;
}

bool ZColourTableOps::RecordMarks(const char* label) {
    if (!recording_ || !chart_.History().RecordMarkTable(label, true)) return false;
    ++pending_;
    return true;
}

bool ZColourTableOps::RecordColours(const char* label) {
    if (!recording_ || !chart_.History().RecordColourList(label, true)) return false;
    ++pending_;
    return true;
}

void ZColourTableOps::FlushLabels(bool continued) {
    const int pending = pending_;
    pending_ = 0;
    if (pending == 0) return;
    chart_.History().JoinNewest(pending, continued);
    if (listener_ != nullptr) listener_->ColourTableUndoRecorded();
}

void ZColourTableOps::RecountIfAuto() {
    if (autoRecount_) Recount();
}

void ZColourTableOps::Changed(bool planes) {
    ZChartView& view = view_;
    // The freehand tools record their strokes from the snapshot, which must hold this change.
    if (planes) view.History().UpdateSnapshot();
    if (recording_) view.SetModified(true);
    view.InvalidateAll();
}

// ---- adding threads ----------------------------------------------------------------------------

int ZColourTableOps::AddThreadStep(ZColour colour, const std::string& threadCode, bool repaint) {
    ZThreadTable& threads = chart_.Threads();
    const int index = ::AddThread(threads.Slots(), threads.List(), colour, threadCode, repaint);
    RecountIfAuto();
    RecordMarks("SetClor");
    RecordColours("SetClor");
    if (recording_) view_.SetModified(true);
    return index;
}

int ZColourTableOps::AddThread(ZColour colour, const std::string& threadCode, bool continued, bool repaint) {
    const int index = AddThreadStep(colour, threadCode, repaint);
    FlushLabels(continued);
    return index;
}

int ZColourTableOps::AddCurrentColour(ZColour colour, bool continued) {
    if (chart_.Threads().List().FindRow(colour) >= 0) return chart_.Threads().Slots().Find(colour);
    const std::string code = palette_ != nullptr ? palette_->SelectedCode() : std::string();
    return AddThread(colour, code, continued);
}

bool ZColourTableOps::AddPaletteColourStep(ZColour colour, bool repaint) {
    if (palette_ == nullptr || chart_.Threads().List().FindRow(colour) >= 0) return false;
    std::string code;
    if (!palette_->FindCellByColour(colour, nullptr, &code)) return false;
    AddThreadStep(colour, code, repaint);
    return true;
}

bool ZColourTableOps::AddPaletteColour(ZColour colour, bool repaint, bool continued) {
    const bool added = AddPaletteColourStep(colour, repaint);
    FlushLabels(continued);
    return added;
}

// ---- replace ---------------------------------------------------------------------------------

bool ZColourTableOps::ReplaceStep(int row, ZColour newColour, const std::string& newCode) {
    ZColourList& colours = chart_.Threads().List();
    if (row < 0 || row >= colours.Count()) return false;
    const ZColour oldColour = colours.Row(row).colour;
    // A second row of one colour would leave two entries for one key: that is a combine.
    const int other = colours.FindRow(newColour);
    if (other >= 0 && other != row) return false;

    ZPlaneSet& planes = view_.Planes();
    const ZGrowingRect changed = FindQuarters(planes, oldColour, 0);
    const ZRect rect = changed.OrFirstPixel();
    const bool image = OpenImage(rect);

    chart_.Threads().Slots().ChangeKey(oldColour, newColour);
    ZColourListRow item = colours.Row(row);
    item.colour = newColour;
    item.threadCode = newCode;
    ReplaceRow(colours, row, item);

    // Bare cloth keeps its colour even when it equals the old thread colour.
    if (!changed.empty && oldColour != newColour) {
        const int32_t width = rect.Width();
        const int32_t wordEnd = planes.Width() - 1 - rect.left;  // quarters before it read one word
        const ColourKey key(oldColour);
        ForEachRow(planes, ZQuarterAccess(planes), rect,
                   [width, wordEnd, key, newColour](const QuarterRows& rows, int32_t) {
                       if (rows.attr1 == nullptr) return;
                       for (int32_t x = 0; x < width; ++x) {
                           uint8_t* rgb = rows.rgb + 3 * size_t(x);
                           if (rows.attr1[x] != 0 && key.At(rgb, x < wordEnd)) SetColourAt(rgb, newColour);
                       }
                   });
    }

    RecountIfAuto();
    RecordMarks("SetClor");
    RecordColours("SetClor");
    CloseImage(image, rect, "ColReplace");
    Changed(true);
    return true;
}

bool ZColourTableOps::ReplaceColour(ZColour newColour, const std::string& newCode) {
    const bool done = ReplaceStep(chart_.Threads().List().Selected(), newColour, newCode);
    FlushLabels(false);
    return done;
}

// ---- combine ---------------------------------------------------------------------------------

bool ZColourTableOps::CombineStep(int row, ZColour targetColour) {
    ZColourList& colours = chart_.Threads().List();
    ZMarkTable& marks = chart_.Threads().Slots();
    if (row < 0 || row >= colours.Count()) return false;
    const ZColour oldColour = colours.Row(row).colour;
    // Combining needs a surviving row of another colour; without one the cells would lose their
    // thread (index 0) or the row would merge into itself.
    const int target = colours.FindRow(targetColour);
    if (targetColour == oldColour || target < 0 || target == row) return false;
    const int a = marks.Find(oldColour);
    const int b = marks.Find(targetColour);

    ZPlaneSet& planes = view_.Planes();
    const ZGrowingRect changed = FindQuarters(planes, oldColour, a);
    const ZRect rect = changed.OrFirstPixel();
    const bool image = OpenImage(rect);

    colours.DeleteRow(row);
    marks.Free(oldColour);
    if (!changed.empty) {
        // Every quarter of the old thread lies in the rectangle: its colour becomes the target's,
        // and so does its index. Without an index of its own the old thread's quarters take the
        // target's directly (index 0 stands for every bare quarter too).
        const int32_t width = rect.Width();
        const int32_t wordEnd = planes.Width() - 1 - rect.left;
        const ColourKey key(oldColour);
        const uint8_t from = uint8_t(a), to = uint8_t(b);
        ForEachRow(planes, ZQuarterAccess(planes), rect,
                   [width, wordEnd, key, targetColour, from, to](const QuarterRows& rows, int32_t) {
                       if (rows.attr1 == nullptr) return;
                       for (int32_t x = 0; x < width; ++x) {
                           uint8_t* rgb = rows.rgb + 3 * size_t(x);
                           uint8_t& index = rows.attr1[x];
                           if (index != 0 && key.At(rgb, x < wordEnd)) {
                               SetColourAt(rgb, targetColour);
                               if (from == 0 && to != 0) index = to;
                           }
                           if (from != 0 && index == from) index = to;
                       }
                   });
    }
    // Numbered before the list is recorded, so that redo gives the numbered rows back.
    colours.Renumber();

    RecountIfAuto();
    RecordColours("Combined");
    RecordMarks("Combined");
    CloseImage(image, rect, "Col Combined");
    Changed(true);
    return true;
}

bool ZColourTableOps::CombineColours(int row, ZColour targetColour) {
    const bool done = CombineStep(row, targetColour);
    FlushLabels(false);
    return done;
}

// ---- delete ----------------------------------------------------------------------------------

bool ZColourTableOps::DeleteStep(int row) {
    ZColourList& colours = chart_.Threads().List();
    ZMarkTable& marks = chart_.Threads().Slots();
    if (row < 0 || row >= colours.Count()) return false;
    const ZColour colour = colours.Row(row).colour;
    const ZColourUsage usage = ColourUsage(colour);
    const int a = marks.Find(colour);
    const ZColour cloth = chart_.ClothColour();

    ZPlaneSet& planes = view_.Planes();
    ZGrowingRect changed;
    if (usage == kColourInCells) changed = FindQuarters(planes, colour, a);
    const ZRect rect = changed.OrFirstPixel();
    const bool image = OpenImage(rect);

    if (!changed.empty) {
        const int32_t width = rect.Width();
        const int32_t wordEnd = planes.Width() - 1 - rect.left;
        const ColourKey key(colour);
        const uint8_t index = uint8_t(a);
        ForEachRow(planes, ZQuarterAccess(planes), rect,
                   [width, wordEnd, key, cloth, index](const QuarterRows& rows, int32_t) {
                       if (rows.attr1 == nullptr) return;
                       for (int32_t x = 0; x < width; ++x) {
                           uint8_t* rgb = rows.rgb + 3 * size_t(x);
                           if (rows.attr1[x] != 0 && key.At(rgb, x < wordEnd)) {
                               // The quarter becomes bare cloth in all three planes: a partial-stitch kind
                               // left behind would still be drawn, in the cloth colour.
                               SetColourAt(rgb, cloth);
                               rows.attr1[x] = 0;
                               if (rows.attr2 != nullptr) rows.attr2[x] = 0;
                           } else if (index != 0 && rows.attr1[x] == index) {
                               rows.attr1[x] = 0;
                           }
                       }
                   });
    }
    colours.DeleteRow(row);
    marks.Free(colour);
    colours.Renumber();

    RecountIfAuto();
    RecordMarks("DelColor");
    RecordColours("DelColor");
    CloseImage(image, rect, "DelColor");
    // Its back stitches and specialty stitches go with it: no shape keeps a colour without a row.
    if (ShapesStep("VDelColor", [colour](ZShapeSet& shapes) { return shapes.RemoveColour(colour) != 0; }))
        RecountIfAuto();
    Changed(true);
    return true;
}

bool ZColourTableOps::ShapesStep(const char* label, const std::function<bool(ZShapeSet&)>& change) {
    ZChartView& view = view_;
    ZShapeSet& shapes = view.Shapes();
    std::vector<uint8_t> before = shapes.ToBytes();
    if (!change(shapes)) return false;
    view.ShapesChangedOutside();
    if (!recording_ || !view.History().RecordShapesBefore(std::move(before), false)) return true;
    view.History().SetLabel(label);
    if (view.History().RecordShapesAfter(shapes.ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, false)) ++pending_;
    return true;
}

bool ZColourTableOps::DeleteSelectedColour() {
    const bool done = DeleteStep(chart_.Threads().List().Selected());
    FlushLabels(false);
    return done;
}

bool ZColourTableOps::DeleteColour(ZColour colour) {
    const bool done = DeleteStep(chart_.Threads().List().FindRow(colour));
    FlushLabels(false);
    return done;
}

// ---- change colour ---------------------------------------------------------------------------

bool ZColourTableOps::ChangeColour(ZColour newColour, const std::string& newCode) {
    ZColourList& colours = chart_.Threads().List();
    const int row = colours.Selected();
    if (row < 0) return false;
    const ZColour oldColour = colours.Row(row).colour;
    if (newColour == oldColour) return false;
    // Another row of the new colour survives the change; otherwise the row takes the colour.
    const bool done =
        colours.FindRow(newColour) >= 0 ? CombineStep(row, newColour) : ReplaceStep(row, newColour, newCode);
    // The thread's back stitches and specialty stitches change with its cells, in the same step.
    if (done && ShapesStep("VChgColor", [&](ZShapeSet& shapes) {
            return shapes.RecolourColour(oldColour, newColour) != 0;
        }))
        RecountIfAuto();
    // Bare cloth may still show the old colour: it gets a row again.
    if (done && ColourUsage(oldColour) != kColourUnused) AddPaletteColourStep(oldColour, true);
    view_.InvalidateAll();
    FlushLabels(false);
    return done;
}

// ---- change mark -----------------------------------------------------------------------------

bool ZColourTableOps::ChangeMark(int sequenceNumber) {
    ZColourList& colours = chart_.Threads().List();
    ZMarkTable& marks = chart_.Threads().Slots();
    const int row = colours.Selected();
    const ZMark mark = MarkSequenceMark(sequenceNumber);
    if (row < 0 || mark.IsBlank()) return false;
    ZColourListRow item = colours.Row(row);
    // Two threads with one mark could not be told apart on the chart.
    const int index = marks.Find(item.colour);
    if (marks.MarkInUse(mark) && !(index > 0 && marks.MarkOf(index) == mark)) return false;

    marks.SetMark(item.colour, mark);
    item.mark = mark;
    ReplaceRow(colours, row, item);

    RecountIfAuto();
    RecordMarks("ChgMark");
    RecordColours("ChgMark");
    Changed(false);
    FlushLabels(false);
    return true;
}

// ---- change line pattern ---------------------------------------------------------------------

bool ZColourTableOps::ChangeLinePattern(int entryNumber, ZColour currentColour) {
    ZLinePattern pattern;
    if (!LookUpLinePattern(entryNumber - 1, pattern)) return false;
    ZChartView& view = view_;
    ZShapeSet& shapes = view.Shapes();
    const bool opened = recording_ && view.History().RecordShapesBefore(shapes.ToBytes(), false);

    chart_.Threads().Slots().SetLinePatternOf(currentColour, pattern);
    shapes.RestyleColour(currentColour, pattern.type, pattern.a, int16_t(pattern.b));

    if (opened) {
        view.History().SetLabel("VChgLinePat");
        if (view.History().RecordShapesAfter(shapes.ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, false))
            ++pending_;
    }
    RecordMarks("ChgLinePat");
    if (listener_ != nullptr) listener_->ColourTableCurrentColourChanged();
    Changed(false);
    chart_.Threads().List().RefreshAfterUndo();
    FlushLabels(false);
    return true;
}

// ---- reading, rebuild, recount ---------------------------------------------------------------

ZColourUsage ZColourTableOps::ColourUsage(ZColour colour) const {
    const ZPlaneSet& planes = view_.Planes();
    const ZDIB& image = planes.Image();
    if (planes.HasPixels()) {
        const bool direct = image.BitsPerPixel() == 24;
        for (int32_t y = 0; y < image.Height(); ++y) {
            const uint8_t* row = direct ? image.Row(y) : nullptr;
            for (int32_t x = 0; x < image.Width(); ++x) {
                const ZColour c =
                    direct ? ZRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]) : image.GetColour(x, y);
                if (c == colour) return kColourInCells;
            }
        }
    }
    return view_.Shapes().UsesColour(colour) ? kColourInShapes : kColourUnused;
}

void ZColourTableOps::RebuildColourIndexPlane(const ZPaletteMap* tables) {
    const bool recording = recording_;
    recording_ = false;
    ZThreadTable& threads = chart_.Threads();
    ::RebuildColourIndexPlane(ZColourIndexRebuild{view_.Planes(), threads.Slots(), threads.List(),
                                                  palette_, chart_.ClothColour(),
                                                  chart_.Info().settings.clothColourIndex, tables});
    Changed(true);
    recording_ = recording;
    RecountIfAuto();
}

const ZStitchCount& ZColourTableOps::Recount() {
    ZChartView& view = view_;
    ZThreadTable& threads = chart_.Threads();
    count_ = CountStitches(view.Planes(), view.CellUnit(), view.Shapes(), threads, chart_.ClothColour());
    ApplyStitchCount(count_, threads.List());
    if (listener_ != nullptr) listener_->ColourTableRecounted(count_);
    return count_;
}
