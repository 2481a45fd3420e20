/*
 * Runs the bulk repairs, all in the same pattern: walk the rows a repair would change, queue each
 * change in a RowChanges pass, then hand the passes to write. write asks once with the totals and
 * applies them in one transaction. Reports follow only when write returns true, so a No ends a
 * repair silently, while a repair with nothing to change still reports its zero counts. Values are
 * compared through sameValue, so rows that already hold the target value are not queued.
 */
#include "maintenance/DataRepairs.h"

#include "db/Db.h"
#include "core/SchemaUpgrade.h"
#include "maintenance/RepairRun.h"
#include "maintenance/RowChanges.h"
#include "members/CnpData.h"
#include "platform/AppEnv.h"
#include "refdata/Liste.h"
#include "ui/Ui.h"

#include <QHash>
#include <QMap>
#include <utility>
#include <vector>

namespace maintenance {
namespace {

using Pass = RowChanges;

// Asks `question` when something is to change, then writes every pass in one transaction.
// False when the operator said No (nothing written).
bool write(db::Database& db, std::initializer_list<Pass*> passes, const QString& question) {
    // The counts are summed over every pass, so one question covers both tables of
    // EliminareActeOrfane. With a total of zero nothing is asked, and true is returned so the
    // caller still reports.
    qint64 total = 0;
    for (const Pass* p : passes) total += p->count();
    if (total == 0) return true;
    if (!Confirm(WithContinue(question))) return false;
    db::Transaction tx(db);
    // Every pass is applied before the commit, so an exception from apply never reaches the
    // commit.
    for (Pass* p : passes) p->apply();
    tx.commit();
    return true;
}

// Two Null values match, and a Null never matches a set value. Otherwise QVariant equality
// decides.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid()) return false;
    return !a.isValid() || a == b;
}

const QString kCopiereSucces = QStringLiteral("Copiere efectuata cu succes!");

}  // namespace

void EliminareActeOrfane(db::Database& db) {
    // %1 becomes the outer table's name, so the subquery tests each row's own CerereID. Rows with
    // a Null CerereID are never selected.
    const QString orphan = QStringLiteral("CerereID IS NOT NULL AND NOT EXISTS "
                                          "(SELECT 1 FROM Cereri WHERE Cereri.CerereID = %1.CerereID)");
    Pass adev{db.openTable(QStringLiteral("Adeverinte"), orphan.arg(QStringLiteral("Adeverinte"))), {}, {}};
    // Each selected row is only queued here; the deletes happen inside write.
    for (; !adev.rows.eof(); adev.rows.MoveNext()) adev.remove();
    Pass loc{db.openTable(QStringLiteral("Locuinte"), orphan.arg(QStringLiteral("Locuinte"))), {}, {}};
    for (; !loc.rows.eof(); loc.rows.MoveNext()) loc.remove();
    if (!write(db, {&adev, &loc}, QStringLiteral("Se vor sterge ") + n(adev.count()) + QStringLiteral(" adeverinte si ") +
                                  n(loc.count()) + QStringLiteral(" locuinte ale caror cereri nu mai exista.")))
        return;
    ui::MsgBox(n(adev.count()) + QStringLiteral(" adeverinte sterse"));
    ui::MsgBox(n(loc.count()) + QStringLiteral(" locuinte sterse"));
}

