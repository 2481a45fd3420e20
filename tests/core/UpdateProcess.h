#pragma once
// What the tests of the self-update measure of this process (its memory, what it has read), and
// the update channel's test server run as a process of its own.
#include "fixtures/FileBytes.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A field of /proc/self/status in kB: "VmRSS" now, "VmHWM" the peak since resetPeak().
inline qint64 memoryKb(const QByteArray& field) {
    for (const QByteArray& line : readAll("/proc/self/status").split('\n'))
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
inline void resetPeak() { writeAll("/proc/self/clear_refs", "5"); }
// The bytes this process has read so far, from files and sockets alike.
inline qint64 bytesRead() {
    for (const QByteArray& line : readAll("/proc/self/io").split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}
// AddressSanitizer keeps what is freed for a while: in its build the memory tells nothing.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kMemoryTells = false;
#else
inline constexpr bool kMemoryTells = true;
#endif

// The update channel's test server in a process of its own, serving the bytes of one file at
// one path: nothing it holds or sends counts with this process's memory. ZV_SERVER_HELPER names
// its program.
class ServerProcess {
public:
    ~ServerProcess() { requests(); }
    // Its address, empty when it did not start. `more` goes on its command line ("--tls", ...).
    QString start(const QString& path, const QString& bodyFile, bool contentLength, const QStringList& more = {}) {
        QStringList args{path, bodyFile};
        if (!contentLength) args << "--no-length";
        args << more;
        process_.start(ZV_SERVER_HELPER, args);
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(120000)) return {};
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // The requests it had; it ends.
    QStringList requests() {
        if (process_.state() == QProcess::NotRunning) return requests_;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(120000)) process_.kill();
        requests_ = QString::fromUtf8(process_.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return requests_;
    }

private:
    QProcess process_;
    QStringList requests_;
};
