#pragma once
// What the fillers of the printed forms read: the printed request with its family and its
// members, each in the database it is given; and how a value turns into printed text. Every
// identifier is a bound parameter. An empty set means the row is not there.
#include "db/Db.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace printform {

// The request row joined with its family.
db::Recordset ReadCerere(db::Database& d, qint64 cerereId);
// The request member of `membruId` in the request, with the person's columns.
db::Recordset ReadMembruCerere(db::Database& d, qint64 membruId, qint64 cerereId);
// The first partner (kinship 2) of the request, in the order the members were added.
db::Recordset ReadPartener(db::Database& d, qint64 cerereId);
// The first town-hall row (its locality).
db::Recordset ReadPrimarie(db::Database& d);

// dd-mm-yyyy (the separator "-") or ddmmyyyy (no separator); an invalid date gives "".
QString DateText(const QDate& d, const QString& separator);

}  // namespace printform
