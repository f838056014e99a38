#pragma once
// The texts of the chart printout: header, footer, page number and the key figures above the
// colour table, in the interface language.
#include <string>

// The chart title, or "Untitled" when it is empty.
std::string PrintSthTitle(const std::string& title);
// "Copyright (C) 2009-2010 author": the update year only when it differs from the creation year
// and is not 0. Empty without an author.
std::string PrintSthCopyright(const std::string& author, int createdYear, int updatedYear);
// The line under every chart part naming the program.
std::string PrintSthFooter();
// "3 / 7"; empty for a printout of one page.
std::string PrintSthPageNumber(int page, int total);

// What the finished size is computed from.
struct ZPrintSthCloth {
    double countX = 0;  // threads (or stitches) per cm, or per inch for Aida counts
    double countY = 0;  // 0: the same as countX
    bool perInch = false;
    int over = 1;  // threads per stitch (0 reads as 1)
    int cellsAcross = 0, cellsDown = 0;
};
struct ZPrintSthSize {
    double width = 0, height = 0;  // cm
};
// cells / (count / over), times 2.54 for counts per inch; a count of 0 reads as 1.
ZPrintSthSize PrintSthFinishedSize(const ZPrintSthCloth& cloth);

// "Stitch Count:30w x 40h" (bead charts: "Count:30w x 40h").
std::string PrintSthStitchCountLine(int cellsAcross, int cellsDown, bool beads);
// "Finished Size:5.44 cm x 7.26 cm (14.00 ct./inch)", or with "W:14.00 H:16.00" for a separate
// vertical count, " linen thread/cm)" for linen counts.
std::string PrintSthFinishedSizeLine(const ZPrintSthCloth& cloth);
// "Total 5 Colors".
std::string PrintSthColourCountLine(int colours);
// "Cloth:Aida     Cloth's Color:White".
std::string PrintSthClothLine(const std::string& clothName, const std::string& clothColourName);

// The group line of a stitch kind of the colour table (0 the cells, 1..10 the shape categories),
// the same in both languages; empty for an unknown kind.
std::string PrintSthStitchGroupName(int stitchKind, bool beads);
// "Color Table (Danish Flower Thread)".
std::string PrintSthColourTableTitle(const std::string& paletteName);
// "(12 ct)".
std::string PrintSthCountText(int count);
// The Skeins option's text of a thread: "2 sk" for skeins to buy, "120 beads" as it comes.
std::string PrintSthSkeinText(const std::string& skeins);
