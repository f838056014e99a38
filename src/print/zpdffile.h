#pragma once
// The file side of printing to PDF: the pages are written to a temporary file beside the chosen
// one, which takes the chosen name only when every page was printed. A failed or cancelled print
// leaves a file that was there before as it was.
#include <string>

// The temporary file beside `target` ("chart.pdf" -> "chart.pdf.part").
std::string PdfTemporaryPath(const std::string& target);
// After the print: when `printed`, the temporary file replaces the target (false with `error`
// when that fails); otherwise the temporary file is removed. The error is in the interface
// language.
bool FinishPdfFile(const std::string& target, bool printed, std::string& error);
// "The PDF file cannot be written: <path>" in the interface language.
std::string PdfCannotWriteMessage(const std::string& path);
