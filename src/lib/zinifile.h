#pragma once
// The per-user settings store: a text file of "[Section]" headers and "key=value" lines in the
// system's 8-bit code page. One ZIniFile is made for each use; it loads the file when constructed
// and writes it back (once) when destroyed after a change.
#include <string>
#include <vector>

class ZIniFile {
public:
    // At most this many lines are read; later lines are dropped and not written back.
    static constexpr size_t kMaxLines = 1001;

    ZIniFile() = default;
    explicit ZIniFile(const std::string& path) { Open(path); }
    ~ZIniFile() { Flush(); }
    ZIniFile(const ZIniFile&) = delete;
    ZIniFile& operator=(const ZIniFile&) = delete;

    // Loads the file; a missing or unreadable file gives an empty store.
    void Open(const std::string& path);
    // Exact (trimmed) look-up of key in section, which includes its brackets ("[Default]").
    bool GetValue(const std::string& section, const std::string& key, std::string& value) const;
    // Sets or adds the entry; section and key compare case-folded. False for an empty section or key.
    bool SetValue(const std::string& section, const std::string& key, const std::string& value);
    // Writes every line with CR LF when the store has changed.
    bool Flush();

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::string path_;
    std::vector<std::string> lines_;
    bool changed_ = false;
};

// One-shot read from the settings file: value = defaultValue when the key is absent (still true).
bool ReadSetting(const std::string& section, const std::string& key, const std::string& defaultValue,
                 std::string& value);
// Integer and switch forms of ReadSetting (decimal text; a switch is on when the text is "1").
int ReadSettingInt(const std::string& section, const std::string& key, int defaultValue);
bool ReadSettingSwitch(const std::string& section, const std::string& key);
// One-shot write: load, set, write back.
bool WriteSetting(const std::string& section, const std::string& key, const std::string& value);
bool WriteSettingInt(const std::string& section, const std::string& key, int value);
