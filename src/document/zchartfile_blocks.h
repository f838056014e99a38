#pragma once
// The chart file's colour table block "CTBL" and comment block "COMMENT" (its decompressed
// content). Both are plain byte conversions; loading them into the colour table and the comment
// is the chart loader's job.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lib/zcolour.h"
#include "palette/zlinepattern.h"
#include "palette/zmarktable.h"

class ZColourList;
class ZPaletteMap;
class ZThreadTable;
class ZPlaneSet;

// One stored colour table entry: the file's own record of a thread. Writing goes straight from the
// thread table; reading makes these, which ApplyColourTable turns into threads.
struct ZColourTableEntry {
    ZColour colour = 0;
    ZMark mark;
    uint8_t markExtra = 0;
    std::string threadCode;
    int32_t storedIndex = 0;  // the writer's colour index; readers number entries in file order
    ZLinePattern pattern;
    bool operator==(const ZColourTableEntry&) const = default;
};

// One entry per thread with a mark, in list order; the line pattern, stored mark byte and colour
// index are those of the thread's slot. The leading count is the number of entries written, so
// that a reader never looks for entries that are not there.
std::vector<uint8_t> WriteColourTableBlock(const ZThreadTable& threads);

// Reads the stored entries of a file of the given format version: line patterns from 1.05.00 on,
// glyph codes below 0x2000 moved up by 0x2000, mark kind 35 read as 98 before 1.08.00. Reading
// stops at the stored count or where the data ends, whichever comes first.
std::vector<ZColourTableEntry> ReadColourTableBlock(std::span<const uint8_t> bytes, int32_t formatVersion);

// Frees every mark-table entry and empties the colour list, its row counter back at 1.
void ClearColourTable(ZMarkTable& marks, ZColourList& list);
// Loads read entries: entry n (from 1) gets colour index n; entries with mark code 0 are skipped
// but keep their index taken; every other entry gets its mark-table entry (line pattern from
// 1.05.00 on) and a colour list row numbered from 1. Colours of files before 1.07.00 are
// translated where the map knows them.
void ApplyColourTable(const std::vector<ZColourTableEntry>& entries, int32_t formatVersion,
                      const ZPaletteMap& map, ZMarkTable& marks, ZColourList& list);
// Attribute plane 1 from the image plane: each quarter takes the colour index of its colour in the
// mark table, 0 for the cloth colour; colours the table does not hold keep their stored index.
void RebuildIndexesFromTable(ZPlaneSet& planes, ZColour clothColour, const ZMarkTable& marks);

// The header lines of a comment block.
inline constexpr char kCommentHeader002[] = "$ZTKLB/ZSTR_TEXT /002";
inline constexpr char kCommentHeader001[] = "$ZTKLB/ZSTR_TEXT /001";
inline constexpr char kCommentBodyLine[] = "$BODY(ZSTR_TEXT)";

// The two header lines (CR LF each), then the comment as held, its line ends included.
std::vector<uint8_t> WriteCommentBlock(const std::string& comment);
// The comment of a block: the bytes after the "$BODY(ZSTR_TEXT)" line of a block with a header,
// or the whole block when it has none (plain text, kept as stored bytes). Files before 1.08.00
// number their character kinds differently; their styled lines are renumbered
// (RenumberOldCommentKinds).
std::string ReadCommentBlock(std::span<const uint8_t> bytes, int32_t formatVersion);

// Rewrites one line of styled bytes written before 1.08.00 into today's kind numbers. Kinds that
// held single-byte code page characters (1250 .. 1258, 874) become the Unicode characters they
// stood for.
std::string RenumberOldCommentKinds(std::string_view line);
