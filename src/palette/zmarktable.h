#pragma once
// The mark table of a chart: 228 entries, entry n (from 0) holding colour index n + 1. Each entry
// in use names one thread by its colour and gives it a mark (the symbol printed in its cells) and
// a line pattern (how its back stitches are drawn). The chart's cells and back-stitch lines refer
// to threads by colour index only, so entries never move: freeing one leaves a hole that the next
// new thread fills.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zcolour.h"
#include "palette/zlinepattern.h"
#include "lib/zundo.h"

// How a mark's code is drawn.
enum ZMarkKind : uint8_t {
    kMarkKindText = 32,     // a character of "Arial"
    kMarkKindUnicode = 95,  // a Unicode code point in the current text font
    kMarkKindSymbol = 98,   // a character of "Symbol"
    kMarkKindGlyph = 253,   // a built-in glyph, 0x2021 .. 0x207B
};

struct ZMark {
    uint32_t code = 0;
    uint8_t kind = kMarkKindText;
    bool operator==(const ZMark&) const = default;
    // Code 0 of kind 32: what a free entry holds.
    bool IsBlank() const { return code == 0 && kind == kMarkKindText; }
};

inline constexpr ZMark kBlankMark{0, kMarkKindText};
// What a colour index outside the table shows.
inline constexpr ZMark kSpaceMark{0x20, kMarkKindText};

// The character a mark shows as UTF-8, when it is one that text can carry; empty for built-in
// glyphs and for codes that show nothing printable.
std::string MarkCharacterText(const ZMark& mark);

// The fixed order in which new threads receive their marks.
inline constexpr int kMarkSequenceLength = 228;
// Mark number 1 .. 228 of the sequence; the blank mark for any other number.
ZMark MarkSequenceMark(int number);
// The number (1 .. 228) of the first sequence mark equal to the mark, 0 when it is none of them.
int MarkSequenceNumber(const ZMark& mark);

// Black or white, whichever stands out from the cell colour: black when the weighted lightness
// (77 R + 151 G + 28 B) / 256 is at least 130.
ZColour MarkTextColour(ZColour cellColour);

struct ZMarkEntry {
    ZColour colour = 0;  // the key by which entries are found
    ZMark mark;
    uint8_t markExtra = 0;  // part of the stored mark record; always 0
    ZLinePattern pattern;
    bool InUse() const { return !mark.IsBlank(); }
    bool operator==(const ZMarkEntry&) const = default;
};

class ZMarkTable : public ZUndoSubject<std::vector<ZMarkEntry>> {
public:
    // Colour indexes run 1 .. kSize. Assigning, looking up and loading all accept the same
    // range, so the last entry is as good as any other.
    static constexpr int kSize = 228;
    static constexpr int kMaxColourIndex = kSize;

    ZMarkTable() = default;

    // Frees every entry.
    void Reset();

    // Gives the colour the first free entry and the first sequence mark no entry uses, with line
    // pattern (0, 0, 0). Returns the colour index, or 0 when every entry is in use or every mark
    // of the sequence is taken (the table is then unchanged).
    int Assign(ZColour colour);
    // The colour index of the first entry in use with this colour (0 when none); its line
    // pattern goes to *pattern when asked for.
    int Find(ZColour colour, ZLinePattern* pattern = nullptr) const;

    // The mark of a colour index; the space mark outside 1 .. kMaxColourIndex.
    ZMark MarkOf(int colourIndex) const;
    // The mark and its text colour on a cell of the given colour.
    ZMark MarkOf(int colourIndex, ZColour cellColour, ZColour& textColour) const {
        textColour = MarkTextColour(cellColour);
        return MarkOf(colourIndex);
    }
    // The entry of a colour index, or null outside the table.
    const ZMarkEntry* EntryAt(int colourIndex) const;

    // Used when a chart is loaded; indexes outside the table are ignored (false).
    bool SetEntry(int colourIndex, ZColour colour, const ZMark& mark);
    bool SetLinePattern(int colourIndex, const ZLinePattern& pattern);

    // Act on the first entry in use whose colour is the given one; false when there is none.
    bool SetMark(ZColour colour, const ZMark& mark);
    bool SetLinePatternOf(ZColour colour, const ZLinePattern& pattern);
    bool ChangeKey(ZColour oldColour, ZColour newColour);
    // Makes the entry free again: colour 0, blank mark, plain line pattern.
    bool Free(ZColour colour);

    bool MarkInUse(const ZMark& mark) const;
    int CountInUse() const;

    // --- undo companion: a copy of all 228 entries --------------------------------------------
    std::vector<ZMarkEntry> UndoState() const override;
    void RestoreUndoState(const std::vector<ZMarkEntry>& state) override;

private:
    int IndexOfColour(ZColour colour) const;  // 0-based entry, -1 when none

    std::array<ZMarkEntry, kSize> entries_{};
};
