#pragma once
// A system-wide named lock: a lock file under $XDG_RUNTIME_DIR (else the temporary folder) held
// with flock for the life of the object. "Already existed" tells that another process holds it.
#include <string>

class ZNamedLock {
public:
    ZNamedLock() = default;
    ~ZNamedLock();
    ZNamedLock(const ZNamedLock&) = delete;
    ZNamedLock& operator=(const ZNamedLock&) = delete;

    // False when the lock file cannot be created at all.
    bool Create(const std::string& name, const std::string& folder = "");
    bool AlreadyExisted() const { return alreadyExisted_; }

private:
    int fd_ = -1;
    bool alreadyExisted_ = false;
};
