// The July 2014 generation of modification requests.
#include "maintenance/Conversions.h"

#include "core/Helpers.h"
#include "db/Db.h"
#include "maintenance/CuantumBarem.h"
#include "maintenance/RepairRun.h"
#include "platform/Error.h"
#include "refdata/Liste.h"
#include "ui/Ui.h"

#include <QHash>

namespace maintenance {
namespace {

// Each new request is dated 1 July 2014 in its DataStare and DataStart, and in its DataCerere
// unless the old date is kept. Each source request is closed on 30 June 2014.
const QDate k1Iulie2014(2014, 7, 1);
const QDate k30Iunie2014(2014, 6, 30);
// This reason is written on each generated request. Together with state 7 and the two 1 July
// dates, it lets a later run recognise those requests and skip them.
const QString kMotiv = QStringLiteral("Modificarea nivelului lunar al VMG");


// ISO text is the form these queries compare against date(readdate(...)).
QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// An open request: no DataStop (Null or the zero date).
QString deschisa() { return QStringLiteral("(DataStop IS NULL OR date(readdate(DataStop)) = '1899-12-30')"); }

// The columns copied as they are into the new request.
const char* const kCereriCopiate[] = {
    "FamilieID", "NrCerere", "MembruID1", "MembruID2", "VenitTotal", "VenitPeMembru", "NrMembrii", "Salar",
    "NrLucratori", "ReprLegal", "ModPlata", "NumeTitularCont", "Cont", "Banca", "Gospodarire", "GospodLoc",
    "RegimJuridLoc", "TipIncalzire", "TipLocuinta", "TipDobandire", "NrCamere", "Polita", "SocietatePolita",
    "NrPolita", "DataStartPolita", "DataStopPolita", "AcoperaRiscuri", "ActeBife", "Bife",
    // Without them the new requests would drop out of every report while the old ones are closed.
    "AnScolar", "NrDisp", "DataDisp"};
// CerereID is left out of this list because the insert sets it to the new key.
const char* const kMembriiCopiate[] = {
    "MembruID", "RudenieID", "CetatenieID", "TaraCetatenie", "ResedintaID", "LocResedinta", "TaraResedinta",
    "StCivila", "Studii", "DrAsSociala", "OcupatieID", "LucreazaAfara", "UScolara", "Clasa", "RealizeazaVenit",
    "Stare", "MotivStare", "DataStare", "Scutit", "Lucrator",
    // The child's kindergarten and school year: the reports select by them.
    "GradinitaID", "AnScolar"};

// Turns a column table into a comma-separated list, with prefix before each name. The same list
// serves as both the column list and the select list of an insert.
QString joined(const char* const* begin, const char* const* end, const QString& prefix = QString()) {
    QStringList out;
    for (auto p = begin; p != end; ++p) out << prefix + QString::fromLatin1(*p);
    return out.join(QStringLiteral(", "));
}

// A byte the computation needs; an empty or too large value stops the run.
uint8_t octet(const db::Recordset& c, const QString& column) {
    // Example: 2.5 rounds half to even to 2, and 3.5 rounds to 4. A Null, -1 or 300 throws.
    if (c.isNull(column))
        throw AppError(94, QStringLiteral("Cererea cu ID %1 nu are %2 completat.").arg(c.text(QStringLiteral("CerereID")), column),
                       QStringLiteral("GenerareCereri"));
    const double v = roundHalfEven(c.number(column));
    if (v < 0 || v > 255)
        throw AppError(6, QStringLiteral("Overflow: %1 = %2 la cererea cu ID %3.").arg(column, c.text(column), c.text(QStringLiteral("CerereID"))),
                       QStringLiteral("GenerareCereri"));
    return uint8_t(v);
}

// Creates one modified request from the open request under c, then closes the old one. Every
// statement runs inside the caller's transaction, so a throw from any of them stops the whole
// batch before the commit.
void copyRequest(db::Database& db, const db::Recordset& c, bool pastreazaData, Currency salarMinim, float numarOre) {
    const qint64 vechi = c.integer(QStringLiteral("CerereID"));
    Currency venitMinim, cuCrestere, faraCrestere;
    float ore = 0;
    // The amounts are computed for 1 July 2014 from the old request's household. A missing Barem
    // row or a bad byte throws here, before anything is inserted for this request.
    ComputeCuantumBarem(db, k1Iulie2014, octet(c, QStringLiteral("NrMembrii")), octet(c, QStringLiteral("Salar")),
                        octet(c, QStringLiteral("NrLucratori")), c.currency(QStringLiteral("VenitTotal")), salarMinim,
                        numarOre, venitMinim, cuCrestere, faraCrestere, ore);
    const qint64 nou = db.nextKey(QStringLiteral("Cereri"), QStringLiteral("CerereID"));
    const auto copiate = std::begin(kCereriCopiate), capat = std::end(kCereriCopiate);
    // The new row is copied from the old one by key. The listed columns come over as they are, and
    // DataCerere is kept only with pastreazaData. The row gets state 7 with kMotiv, Cuantum and
    // DePlata from the increased amount, Plata from the amount without the increase, and both hour
    // columns from the computed hours.
    db.exec(QStringLiteral("INSERT INTO Cereri (CerereID, DataCerere, Stare, MotivStare, DataStare, DataStart, "
                                  "VenitMinim, Cuantum, DePlata, Plata, NrOreTeoretic, NrOreLucrate, %1) "
                                  "SELECT ?, CASE WHEN ? THEN DataCerere ELSE ? END, 7, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1 "
                                  "FROM Cereri WHERE CerereID = ?")
                       .arg(joined(copiate, capat)),
                   {nou, pastreazaData ? 1 : 0, iso(k1Iulie2014), kMotiv, iso(k1Iulie2014), iso(k1Iulie2014),
                    QVariant::fromValue(venitMinim), QVariant::fromValue(cuCrestere), QVariant::fromValue(cuCrestere),
                    QVariant::fromValue(faraCrestere), double(ore), double(ore), vechi});
    const QString membri = joined(std::begin(kMembriiCopiate), std::end(kMembriiCopiate));
    // The old request's member rows are copied under the new key.
    db.exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, %1) SELECT ?, %1 FROM CereriMembrii WHERE CerereID = ?")
                       .arg(membri),
                   {nou, vechi});
    // The certificates of the request's members (AdevID stays empty, as in the copy it replaces).
    db.exec(QStringLiteral("INSERT INTO Adeverinte (CerereID, MembruID, TipAdeverinta, NrAdev, DataAdeverinta, "
                                  "DataExpAdev, DataDepunerii) SELECT ?, MembruID, TipAdeverinta, NrAdev, DataAdeverinta, "
                                  "DataExpAdev, DataDepunerii FROM Adeverinte WHERE CerereID = ? AND MembruID IN "
                                  "(SELECT MembruID FROM CereriMembrii WHERE CerereID = ?) ORDER BY rowid"),
                   {nou, vechi, vechi});
    // Incomes, housing rows and BifeText rows follow in the same way, each in its rowid order.
    db.exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) SELECT ?, CodVenit, Valoare "
                                  "FROM Venituri WHERE CerereID = ? ORDER BY rowid"),
                   {nou, vechi});
    db.exec(QStringLiteral("INSERT INTO Locuinte (CerereID, Cod) SELECT ?, Cod FROM Locuinte WHERE CerereID = ? ORDER BY rowid"),
                   {nou, vechi});
    db.exec(QStringLiteral("INSERT INTO BifeText (CerereID, NrBifa, Valoare) SELECT ?, NrBifa, Valoare "
                                  "FROM BifeText WHERE CerereID = ? ORDER BY rowid"),
                   {nou, vechi});
    // The old request is closed last, after its children are copied. The caller's source list is
    // already fixed, so this does not change what it walks.
    db.exec(QStringLiteral("UPDATE Cereri SET DataStop = ? WHERE CerereID = ?"), {iso(k30Iunie2014), vechi});
}

}  // namespace

