#include "members/CautareCNP.h"

#include "core/Globals.h"
#include "db/Db.h"
#include "refdata/Liste.h"

#include <QLocale>

namespace cautarecnp {

namespace {

// A number as the regional settings write it, without grouping; "" for Null.
QString numberText(const db::Recordset& rs, const QString& field, const QString& point) {
    QString text = rs.text(field);
    if (point != QLatin1String(".")) text.replace(QChar('.'), point);
    return text;
}

// "5 Aprilie 2016"; "" for no date.
QString longDate(const QDate& d) {
    if (!d.isValid()) return {};
    return QString::number(d.day()) + QChar(' ') + NumeLuni.value(d.month() - 1) + QChar(' ') +
           QString::number(d.year());
}

// The request of a person: of his or her first request-member row, else the first request
// that has him or her as titular. Null when there is none.
QVariant requestOf(db::Database& database, const QVariant& membruID) {
    const QVariant asMember = database.scalar(
        QStringLiteral("SELECT CerereID FROM CereriMembrii WHERE MembruID = ? ORDER BY rowid LIMIT 1"), {membruID});
    if (asMember.isValid()) return asMember;
    return database.scalar(QStringLiteral("SELECT CerereID FROM Cereri WHERE MembruID1 = ? ORDER BY rowid LIMIT 1"),
                            {membruID});
}

// Reading a column of a request or family that is not there fails as a missing current record.
Row rowOf(db::Database& database, const db::Recordset& person, const QVariant& cerereID, const QString& point) {
    const db::Recordset cerere = database.query(
        QStringLiteral("SELECT CerereID, FamilieID, NrCerere, DataCerere, NrMembrii, Stare, Cuantum "
                       "FROM Cereri WHERE CerereID = ?"),
        {cerereID});
    const db::Recordset familie = database.query(QStringLiteral("SELECT NrDosar FROM Familii WHERE FamilieID = ?"),
                                                  {cerere.value(QStringLiteral("FamilieID"))});
    // A state the state list lacks shows no text rather than stopping the search.
    const QString stare = TextDateGen(database, 1, cerere.value(QStringLiteral("Stare"))).value_or(QString());
    Row r;
    r[colID] = cerere.text(QStringLiteral("CerereID"));
    r[colNrDosar] = numberText(familie, QStringLiteral("NrDosar"), point);
    r[colNrCerere] = numberText(cerere, QStringLiteral("NrCerere"), point);
    r[colData] = longDate(cerere.date(QStringLiteral("DataCerere")));
    r[colSolicitant] = person.text(QStringLiteral("Nume")) + QChar(' ') + person.text(QStringLiteral("Prenume"));
    r[colCNP] = person.text(QStringLiteral("CNP"));
    r[colNrMembrii] = numberText(cerere, QStringLiteral("NrMembrii"), point);
    r[colStare] = stare;
    r[colCuantum] = numberText(cerere, QStringLiteral("Cuantum"), point);
    return r;
}

}  // namespace

const std::array<ColumnSpec, ColumnCount>& columns() {
    static const std::array<ColumnSpec, ColumnCount> c{{{"ID", 0},
                                                        {"Nr dosar", 700},
                                                        {"Nr cerere", 700},
                                                        {"Data", 1800},
                                                        {"Solicitant", 2000},
                                                        {"CNP", 1700},
                                                        {"Nr. membrii", 1000},
                                                        {"Stare", 1000},
                                                        {"Cuantum", 1000}}};
    return c;
}

Result search(db::Database& database, const QString& typed) {
    Result result;
    const QString cnp = typed.trimmed();
    // No person is looked for under an empty code, even one stored without a code.
    db::Recordset persons;
    if (!cnp.isEmpty())
        persons = database.query(
            QStringLiteral("SELECT MembruID, Nume, Prenume, CNP FROM Membrii WHERE CNP = ? ORDER BY MembruID"), {cnp});
    if (persons.RecordCount() == 0) {
        result.message = QStringLiteral("Nu exista nici o persoana cu acest CNP.");
        return result;
    }
    const QString point = QLocale().decimalPoint();
    try {
        for (persons.MoveFirst(); !persons.eof(); persons.MoveNext()) {
            const QVariant cerereID = requestOf(database, persons.value(QStringLiteral("MembruID")));
            if (!cerereID.isValid()) {
                result.message = persons.text(QStringLiteral("Nume")) + QChar(' ') +
                                 persons.text(QStringLiteral("Prenume")) +
                                 QStringLiteral(" nu are nicio cerere!\n Intrati cu 'Dosar Nou'!");
                break;
            }
            result.rows << rowOf(database, persons, cerereID, point);
        }
    } catch (...) {
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace cautarecnp
