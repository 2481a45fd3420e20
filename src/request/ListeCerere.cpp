#include "request/ListeCerere.h"

QStringList CitesteListaActe(db::Database& database) {
    QStringList randuri;
    db::Recordset rs = database.query(QStringLiteral("SELECT * FROM ListaActe ORDER BY NrAct"));
    while (!rs.eof()) {
        randuri << rs.text(QStringLiteral("NrAct")) + QStringLiteral(". - ") + rs.text(QStringLiteral("Denumire"));
        rs.MoveNext();
    }
    return randuri;
}

QStringList CitesteDenumiriVenituri(db::Database& database, int maxim) {
    QStringList denumiri;
    db::Recordset rs = database.query(QStringLiteral("SELECT * FROM ListaVenituri ORDER BY CodVenit"));
    while (!rs.eof() && denumiri.size() < maxim) {
        denumiri << rs.text(QStringLiteral("Denumire"));
        rs.MoveNext();
    }
    return denumiri;
}

QVector<std::pair<uint8_t, QString>> CitesteListaLocuinta(db::Database& database, int tip) {
    QVector<std::pair<uint8_t, QString>> rows;
    db::Recordset rs =
        database.query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? ORDER BY Ordine"), {tip});
    for (; !rs.eof(); rs.MoveNext())
        rows.append({uint8_t(rs.integer(QStringLiteral("DataID"))), rs.text(QStringLiteral("Continut"))});
    return rows;
}
