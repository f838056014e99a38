#pragma once
// ZRecentFileList: the recently used chart files at the foot of the File menu. The entries live
// in the settings section "[FileHist]" (keys "File_01" ..), entry 1 is the most recent, and the
// filled entries always come first. The list rewrites the menu items 22061 .. of the menu it is
// attached to, and shows the separator 22050 and caption 22051 only while it has entries.
//
// The main window owns one list: Attach(menu bar) and Refresh once its menus are built; Add(path)
// after a chart file was read or saved under its name; for a chosen item 22061 .. 22065,
// GetEntry and, when it answers true, open that path like the Open command does.
#include <cstdint>
#include <string>
#include <vector>

class ZMenu;

// Menu identifiers of the list.
constexpr uint16_t kRecentSeparatorId = 22050;
constexpr uint16_t kRecentCaptionId = 22051;
constexpr uint16_t kRecentEntryBase = 22060;  // entry n is item kRecentEntryBase + n
constexpr int kRecentCapacity = 5;
// Entries longer than this many characters are shown shortened (folder replaced by "...").
constexpr size_t kRecentShownMaxChars = 30;

class ZRecentFileList {
public:
    // `settingsPath` is the settings file to use; empty means the program's own settings file
    // (GetAppPath(kAppPathSettingsFile)) looked up at each read or write.
    explicit ZRecentFileList(std::string settingsPath = {});

    // Remembers the menu (the menu bar, which must outlive the list), makes `capacity` empty
    // entries (clamped to 1 .. 9) and loads them. Does not touch the menu: call Refresh next.
    void Attach(ZMenu& menu, int capacity = kRecentCapacity);
    // Reads the entries from "[FileHist]"; missing, blank and repeated values leave no entry.
    void Load();
    // Writes the entries to "[FileHist]" as keys File_01 .. in order; the keys after the last
    // entry are written empty. False when the settings file could not be written.
    bool Save();
    // Puts a path at the head: an existing entry equal to it (exactly, case counts) changes
    // places with entry 1; a new path pushes every entry one down and the last one drops out.
    // Then Save and Refresh. A blank path changes nothing.
    void Add(const std::string& path);
    // Empties the list, writes every key of "[FileHist]" empty, and refreshes the menu.
    bool Clear();
    // Rewrites the texts, help texts and visibility of the list's menu items.
    void Refresh();
    // For a menu identifier of a filled entry: copies the entry out and answers true. Any other
    // identifier answers false with an empty path.
    bool GetEntry(uint16_t menuId, std::string& path) const;

    int Capacity() const { return int(entries_.size()); }
    // Entries 1 .. capacity as entries()[0 ..]; an empty text is a free entry.
    const std::vector<std::string>& Entries() const { return entries_; }

    // The menu text of a shown entry: "&" + number + " " + its display form.
    static std::string MenuText(int number, const std::string& entry);
    // The entry itself when it has at most 30 characters, else drive + "/.../" + file name.
    static std::string DisplayForm(const std::string& entry);

private:
    std::string SettingsFile() const;

    std::string settingsPath_;
    ZMenu* menu_ = nullptr;
    std::vector<std::string> entries_;
};
