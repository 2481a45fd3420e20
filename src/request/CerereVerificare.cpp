#include "request/CerereVerificare.h"

namespace {

DataStartVerificata dupa(const QDate& anterioara, const QDate& start) {
    return anterioara.isValid() && anterioara >= start ? DataStartVerificata::PreaDevreme : DataStartVerificata::Buna;
}

}  // namespace

DataStartVerificata VerificaStartCorectare(db::Database& database, const QDate& start, const QVariant& familieID) {
    db::Recordset rs = database.query(
        QStringLiteral("SELECT DataStart FROM Cereri WHERE FamilieID = ? "
                       "ORDER BY readdate(DataStart) DESC, CerereID DESC"),
        {familieID});
    if (rs.RecordCount() < 2) return DataStartVerificata::Buna;
    rs.MoveNext();
    return dupa(rs.date(QStringLiteral("DataStart")), start);
}

DataStartVerificata VerificaStartUrmare(db::Database& database, const QDate& start, int32_t cerereIDParinte,
                                        int familieIDParinte) {
    const db::Recordset rs =
        database.query(QStringLiteral("SELECT DataStart FROM Cereri WHERE CerereID = ? AND FamilieID = ?"),
                       {cerereIDParinte, familieIDParinte});
    if (rs.eof()) return DataStartVerificata::FaraParinte;
    return dupa(rs.date(QStringLiteral("DataStart")), start);
}
