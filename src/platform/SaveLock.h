#pragma once
// The network save lock: an exclusive lock on a file in the shared database folder, so that
// workstations saving requests on one database never save at the same time. It is an
// operating-system lock on the open file (an open-file-description lock), so a second
// attempt fails at once while it is held, by another process or by this one, and the
// kernel frees it when the process holding it ends, however it ends. Nothing is written
// into the file; a missing file is created. A link at its name is never followed, and nothing
// but a regular file there is opened: that is no lock held by another, but a file at fault.
#include <QString>

class SaveLock {
public:
    SaveLock() = default;
    // Tries once, without waiting. `held()` tells whether the lock is now ours.
    explicit SaveLock(const QString& path);
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Not taken because another holds it: a save is under way elsewhere.
    bool busy() const { return busy_; }
    // Why the lock was not taken (the system's words); empty while it is held.
    const QString& error() const { return error_; }
    // What the clerk is told when the lock was not taken for another reason than a holder:
    // the file at fault, by its path.
    QString refusalText() const;
    // Gives the lock up; nothing when it is not held.
    void release();

private:
    int fd_ = -1;
    bool busy_ = false;
    QString path_, error_;
};
