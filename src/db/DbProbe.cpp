#include "db/Db.h"

#include "platform/RegularFile.h"

#include <QFile>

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

}  // namespace db
