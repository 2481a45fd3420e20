#include "refdata/DatePrimarie.h"

namespace {

db::Recordset openPrimarie(db::Database& database) {
    db::Recordset rs = database.openTable(QStringLiteral("DatePrimarie"));
    if (rs.RecordCount() > 0) rs.MoveLast();
    return rs;
}

}  // namespace

QList<std::pair<QString, qint64>> ListaJudete(db::Database& database) {
    QList<std::pair<QString, qint64>> judete;
    for (db::Recordset rs = database.query(QStringLiteral("SELECT * FROM Judete ORDER BY Denumire")); !rs.eof();
         rs.MoveNext())
        judete.append({rs.text(QStringLiteral("Denumire")), rs.integer(QStringLiteral("JudetID"))});
    return judete;
}

DatePrimarieCitite CitesteDatePrimarie(db::Database& database) {
    DatePrimarieCitite citite;
    const db::Recordset rs = openPrimarie(database);
    citite.randuri = rs.RecordCount();
    if (citite.randuri != 1) return citite;
    for (const char* column : kColoaneDatePrimarie) citite.valori << rs.text(QString::fromLatin1(column));
    citite.tipLocalitate = rs.integer(QStringLiteral("TipLocalitate"));
    citite.judet = rs.text(QStringLiteral("Judet"));
    return citite;
}

void SalveazaDatePrimarie(db::Database& database, const QStringList& valori, const QString& judet, qint64 judetID,
                          int tipLocalitate, const QString& localitate) {
    // Both rows or neither.
    db::Transaction tr(database);
    // Read again under the write lock: another workstation may have written the row since
    // the window read it, and a second row must never be added beside it.
    db::Recordset rs = openPrimarie(database);
    if (rs.RecordCount() == 0)
        rs.AddNew();
    else
        rs.Edit();
    for (int i = 0; i < 12; ++i) {
        rs.setValue(QString::fromLatin1(kColoaneDatePrimarie[i]), valori[i]);
        if (i == 2) rs.setValue(QStringLiteral("Judet"), judet);
    }
    rs.setValue(QStringLiteral("TipLocalitate"), tipLocalitate);
    rs.Update();

    db::Recordset loc = database.openTable(QStringLiteral("Localitati"), {}, {}, QStringLiteral("LocalitateID"));
    if (loc.RecordCount() == 0) {
        loc.AddNew();
        loc.setValue(QStringLiteral("LocalitateID"), 1);
    } else {
        loc.MoveFirst();
        loc.Edit();
    }
    loc.setValue(QStringLiteral("Denumire"), localitate);
    loc.setValue(QStringLiteral("JudetID"), judetID);
    loc.Update();
    tr.commit();
}

std::optional<LocalitatePrimarie> CitesteLocalitatePrimarie(db::Database& database) {
    const db::Recordset rs =
        database.query(QStringLiteral("SELECT Judet, Localitate FROM DatePrimarie ORDER BY rowid LIMIT 1"));
    if (rs.eof()) return std::nullopt;
    return LocalitatePrimarie{rs.text(QStringLiteral("Judet")), rs.text(QStringLiteral("Localitate"))};
}
