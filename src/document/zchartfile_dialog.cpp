/*
 * String and state checks behind the chart file dialogs; only the extension test parses a path.
 */
#include "document/zchartfile_dialog.h"

#include <cctype>
#include <cstring>
#include <filesystem>

#include "document/zchart.h"

std::string DefaultChartFileName(const std::string& title) {
    std::string name = title;
    for (char& c : name)
        if (c != '\0' && std::strchr("\"*,/:;<>?\\|", c) != nullptr) c = '_';
    return name;
}

std::string WithChartExtension(const std::string& chosen) {
    std::string extension = std::filesystem::path(chosen).extension().string();
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".sth" ? chosen : chosen + ".sth";
}

bool NeedsSaveChangesPrompt(const ZChart& doc) {
    return !doc.ReadOnly() && doc.Modified();
}
