#include "platform/RegularFile.h"

#include "platform/Error.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regularfile {

namespace {
QString notRegularText() { return QStringLiteral("nu este un fisier obisnuit"); }
}  // namespace

bool openForReading(QFile& file, const QString& path, QString* why, QIODevice::OpenMode mode) {
    auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    if (::stat(name.constData(), &seen) != 0) return fail(systemErrorText(errno));
    if (!S_ISREG(seen.st_mode)) return fail(notRegularText());
    // Not blocking, should a pipe have taken the file's place since it was looked at.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(systemErrorText(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev
        || opened.st_ino != seen.st_ino) {
        ::close(fd);
        return fail(notRegularText());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

}  // namespace regularfile