// Shows the open requests by state twice, first all of them and then those with DataStare 1 July
// 2014, and asks whether to go on. It then checks the working month and its StatePlata row, and
// converts every source request in one transaction. Each early return happens before anything is
// written.
void GenerareCereri(db::Database& db, bool pastreazaData, int luna, int an) {
    // 1-3. The open requests by state, all of them and those dated 1 July 2014.
    QHash<qint64, qint64> toate, dinIulie;
    // COUNT gives all open requests per state and SUM gives those whose DataStare is 1 July 2014,
    // so one query fills both hashes.
    for (db::Recordset c = db.query(QStringLiteral("SELECT Stare, COUNT(*) AS Nr, SUM(CASE WHEN "
                                                          "date(readdate(DataStare)) = ? THEN 1 ELSE 0 END) AS Iulie "
                                                          "FROM Cereri WHERE ") +
                                               deschisa() + QStringLiteral(" GROUP BY Stare"),
                                           {iso(k1Iulie2014)});
         !c.eof(); c.MoveNext()) {
        toate.insert(c.integer(QStringLiteral("Stare")), c.integer(QStringLiteral("Nr")));
        dinIulie.insert(c.integer(QStringLiteral("Stare")), c.integer(QStringLiteral("Iulie")));
    }
    QString text1, text2;
    qint64 total1 = 0, bune = 0, total2 = 0;
    // The states as they were added, not in their list order.
    for (const auto& [stare, nume] : ListaDateGen(db, 1, OrdineLista::Tabel)) {
        // A state with no open request reads 0 from the hashes. Open requests in a state absent
        // from list 1 appear in no line and in no total.
        const qint64 a = toate.value(stare), b = dinIulie.value(stare);
        text1 += nume + QStringLiteral(": ") + n(a) + QChar('\n');
        text2 += nume + QStringLiteral(": ") + n(b) + QChar('\n');
        total1 += a;
        total2 += b;
        // Total bune counts states 2, 6, 7 and 8, while the conversion below also takes state 1.
        if (stare == 2 || stare == 6 || stare == 7 || stare == 8) bune += a;
    }
    ui::MsgBox(text1 + QChar('\n') + QString(26, QChar('-')) + QChar('\n') + QStringLiteral("Total: ") + n(total1) + QChar('\n') +
               QStringLiteral("Total bune: ") + n(bune));
    ui::MsgBox(QStringLiteral("Din 1 iulie 2014\n\n") + text2 + QChar('\n') + QString(19, QChar('-')) + QChar('\n') +
               QStringLiteral("Total: ") + n(total2));
    if (!Confirm(QStringLiteral("Merg mai departe?"))) return;

    // 5-6. The working month and its minimum wage.
    if (luna != 7 || an != 2014) {
        ui::MsgBox(QStringLiteral("Seteaza luna si an corect!"));
        return;
    }
    db::Recordset sp = db.query(QStringLiteral("SELECT SalarMinim, NumarOre FROM StatePlata WHERE Luna = ? AND An = ?"),
                                       {luna, an});
    Currency salarMinim;
    // Without a StatePlata row or a SalarMinim, 850 is used. Because 850 is not 900, the next
    // check then stops the run after both messages.
    if (sp.eof() || sp.isNull(QStringLiteral("SalarMinim"))) {
        ui::MsgBox(QStringLiteral("Salar minim nesetat. Sunati la Brindova: 0700-000000"));
        salarMinim = Currency::fromInt(850);
    } else {
        salarMinim = sp.currency(QStringLiteral("SalarMinim"));
    }
    if (salarMinim != Currency::fromInt(900)) {
        ui::MsgBox(QStringLiteral("Salar minim este setat incorect, la ") + salarMinim.toString());
        return;
    }
    // NumarOre feeds the hour computation of every request, so a missing value stops the run
    // before anything is written.
    if (sp.isNull(QStringLiteral("NumarOre")))
        throw AppError(94, QStringLiteral("Numarul de ore din iulie 2014 nu este completat (StatePlata)."),
                       QStringLiteral("GenerareCereri"));
    const float numarOre = float(sp.number(QStringLiteral("NumarOre")));

    // 7. The source requests, fixed now: the requests this run adds are not walked, and those
    // an earlier run generated are not closed again.
    db::Recordset surse = db.query(
        QStringLiteral("SELECT * FROM Cereri WHERE Stare IN (1, 2, 6, 7, 8) AND ") + deschisa() +
            QStringLiteral(" AND NOT COALESCE(Stare = 7 AND MotivStare = ? AND date(readdate(DataStart)) = ? "
                           "AND date(readdate(DataStare)) = ?, 0) ORDER BY CerereID"),
        {kMotiv, iso(k1Iulie2014), iso(k1Iulie2014)});
    // In the selection above, COALESCE turns a Null test, such as a Null MotivStare, into 0, so
    // such a request stays a source. Only rows that match state 7, kMotiv and both 1 July dates
    // are left out.
    const QString nrBune = QStringLiteral("Nr cereri bune (de schimbat): ") + n(surse.RecordCount());
    // With no source requests only the count is shown. The empty loop below then runs, and the
    // report says 0 were created.
    if (surse.RecordCount() == 0) {
        ui::MsgBox(nrBune);
    } else if (!Confirm(WithContinue(nrBune + QStringLiteral("\nSe vor crea ") + n(surse.RecordCount()) +
                                     QStringLiteral(" cereri noi (cu membrii, adeverintele, veniturile, locuintele si "
                                                    "bunurile lor) si se vor inchide la 30 iunie 2014 ") +
                                     n(surse.RecordCount()) + QStringLiteral(" cereri.")))) {
        return;
    }
    qint64 create = 0;
    {
        // A throw from any copy leaves the commit unreached, so no request of the batch is created
        // or closed.
        db::Transaction tx(db);
        for (; !surse.eof(); surse.MoveNext()) {
            copyRequest(db, surse, pastreazaData, salarMinim, numarOre);
            ++create;
        }
        tx.commit();
    }
    ui::MsgBox(QStringLiteral("Au fost create ") + n(create) + QStringLiteral(" cereri de modificare cu Data de 1 iulie 2014"));
}

}  // namespace maintenance