void RenumberRudenie(db::Database& db) {
    // The marker's text is the time of the earlier run. A missing or empty marker means the
    // renumbering has not been done.
    const QString done = TextDateGen(db, RenumerotareRudenieTip, RenumerotareRudenieDataID).value_or(QString());
    if (!done.isEmpty()) {
        ui::MsgBox(QStringLiteral("Rudenia a fost deja renumerotata in aceasta baza de date (") + done +
                       QStringLiteral("). A doua renumerotare ar muta din nou codurile, asa ca nu se mai face."),
                   ui::OKOnly, ui::Exclamation);
        return;
    }
    // Every pass is selected before any row moves, so no row moves more than one step.
    const struct {
        int from;
        const char* message;
    } steps[] = {
        {3, "A fost modificat rudenie de la 3(concubin) la 2(sot/sotie) la "},
        {4, "A fost modificat rudenie de la 4(elev-prg vechi) la 3(elev-prg nou) la "},
        {5, "A fost modificat rudenie de la 5(alte pers-prg vechi) la 4(alte pers-prg nou) la "},
        {6, "A fost modificat rudenie de la 6(parinte-prg vechi) la 5(parinte-prg nou) la "},
    };
    Pass passes[4];
    QString question = QStringLiteral("Renumerotarea rudeniei (lista veche -> lista noua) se face o singura data "
                                      "in aceasta baza de date. Se vor modifica:");
    // Example: a member holding 4 is caught only by the 4 pass and ends at 3. The 3 pass was
    // filled from rows that held 3 before anything moved, so it does not pick that member up
    // again.
    for (int i = 0; i < 4; ++i) {
        passes[i].rows = db.openTable(QStringLiteral("CereriMembrii"), QStringLiteral("RudenieID = ?"), {steps[i].from});
        passes[i].column = QStringLiteral("RudenieID");
        for (; !passes[i].rows.eof(); passes[i].rows.MoveNext()) passes[i].add(steps[i].from - 1);
        question += QStringLiteral("\n%1 -> %2: %3 membri").arg(steps[i].from).arg(steps[i].from - 1).arg(passes[i].count());
    }
    // Asked even when no row holds an old code: the answer is what marks the database.
    if (!Confirm(WithContinue(question))) return;
    {
        db::Transaction tx(db);
        for (Pass& p : passes) p.apply();
        // The marker is written only while it is still empty, so two machines running at once
        // cannot both mark it.
        const int marked = db.exec(
            QStringLiteral("UPDATE DateGen SET Continut = ? WHERE Tip = ? AND DataID = ? AND (Continut IS NULL OR Continut = '')"),
            {appenv::now().toString(QStringLiteral("dd.MM.yyyy HH:mm")), RenumerotareRudenieTip, RenumerotareRudenieDataID});
        // Anything but exactly one marked row throws before the commit, and the kinship changes go
        // uncommitted with it.
        if (marked != 1)
            throw AppError(db::ErrGeneric,
                           QStringLiteral("Renumerotarea nu poate fi inregistrata in DateGen (randul ei lipseste sau "
                                          "a fost facuta intre timp de pe alt calculator)."),
                           QStringLiteral("RenumberRudenie"));
        tx.commit();
    }
    for (int i = 0; i < 4; ++i) ui::MsgBox(QString::fromLatin1(steps[i].message) + n(passes[i].count()) + QStringLiteral(" cereri"));
}

void SetDataStareFromDataCerere(db::Database& db, bool suprascrie, int luna, int an) {
    QString where = QStringLiteral("Stare = 2 AND CAST(strftime('%m', readdate(DataCerere)) AS INTEGER) = ? "
                                   "AND CAST(strftime('%Y', readdate(DataCerere)) AS INTEGER) = ?");
    QVariantList params{luna, an};
    // Without suprascrie, a DataStare that already holds a real date is kept; only a Null or the
    // zero date is filled.
    if (!suprascrie) {
        where += QStringLiteral(" AND (DataStare IS NULL OR date(readdate(DataStare)) = ?)");
        params << db::Database::toStorage(db::zeroDate());
    }
    Pass p{db.openTable(QStringLiteral("Cereri"), where, params), QStringLiteral("DataStare"), {}};
    // The stored DataCerere value is copied into DataStare as it is.
    for (; !p.rows.eof(); p.rows.MoveNext()) p.add(p.rows.value(QStringLiteral("DataCerere")));
    if (!write(db, {&p}, QStringLiteral("Se va modifica Data Stare la ") + n(p.count()) + QStringLiteral(" cereri."))) return;
    ui::MsgBox(QStringLiteral("A fost modificata Data Stare la ") + n(p.count()) + QStringLiteral(" cereri"));
}

