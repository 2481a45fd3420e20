/*
 * Reads the rows the form fillers print, each query with its ids bound as parameters, and formats
 * dates for printing. ReadMembruCerere and ReadPartener select the same person columns, so a
 * filler can read the titular row and the partner row alike.
 */
#include "printform/FillerData.h"

#include "core/Helpers.h"

namespace printform {

namespace {
// Person data comes from Membrii, and the data specific to this request from CereriMembrii.
const QString kPersonColumns = QStringLiteral(
    "Membrii.MembruID, Membrii.Nume, Membrii.Prenume, Membrii.CNP, Membrii.TipAct, Membrii.SerieBI, "
    "Membrii.NrBI, Membrii.Eliberat, Membrii.DataElib, CereriMembrii.CetatenieID, CereriMembrii.TaraCetatenie, "
    "CereriMembrii.StCivila, CereriMembrii.Studii, CereriMembrii.OcupatieID, CereriMembrii.VMG, "
    "CereriMembrii.Alocatie");
}

db::Recordset ReadCerere(db::Database& d, qint64 cerereId) {
    return d.query(
        "SELECT Cereri.CerereID, Cereri.MembruID1, Cereri.NrCerere, Cereri.DataCerere, Cereri.ReprLegal, "
        "Cereri.NrMembrii, Cereri.NrLucratori, Familii.NrDosar, Familii.Strada, Familii.Nr, Familii.Bloc, "
        "Familii.Sc, Familii.Ap, Familii.Localitate, Familii.Judet, Familii.Telefon "
        "FROM Familii INNER JOIN Cereri ON Familii.FamilieID = Cereri.FamilieID WHERE Cereri.CerereID = ?",
        {cerereId});
}

db::Recordset ReadMembruCerere(db::Database& d, qint64 membruId, qint64 cerereId) {
    return d.query("SELECT " + kPersonColumns +
                       " FROM Membrii INNER JOIN CereriMembrii ON Membrii.MembruID = CereriMembrii.MembruID "
                       "WHERE CereriMembrii.MembruID = ? AND CereriMembrii.CerereID = ?",
                   {membruId, cerereId});
}

// When several partners exist, rowid order with LIMIT 1 returns only the earliest added.
db::Recordset ReadPartener(db::Database& d, qint64 cerereId) {
    return d.query("SELECT " + kPersonColumns +
                       " FROM Membrii INNER JOIN CereriMembrii ON Membrii.MembruID = CereriMembrii.MembruID "
                       "WHERE CereriMembrii.RudenieID = 2 AND CereriMembrii.CerereID = ? "
                       "ORDER BY CereriMembrii.rowid LIMIT 1",
                   {cerereId});
}

// The first row by rowid; the query takes no parameters.
db::Recordset ReadPrimarie(db::Database& d) {
    return d.query("SELECT Localitate FROM DatePrimarie ORDER BY rowid LIMIT 1");
}

QString DateText(const QDate& d, const QString& separator) {
    // An invalid date returns empty before any field is read.
    if (!d.isValid()) return {};
    // The separator goes between day, month and year. The year is zero-padded to four digits, so
    // 987 gives "0987".
    return PadTwoDigits(int16_t(d.day())) + separator + PadTwoDigits(int16_t(d.month())) + separator +
           QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

}  // namespace printform
