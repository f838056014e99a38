/*
 * Lets tests inspect a PDF through the pdfinfo, pdftotext, pdffonts and pdftoppm command-line
 * tools. Each helper builds a shell command with quoted paths, runs it through CommandOutput and
 * parses the text printed. Standard error is discarded, so a missing tool or an unreadable file
 * shows up as empty output, -1 pages, no fonts or false.
 */
#include "pdf_tools.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace testsupport {

namespace {

// Every embedded single quote becomes '\'' (close the quote, add an escaped quote, reopen it), so
// the shell reads the whole path as one literal word: it's becomes 'it'\''s'.
std::string Quote(const std::string& path) {
    std::string quoted = "'";
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

// Reads until end of input and ignores the exit status; if popen fails the result is empty.
std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

int PdfPageCount(const std::string& pdf) {
    std::istringstream lines(CommandOutput("pdfinfo " + Quote(pdf) + " 2>/dev/null"));
    std::string line;
    while (std::getline(lines, line)) {
        // rfind at position 0 tests for the prefix only, and stoi skips the spaces after "Pages:".
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    }
    return -1;
}

std::string PdfText(const std::string& pdf) {
    return CommandOutput("pdftotext -enc UTF-8 -layout " + Quote(pdf) + " - 2>/dev/null");
}

std::vector<PdfFont> PdfFonts(const std::string& pdf) {
    // name type encoding emb sub uni object ID; the first two lines are the header.
    std::vector<PdfFont> fonts;
    std::istringstream lines(CommandOutput("pdffonts " + Quote(pdf) + " 2>/dev/null"));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        if (++number <= 2 || line.empty()) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.size() < 7) continue;
        // From the right: object ID takes two words, then uni, sub, emb.
        PdfFont font;
        font.name = w[0];
        font.type = w[1];
        // The type column can hold several words, so emb is found by counting from the end: in the
        // nine words of name Type 1C Custom yes yes yes 12 0, index 9 - 5 = 4 is emb.
        font.embedded = w[w.size() - 5] == "yes";
        fonts.push_back(font);
    }
    return fonts;
}

bool PdfPageToPng(const std::string& pdf, int page, int dpi, const std::string& prefix) {
    const std::string command = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " +
                                std::to_string(page) + " -l " + std::to_string(page) + " " + Quote(pdf) + " " +
                                Quote(prefix) + " 2>/dev/null && echo ok";
    // echo runs only if pdftoppm succeeds, so finding "ok" reports that tool's exit status.
    return CommandOutput(command).find("ok") != std::string::npos;
}

}  // namespace testsupport
