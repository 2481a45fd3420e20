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
QString& folder() {
    static QString f;
    return f;
}
QDateTime& fixedNow() {
    static QDateTime t;
    return t;
}
std::function<void(int)>& endHandler() {
    static std::function<void(int)> h;
    return h;
}
}  // namespace

QString programFolder() {
    if (folder().isEmpty()) return QCoreApplication::applicationDirPath();
    return folder();
}

void setProgramFolder(const QString& path) { folder() = QDir::cleanPath(path); }

QString inProgramFolder(const QString& relative) { return programFolder() + QChar('/') + relative; }

QString settingsFile() { return inProgramFolder(QStringLiteral("setari248.ini")); }

QDate today() { return now().date(); }

QDateTime now() { return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime(); }

void setNow(const QDateTime& fixed) { fixedNow() = fixed; }

void endProgram(int code) {
    if (endHandler()) endHandler()(code);
    std::exit(code);
}

void setEndHandler(std::function<void(int)> handler) { endHandler() = std::move(handler); }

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
