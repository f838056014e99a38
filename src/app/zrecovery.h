#pragma once
// Crash recovery files. While a modified chart is open, the main window writes a copy of it every
// few minutes into the user's state folder ($XDG_STATE_HOME, else ~/.local/state, then
// "Threadhall/Crossloom LE/recovery/", kAppPathRecoveryFolder): ID.sth, the chart, and ID.txt with its original file name
// and the time of the copy, ID being host and process. The process holds ID.lock with flock while
// it runs, so the copies of a process that died are told from those of a running one (also when
// the process id has been used again). A clean exit and every successful save remove the copy;
// one still there at the next start is offered back.
#include <string>
#include <vector>

#include "document/zchartfile.h"

struct ZRecoveryEntry {
    std::string id;
    std::string chartPath;     // the copy of the chart
    std::string originalPath;  // the chart's own file; empty for a chart never saved
    std::string savedTime;     // "YYYY/MM/DD hh:mm:ss", local time of the copy
};

class ZRecoveryStore {
public:
    // folder: where the copies live (made when the first copy is written).
    explicit ZRecoveryStore(std::string folder);
    // Leaves the copy in place (a clean exit calls Remove first) and lets go of the lock.
    ~ZRecoveryStore();
    ZRecoveryStore(const ZRecoveryStore&) = delete;
    ZRecoveryStore& operator=(const ZRecoveryStore&) = delete;

    // The application paths' recovery folder (kAppPathRecoveryFolder) without its last "/".
    static std::string DefaultFolder();

    // Writes the copy of the open chart durably without touching the chart in memory (no
    // modified flag, information or backups change). False when it could not be written; a copy
    // written before then stays.
    bool Write(ZChart& chart, const std::string& originalPath, ZChartSaveOptions options);
    // Removes this process's copy.
    void Remove();
    bool HasCopy() const;
    const std::string& Folder() const { return folder_; }
    std::string OwnChartPath() const;

    // The copies left by processes that are gone, newest first.
    std::vector<ZRecoveryEntry> Orphans() const;
    // Removes a left copy with its files.
    void Discard(const ZRecoveryEntry& entry) const;

private:
    bool HoldLock();
    std::string folder_;
    std::string id_;
    int lockFd_ = -1;
};
