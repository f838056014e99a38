#pragma once
// The drawing side of `crossloom --batch print`: the chart's printout written as a PDF file by
// the PDF printer, through the same page composer and print run as the preview's Print to PDF.
#include <string>

#include "app/zbatch.h"
#include "app/zbatch_print.h"

// Writes the printout of a loaded chart. Needs a Qt GUI application object. The margins are the
// interface language's defaults (1 inch, or 15/15/15/20 mm in Japanese). False with the reason.
bool PrintBatchChart(ZBatchChart& chart, const ZBatchPrintRequest& request, const std::string& dataFile,
                     std::string& error);