void DataStartDinDataStare(db::Database& db) {
    Pass p{db.openTable(QStringLiteral("Cereri")), QStringLiteral("DataStart"), {}};
    for (; !p.rows.eof(); p.rows.MoveNext()) {
        if (!EmptyDate(p.rows, QStringLiteral("DataStart"))) continue;
        const QVariant stare = p.rows.value(QStringLiteral("DataStare"));
        // Nothing is queued when DataStare already equals DataStart, for example when both are
        // Null, so such rows are not counted.
        if (!sameValue(stare, p.rows.value(QStringLiteral("DataStart")))) p.add(stare);
    }
    if (!write(db, {&p}, QStringLiteral("Se va copia DataStare in DataStart la ") + n(p.count()) + QStringLiteral(" cereri.")))
        return;
    ui::MsgBox(kCopiereSucces);
}

void NrDosarDinNrCerere(db::Database& db) {
    Pass p{db.openTable(QStringLiteral("Familii")), QStringLiteral("NrDosar"), {}};
    QHash<qint64, int> family;  // FamilieID -> row
    // Each family's row position is kept so that its row can be revisited after the requests are
    // read.
    for (; !p.rows.eof(); p.rows.MoveNext()) family.insert(p.rows.integer(QStringLiteral("FamilieID")), p.rows.AbsolutePosition());
    // The request read last decides: key order.
    QMap<int, QVariant> newNr;  // family row -> NrDosar
    qint64 notFound = 0;
    // In CerereID order each later request overwrites the earlier one. Example: requests 5 and 9
    // of one family leave the NrCerere of 9.
    for (db::Recordset c = db.query(QStringLiteral("SELECT CerereID, FamilieID, NrCerere FROM Cereri ORDER BY CerereID"));
         !c.eof(); c.MoveNext()) {
        // A request without a family is skipped silently. One whose family row is missing gets its
        // own message and is counted.
        if (c.isNull(QStringLiteral("FamilieID"))) continue;
        const auto it = family.constFind(c.integer(QStringLiteral("FamilieID")));
        if (it == family.constEnd()) {
            ++notFound;
            ui::MsgBox(QStringLiteral("Err. Familie negasita la cererea cu ID: ") + c.text(QStringLiteral("CerereID")));
            continue;
        }
        newNr[*it] = c.value(QStringLiteral("NrCerere"));
    }
    // QMap walks the family rows in position order, and only families whose NrDosar differs are
    // queued.
    for (auto it = newNr.cbegin(); it != newNr.cend(); ++it) {
        p.rows.setAbsolutePosition(it.key());
        if (!sameValue(p.rows.value(QStringLiteral("NrDosar")), it.value())) p.add(it.value());
    }
    if (!write(db, {&p}, QStringLiteral("Se va modifica NrDosar la ") + n(p.count()) + QStringLiteral(" familii."))) return;
    // The plain success message appears only when every request found its family.
    if (notFound == 0) ui::MsgBox(kCopiereSucces);
    else
        ui::MsgBox(QStringLiteral("NrDosar a fost modificat la ") + n(p.count()) + QStringLiteral(" familii. La ") +
                   n(notFound) + QStringLiteral(" cereri familia nu a fost gasita."));
}

void StareFaraDispLaAprobate(db::Database& db) {
    Pass p{db.openTable(QStringLiteral("Cereri"), QStringLiteral("Stare = 1")), QStringLiteral("Stare"), {}};
    for (; !p.rows.eof(); p.rows.MoveNext()) p.add(2);
    if (!write(db, {&p}, QStringLiteral("Se va modifica Stare la ") + n(p.count()) + QStringLiteral(" cereri (Fara disp -> Aprobate)."))) return;
    ui::MsgBox(QStringLiteral("A fost modificata Stare la ") + n(p.count()) + QStringLiteral(" cereri"));
}

