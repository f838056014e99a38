/*
 * Creates the named lock as a file that is opened and flocked exclusively without waiting. The
 * open descriptor, and with it any lock it holds, lasts until the destructor closes it.
 */
#include "lib/znamedlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

ZNamedLock::~ZNamedLock() {
    if (fd_ >= 0) close(fd_);
}

bool ZNamedLock::Create(const std::string& name, const std::string& folder) {
    std::string dir = folder;
    if (dir.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const char* tmp = std::getenv("TMPDIR");
        dir = (runtime && *runtime) ? runtime : (tmp && *tmp) ? tmp : "/tmp";
    }
    std::string fileName = name;
    for (char& c : fileName) {
        // Slashes and spaces become underscores so the name stays one file inside dir, e.g. "a/b
        // c" gives "a_b_c.lock".
        if (c == '/' || c == ' ') c = '_';
    }
    const std::string path = dir + "/" + fileName + ".lock";
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    // A lock held elsewhere still returns true, with the descriptor kept open but unlocked; only
    // AlreadyExisted tells the two cases apart.
    alreadyExisted_ = flock(fd_, LOCK_EX | LOCK_NB) != 0;
    return true;
}
