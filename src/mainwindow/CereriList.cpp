#include "mainwindow/CereriList.h"

#include "core/Globals.h"
#include "core/ListText.h"
#include "refdata/Liste.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace cereri {

namespace {

constexpr int kTypeMismatch = 3464;

// The columns a row shows beyond the request's own, over the titular (alias m) and the family
// (alias f); ?1 is the street word. The titular's name and the address are put together here:
// the list's start-up fill reads thousands of rows, and one text per row costs less than five.
const QString kLookups = QStringLiteral(
    "CASE WHEN m.MembruID IS NOT NULL THEN COALESCE(m.Nume, '') || ' ' || COALESCE(m.Prenume, '') END "
    "AS zSolicitant, m.CNP AS zCNP, "
    "COALESCE(f.Localitate, '') "
    "|| CASE WHEN COALESCE(f.Strada, '') <> '' THEN ', ' || ?1 || ' ' || f.Strada ELSE '' END "
    "|| CASE WHEN COALESCE(f.Nr, '') <> '' THEN ', nr. ' || f.Nr ELSE '' END "
    "|| CASE WHEN COALESCE(f.Sc, '') <> '' THEN ', sc. ' || f.Sc ELSE '' END "
    "|| CASE WHEN COALESCE(f.Ap, '') <> '' THEN ', ap. ' || f.Ap ELSE '' END AS zAdresa, ");

// The lookups of one request read on their own, for a set that carries only Cereri columns.
db::Recordset lookupsOf(db::Database& db, const db::Recordset& rs) {
    return db.query(
        QStringLiteral("SELECT ") + kLookups +
            QStringLiteral("(SELECT COUNT(CerereID) FROM Cereri WHERE FamilieID = ?3) AS zNrCereri, ") +
            TextDateGenSql(1, QStringLiteral("?5")) +
            QStringLiteral(" AS zStare FROM (SELECT 1) LEFT JOIN Membrii m ON m.MembruID = ?2 "
                           "LEFT JOIN Familii f ON f.FamilieID = ?4"),
        {StrSat, rs.value(QStringLiteral("MembruID1")), rs.value(QStringLiteral("FamilieID")),
         rs.value(QStringLiteral("FamilieID")), rs.value(QStringLiteral("Stare"))});
}

// A number in plain text. Whole numbers, most of what the list shows, skip the general
// formatting, which is the slow part of the start-up fill.
QString numberText(const db::Recordset& rs, const QString& field, const QString& point) {
    const QVariant v = rs.value(field);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    }
    return listtext::number(rs.text(field), point);
}

// `rs` gives the request's own columns, `lookups` the titular, family, count and state.
Row rowOf(const db::Recordset& rs, const db::Recordset& lookups) {
    const QString point = QLocale().decimalPoint();
    Row r;
    auto& c = r.cells;
    c[colID] = rs.text(QStringLiteral("CerereID"));
    c[colNr] = numberText(rs, QStringLiteral("NrCerere"), point);
    c[colData] = listtext::longDate(rs.date(QStringLiteral("DataCerere")));
    if (!lookups.isNull(QStringLiteral("zSolicitant"))) {
        c[colSolicitant] = lookups.text(QStringLiteral("zSolicitant"));
        c[colCNP] = lookups.text(QStringLiteral("zCNP"));
    }
    c[colAdresa] = lookups.text(QStringLiteral("zAdresa"));
    c[colVenit] = numberText(rs, QStringLiteral("VenitPeMembru"), point);
    c[colMembrii] = numberText(rs, QStringLiteral("NrMembrii"), point);
    if (rs.number(QStringLiteral("NrLucratori")) > 0) c[colCopii] = numberText(rs, QStringLiteral("NrLucratori"), point);
    c[colNrCereri] = lookups.text(QStringLiteral("zNrCereri"));
    c[colStare] = lookups.text(QStringLiteral("zStare"));
    c[colCuantum] = numberText(rs, QStringLiteral("Cuantum"), point);
    r.colour = colourOfState(rs.value(QStringLiteral("Stare")));
    r.familieID = rs.value(QStringLiteral("FamilieID"));
    return r;
}

}  // namespace

const std::array<ColumnSpec, ColumnCount>& columns() {
    static const std::array<ColumnSpec, ColumnCount> cols = {{{"ID", 0, false},
                                                              {"Nr \ncerere", 700, true},
                                                              {"Data", 1800, false},
                                                              {"Solicitant", 2000, false},
                                                              {"CNP", 1700, false},
                                                              {"Adresa", 1700, false},
                                                              {"Venit mediu", 1000, true},
                                                              {"Nr membrii", 1000, true},
                                                              {"Nr copii", 1000, true},
                                                              {"Nr cereri", 1000, true},
                                                              {"Stare", 1000, false},
                                                              {"Cuantum", 1000, true}}};
    return cols;
}

bool rightAligned(int column) { return column >= 0 && column < ColumnCount && columns()[column].right; }

