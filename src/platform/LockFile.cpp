#include "platform/LockFile.h"
#include "platform/RegularFile.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include <dirent.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

namespace lockfile {

namespace {

seam::Slot<QString> g_procDir(QStringLiteral("/proc"));
seam::Slot<QString> g_hostName;
std::atomic<pid_t> g_ownOffice{0};

// The fields of the lock's line; "\" escapes a ",", ";" or "\" inside a field.
QStringList fields(const QString& line) {
    QStringList out{QString()};
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            out.last() += line.at(++i);
        } else if (c == QLatin1Char(',')) {
            out << QString();
        } else if (c == QLatin1Char(';')) {
            break;
        } else {
            out.last() += c;
        }
    }
    return out;
}

QString login() {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found) return QString::fromLocal8Bit(pw.pw_name);
    return {};
}

// This computer as LibreOffice names it in its locks: the host name, or, when that has no
// domain, the full name the resolver gives for it.
QString officeHostName() {
    if (!g_hostName->isEmpty()) return *g_hostName;
    static const QString name = [] {
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) != 0) return QString();
        QString result = QString::fromLocal8Bit(host);
        if (result.contains(QLatin1Char('.'))) return result;
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_flags = AI_CANONNAME;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host, nullptr, &hints, &found) == 0) {
            if (found && found->ai_canonname && std::strchr(found->ai_canonname, '.'))
                result = QString::fromLocal8Bit(found->ai_canonname);
            ::freeaddrinfo(found);
        }
        return result;
    }();
    return name;
}

// Names with a domain are compared whole; a name without one only says the computer, so then
// the names without their domains are compared.
bool sameHost(const QString& lock, const QString& here) {
    if (lock.isEmpty() || here.isEmpty()) return false;
    const QChar dot = QLatin1Char('.');
    if (lock.contains(dot) && here.contains(dot)) return lock.compare(here, Qt::CaseInsensitive) == 0;
    return lock.section(dot, 0, 0).compare(here.section(dot, 0, 0), Qt::CaseInsensitive) == 0;
}

QByteArray readSmall(const QString& path) {
    QByteArray bytes;
    regularfile::readAtMost(path, 8192, bytes);
    return bytes;
}

// Whether a LibreOffice of this login other than our own headless office has `file` open.
bool openByAnOffice(const QString& file) {
    const QByteArray target = QFile::encodeName(file);
    const QDir proc(*g_procDir);
    const QByteArray uid = QByteArray::number(::getuid());
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const long number = pid.toLong(&numeric);
        if (!numeric || number == g_ownOffice.load()) continue;
        if (readSmall(proc.filePath(pid + QStringLiteral("/comm"))).trimmed() != "soffice.bin") continue;
        bool ours = false;
        for (const QByteArray& line : readSmall(proc.filePath(pid + QStringLiteral("/status"))).split('\n'))
            if (line.startsWith("Uid:")) ours = line.mid(4).simplified().split(' ').value(0) == uid;
        if (!ours) continue;
        DIR* fds = ::opendir(QFile::encodeName(proc.filePath(pid + QStringLiteral("/fd"))).constData());
        if (!fds) continue;
        bool open = false;
        while (const dirent* e = ::readdir(fds)) {
            char link[PATH_MAX];
            const ssize_t n = ::readlinkat(::dirfd(fds), e->d_name, link, sizeof link);
            if (n == target.size() && std::memcmp(link, target.constData(), size_t(n)) == 0) {
                open = true;
                break;
            }
        }
        ::closedir(fds);
        if (open) return true;
    }
    return false;
}

// The fields of the lock file's first line: none when there is no lock file, one (empty) when
// there is an entry that is no readable lock. Anything but a regular file, a link included, is
// never opened (a pipe would block the open for ever).
QStringList lockLine(const QString& lock) {
    const QStringList unreadable{QString()};
    QByteArray bytes;
    switch (regularfile::readAtMost(lock, 4096, bytes, nullptr, regularfile::Links::Refuse)) {
    case regularfile::Read::Absent:
        return {};
    case regularfile::Read::Refused:
        return unreadable;
    case regularfile::Read::Done:
        break;
    }
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0) bytes.truncate(end);
    // A line of text: UTF-8 without control characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString line = QString(utf8(bytes)).trimmed();
    if (utf8.hasError() || line.isEmpty()) return unreadable;
    for (const QChar c : line)
        if (c.category() == QChar::Other_Control) return unreadable;
    return fields(line);
}

}  // namespace

QString lockPath(const QString& path) {
    const QFileInfo fi(path);
    return fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + QLatin1Char('#');
}

bool isHeld(const QString& path, QString* holder) {
    if (holder) holder->clear();
    const QString lock = lockPath(path);
    // A lock that cannot be read blocks, and the message names it so that someone can remove it.
    const auto unreadable = [&] {
        if (holder)
            *holder = QStringLiteral("\r\nFisierul de blocare ") + QDir::toNativeSeparators(lock) +
                      QStringLiteral(" nu poate fi citit; stergeti-l daca documentul nu mai este deschis.");
        return true;
    };
    const QStringList f5 = lockLine(lock);
    if (f5.isEmpty()) return false;
    if (f5.size() < 3 || f5.at(1).isEmpty() || f5.at(2).isEmpty()) return unreadable();
    const QString& user = f5.at(1);
    const QString& host = f5.at(2);
    if (user != login() || !sameHost(host, officeHostName())) {
        if (holder) {
            *holder = QStringLiteral(" (deschis de %1 pe %2").arg(user, host);
            if (!f5.value(3).isEmpty()) *holder += QStringLiteral(" la ") + f5.at(3);
            *holder += QLatin1Char(')');
        }
        return true;
    }
    // The office keeps the document itself open for as long as it shows it.
    const QFileInfo document(path);
    const QString canonical = document.canonicalFilePath();
    if (openByAnOffice(canonical.isEmpty() ? document.absoluteFilePath() : canonical)) return true;
    QFile::remove(lock);
    return false;
}

void setOwnOffice(pid_t pid) { g_ownOffice = pid; }

namespace testing {
seam::Restore useProcDir(const QString& dir) { return g_procDir.override(dir); }
seam::Restore useHostName(const QString& name) { return g_hostName.override(name); }
}  // namespace testing

}  // namespace lockfile
