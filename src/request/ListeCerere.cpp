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
