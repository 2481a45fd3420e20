/*
 * Reads what the main window's load needs and returns it as text-and-key pairs: the active school
 * year, the town hall's name, the school years, the request states and the streets. The
 * school-year and street lists each run one query and walk the set from first to last, so their
 * order is whatever the database returns. The states come instead from ListaDateGen for group 1.
 */
#include "mainwindow/IncarcareMain.h"

#include "refdata/Liste.h"

namespace incarcare {

namespace {

// Shared walk for the table-backed lists: each record becomes one Optiune, with the column named
// by `text` as its caption and the column named by `id` read as an integer key.
QList<Optiune> optiuni(db::Database& db, const QString& sql, const QString& text, const QString& id) {
    db::Recordset rs = db.query(sql);
    QList<Optiune> out;
    for (; !rs.eof(); rs.MoveNext()) out.append({rs.text(text), rs.integer(id)});
    return out;
}

}  // namespace

std::optional<Optiune> anScolarActiv(db::Database& db) {
    db::Recordset an = db.query(QStringLiteral("SELECT * FROM AniScolari WHERE Activ <> 0"));
    // With no active year this gives nullopt; with several active years, only the first record
    // read is used.
    if (an.eof()) return std::nullopt;
    const qint64 id = an.integer(QStringLiteral("AnScolarID"));
    return Optiune{an.text(QStringLiteral("AnScolar")), id};
}

QList<Optiune> aniScolari(db::Database& db) {
    return optiuni(db, QStringLiteral("SELECT * FROM AniScolari"), QStringLiteral("AnScolar"),
                   QStringLiteral("AnScolarID"));
}

std::optional<QString> denumirePrimarie(db::Database& db) {
    db::Recordset rs = db.query(QStringLiteral("SELECT Denumire FROM DatePrimarie"));
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("Denumire"));
}

QList<Optiune> stari(db::Database& db) {
    QList<Optiune> out;
    // ListaDateGen gives code first and text second, so each pair is swapped into Optiune's
    // text-then-key order.
    for (const auto& [cod, text] : ListaDateGen(db, 1)) out.append({text, cod});
    return out;
}

QList<Optiune> strazi(db::Database& db) {
    return optiuni(db, QStringLiteral("SELECT * FROM Strazi"), QStringLiteral("Denumire"), QStringLiteral("StradaID"));
}

}  // namespace incarcare
