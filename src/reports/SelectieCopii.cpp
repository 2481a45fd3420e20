#include "reports/SelectieCopii.h"

namespace reports {

LimiteData LimiteAnexa2(int luna, int an) {
    const QDate d1 = QDate(an, luna, 1).addMonths(1);
    return {d1, d1.addDays(-1)};
}

LimiteData LimiteLunare(int luna, int an) {
    const QDate d2(an, luna, 1);
    return {d2.addMonths(1), d2};
}

db::Recordset SelectieCopii(db::Database& d, const LimiteData& limite, uint8_t anScolar,
                            std::optional<int> gradinita, bool ultimaPeFamilie) {
    // V: the requests in force in the month. Dates are compared as the program reads them
    // (readdate: "yyyy-MM-dd[ HH:mm:ss]" text, Null for none), whatever shape they are stored in.
    QString sql = QStringLiteral(
        "WITH V AS (SELECT *, readdate(DataStart) AS Start FROM Cereri WHERE readdate(DataStare) < ? "
        "AND (DataStop IS NULL OR readdate(DataStop) >= ?) "
        "AND Stare IN (2, 6, 7, 8) AND AnScolar = ?) "
        "SELECT C.CerereID AS CerereID, C.NrCerere AS NrCerere, C.DataCerere AS DataCerere, "
        "C.NrDisp AS NrDisp, C.DataDisp AS DataDisp, C.MembruID1 AS MembruID1, C.FamilieID AS FamilieID, "
        "M.MembruID AS MembruID, M.Nume AS Nume, M.Prenume AS Prenume, M.CNP AS CNP, "
        "CM.GradinitaID AS GradinitaID, "
        "T.MembruID AS TitularGasit, T.Nume AS TitularNume, T.Prenume AS TitularPrenume, T.CNP AS TitularCNP, "
        "F.FamilieID AS FamilieGasita, F.Localitate AS FamLocalitate, F.Strada AS FamStrada, F.Nr AS FamNr, "
        "F.Sc AS FamSc, F.Ap AS FamAp, S.ScoalaID AS GradinitaGasita, S.Denumire AS Gradinita "
        "FROM (Membrii AS M INNER JOIN CereriMembrii AS CM ON M.MembruID = CM.MembruID) "
        "INNER JOIN V AS C ON CM.CerereID = C.CerereID "
        "LEFT JOIN Membrii AS T ON T.MembruID = C.MembruID1 "
        "LEFT JOIN Familii AS F ON F.FamilieID = C.FamilieID "
        "LEFT JOIN Scoli AS S ON S.ScoalaID = CM.GradinitaID "
        "WHERE CM.Stare = 2");
    QVariantList params{limite.D1, limite.D2, int(anScolar)};
    if (gradinita) {
        sql += QStringLiteral(" AND CM.GradinitaID = ?");
        params << *gradinita;
    }
    // A request replaced inside the month is still in force beside its successor: only the
    // family's latest (by DataStart, an empty one the oldest; then by key) counts, so no child
    // is listed twice.
    if (ultimaPeFamilie)
        sql += QStringLiteral(
            " AND NOT EXISTS (SELECT 1 FROM V AS N WHERE N.FamilieID = C.FamilieID AND N.CerereID <> C.CerereID"
            " AND ((N.Start IS NOT NULL AND (C.Start IS NULL OR N.Start > C.Start))"
            " OR (N.Start IS C.Start AND N.CerereID > C.CerereID)))");
    sql += QStringLiteral(" ORDER BY C.NrCerere, C.CerereID, CM.rowid");
    return d.query(sql, params);
}

}  // namespace reports
