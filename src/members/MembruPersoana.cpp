#include "members/MembruPersoana.h"

#include "request/IncarcaCerere.h"

namespace {
// The column's NOCASE index finds the rows; the second test keeps only the exact code.
const QString kCnpExact = QStringLiteral("m.CNP = ? AND m.CNP = ? COLLATE BINARY");

QString textNumar(double v) { return QString::number(v, 'g', 15); }
}  // namespace

std::optional<MembruStocat> MembruDupaCnp(db::Database& database, const QString& cnp) {
    db::Recordset rs = database.query(
        QStringLiteral("SELECT ") + ColoanePersoana(QStringLiteral("m"), QStringLiteral("M")) + QStringLiteral(", ") +
            ColoanePersoana(QStringLiteral("p")) +
            QStringLiteral(" FROM Membrii m LEFT JOIN Membrii p ON p.MembruID = ") +
            PersoanaDupaCnpSql(QStringLiteral("?1")) +
            QStringLiteral(" WHERE m.CNP = ?1 AND m.CNP = ?1 COLLATE BINARY LIMIT 1"),
        {cnp});
    if (rs.eof()) return std::nullopt;
    return MembruStocat{PersoanaDinRand(rs, cnp, QStringLiteral("M")), PersoanaDinRand(rs, cnp)};
}

std::optional<MembruInCerere> MembruInCereriDupaCnp(db::Database& database, const QString& cnp) {
    db::Recordset rs = database.query(
        QStringLiteral("SELECT m.MembruID, m.Nume, m.Prenume, c.NrCerere FROM Membrii m "
                       "INNER JOIN CereriMembrii cm ON cm.MembruID = m.MembruID "
                       "INNER JOIN Cereri c ON c.CerereID = cm.CerereID WHERE ") + kCnpExact + QStringLiteral(" LIMIT 1"),
        {cnp, cnp});
    if (rs.eof()) return std::nullopt;
    MembruInCerere r;
    r.MembruID = int32_t(rs.integer(QStringLiteral("MembruID")));
    r.Nume = rs.text(QStringLiteral("Nume"));
    r.Prenume = rs.text(QStringLiteral("Prenume"));
    if (!rs.isNull(QStringLiteral("NrCerere"))) r.NrCerere = textNumar(rs.number(QStringLiteral("NrCerere")));
    return r;
}
