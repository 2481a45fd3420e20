#include "platform/LockFile.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace lockfile {

namespace {

seam::Slot<QString> g_procDir(QStringLiteral("/proc"));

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

// The office writes its host name as the network knows it, possibly with the domain.
bool sameHost(const QString& a, const QString& b) {
    const QString x = a.section(QLatin1Char('.'), 0, 0), y = b.section(QLatin1Char('.'), 0, 0);
    return !x.isEmpty() && x.compare(y, Qt::CaseInsensitive) == 0;
}

QByteArray readSmall(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(8192) : QByteArray();
}

// An office process of this login other than our own headless one.
bool officeOfThisLoginRuns() {
    const QDir proc(*g_procDir);
    const QByteArray uid = QByteArray::number(::getuid());
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toLong(&numeric);
        if (!numeric) continue;
        if (readSmall(proc.filePath(pid + QStringLiteral("/comm"))).trimmed() != "soffice.bin") continue;
        bool ours = false;
        for (const QByteArray& line : readSmall(proc.filePath(pid + QStringLiteral("/status"))).split('\n'))
            if (line.startsWith("Uid:")) ours = line.mid(4).simplified().split(' ').value(0) == uid;
        if (!ours) continue;
        if (readSmall(proc.filePath(pid + QStringLiteral("/cmdline"))).contains(kOwnOfficeProfilePrefix)) continue;
        return true;
    }
    return false;
}

}  // namespace

QString lockPath(const QString& path) {
    const QFileInfo fi(path);
    return fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + QLatin1Char('#');
}

bool isHeld(const QString& path) {
    const QString lock = lockPath(path);
    QFile f(lock);
    if (!f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QStringList f5 = fields(QString::fromUtf8(f.readLine(4096)).trimmed());
    f.close();
    if (f5.size() < 3) return true;
    const QString& user = f5.at(1);
    const QString& host = f5.at(2);
    if (!sameHost(host, QSysInfo::machineHostName()) || user != login()) return true;
    if (officeOfThisLoginRuns()) return true;
    QFile::remove(lock);
    return false;
}

namespace testing {
seam::Restore useProcDir(const QString& dir) { return g_procDir.override(dir); }
}  // namespace testing

}  // namespace lockfile
