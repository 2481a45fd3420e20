#include "refdata/Liste.h"

namespace {

// The one rule for a code's text: of several rows with the code, the first in the list's order.
QString textSql(const QString& tipSql, const QString& codSql) {
    return QStringLiteral("SELECT Continut FROM DateGen WHERE Tip = %1 AND DataID = %2 ORDER BY Ordine, rowid LIMIT 1")
        .arg(tipSql, codSql);
}

// The rows of a query of key then text.
RanduriLista citeste(db::Database& database, const QString& sql, const QVariantList& params = {}) {
    db::Recordset rs = database.query(sql, params);
    RanduriLista out;
    for (; !rs.eof(); rs.MoveNext()) out.append({int(rs.integer(rs.fieldName(0))), rs.text(rs.fieldName(1))});
    return out;
}

}  // namespace

RanduriLista ListaMotive(db::Database& database) {
    return citeste(database, QStringLiteral("SELECT MotivID, Denumire FROM Motive ORDER BY rowid"));
}

RanduriLista ListaScoli(db::Database& database) {
    return citeste(database, QStringLiteral("SELECT ScoalaID, Denumire FROM Scoli ORDER BY rowid"));
}

RanduriLista ListaPolitii(db::Database& database) {
    return citeste(database, QStringLiteral("SELECT PolitiaID, Denumire FROM Politii ORDER BY rowid"));
}

RanduriLista ListaAniScolari(db::Database& database) {
    return citeste(database, QStringLiteral("SELECT AnScolarID, AnScolar FROM AniScolari ORDER BY rowid"));
}

RanduriLista ListaStrazi(db::Database& database) {
    return citeste(database, QStringLiteral("SELECT StradaID, Denumire FROM Strazi ORDER BY rowid"));
}

RanduriLista ListaDateGen(db::Database& database, int tip, OrdineLista ordine) {
    db::Recordset rs = database.query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? ORDER BY ") +
                                          (ordine == OrdineLista::Ordine ? QStringLiteral("Ordine, rowid")
                                                                         : QStringLiteral("rowid")),
                                      {tip});
    RanduriLista out;
    for (; !rs.eof(); rs.MoveNext()) {
        const qint64 cod = rs.integer(QStringLiteral("DataID"));
        if (cod < 0 || cod > 255) throw db::engineError(db::ErrOverflow);
        out.append({int(cod), rs.text(QStringLiteral("Continut"))});
    }
    return out;
}

std::optional<QString> TextDateGen(db::Database& database, int tip, const QVariant& cod) {
    if (!cod.isValid() || cod.isNull()) return std::nullopt;
    db::Recordset rs = database.query(textSql(QStringLiteral("?"), QStringLiteral("?")), {tip, cod});
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("Continut"));
}

QString TextDateGenSql(int tip, const QString& codSql) {
    return QChar('(') + textSql(QString::number(tip), codSql) + QChar(')');
}
