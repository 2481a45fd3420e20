#include "db/Db.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>

namespace db {

bool looksLikeDatabase(const QString& path, QString* reason) {
    // A named pipe in its place would keep the open waiting for ever.
    QFile f;
    if (!regularfile::openForReading(f, path, reason)) return false;
    const QByteArray head = f.read(20);
    if (head.left(16) == QByteArray("SQLite format 3\0", 16)) return true;
    if (reason) {
        if (head.size() < 20)
            *reason = QStringLiteral("fisierul este gol sau prea scurt");
        else if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
            *reason = QStringLiteral("este o baza de date Access (Jet) din versiunea veche a programului");
        else
            *reason = QStringLiteral("nu este o baza de date a acestui program");
    }
    return false;
}

bool journalUsable(const QString& databasePath, QString* reason) {
    const QString journal = databasePath + QStringLiteral("-journal");
    struct stat st {};
    if (::lstat(QFile::encodeName(journal).constData(), &st) != 0) {
        if (errno == ENOENT) return true;
        if (reason) *reason = QStringLiteral("fisierul %1: %2").arg(QDir::toNativeSeparators(journal), systemErrorText(errno));
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    if (reason)
        *reason = QStringLiteral("fisierul %1, jurnalul ei, nu este un fisier obisnuit").arg(QDir::toNativeSeparators(journal));
    return false;
}

}  // namespace db
