/*
 * Keeps an ini-style file as a list of raw lines in memory. Open reads the lines, GetValue and
 * SetValue search them section by section, and Flush writes the whole list back through
 * WriteFileDurably only after a SetValue changed it. The free setting functions construct a
 * ZIniFile on the settings path on every call, so each WriteSetting edits one entry and flushes at
 * once.
 */
#include "lib/zinifile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "lib/zapppath.h"
#include "lib/zdurablefile.h"
#include "lib/zstrutil.h"

namespace {

bool IsSectionHeader(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == '['; }

// The key of an entry line (text before the first "=", trimmed); empty when the line has no "=".
bool EntryKey(const std::string& trimmed, std::string& key) {
    const size_t eq = trimmed.find('=');
    if (eq == std::string::npos) return false;
    key = TrimBlanks(std::string_view(trimmed).substr(0, eq));
    return true;
}

}  // namespace

void ZIniFile::Open(const std::string& path) {
    path_ = path;
    lines_.clear();
    changed_ = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    // CR, LF and CR LF all end a line; a last line without an end still counts.
    std::string line;
    bool pendingLine = false;
    char c;
    // Reading stops once kMaxLines lines are held; the rest of the file is ignored.
    while (lines_.size() < kMaxLines && in.get(c)) {
        if (c == '\r' || c == '\n') {
            lines_.push_back(std::move(line));
            line.clear();
            pendingLine = false;
            // CR LF counts as one line end, while "a\n\n" yields "a" and an empty line.
            if (c == '\r' && in.peek() == '\n') in.get(c);
            continue;
        }
        line.push_back(c);
        pendingLine = true;
    }
    if (pendingLine && lines_.size() < kMaxLines) lines_.push_back(std::move(line));
}

bool ZIniFile::GetValue(const std::string& section, const std::string& key, std::string& value) const {
    const std::string wantedSection = TrimBlanks(section);
    const std::string wantedKey = TrimBlanks(key);
    // Returns false, leaving value untouched, for an empty store or a blank section or key.
    if (lines_.empty() || wantedSection.empty() || wantedKey.empty()) return false;
    bool inside = false;
    for (const std::string& raw : lines_) {
        const std::string line = TrimBlanks(raw);
        if (IsSectionHeader(line)) {
            if (inside) return false;  // a later section of the same name is not searched
            // The whole trimmed header line is compared exactly, brackets included, so section
            // must be passed as, say, "[View]"; the comparison is case-sensitive.
            inside = (line == wantedSection);
            continue;
        }
        if (!inside) continue;
        std::string lineKey;
        // Lines without "=" or with an empty key are skipped. The first match wins, and its value
        // is the trimmed text after the first "=", so " Zoom = 3 " gives "3".
        if (EntryKey(line, lineKey) && !lineKey.empty() && lineKey == wantedKey) {
            value = TrimBlanks(std::string_view(line).substr(line.find('=') + 1));
            return true;
        }
    }
    return false;
}

bool ZIniFile::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    // Matching here folds case, and section is compared with the bracketed header line.
    const std::string foldedSection = FoldCase(TrimBlanks(section));
    const std::string foldedKey = FoldCase(TrimBlanks(key));
    if (foldedSection.empty() || foldedKey.empty()) return false;
    // The written entry uses key and value as given, untrimmed.
    const std::string entry = key + "=" + value;

    bool inside = false;
    size_t insertAt = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string line = TrimBlanks(lines_[i]);
        if (IsSectionHeader(line)) {
            if (inside) break;
            inside = (FoldCase(line) == foldedSection);
            // insertAt follows the header and then each entry line, so a new key lands after the
            // section's last entry, before trailing lines without "=".
            if (inside) insertAt = i + 1;
            continue;
        }
        if (!inside) continue;
        std::string lineKey;
        if (EntryKey(line, lineKey)) {
            if (!lineKey.empty() && FoldCase(lineKey) == foldedKey) {
                // The whole line is replaced, which drops any leading blanks it had.
                lines_[i] = entry;
                changed_ = true;
                return true;
            }
            insertAt = i + 1;
        }
    }
    if (inside) {
        lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt), entry);
    } else {
        // The header is appended exactly as passed, so it needs its brackets to be found again.
        lines_.push_back(section);
        lines_.push_back(entry);
    }
    changed_ = true;
    return true;
}

bool ZIniFile::Flush() {
    // Nothing changed, or no path: reports success without writing.
    if (!changed_ || path_.empty()) return true;
    // Written durably beside the file and moved into place, so a failed write never truncates the
    // store.
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        // Every line, the last included, ends with CR LF.
        text += "\r\n";
    }
    if (!WriteFileDurably(path_, text.data(), text.size())) return false;
    // On failure changed_ stays set, so a later Flush writes again.
    changed_ = false;
    return true;
}

bool ReadSetting(const std::string& section, const std::string& key, const std::string& defaultValue,
                 std::string& value) {
    ZIniFile store(GetAppPath(kAppPathSettingsFile));
    if (!store.GetValue(section, key, value)) value = defaultValue;
    // Always succeeds; a missing entry yields defaultValue.
    return true;
}

int ReadSettingInt(const std::string& section, const std::string& key, int defaultValue) {
    std::string text;
    ReadSetting(section, key, "", text);
    if (text.empty()) return defaultValue;
    char* end = nullptr;
    // Base-10 parse: "12abc" gives 12, while "abc" or an empty entry gives defaultValue.
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return defaultValue;
    return int(parsed);
}

bool ReadSettingSwitch(const std::string& section, const std::string& key) {
    std::string text;
    ReadSetting(section, key, "", text);
    // Only the exact text "1" is on; "01" or "true" is off.
    return text == "1";
}

bool WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
    ZIniFile store(GetAppPath(kAppPathSettingsFile));
    if (!store.SetValue(section, key, value)) return false;
    return store.Flush();
}

bool WriteSettingInt(const std::string& section, const std::string& key, int value) {
    return WriteSetting(section, key, std::to_string(value));
}