void DataNastDinCNP(db::Database& db) {
    Pass p{db.openTable(QStringLiteral("Membrii"), QStringLiteral("CNP IS NOT NULL AND trim(CNP) <> ''")),
           QStringLiteral("DataNast"), {}};
    // Failed CNPs are counted per reason text, so the closing report lists each reason once, in
    // text order.
    QMap<QString, qint64> invalid;  // reason -> members
    for (; !p.rows.eof(); p.rows.MoveNext()) {
        const CnpData d = DataNasteriiDinCnp(p.rows.text(QStringLiteral("CNP")));
        if (!d.DataNast.isValid()) {
            ++invalid[d.Text];
            continue;
        }
        // A Null DataNast, or one that differs from the CNP's date, is queued.
        if (p.rows.isNull(QStringLiteral("DataNast")) || p.rows.date(QStringLiteral("DataNast")) != d.DataNast) p.add(d.DataNast);
    }
    if (!write(db, {&p}, QStringLiteral("Se va modifica DataNast la ") + n(p.count()) + QStringLiteral(" membri."))) return;
    // The invalid CNPs are reported even when nothing needed writing, but not after a No.
    if (invalid.isEmpty()) {
        ui::MsgBox(kCopiereSucces);
        return;
    }
    qint64 total = 0;
    QString reasons;
    for (auto it = invalid.cbegin(); it != invalid.cend(); ++it) {
        total += it.value();
        reasons += QStringLiteral("\n") + it.key() + QStringLiteral(": ") + n(it.value());
    }
    ui::MsgBox(QStringLiteral("DataNast a fost modificata la ") + n(p.count()) + QStringLiteral(" membri.\nLa ") + n(total) +
                   QStringLiteral(" membri CNP-ul nu da o data valida; data lor de nastere a ramas neschimbata:") + reasons,
               ui::OKOnly, ui::Exclamation);
}

void NrMembriiRecalcul(db::Database& db) {
    QHash<qint64, qint64> members;
    // Member rows are counted per request. A request with none is absent from the hash and reads
    // as 0 below.
    for (db::Recordset c = db.query(QStringLiteral("SELECT CerereID, COUNT(CerereID) AS Nr FROM CereriMembrii "
                                                          "WHERE CerereID IS NOT NULL GROUP BY CerereID"));
         !c.eof(); c.MoveNext())
        members.insert(c.integer(QStringLiteral("CerereID")), c.integer(QStringLiteral("Nr")));
    Pass p{db.openTable(QStringLiteral("Cereri"), QStringLiteral("NrMembrii IS NOT NULL")), QStringLiteral("NrMembrii"), {}};
    for (; !p.rows.eof(); p.rows.MoveNext()) {
        const qint64 nr = members.value(p.rows.integer(QStringLiteral("CerereID")));
        // The values are compared as numbers, so a stored 3.0 matches a count of 3.
        if (p.rows.number(QStringLiteral("NrMembrii")) != double(nr)) p.add(double(nr));
    }
    if (!write(db, {&p}, QStringLiteral("Se va modifica NrMembrii la ") + n(p.count()) + QStringLiteral(" cereri."))) return;
    ui::MsgBox(QStringLiteral("Copiere efectuata cu succes pt ") + n(p.count()) + QStringLiteral(" cereri!"));
}

void CopiereCuantumPestePlata(db::Database& db) {
    // This warning comes first; write then asks its own question when some Plata differs from
    // Cuantum.
    if (ui::MsgBox(QStringLiteral("ATENTIE!!! DATELE VECHI DIN PLATA SI DISPOZITII SE VOR PIERDE.\nSigur doriti sa suprascrieti?"),
                   ui::YesNo) != ui::Yes)
        return;
    Pass p{db.openTable(QStringLiteral("Cereri")), QStringLiteral("Plata"), {}};
    for (; !p.rows.eof(); p.rows.MoveNext()) {
        const QVariant cuantum = p.rows.value(QStringLiteral("Cuantum"));
        if (!sameValue(cuantum, p.rows.value(QStringLiteral("Plata")))) p.add(cuantum);
    }
    if (!write(db, {&p}, QStringLiteral("Se va copia Cuantum peste Plata la ") + n(p.count()) + QStringLiteral(" cereri."))) return;
    ui::MsgBox(kCopiereSucces);
}

}  // namespace maintenance
