#pragma once
// Opening a file that must be a regular file (the database, the settings file, the font): the
// path is looked at before it is opened, so a named pipe (whose open would wait for a writer
// for ever), a device or a folder there is refused without being opened.
#include <QFile>
#include <QString>

namespace regularfile {

// Opens `file` for reading (`mode` may add Unbuffered) on `path`, a link followed, only when
// it is a regular file and the file opened is the one looked at. False, with the reason in
// `why` (the system's, or "nu este un fisier obisnuit"), otherwise.
bool openForReading(QFile& file, const QString& path, QString* why = nullptr,
                    QIODevice::OpenMode mode = QIODevice::ReadOnly);

}  // namespace regularfile
