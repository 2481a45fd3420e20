#include "platform/SaveLock.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SaveLock::SaveLock(const QString& path) : path_(path) {
    const int fd = regularfile::openOwn(path, &error_);
    if (fd < 0) return;
    // An open-file-description lock: unlike a process lock it also refuses a second open in
    // this process, and unlike flock it reaches the server of a network share.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;  // the whole file
    int rc = ::fcntl(fd, F_OFD_SETLK, &fl);
    // A file system without these locks still has whole-file locks of the open file.
    if (rc != 0 && errno == EINVAL) rc = ::flock(fd, LOCK_EX | LOCK_NB);
    if (rc != 0) {
        busy_ = errno == EAGAIN || errno == EACCES;
        error_ = systemErrorText(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

SaveLock::~SaveLock() { release(); }

SaveLock::SaveLock(SaveLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), busy_(other.busy_), path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        busy_ = other.busy_;
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

QString SaveLock::refusalText() const {
    return QStringLiteral("Fisierul de blocare a salvarii %1 nu poate fi folosit: %2. Salvarea nu este posibila.")
        .arg(QDir::toNativeSeparators(path_), error_);
}

void SaveLock::release() {
    // Closing the only descriptor of the open file frees its lock.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}
