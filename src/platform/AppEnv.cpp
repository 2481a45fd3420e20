#include "platform/AppEnv.h"
#include "platform/Seams.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <unistd.h>

namespace appenv {

namespace {
seam::Slot<QString>& folder() {
    static seam::Slot<QString> f;
    return f;
}
seam::Slot<QDateTime>& fixedNow() {
    static seam::Slot<QDateTime> t;
    return t;
}
seam::Slot<std::function<void(int)>>& endHandler() {
    static seam::Slot<std::function<void(int)>> h;
    return h;
}
}  // namespace

QString programFolder() {
    if (folder()->isEmpty()) return QCoreApplication::applicationDirPath();
    return *folder();
}

QString inProgramFolder(const QString& relative) { return programFolder() + QChar('/') + relative; }

QString settingsFile() { return inProgramFolder(QStringLiteral("setari248.ini")); }

QDate today() { return now().date(); }

QDateTime now() { return fixedNow()->isValid() ? *fixedNow() : QDateTime::currentDateTime(); }

void endProgram(int code) {
    if (*endHandler()) (*endHandler())(code);
    std::exit(code);
}

void setUpProcess() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    // A write past the file-size limit (ulimit -f) fails with EFBIG and is said, instead of
    // ending the process.
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

namespace testing {
seam::Restore useProgramFolder(const QString& path) { return folder().override(QDir::cleanPath(path)); }
seam::Restore useClock(const QDateTime& fixed) { return fixedNow().override(fixed); }
seam::Restore onEnd(std::function<void(int)> handler) { return endHandler().override(std::move(handler)); }
seam::Restore throwOnEnd() {
    return onEnd([](int code) { throw ProgramEnded(code); });
}
}  // namespace testing

namespace {
// The locks held, until the program ends: their destructors remove the lock files then,
// also when the program ends through endProgram.
std::map<QString, std::unique_ptr<QLockFile>>& heldLocks() {
    static std::map<QString, std::unique_ptr<QLockFile>> held;
    return held;
}

seam::Slot<QString>& lockFileOverride() {
    static seam::Slot<QString> path;
    return path;
}

QString programLockFile() {
    if (!lockFileOverride()->isEmpty()) return *lockFileOverride();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // One instance per program folder, as the program file itself is the instance.
    return dir + QStringLiteral("/Tichete248-%1.lock").arg(qHash(QDir(programFolder()).canonicalPath()), 0, 16);
}
}  // namespace

seam::Restore testing::useSingleInstanceLock(const QString& path) { return lockFileOverride().override(path); }

void releaseSingleInstance() { heldLocks().erase(programLockFile()); }

void endAtOnce(int code) {
    heldLocks().clear();
    std::fflush(nullptr);
    ::_exit(code);
}

bool holdsSingleInstance() { return heldLocks().count(programLockFile()) > 0; }

namespace {
// False once the process has ended, also while it waits to be reaped.
bool running(qint64 pid) {
    QByteArray line;
    if (pid <= 0 || regularfile::readAtMost(QStringLiteral("/proc/%1/stat").arg(pid), 4096, line) != regularfile::Read::Done)
        return false;
    const qsizetype end = line.lastIndexOf(')');  // the state follows the name in brackets
    const char state = end >= 0 && end + 2 < line.size() ? line.at(end + 2) : 'X';
    return state != 'Z' && state != 'X';
}

// The process that holds the lock: the first line of the lock file; 0 when none can be read.
qint64 lockHolder(const QString& path) {
    QByteArray line;
    regularfile::readAtMost(path, 64, line, nullptr, regularfile::Links::Refuse);
    return line.left(line.indexOf('\n')).toLongLong();
}
}  // namespace

TakeOver awaitTakeOver(qint64 pid, int deadlineMs) {
    const QString lock = programLockFile();
    const QDeadlineTimer deadline(deadlineMs);
    for (;;) {
        if (lockHolder(lock) == pid) return TakeOver::Done;
        if (!running(pid)) return TakeOver::Ended;
        if (deadline.hasExpired()) return TakeOver::Late;
        QThread::msleep(10);
    }
}

bool acquireSingleInstance(const QString& lockFile, QString* refused) {
    auto& held = heldLocks();
    const QString path = lockFile.isEmpty() ? programLockFile() : lockFile;
    if (held.count(path)) return true;
    // The lock's own reading would open whatever is there, wait for ever on a named pipe and
    // read a file of any size whole; a lock file is a few lines.
    QByteArray lines;
    QString why;
    if (regularfile::readWhole(path, 1024, lines, &why, regularfile::Links::Refuse) == regularfile::Read::Refused) {
        if (refused) *refused = regularfile::cannotReadText(path, why);
        return true;
    }
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // only a live process holds it
    if (lock->tryLock(0)) {
        held.emplace(path, std::move(lock));
        return true;
    }
    // Only a lock held by another live process means "already running". A runtime folder that
    // cannot be written to must not keep the program from starting.
    return lock->error() != QLockFile::LockFailedError;
}

}  // namespace appenv