std::optional<double> requestNumber(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

Condition buildFilter(const Filter& filter) {
    Condition out;
    QStringList conds;
    const std::pair<const QString*, const char*> beginsWith[] = {
        {&filter.cnp, "m.CNP LIKE ?"}, {&filter.nume, "m.Nume LIKE ?"}, {&filter.prenume, "m.Prenume LIKE ?"}};
    for (const auto& [text, cond] : beginsWith) {
        if (text->isEmpty()) continue;
        conds << QLatin1String(cond);
        out.params << *text + QChar('*');
    }
    if (!filter.nrCerere.isEmpty()) {
        const std::optional<double> nr = requestNumber(filter.nrCerere);
        if (!nr) throw db::DbError(kTypeMismatch, QStringLiteral("Data type mismatch in criteria expression."));
        conds << QStringLiteral("c.NrCerere = ?");
        out.params << *nr;
    }
    if (filter.anScolar) {
        conds << QStringLiteral("c.AnScolar = ?");
        out.params << *filter.anScolar;
    }
    if (!filter.stari.isEmpty()) {
        QStringList marks;
        for (const QVariant& s : filter.stari) {
            marks << QStringLiteral("?");
            out.params << s;
        }
        conds << QStringLiteral("c.Stare IN (") + marks.join(QChar(',')) + QChar(')');
    }
    out.where = conds.join(QStringLiteral(" AND "));
    return out;
}

db::Recordset query(db::Database& db, const Condition& condition, bool titularRequired, const QString& orderBy) {
    QString sql = QStringLiteral(
        "SELECT c.CerereID, c.NrCerere, c.DataCerere, c.Stare, c.VenitPeMembru, c.NrMembrii, c.NrLucratori, "
        "c.Cuantum, c.FamilieID, ") + kLookups + QStringLiteral(
        "(SELECT COUNT(x.CerereID) FROM Cereri x WHERE x.FamilieID = c.FamilieID) AS zNrCereri, ") +
        TextDateGenSql(1, QStringLiteral("c.Stare")) + QStringLiteral(" AS zStare FROM Cereri c ");
    sql += titularRequired ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT JOIN");
    sql += QStringLiteral(" Membrii m ON m.MembruID = c.MembruID1 LEFT JOIN Familii f ON f.FamilieID = c.FamilieID "
                          "WHERE c.DataStop IS NULL");
    if (!condition.where.isEmpty()) sql += QStringLiteral(" AND ") + condition.where;
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    return db.query(sql, QVariantList{StrSat} + condition.params);
}

qint64 numarCereri(db::Database& db) {
    return db.scalar(QStringLiteral("SELECT COUNT(CerereID) AS NrTot FROM Cereri")).toLongLong();
}

bool exista(db::Database& db, const QVariant& cerereID) {
    const QString sql = QStringLiteral("SELECT COUNT(CerereID) FROM Cereri WHERE CerereID = ?");
    return db.scalar(sql, {cerereID}).toLongLong() != 0;
}

QList<FamilieFaraCerere> familiiFaraCerere(db::Database& db) {
    db::Recordset fara = db.query(QStringLiteral(
        "SELECT f.FamilieID, f.NrDosar FROM Familii f WHERE NOT EXISTS "
        "(SELECT 1 FROM Cereri c WHERE c.DataStop IS NULL AND c.FamilieID = f.FamilieID) ORDER BY f.rowid"));
    QList<FamilieFaraCerere> out;
    for (; !fara.eof(); fara.MoveNext())
        out.append({fara.text(QStringLiteral("FamilieID")), fara.text(QStringLiteral("NrDosar"))});
    return out;
}

Colour colourOfState(const QVariant& stare) {
    if (!stare.isValid()) return Colour::Keep;
    switch (stare.toLongLong()) {
    case 2:
    case 6: return Colour::Black;
    case 3:
    case 4:
    case 5: return Colour::Red;
    default: return Colour::Keep;
    }
}

Row rowOf(db::Database& db, const db::Recordset& rs) {
    if (rs.hasField(QStringLiteral("zNrCereri"))) return rowOf(rs, rs);
    return rowOf(rs, lookupsOf(db, rs));
}

bool ListRows::covers(const db::Recordset& rs) {
    static const char* const fields[] = {"CerereID", "NrCerere", "DataCerere", "Stare", "VenitPeMembru", "NrMembrii",
                                         "NrLucratori", "Cuantum", "FamilieID", "zSolicitant", "zCNP", "zAdresa",
                                         "zNrCereri", "zStare"};
    for (const char* f : fields)
        if (!rs.hasField(QLatin1String(f))) return false;
    return true;
}

ListRows::ListRows(const db::Recordset& rs) : rs_(rs) {}

Row ListRows::row(int index) const {
    rs_.setAbsolutePosition(index);
    return rowOf(rs_, rs_);
}

QString resultText(int count) {
    if (count == 0) return QStringLiteral(" Nu exista nici o cerere");
    if (count == 1) return QStringLiteral(" o cerere\n");
    return QString::number(count) + QStringLiteral(" cereri\n");
}

}  // namespace cereri
