// The social-inquiry document of a request and its inquiry row.
#include "core/Globals.h"
#include "core/ListText.h"
#include "documents/DocText.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "refdata/Liste.h"
#include "ui/Ui.h"

namespace {

QString mark(bool on) { return on ? QStringLiteral("X") : QString(); }

}  // namespace

bool FillAncheta(db::Database& d, int32_t cerereId, QString& body) {
    using namespace doctext;
    auto put = [&body](const QString& name, const QString& value) {
        rtf::Replace(body, QLatin1Char('#') + name + QLatin1Char('#'), value);
    };
    auto req = [](const db::Recordset& rs, const char* field) {
        const QVariant v = required(rs, QLatin1String(field));
        return v.typeId() == QMetaType::Double ? numberText(v.toDouble()) : rs.text(QLatin1String(field));
    };
    const db::Recordset p = primarie(d);
    if (p.eof()) {
        ui::MsgBox(QStringLiteral("Introduceti mai intai datele primariei!"));
        return false;
    }
    put(QStringLiteral("judet"), req(p, "Judet"));
    put(QStringLiteral("comuna"), p.text(QStringLiteral("CodFiscal")) + QLatin1Char(' ') + p.text(QStringLiteral("Localitate")));
    put(QStringLiteral("numeassocial"), req(p, "AsSocial"));

    const db::Recordset c = cerere(d, cerereId);
    put(QStringLiteral("nrc"), requiredNumber(c, QStringLiteral("NrCerere")));
    put(QStringLiteral("datacerere"), requiredDate(c, QStringLiteral("DataCerere")));
    // The family's income is the request's total: the database keeps no split of it.
    put(QStringLiteral("venit"), requiredNumber(c, QStringLiteral("VenitTotal")));

    const db::Recordset a = d.query(
        QStringLiteral("SELECT * FROM Anchete WHERE CerereID = ? ORDER BY rowid LIMIT 1"), {cerereId});
    const QDate data = required(a, QStringLiteral("DataAncheta")).toDate();
    put(QStringLiteral("dataa"), listtext::shortDate(data).left(5));
    put(QStringLiteral("ana"), QString::number(data.year()));
    put(QStringLiteral("cl"), req(a, "TipLocuinta"));
    put(QStringLiteral("cp"), req(a, "RegimJuridic"));
    put(QStringLiteral("nrcam"), req(a, "NrCamere"));
    put(QStringLiteral("sloc"), req(a, "SuprUtila"));
    put(QStringLiteral("bunuri"), req(a, "Bunuri"));
    put(QStringLiteral("igiena"), req(a, "Igiena"));
    const qint64 locuire = a.isNull(QStringLiteral("TipLocuire")) ? 0 : a.integer(QStringLiteral("TipLocuire"));
    for (int n = 1; n <= 5; ++n) put(QStringLiteral("tipincalz%1").arg(n), mark(locuire == n));
    put(QStringLiteral("tiploc1"), mark(locuire == 1));
    put(QStringLiteral("tiploc2"), mark(locuire == 2));
    for (int n = 1; n <= 3; ++n) {
        const QString teren = req(a, QStringLiteral("Teren%1").arg(n).toLatin1().constData());
        put(QStringLiteral("teren%1").arg(n), teren.isEmpty() ? QStringLiteral("\t") : teren);
        const QString supr = QStringLiteral("Supr%1").arg(n);
        put(QStringLiteral("supra%1").arg(n),
            a.isNull(supr) ? QStringLiteral(" ha")
            : a.number(supr) == 0 ? QString() : numberText(a.number(supr)) + QStringLiteral(" ha"));
    }
    for (const char* f : {"Cladiri", "Spatii", "AlteBunuri", "StareSanatate", "Nevoi", "Aspecte", "Propunere"})
        put(QString::fromLatin1(f).toLower(), req(a, f));
    const qint64 optiune = a.isNull(QStringLiteral("Optiune")) ? 0 : a.integer(QStringLiteral("Optiune"));
    put(QStringLiteral("optiune1"), mark(optiune == 1));
    put(QStringLiteral("optiune2"), mark(optiune == 2));
    put(QStringLiteral("neacordare"), req(a, "Neacordare"));

    put(QStringLiteral("numeprenume"), numePrenume(titular(d, c)));
    put(QStringLiteral("adresa"), adresa(familie(d, c), Bloc::Fara));

    // The members in the order of the request's member list; kinship and occupation are the
    // codes the member editor stores for the request, the income the member's own.
    db::Recordset m = d.query(
        QStringLiteral("SELECT m.Nume, m.Prenume, m.CNP, cm.RudenieID, cm.OcupatieID, cm.Venit "
                       "FROM CereriMembrii cm JOIN Membrii m ON m.MembruID = cm.MembruID "
                       "WHERE cm.CerereID = ? ORDER BY cm.RudenieID, cm.rowid"),
        {cerereId});
    int k = 1;
    for (; !m.eof(); m.MoveNext(), ++k) {
        const QString n = QString::number(k);
        const QVariant rudenie = required(m, QStringLiteral("RudenieID"));
        const QVariant ocupatie = required(m, QStringLiteral("OcupatieID"));
        put(QStringLiteral("n") + n, n);
        put(QStringLiteral("numeprenume") + n, numePrenume(m));
        put(QStringLiteral("cnp") + n, req(m, "CNP"));
        put(QStringLiteral("rudenie") + n, TextDateGen(d, 2, rudenie).value_or(QString()));
        put(QStringLiteral("cr") + n, numberText(m, QStringLiteral("RudenieID")));
        put(QStringLiteral("ocupatie") + n, TextDateGen(d, 3, ocupatie).value_or(QString()));
        put(QStringLiteral("co") + n, numberText(m, QStringLiteral("OcupatieID")));
        put(QStringLiteral("scod") + n, QString());
        put(QStringLiteral("venit") + n, amountText(m.currency(QStringLiteral("Venit"))));
    }
    for (; k <= 12; ++k) {
        const QString n = QString::number(k);
        for (const char* p : {"n", "numeprenume", "cnp", "rudenie", "cr", "ocupatie", "co", "scod", "venit"})
            put(QLatin1String(p) + n, QString());
    }
    return true;
}
