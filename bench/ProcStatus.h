#pragma once
// What the benchmarks read of this process's memory.
#include <QByteArray>
#include <QFile>
#include <QString>

// A field of /proc/self/status ("VmRSS", "VmHWM") in MB; -1 when it cannot be read.
inline double statusMb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
