#include "dialogs/zrecentfiles.h"

#include <algorithm>
#include <cstdio>

#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zstrutil.h"
#include "uilang/zmenu.h"
#include "uilang/zuilex.h"

namespace {

constexpr const char* kSection = "[FileHist]";

std::string KeyOf(int number) {
    char key[16];
    std::snprintf(key, sizeof key, "File_%02d", number);
    return key;
}

// A path that can stand in the list: not blank, and storable as one line of the settings file
// (a line end inside it would split the line and inject entries of its own).
bool Storable(const std::string& path) {
    return !TrimBlanks(path).empty() && path.find_first_of("\r\n") == std::string::npos;
}

size_t CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += ZUiUtf8CharLength(text, pos)) ++count;
    return count;
}

}  // namespace

ZRecentFileList::ZRecentFileList(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {}

std::string ZRecentFileList::SettingsFile() const {
    return settingsPath_.empty() ? GetAppPath(kAppPathSettingsFile) : settingsPath_;
}

void ZRecentFileList::Attach(ZMenu& menu, int capacity) {
    menu_ = &menu;
    entries_.assign(size_t(std::clamp(capacity, 1, 9)), std::string());
    Load();
}

void ZRecentFileList::Load() {
    if (entries_.empty()) entries_.assign(kRecentCapacity, std::string());
    std::fill(entries_.begin(), entries_.end(), std::string());
    const std::string file = SettingsFile();
    if (file.empty()) return;
    const ZIniFile store(file);
    size_t next = 0;
    for (int i = 1; i <= Capacity(); ++i) {
        std::string value;
        if (!store.GetValue(kSection, KeyOf(i), value) || !Storable(value)) continue;
        // Gaps among the keys close up; a path stored twice (left by an older list) counts once.
        if (std::find(entries_.begin(), entries_.begin() + ptrdiff_t(next), value) !=
            entries_.begin() + ptrdiff_t(next))
            continue;
        entries_[next++] = value;
    }
}

bool ZRecentFileList::Save() {
    const std::string file = SettingsFile();
    if (file.empty()) return false;
    ZIniFile store(file);
    int counter = 1;
    for (const std::string& entry : entries_) {
        if (!entry.empty()) store.SetValue(kSection, KeyOf(counter++), entry);
    }
    // The keys after the last entry are emptied, so that a gap closed by Load does not come back
    // as a second copy of the same path at the next start.
    for (; counter <= Capacity(); ++counter) {
        std::string old;
        if (store.GetValue(kSection, KeyOf(counter), old) && !old.empty())
            store.SetValue(kSection, KeyOf(counter), "");
    }
    return store.Flush();
}

void ZRecentFileList::Add(const std::string& path) {
    if (!Storable(path)) return;
    if (entries_.empty()) entries_.assign(kRecentCapacity, std::string());
    const auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found != entries_.end()) {
        // A known path changes places with entry 1; the others stay where they are.
        std::iter_swap(entries_.begin(), found);
    } else {
        std::rotate(entries_.rbegin(), entries_.rbegin() + 1, entries_.rend());
        entries_.front() = path;
    }
    Save();
    Refresh();
}

bool ZRecentFileList::Clear() {
    std::fill(entries_.begin(), entries_.end(), std::string());
    bool written = false;
    const std::string file = SettingsFile();
    if (!file.empty()) {
        ZIniFile store(file);
        for (int i = 1; i <= Capacity(); ++i) store.SetValue(kSection, KeyOf(i), "");
        written = store.Flush();
    }
    Refresh();
    return written;
}

void ZRecentFileList::Refresh() {
    if (!menu_) return;
    int shown = 0;
    for (int j = 1; j <= Capacity(); ++j) {
        const std::string& entry = entries_[size_t(j - 1)];
        const std::string trimmed = TrimBlanks(entry);
        if (trimmed.empty()) {
            menu_->SetState(1, kMenuOpShow, uint16_t(kRecentEntryBase + j), false);
            continue;
        }
        const auto id = uint16_t(kRecentEntryBase + 1 + shown);
        menu_->SetState(1, kMenuOpShow, id, true);
        menu_->SetState(1, kMenuOpTextMnemonic, id, true, MenuText(shown + 1, trimmed));
        menu_->SetState(1, kMenuOpHelp, id, true, entry);
        ++shown;
    }
    menu_->SetState(1, kMenuOpShow, kRecentSeparatorId, shown > 0);
    menu_->SetState(1, kMenuOpShow, kRecentCaptionId, shown > 0);
}

bool ZRecentFileList::GetEntry(uint16_t menuId, std::string& path) const {
    path.clear();
    const int number = int(menuId) - kRecentEntryBase;
    if (number < 1 || number > Capacity()) return false;
    path = entries_[size_t(number - 1)];
    return !path.empty();
}

std::string ZRecentFileList::MenuText(int number, const std::string& entry) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "&%d ", number);
    return prefix + DisplayForm(entry);
}

std::string ZRecentFileList::DisplayForm(const std::string& entry) {
    if (CharCount(entry) <= kRecentShownMaxChars) return entry;
    // Folders are separated by "/"; an entry written with "\" only (a path from another system)
    // is shortened at its "\".
    const char separator =
        entry.find('/') == std::string::npos && entry.find('\\') != std::string::npos ? '\\' : '/';
    // Only a drive letter with its colon counts as a drive: a colon elsewhere is part of a name.
    const bool hasDrive = entry.size() >= 2 && entry[1] == ':' &&
                          ((entry[0] >= 'A' && entry[0] <= 'Z') || (entry[0] >= 'a' && entry[0] <= 'z'));
    const std::string drive = hasDrive ? entry.substr(0, 2) : std::string();
    const size_t last = entry.rfind(separator);
    const std::string name = last == std::string::npos ? entry : entry.substr(last + 1);
    return drive + separator + "..." + separator + name;
}
