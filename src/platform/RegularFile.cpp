#include "platform/RegularFile.h"

#include "platform/Error.h"
#include "platform/FdIo.h"

#include <QDir>

#include <algorithm>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regularfile {

namespace {
QString notRegularText() { return QStringLiteral("nu este un fisier obisnuit"); }

QString tooLargeText(qint64 cap) { return QStringLiteral("are peste %1 de octeti").arg(cap); }

// The descriptor of the regular file at `name`, or -1 with the reason in `why`; `absent` tells
// that nothing is there.
int openChecked(const QByteArray& name, Links links, QString* why, bool* absent = nullptr) {
    auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return -1;
    };
    const bool follow = links == Links::Follow;
    struct stat seen {};
    if ((follow ? ::stat(name.constData(), &seen) : ::lstat(name.constData(), &seen)) != 0) {
        // A name too long for the system is one nothing can be at.
        if (absent) *absent = errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG;
        return fail(systemErrorText(errno));
    }
    if (!S_ISREG(seen.st_mode)) return fail(notRegularText());
    // Not blocking, should a pipe have taken the file's place since it was looked at.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return fail(systemErrorText(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev
        || opened.st_ino != seen.st_ino) {
        ::close(fd);
        return fail(notRegularText());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
}  // namespace

bool openForReading(QFile& file, const QString& path, QString* why, QIODevice::OpenMode mode, Links links) {
    const int fd = openChecked(QFile::encodeName(path), links, why);
    if (fd < 0) return false;
    if (!file.open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (why) *why = file.errorString();
        return false;
    }
    return true;
}

namespace {
// Reads at most `cap` bytes of the open `fd` into `bytes`, and closes it.
Read readOpen(int fd, qint64 cap, QByteArray& bytes, QString* why) {
    // Room for what the file holds and a byte more, so that a file that grew meanwhile is still
    // read to its end; a large cap takes no room a small file does not need.
    struct stat st {};
    qint64 room = ::fstat(fd, &st) == 0 ? std::min<qint64>(qint64(st.st_size) + 1, cap) : cap;
    qsizetype done = 0;
    int error = 0;
    for (;;) {
        bytes.resize(room);
        errno = 0;
        done += fdio::readFull(fd, bytes.data() + done, room - done);
        if (done < room) {
            error = errno;
            break;
        }
        if (room == cap) break;
        room = std::min(2 * room, cap);
    }
    ::close(fd);
    bytes.truncate(done);
    if (error != 0) {
        if (why) *why = systemErrorText(error);
        bytes.clear();
        return Read::Refused;
    }
    return Read::Done;
}
}  // namespace

Read readAtMost(const QString& path, qint64 cap, QByteArray& bytes, QString* why, Links links) {
    bytes.truncate(0);  // its room is kept for the next read
    bool absent = false;
    const int fd = openChecked(QFile::encodeName(path), links, why, &absent);
    if (fd < 0) return absent ? Read::Absent : Read::Refused;
    return readOpen(fd, cap, bytes, why);
}

Read readWhole(const QString& path, qint64 cap, QByteArray& bytes, QString* why, Links links) {
    bytes.truncate(0);
    bool absent = false;
    const int fd = openChecked(QFile::encodeName(path), links, why, &absent);
    if (fd < 0) return absent ? Read::Absent : Read::Refused;
    // A file larger than the cap is refused unread; a byte past it tells one that grew meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > cap) {
        ::close(fd);
    } else {
        const Read r = readOpen(fd, cap + 1, bytes, why);
        if (r != Read::Done || bytes.size() <= cap) return r;
        bytes.clear();
    }
    if (why) *why = tooLargeText(cap);
    return Read::Refused;
}

Read readFirstLine(const QString& path, qint64 cap, QByteArray& line, QString* why, Links links) {
    const Read r = readAtMost(path, cap, line, why, links);
    const qsizetype end = line.indexOf('\n');
    if (end >= 0) line.truncate(end + 1);
    return r;
}

QString cannotReadText(const QString& path, const QString& why) {
    return QStringLiteral("Fisierul %1 nu poate fi citit: %2.").arg(QDir::toNativeSeparators(path), why);
}

int openOwn(const QString& path, QString* why) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A link (ELOOP) or a folder (EISDIR) at the name.
        if (why) *why = errno == ELOOP || errno == EISDIR ? notRegularText() : systemErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (why) *why = notRegularText();
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

Writer::Writer(const QString& path) : path_(path), part_(path + QStringLiteral(".part")) {}

Writer::~Writer() {
    file_.close();
    if (partMade_) ::unlink(QFile::encodeName(part_).constData());
}

bool Writer::fail(int error) {
    why_ = systemErrorText(error);
    partNamed_ = false;
    return false;
}

bool Writer::partFailed(int error) {
    // What is in the part's place (a folder) is what the clerk must remove: it is named.
    why_ = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(part_), systemErrorText(error));
    partNamed_ = true;
    return false;
}

QString Writer::errorWithPath() const {
    return partNamed_ ? why_ : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_), errorString());
}

bool Writer::open() {
    const QByteArray part = QFile::encodeName(part_);
    // A part left by a run that was stopped goes first; removing a link removes only the link.
    if (::unlink(part.constData()) != 0 && errno != ENOENT) return partFailed(errno);
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return partFailed(errno);
    partMade_ = true;
    if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why_ = file_.errorString();
        return false;
    }
    return true;
}

bool Writer::write(const QByteArray& bytes) {
    return fdio::writeFull(file_.handle(), bytes.constData(), bytes.size()) == bytes.size() || fail(errno);
}

bool Writer::setPermissions(QFile::Permissions permissions) {
    // Qt's permission bits: owner in 0x7000 (and the same again in 0x0700 for the user), group
    // in 0x0070, others in 0x0007, each read 4, write 2, execute 1.
    const int p = permissions.toInt();
    const mode_t mode = mode_t(((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7));
    if (::fchmod(file_.handle(), mode) != 0) return fail(errno);
    permissionsSet_ = true;
    return true;
}

void Writer::keepReplacedPermissions() {
    // Only a regular file at the name is replaced by this one; a link's target is not, and
    // lends nothing. The special bits are no part of what a document or a download keeps.
    struct stat there {}, part {};
    if (::lstat(QFile::encodeName(path_).constData(), &there) != 0 || !S_ISREG(there.st_mode)) return;
    const mode_t mode = there.st_mode & 0777;
    if (::fstat(file_.handle(), &part) == 0 && (part.st_mode & 0777) == mode) return;
    // A file system that keeps no such bits (some shares) refuses them: the file is written
    // all the same, with the defaults.
    (void)::fchmod(file_.handle(), mode);
}

bool Writer::commit() {
    if (!file_.isOpen()) return false;
    if (file_.error() != QFileDevice::NoError) return false;
    if (!permissionsSet_) keepReplacedPermissions();
    if (::fsync(file_.handle()) != 0) return fail(errno);
    file_.close();
    if (std::rename(QFile::encodeName(part_).constData(), QFile::encodeName(path_).constData()) != 0) return fail(errno);
    partMade_ = false;
    return true;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* why) {
    Writer w(path);
    if (w.open() && w.write(bytes) && w.commit()) return true;
    if (why) *why = w.errorString();
    return false;
}

}  // namespace regularfile
