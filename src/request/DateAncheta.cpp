#include "request/DateAncheta.h"

#include "db/Db.h"
#include "request/IncarcaCerere.h"

namespace {

std::optional<double> numar(const db::Recordset& rs, const QString& column) {
    if (rs.isNull(column)) return std::nullopt;
    return rs.number(column);
}

QVariant cod(uint8_t value) { return value == 0 ? QVariant() : QVariant(int(value)); }

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QString n(const char* prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i + 1); }

}  // namespace

std::optional<AnchetaRecord> CitesteAncheta(db::Database& database, int32_t cerereID) {
    db::Recordset rs = database.query(QStringLiteral("SELECT * FROM Anchete WHERE CerereID = ? ORDER BY AnchetaID"),
                                      {cerereID});
    if (rs.eof()) return std::nullopt;
    AnchetaRecord a;
    a.Intocmitor = rs.text(QStringLiteral("Intocmitor"));
    a.DataAncheta = DataDinColoana(rs, QStringLiteral("DataAncheta"), QStringLiteral("Anchete.DataAncheta"));
    a.TipLocuinta = OctetDinColoana(rs, QStringLiteral("TipLocuinta"));
    a.RegimJuridic = OctetDinColoana(rs, QStringLiteral("RegimJuridic"));
    a.Incalzire = OctetDinColoana(rs, QStringLiteral("Incalzire"));
    a.TipLocuire = OctetDinColoana(rs, QStringLiteral("TipLocuire"));
    a.TipDetinere = OctetDinColoana(rs, QStringLiteral("TipDetinere"));
    a.Optiune = OctetDinColoana(rs, QStringLiteral("Optiune"));
    a.NrCamere = numar(rs, QStringLiteral("NrCamere"));
    a.SuprUtila = numar(rs, QStringLiteral("SuprUtila"));
    for (int i = 0; i < 3; ++i) {
        a.Supr[size_t(i)] = numar(rs, n("Supr", i));
        a.Teren[size_t(i)] = rs.text(n("Teren", i));
    }
    a.Bunuri = rs.text(QStringLiteral("Bunuri"));
    a.Igiena = rs.text(QStringLiteral("Igiena"));
    a.Cladiri = rs.text(QStringLiteral("Cladiri"));
    a.Spatii = rs.text(QStringLiteral("Spatii"));
    a.AlteBunuri = rs.text(QStringLiteral("AlteBunuri"));
    a.StareSanatate = rs.text(QStringLiteral("StareSanatate"));
    a.Nevoi = rs.text(QStringLiteral("Nevoi"));
    a.Aspecte = rs.text(QStringLiteral("Aspecte"));
    a.Propunere = rs.text(QStringLiteral("Propunere"));
    a.Neacordare = rs.text(QStringLiteral("Neacordare"));
    return a;
}

void ScrieAncheta(db::Database& database, int32_t cerereID, const AnchetaRecord& a) {
    // The key is taken and the row written under one lock, so two workstations cannot take
    // the same key.
    db::Transaction tr(database);
    db::Recordset rs = database.openTable(QStringLiteral("Anchete"), QStringLiteral("CerereID = ?"), {cerereID},
                                          QStringLiteral("AnchetaID"));
    if (rs.eof()) {
        const qint64 key = database.nextKey(QStringLiteral("Anchete"), QStringLiteral("AnchetaID"));
        rs.AddNew();
        rs.setValue(QStringLiteral("AnchetaID"), key);
    } else {
        rs.Edit();
    }
    rs.setValue(QStringLiteral("CerereID"), cerereID);
    rs.setValue(QStringLiteral("Intocmitor"), a.Intocmitor);
    rs.setValue(QStringLiteral("DataAncheta"), data(a.DataAncheta));
    rs.setValue(QStringLiteral("TipLocuinta"), cod(a.TipLocuinta));
    rs.setValue(QStringLiteral("RegimJuridic"), cod(a.RegimJuridic));
    rs.setValue(QStringLiteral("NrCamere"), a.NrCamere.value_or(0));
    rs.setValue(QStringLiteral("SuprUtila"), a.SuprUtila.value_or(0));
    rs.setValue(QStringLiteral("Bunuri"), a.Bunuri);
    rs.setValue(QStringLiteral("Igiena"), a.Igiena);
    rs.setValue(QStringLiteral("Incalzire"), cod(a.Incalzire));
    rs.setValue(QStringLiteral("TipLocuire"), cod(a.TipLocuire));
    rs.setValue(QStringLiteral("TipDetinere"), cod(a.TipDetinere));
    rs.setValue(QStringLiteral("Cladiri"), a.Cladiri);
    rs.setValue(QStringLiteral("Spatii"), a.Spatii);
    rs.setValue(QStringLiteral("AlteBunuri"), a.AlteBunuri);
    for (int i = 0; i < 3; ++i) {
        rs.setValue(n("Teren", i), a.Teren[size_t(i)]);
        rs.setValue(n("Supr", i), a.Supr[size_t(i)].value_or(0));
    }
    rs.setValue(QStringLiteral("StareSanatate"), a.StareSanatate);
    rs.setValue(QStringLiteral("Nevoi"), a.Nevoi);
    rs.setValue(QStringLiteral("Aspecte"), a.Aspecte);
    rs.setValue(QStringLiteral("Propunere"), a.Propunere);
    rs.setValue(QStringLiteral("Optiune"), cod(a.Optiune));
    rs.setValue(QStringLiteral("Neacordare"), a.Neacordare);
    rs.Update();
    tr.commit();
}
