#include "platform/AppEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdlib>
#include <memory>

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

namespace testing {
seam::Restore useProgramFolder(const QString& path) { return folder().override(QDir::cleanPath(path)); }
seam::Restore useClock(const QDateTime& fixed) { return fixedNow().override(fixed); }
seam::Restore onEnd(std::function<void(int)> handler) { return endHandler().override(std::move(handler)); }
seam::Restore throwOnEnd() {
    return onEnd([](int code) { throw ProgramEnded(code); });
}
}  // namespace testing

bool acquireSingleInstance(const QString& lockName) {
    static QHash<QString, std::shared_ptr<QLockFile>> held;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // One instance per program folder, as the program file itself is the instance.
    const QString name = lockName.isEmpty()
        ? QStringLiteral("Tichete248-%1.lock").arg(qHash(QDir(programFolder()).canonicalPath()), 0, 16)
        : lockName;
    if (held.contains(name)) return true;
    auto l = std::make_shared<QLockFile>(dir + QChar('/') + name);
    l->setStaleLockTime(0);  // only a live process holds it
    if (!l->tryLock(0)) return false;
    held.insert(name, l);
    return true;
}

}  // namespace appenv
