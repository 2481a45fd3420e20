#include "refdata/AniScolari.h"

namespace {

// The active year's key lives in one byte.
constexpr qint64 kMaxSchoolYearKey = 255;

}  // namespace

qint64 SalveazaAnScolarActiv(db::Database& database, const QString& anScolar, double venit, double valoare) {
    db::Transaction tr(database);
    db::Recordset rs = database.openTable(QStringLiteral("AniScolari"), QStringLiteral("AnScolar = ?"), {anScolar});
    qint64 key = 0;
    if (rs.eof()) {
        key = database.nextKey(QStringLiteral("AniScolari"), QStringLiteral("AnScolarID"));
        if (key > kMaxSchoolYearKey) return 0;
        database.exec(QStringLiteral("UPDATE AniScolari SET Activ = 0"));
        rs.AddNew();
        rs.setValue(QStringLiteral("AnScolarID"), key);
    } else {
        key = rs.integer(QStringLiteral("AnScolarID"));
        if (key > kMaxSchoolYearKey) return 0;
        database.exec(QStringLiteral("UPDATE AniScolari SET Activ = 0"));
        // The row itself may have just been deactivated: edit it as it is now.
        rs.Requery();
        rs.Edit();
    }
    rs.setValue(QStringLiteral("AnScolar"), anScolar);
    rs.setValue(QStringLiteral("Venit"), venit);
    rs.setValue(QStringLiteral("ValoareTichet"), valoare);
    rs.setValue(QStringLiteral("Activ"), true);
    rs.Update();
    tr.commit();
    return key;
}

std::optional<AnScolarCitit> CitesteAnScolarActiv(db::Database& database) {
    const db::Recordset rs = database.query(QStringLiteral("SELECT * FROM AniScolari WHERE Activ <> 0"));
    if (rs.eof()) return std::nullopt;
    AnScolarCitit an;
    if (!rs.isNull(QStringLiteral("Venit"))) an.venit = rs.number(QStringLiteral("Venit"));
    if (!rs.isNull(QStringLiteral("ValoareTichet"))) an.valoare = rs.number(QStringLiteral("ValoareTichet"));
    an.anScolar = rs.text(QStringLiteral("AnScolar"));
    return an;
}
