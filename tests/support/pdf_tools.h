#pragma once
// Looking into PDF files written by the tests, through the poppler tools (scripts/deps.sh
// installs them): page count, text, fonts, and pages as PNG pictures.
#include <string>
#include <vector>

namespace testsupport {

// Standard output of a shell command; empty when it cannot run.
std::string CommandOutput(const std::string& command);
// "Pages:" of pdfinfo; -1 when the file cannot be read.
int PdfPageCount(const std::string& pdf);
// The text of the whole file (pdftotext, layout kept, UTF-8).
std::string PdfText(const std::string& pdf);
struct PdfFont {
    std::string name, type;
    bool embedded = false;
};
// The fonts pdffonts lists.
std::vector<PdfFont> PdfFonts(const std::string& pdf);
// Writes page `page` as `<prefix>.png` at the resolution (pdftoppm); false when it fails.
bool PdfPageToPng(const std::string& pdf, int page, int dpi, const std::string& prefix);

}  // namespace testsupport
