/*
 * Splits a command line into arguments, then scans them for the language switch and a file
 * argument, skipping the program at index 0.
 */
#include "lib/zcmdline.h"

#include "lib/zlanguage.h"

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> arguments;
    size_t i = 0;
    const size_t n = commandLine.size();
    while (i < n) {
        while (i < n && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
        if (i >= n) break;
        std::string argument;
        // No escape characters: an unclosed quote takes the rest of the line, and text right after
        // a closing quote starts a new argument, so "a b"c gives a b and c. Empty quotes give an
        // empty argument.
        if (commandLine[i] == '"' || commandLine[i] == '\'') {
            const char quote = commandLine[i++];
            while (i < n && commandLine[i] != quote) argument.push_back(commandLine[i++]);
            if (i < n) ++i;  // closing quote
        } else {
            while (i < n && commandLine[i] != ' ' && commandLine[i] != '\t') argument.push_back(commandLine[i++]);
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

int LanguageFromArguments(const std::vector<std::string>& arguments) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a.size() < 2 || a[0] != '-' || a[1] != 'L') continue;
        const std::string word = (a.size() >= 3 && a[2] == ':') ? a.substr(3) : a.substr(2);
        if (word == "eng") return kLangEnglish;
        if (word == "jpn") return kLangJapanese;
        // The first -L switch decides even when its word is unknown; later ones are never looked
        // at.
        return kLangUndecided;
    }
    return kLangUndecided;
}

std::string FileFromArguments(const std::vector<std::string>& arguments) {
    // Empty arguments are skipped along with options.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].empty() && arguments[i][0] != '-') return arguments[i];
    }
    return {};
}
