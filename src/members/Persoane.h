#pragma once
// The persons list and its person dialog without their widgets: the list's columns and what a
// row shows, the box limits, and the lookups the two windows make in Membrii.
#include "db/Db.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace persoane {

// Columns of the persons list, 0-based; the first holds MembruID and has no width.
enum Column { colID, colNume, colPrenume, colCNP, colTipAct, colSerie, colNr, colEliberat, ColumnCount };

struct ColumnSpec {
    const char* header;
    int twips;
};
const std::array<ColumnSpec, ColumnCount>& columns();

// The person dialog's boxes, in order, with the column each one writes and its longest text
// (0: no limit). The identity document lives in SerieBI and NrBI, as the member editor keeps it.
struct Field {
    const char* column;
    int maxLength;
};
const std::array<Field, 6>& fields();

// The kinds of identity document (list 28 of DateGen): text by code.
QHash<qint64, QString> tipuriActe(db::Database& database);

// The list row of the current row of a set over Membrii; a kind without text shows empty.
QStringList cells(const db::Recordset& rec, const QHash<qint64, QString>& tipuri);

// True when a request lists the person, as a member or as its titular or partner.
bool usedByRequest(db::Database& database, qint64 membruID);

// Deletes the person `rs` stands on, in one transaction, unless a request lists him by then:
// asked again under the write lock, as a request saved meanwhile on another workstation may
// have taken him in by his CNP. False, with nothing deleted and the transaction ended, when one
// does.
bool deletePerson(db::Database& database, db::Recordset& rs);

// The first stored person (lowest key) under the code, if any.
struct Person {
    qint64 membruID = 0;
    QString nume;
    QString prenume;
};
std::optional<Person> firstWithCnp(db::Database& database, const QString& cnp);

// Writes the person dialog's texts (one per field, in order) through `rs`, the list's working
// set, in one transaction: the row `rs` is positioned on when `editing`, else a new row with
// the next key. A field without a text keeps its column as stored.
using Texts = std::array<std::optional<QString>, 6>;
void writePerson(db::Database& database, db::Recordset& rs, bool editing, const Texts& texts);

}  // namespace persoane
