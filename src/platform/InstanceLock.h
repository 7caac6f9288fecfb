// One running table client per user: a lock on a file in the user's own window folder, held for as long
// as the program runs and released by the system however the program ends.
#pragma once

#include <QString>

namespace tovrak {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result {
        Acquired,       // this is the only instance
        HeldElsewhere,  // another instance holds the lock
        Unavailable,    // the folder or file cannot be used safely; nothing is known of other instances
    };

    // Takes the lock file "instance.lock" in folder, once the folder has passed the window link's check
    // (PrepareWindowFolder: created with mode 0700 when missing, never a symbolic link or another user's).
    // A second call while the lock is held returns Acquired again.
    Result Acquire(const QString& folder, QString* error = nullptr);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace tovrak
