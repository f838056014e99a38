#pragma once
// The chart printout's option bits and the switches of the "[Print]" section that keep them
// between runs, with the preview's magnification choice ("ViewMode").
class ZIniFile;

enum ZPrintOption : unsigned {
    kPrintOptSeparateTable = 0x0001,  // colour table on its own page (kept with the chart)
    kPrintOptUnitInch = 0x0002,       // margins shown in inches (not stored)
    kPrintOptFill = 0x0010,           // "Fill"
    kPrintOptCommentPages = 0x0020,   // computed when counting (not stored)
    kPrintOptBeadsTable = 0x0040,     // "BeadsTable"
    kPrintOptFinishedImage = 0x0080,  // "FinishedImage"
    kPrintOptMark = 0x0100,           // "Mark"
    kPrintOptMesh = 0x0200,           // "Mesh"
    // PDF for stitching apps: every mark a character of an embedded font, one per cell, on a
    // plain black grid, the key listing the same characters.
    kPrintOptForApps = 0x1000,      // "ForApps"
    kPrintOptPageOverlap = 0x2000,  // "PageOverlap": neighbouring chart pages repeat two cells
    kPrintOptSkeins = 0x4000,       // "Skeins": the colour table shows each thread's skeins to buy
};

// The options of a new composer: marks and mesh lines.
inline constexpr unsigned kPrintOptionsInitial = kPrintOptMark | kPrintOptMesh;

// The settings key of an option bit, or null for a bit that is not stored in "[Print]".
const char* PrintOptionKey(unsigned option);

// The stored switches as option bits: Fill, BeadsTable, ForApps, PageOverlap and Skeins are on only when
// stored as "1", Mesh and Mark unless stored as "0". FinishedImage is written when toggled but always starts off.
unsigned LoadPrintOptionSwitches(const ZIniFile& store);
// Writes "1" or "0" under the option's key; false for an option without a key.
bool StorePrintOptionSwitch(ZIniFile& store, unsigned option, bool on);

// The preview's magnification list has positions 1 ("Specified") to 7.
inline constexpr int kViewModeSpecified = 1;
inline constexpr int kViewModeCount = 7;
// "ViewMode" as a list position; a missing value or one outside 1..7 reads as 1.
int LoadPrintViewMode(const ZIniFile& store);
// Writes the position (outside 1..7: 1).
bool StorePrintViewMode(ZIniFile& store, int position);
