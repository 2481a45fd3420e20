// The calculation sheet of a request.
#include "core/Globals.h"
#include "core/ListText.h"
#include "documents/DocText.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "platform/AppEnv.h"
#include "ui/Ui.h"

#include <cmath>

namespace {

void put(QString& body, const char* name, const QString& value) {
    rtf::Replace(body, QStringLiteral("##%1##").arg(QLatin1String(name)), value);
}

Currency money(const db::Recordset& rs, const char* field) {
    return doctext::required(rs, QLatin1String(field)).value<Currency>();
}

// The scale amount for the family's size at the request's state date.
double barem(db::Database& d, double nrMembrii, const QDate& dataStare) {
    const int nrPers = nrMembrii < 6 ? int(nrMembrii) : 6;
    const bool vechi = dataStare < QDate(2012, 1, 1);
    db::Recordset b = vechi
        ? d.query(QStringLiteral("SELECT Barem, BaremPerPers FROM Barem WHERE NrPers = ? ORDER BY rowid"), {nrPers})
        : d.query(QStringLiteral("SELECT Barem, BaremPerPers FROM Barem WHERE NrPers = ? "
                                 "AND readdate(DataInceput) <= ? AND (readdate(DataStop) >= ? OR DataStop IS NULL) "
                                 "ORDER BY rowid"),
                  {nrPers, dataStare, dataStare});
    const double baza = doctext::required(b, QStringLiteral("Barem")).toDouble();
    const double perPers = b.number(QStringLiteral("BaremPerPers"));
    return vechi ? baza + (nrMembrii - 5) * perPers : 500 * baza + (nrMembrii - 5) * 500 * perPers;
}

}  // namespace

bool FillFisaCalcul(db::Database& d, int32_t cerereId, QString& body, const QDate& dataFisa) {
    using namespace doctext;
    const db::Recordset c = cerere(d, cerereId);
    put(body, "n", requiredNumber(c, QStringLiteral("NrCerere")));
    put(body, "datac", requiredDate(c, QStringLiteral("DataCerere")));
    put(body, "nrmembrii", requiredNumber(c, QStringLiteral("NrMembrii")));

    db::Recordset v = d.query(
        QStringLiteral("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ? ORDER BY rowid"), {cerereId});
    Currency venit1, venit2, venit3;
    const bool areVenituri = !v.eof();
    for (; !v.eof(); v.MoveNext()) {
        const qint64 cod = v.integer(QStringLiteral("CodVenit"));
        const Currency valoare = money(v, "Valoare");
        if (cod >= 1 && cod <= 76) venit1 += valoare;
        else if (cod >= 77 && cod <= 79) venit3 += valoare;
        else if (cod == 80) venit2 += valoare;
    }
    const double venitTotal = required(c, QStringLiteral("VenitTotal")).toDouble();
    if (areVenituri && Currency::fromDouble(venitTotal) != venit1 + venit2 + venit3)
        ui::MsgBox(QStringLiteral("Venitul Total nu coincide cu Sumaveniturilor!"));
    put(body, "venit1", amountText(venit1));
    put(body, "venit2", amountText(venit2));
    put(body, "venit3", amountText(venit3));
    put(body, "venitt", numberText(venitTotal));

    const double nrMembrii = required(c, QStringLiteral("NrMembrii")).toDouble();
    const QDate dataStare = required(c, QStringLiteral("DataStare")).toDate();
    const double suma = barem(d, nrMembrii, dataStare);
    const int stare = int(c.integer(QStringLiteral("Stare")));
    put(body, "vmg", stare == 3 || stare == 4 || stare == 5 ? numberText(suma)
                                                             : amountText(money(c, "VenitMinim")));
    const Currency plata = money(c, "Plata");
    const Currency cuantum = money(c, "Cuantum");
    put(body, "dif", amountText(plata));
    put(body, "cuant", amountText(cuantum));
    put(body, "maj", amountText(cuantum - plata));

    db::Recordset sp = d.query(
        QStringLiteral("SELECT SalarMinim, NumarOre FROM StatePlata WHERE Luna = ? AND An = ? ORDER BY rowid"),
        {LunaSetata, AnSetat});
    if (sp.eof()) {
        ui::MsgBox(QStringLiteral("Nu exista date pentru luna curenta!. Sunati la Brindova: 0700-000000"));
        return false;
    }
    double salarMinim = 850, ore = 168;
    if (sp.isNull(QStringLiteral("SalarMinim")))
        ui::MsgBox(QStringLiteral("Salar minim nesetat. Sunati la Brindova: 0700-000000"));
    else
        salarMinim = sp.number(QStringLiteral("SalarMinim"));
    if (sp.isNull(QStringLiteral("NumarOre")))
        ui::MsgBox(QStringLiteral("Nr ore nesetat. Sunati la Brindova: 0700-000000"));
    else
        ore = sp.number(QStringLiteral("NumarOre"));

    QString oreText = QStringLiteral("0");
    if (c.number(QStringLiteral("NrLucratori")) > 0) {
        // A minimum wage of 0 would give no number of hours at all: say what is wrong.
        if (salarMinim == 0)
            throw AppError(11, QStringLiteral("Salariul minim al lunii curente este 0: orele nu pot fi calculate"),
                           QStringLiteral("FillFisaCalcul"));
        oreText = numberText(std::nearbyint(cuantum.toDouble() * ore / salarMinim));
    }
    put(body, "ore", oreText);

    const QDate data = dataFisa.isValid() && dataFisa > QDate(1899, 12, 30) ? dataFisa : appenv::today();
    put(body, "data", listtext::shortDate(data));

    const db::Recordset t = titular(d, c);
    put(body, "nume", requiredText(t, QStringLiteral("Nume")));
    put(body, "prenume", requiredText(t, QStringLiteral("Prenume")));
    put(body, "cnp", requiredText(t, QStringLiteral("CNP")));
    put(body, "nroreluna", numberText(ore));
    put(body, "salarminim", numberText(salarMinim));
    return true;
}
